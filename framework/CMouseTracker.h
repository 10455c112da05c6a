// Whether the pointer is over a window: the first WM_MOUSEMOVE arms TrackMouseEvent for
// TME_LEAVE, once, and the window's WM_MOUSELEAVE ends it (the system then forgets the
// tracking, so the next move arms it again).
#pragma once

#include <windows.h>

class CMouseTracker {
public:
    CMouseTracker() : m_armed(false) {}

    // WM_MOUSEMOVE: true when the pointer has just come in.
    bool OnMouseMove(HWND hWnd);
    // WM_MOUSELEAVE.
    void OnMouseLeave() { m_armed = false; }

    bool IsInside() const { return m_armed; }

private:
    bool m_armed;
};
