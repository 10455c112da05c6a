#include "HoverTracking.h"

void TrackHoverOnMove(HWND hWnd, UINT keys, POINT point, int& hover)
{
    if (hWnd == nullptr || ((keys & MK_LBUTTON) != 0 && !hover))
        return;
    const bool captured = ::GetCapture() == hWnd;
    // Hover only while one of our windows is active: never under another program's window.
    if (!captured && ::GetActiveWindow() != nullptr &&
        (::GetWindow(hWnd, GW_OWNER) != nullptr || ::GetParent(hWnd) != nullptr)) {
        if (!hover) {
            TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, hWnd, 0};
            ::TrackMouseEvent(&track);
        }
        hover = 1;
        // Held so that moving off onto another window is seen even without a leave.
        ::SetCapture(hWnd);
        ::InvalidateRect(hWnd, nullptr, FALSE);
        return;
    }
    ::ClientToScreen(hWnd, &point);
    HWND hUnder = ::WindowFromPoint(point);
    if (hUnder == nullptr || hUnder == hWnd)
        return;
    if (hover) {
        hover = 0;
        ::InvalidateRect(hWnd, nullptr, FALSE);
    }
    if ((keys & MK_LBUTTON) == 0 && ::GetCapture() == hWnd)
        ::ReleaseCapture();
}

bool IsPointerOver(HWND hWnd, POINT point)
{
    ::ClientToScreen(hWnd, &point);
    return hWnd != nullptr && ::WindowFromPoint(point) == hWnd;
}
