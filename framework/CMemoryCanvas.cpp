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

CMemoryCanvas::CMemoryCanvas(HDC target, const RECT& rect, HBITMAP lent)
    : m_target(target),
      m_rect(rect),
      m_dc(target != nullptr && lent != nullptr ? ::CreateCompatibleDC(target) : nullptr),
      m_bitmapSelection(m_dc.Get(), lent)
{
    if (IsValid())
        ::SetWindowOrgEx(m_dc.Get(), rect.left, rect.top, nullptr);
}

CanvasPixels CMemoryCanvas::Pixels() const
{
    CanvasPixels pixels;
    DIBSECTION dib = {};
    HGDIOBJ bitmap = IsValid() ? ::GetCurrentObject(m_dc.Get(), OBJ_BITMAP) : nullptr;
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof dib, &dib) != sizeof dib ||
        dib.dsBm.bmBits == nullptr || dib.dsBm.bmBitsPixel != 32)
        return pixels;
    ::GdiFlush();
    // Every canvas bitmap is a top-down section (the sign of the height it reports is not to
    // be relied on), its rows whole 32-bit words.
    pixels.Bits = static_cast<uint8_t*>(dib.dsBm.bmBits);
    pixels.RowBytes = static_cast<size_t>(dib.dsBm.bmWidth) * 4;
    pixels.Width = dib.dsBm.bmWidth;
    pixels.Height = dib.dsBm.bmHeight < 0 ? -dib.dsBm.bmHeight : dib.dsBm.bmHeight;
    return pixels;
}

BOOL CMemoryCanvas::Present() const
{
    if (!IsValid())
        return FALSE;
    return ::BitBlt(m_target, m_rect.left, m_rect.top, m_rect.right - m_rect.left,
                    m_rect.bottom - m_rect.top, m_dc.Get(), m_rect.left, m_rect.top, SRCCOPY);
}
