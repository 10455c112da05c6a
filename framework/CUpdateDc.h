// The DC of one WM_PAINT taken without BeginPaint: the window's DC clipped to its update
// region, which the painter validates once it has drawn. Under Wine, BeginPaint and EndPaint
// take six wineserver round trips (the update region three times, the caret twice, the
// visible region); this takes two, and the validation a third. A window that is dragged
// through repaints every frame feels the difference.
//
// Empty when the client area has nothing to paint (a WM_PAINT for the frame or an internal
// paint): the caller then ends the paint with BeginPaint and EndPaint (CPaintDc).
#pragma once

#include <windows.h>

#include "CRegionOwner.h"

class CUpdateDc {
public:
    explicit CUpdateDc(HWND hWnd);
    ~CUpdateDc();
    CUpdateDc(const CUpdateDc&) = delete;
    CUpdateDc& operator=(const CUpdateDc&) = delete;

    HDC Get() const { return m_dc; }
    explicit operator bool() const { return m_dc != nullptr; }
    // The bounds of the update region, and the region itself, in client coordinates.
    const RECT& PaintRect() const { return m_paintRect; }
    HRGN Region() const { return m_update.Get(); }
    // The painter has validated the whole update region itself (with its children): the
    // window need not validate it again when the DC is released.
    void MarkValidated() { m_validated = true; }

private:
    HWND m_hWnd;  // not owned
    CRegionOwner m_update;
    RECT m_paintRect;
    HDC m_dc;
    bool m_validated = false;
};
