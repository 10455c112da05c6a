// The DC of one WM_PAINT (BeginPaint/EndPaint), counted while held.
#pragma once

#include <windows.h>

class CPaintDc {
public:
    explicit CPaintDc(HWND hWnd);
    ~CPaintDc();
    CPaintDc(const CPaintDc&) = delete;
    CPaintDc& operator=(const CPaintDc&) = delete;

    HDC Get() const { return m_dc; }
    explicit operator bool() const { return m_dc != nullptr; }
    const RECT& PaintRect() const { return m_paint.rcPaint; }

private:
    HWND m_hWnd;  // not owned
    PAINTSTRUCT m_paint;
    HDC m_dc;
};
