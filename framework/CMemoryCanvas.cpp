#include "CMemoryCanvas.h"

namespace {

HBITMAP CreateBitmapFor(HDC target, const RECT& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (target == nullptr || width <= 0 || height <= 0)
        return nullptr;
    return ::CreateCompatibleBitmap(target, width, height);
}

}  // namespace

CMemoryCanvas::CMemoryCanvas(HDC target, const RECT& rect)
    : m_target(target),
      m_rect(rect),
      m_dc(target != nullptr ? ::CreateCompatibleDC(target) : nullptr),
      m_bitmap(m_dc ? CreateBitmapFor(target, rect) : nullptr),
      m_bitmapSelection(m_dc.Get(), m_bitmap.Get())
{
    // Painting at the rectangle's own coordinates lands at the bitmap's origin.
    if (IsValid())
        ::SetWindowOrgEx(m_dc.Get(), rect.left, rect.top, nullptr);
}

BOOL CMemoryCanvas::Present() const
{
    if (!IsValid())
        return FALSE;
    return ::BitBlt(m_target, m_rect.left, m_rect.top, m_rect.right - m_rect.left,
                    m_rect.bottom - m_rect.top, m_dc.Get(), m_rect.left, m_rect.top, SRCCOPY);
}
