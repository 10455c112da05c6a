#include "CClientDc.h"

#include "CGdiObjectCount.h"

CClientDc::CClientDc(HWND hWnd, bool wholeWindow)
    : m_hWnd(hWnd), m_dc(wholeWindow ? ::GetWindowDC(hWnd) : ::GetDC(hWnd))
{
    if (m_dc != nullptr)
        CGdiObjectCount::Acquired();
}

CClientDc::~CClientDc()
{
    if (m_dc == nullptr)
        return;
    ::ReleaseDC(m_hWnd, m_dc);
    CGdiObjectCount::Released();
}
