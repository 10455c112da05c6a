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
    // Into `region`: where this paint can draw (the update region, less what other windows
    // cover), in client coordinates. Read from the DC itself: asking the window for its update
    // region again would be one more wineserver round trip per paint. False when it cannot be
    // read.
    bool DrawableRegion(HRGN region) const;

private:
    HWND m_hWnd;  // not owned
    PAINTSTRUCT m_paint;
    HDC m_dc;
};
