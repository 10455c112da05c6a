#include "CMemoryCanvas.h"

#include "DibSection.h"

namespace {

// A 32-bit DIB section rather than a bitmap compatible with the target: the system makes and
// selects a section many times faster, which a paint feels, and the pixels are the same.
CBitmapOwner CreateBitmapFor(HDC target, const RECT& rect)
{
    if (target == nullptr)
        return CBitmapOwner();
    return CreateDibSection(rect.right - rect.left, rect.bottom - rect.top, 32, DibRows::TopDown);
}

}  // namespace

CMemoryCanvas::CMemoryCanvas(HDC target, const RECT& rect)
    : m_target(target),
      m_rect(rect),
      m_dc(target != nullptr ? ::CreateCompatibleDC(target) : nullptr),
      m_bitmap(m_dc ? CreateBitmapFor(target, rect) : CBitmapOwner()),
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
