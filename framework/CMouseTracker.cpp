#include "CMouseTracker.h"

bool CMouseTracker::OnMouseMove(HWND hWnd)
{
    if (m_armed)
        return false;
    TRACKMOUSEEVENT track = {};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = hWnd;
    m_armed = ::TrackMouseEvent(&track) != FALSE;
    return m_armed;
}
