// A window's client-area DC for painting outside WM_PAINT (GetDC/ReleaseDC), counted while
// held; or, asked for the whole window, its window DC (GetWindowDC), which reaches the
// non-client area too.
#pragma once

#include <windows.h>

class CClientDc {
public:
    explicit CClientDc(HWND hWnd, bool wholeWindow = false);
    ~CClientDc();
    CClientDc(const CClientDc&) = delete;
    CClientDc& operator=(const CClientDc&) = delete;

    HDC Get() const { return m_dc; }
    explicit operator bool() const { return m_dc != nullptr; }

private:
    HWND m_hWnd;  // not owned
    HDC m_dc;
};
