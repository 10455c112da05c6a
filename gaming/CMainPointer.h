// What the pointer does to the main window as a whole: the top strip moves the window as a
// caption would, and over the effect list the wheel scrolls the list, as do the line steps a
// focused button makes of the wheel.
#pragma once

#include <windows.h>

#include "DisplayScale.h"

class CMainPointer {
public:
    // `hWindow` is the main window, `hScrollBar` the effect list's scroll bar; the strip and
    // the list's area are taken at the window's display scale.
    void Attach(HWND hWindow, HWND hScrollBar, DisplayScale scale);

    void OnMouseMove(POINT point);
    // A press in the client area: in the top strip the window starts moving.
    void OnButtonDown(POINT point);
    // WM_MOUSEWHEEL over the window.
    void OnWheel(WPARAM wParam, LPARAM lParam);
    // WM_VSCROLL: true when it was a focused button's line step over the effect list.
    bool OnLineScroll(WPARAM wParam, LPARAM lParam);

private:
    bool PointerOverEffectList() const;

    HWND m_hWindow = nullptr;     // not owned
    HWND m_hScrollBar = nullptr;  // not owned
    bool m_overList = false;
    RECT m_dragStrip = {0, 0, 0, 0};
    RECT m_effectListArea = {0, 0, 0, 0};
};
