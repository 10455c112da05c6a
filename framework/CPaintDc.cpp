#include "CPaintDc.h"

#include "CGdiObjectCount.h"

CPaintDc::CPaintDc(HWND hWnd) : m_hWnd(hWnd), m_paint(), m_dc(::BeginPaint(hWnd, &m_paint))
{
    if (m_dc != nullptr)
        CGdiObjectCount::Acquired();
}

CPaintDc::~CPaintDc()
{
    // EndPaint also when BeginPaint gave no DC: it ends the paint the window asked for.
    ::EndPaint(m_hWnd, &m_paint);
    if (m_dc != nullptr)
        CGdiObjectCount::Released();
}

bool CPaintDc::DrawableRegion(HRGN region) const
{
    // The system's region of a DC is in screen coordinates.
    if (m_dc == nullptr || ::GetRandomRgn(m_dc, region, SYSRGN) != 1)
        return false;
    POINT origin = {0, 0};
    ::ClientToScreen(m_hWnd, &origin);
    return ::OffsetRgn(region, -origin.x, -origin.y) != ERROR;
}
