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
