#include "CUpdateDc.h"

#include "CGdiObjectCount.h"

CUpdateDc::CUpdateDc(HWND hWnd)
    : m_hWnd(hWnd), m_update(::CreateRectRgn(0, 0, 0, 0)), m_paintRect{0, 0, 0, 0}, m_dc(nullptr)
{
    if (!m_update || ::GetUpdateRgn(hWnd, m_update.Get(), FALSE) <= NULLREGION)
        return;
    ::GetRgnBox(m_update.Get(), &m_paintRect);
    // The clipping region goes to the system with the DC, in screen coordinates.
    CRegionOwner clip(::CreateRectRgn(0, 0, 0, 0));
    if (!clip || ::CombineRgn(clip.Get(), m_update.Get(), nullptr, RGN_COPY) == ERROR)
        return;
    POINT origin = {0, 0};
    ::ClientToScreen(hWnd, &origin);
    ::OffsetRgn(clip.Get(), origin.x, origin.y);
    // Clipped as the window's style asks, as BeginPaint does.
    const LONG_PTR style = ::GetWindowLongPtrW(hWnd, GWL_STYLE);
    DWORD flags = DCX_INTERSECTRGN;
    if (style & WS_CLIPCHILDREN)
        flags |= DCX_CLIPCHILDREN;
    if (style & WS_CLIPSIBLINGS)
        flags |= DCX_CLIPSIBLINGS;
    m_dc = ::GetDCEx(hWnd, clip.Get(), flags);
    if (m_dc == nullptr)
        return;
    clip.LetGo();
    CGdiObjectCount::Acquired();
}

CUpdateDc::~CUpdateDc()
{
    if (m_dc == nullptr)
        return;
    if (!m_validated)
        ::RedrawWindow(m_hWnd, nullptr, m_update.Get(), RDW_VALIDATE | RDW_NOCHILDREN);
    ::ReleaseDC(m_hWnd, m_dc);
    CGdiObjectCount::Released();
}
