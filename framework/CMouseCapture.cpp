#include "CMouseCapture.h"

void CMouseCapture::Begin(HWND hWnd)
{
    ::SetCapture(hWnd);
    m_hWnd = ::GetCapture() == hWnd ? hWnd : nullptr;
}

void CMouseCapture::End()
{
    HWND hWnd = m_hWnd;
    // Cleared first: releasing sends WM_CAPTURECHANGED straight back.
    m_hWnd = nullptr;
    if (hWnd != nullptr && ::GetCapture() == hWnd)
        ::ReleaseCapture();
}
