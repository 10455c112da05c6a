/*
 * Builds a palette swatch's drawing. SetColorImages cuts the two 32-bit face pictures and sizes
 * one pixel buffer for each. SetColor tints those faces from the normal and down state masks
 * through the buffers. OnDrawItem either draws straight onto the parent's DC or copies a kept
 * composed bitmap. Compose rebuilds the kept bitmap only when m_composedValid is false or the look
 * (checked state, text colour, size) differs, and OnContentChanged clears that flag whenever the
 * pictures or the colour change.
 */
#include "CColorBtn2.h"

#include <cstring>
#include <cwchar>

#include "BitmapCopy.h"
#include "CClientDc.h"
#include "CGdiSelection.h"
#include "CheckOneOf.h"
#include "DibSection.h"
#include "SourceOverBlend.h"
#include "SwatchTint.h"

CColorBtn2::CColorBtn2()
    : m_red(0), m_green(0), m_blue(0), m_composedLook{0, 0, SIZE{0, 0}}, m_composedValid(false)
{
}

CColorBtn2::~CColorBtn2() = default;

void CColorBtn2::SetColorImages(int left, int top, int right, int bottom,
                                const CBitmapOwner& normal, const CBitmapOwner& checked)
{
    CClientDc dc(Hwnd());
    // Both faces are cut from the same rectangle of their own source picture.
    CopyBitmapRectDib32(dc.Get(), m_tintedNormal, normal, left, top, right, bottom);
    CopyBitmapRectDib32(dc.Get(), m_tintedChecked, checked, left, top, right, bottom);
    const SIZE normalSize = BitmapSize(m_tintedNormal.Get());
    const SIZE checkedSize = BitmapSize(m_tintedChecked.Get());
    // The buffer holds four bytes per pixel (BGRA), so a 20 x 20 face gives a 1600-byte buffer
    // that Tint fills from the mask and copies into the face bits unchanged in size.
    m_normalPixels.assign(static_cast<size_t>(normalSize.cx) * normalSize.cy * 4, 0);
    m_checkedPixels.assign(static_cast<size_t>(checkedSize.cx) * checkedSize.cy * 4, 0);
    OnContentChanged();
}

void CColorBtn2::SetBackground(int left, int top, int right, int bottom,
                               const CBitmapOwner& picture)
{
    // A parent-drawn swatch paints over the parent's own background, so any earlier slice is
    // dropped and nothing is cut.
    if (IsPaintedByParent()) {
        m_background.Reset();
        return;
    }
    CClientDc dc(Hwnd());
    CopyBitmapRect(dc.Get(), m_background, picture, left, top, right, bottom);
    OnContentChanged();
}

void CColorBtn2::SetColor(int red, int green, int blue)
{
    // The components are stored first because Tint reads them to build its factors.
    m_red = red;
    m_green = green;
    m_blue = blue;
    {
        CClientDc dc(Hwnd());
        Tint(dc.Get(), NormalPicture(), m_normalPixels, m_tintedNormal);
        Tint(dc.Get(), DownPicture(), m_checkedPixels, m_tintedChecked);
    }
    // Invalidating the kept drawing before Repaint makes the next OnDrawItem compose again with
    // the new tint.
    OnContentChanged();
    Repaint();
    NotifyAccessibility(EVENT_OBJECT_VALUECHANGE);
}

std::wstring CColorBtn2::AccessibleValue() const
{
    // Six hex digits plus the terminator fit in 8; each component is masked to a byte, so 300
    // prints as 2C rather than three digits.
    wchar_t text[8] = {};
    std::swprintf(text, 8, L"%02X%02X%02X", static_cast<unsigned>(m_red) & 0xFF,
                  static_cast<unsigned>(m_green) & 0xFF, static_cast<unsigned>(m_blue) & 0xFF);
    return text;
}

void CColorBtn2::Tint(HDC dc, const CBitmapOwner& mask, std::vector<uint8_t>& buffer,
                      CBitmapOwner& tinted)
{
    // Before SetColorImages the buffer is empty and the tinted picture unset, so nothing is
    // tinted.
    if (buffer.empty() || !tinted)
        return;
    DIBSECTION section = {};
    // Only a DIB section has bmBits; the tinted pixels are written into them directly.
    if (::GetObjectW(tinted.Get(), sizeof(section), &section) != sizeof(section) ||
        section.dsBm.bmBits == nullptr)
        return;
    const SIZE size = {section.dsBm.bmWidth, section.dsBm.bmHeight};
    // The mask in the tinted picture's own layout (a CreateDib32 bitmap), whatever form the
    // state picture has.
    BITMAPINFO info = DibSectionInfo(size.cx, size.cy, 32, DibRows::BottomUp);
    // GetDIBits converts the mask into the 32-bit bottom-up layout that info describes, writing
    // size.cy rows into the buffer.
    if (mask)
        ::GetDIBits(dc, mask.Get(), 0, size.cy, buffer.data(), &info, DIB_RGB_COLORS);
    const TintFactors factors =
        MakeTintFactors(static_cast<uint32_t>(m_red) & 0xFF, static_cast<uint32_t>(m_green) & 0xFF,
                        static_cast<uint32_t>(m_blue) & 0xFF);
    // The tint is applied in place: source and destination are the same buffer.
    TintMaskBgra(buffer.data(), buffer.data(), buffer.size(), factors);
    ::GdiFlush();
    // The GdiFlush above completes pending GDI work on the section before its bits are overwritten
    // by the tinted buffer.
    std::memcpy(section.dsBm.bmBits, buffer.data(), buffer.size());
}

COLORREF CColorBtn2::GetColor() const
{
    return RGB(m_red, m_green, m_blue);
}

BOOL CColorBtn2::OnDrawItem(DRAWITEMSTRUCT* pDraw)
{
    RECT client = {};
    ::GetClientRect(Hwnd(), &client);
    // The checked state, the text colour for a pressed or released item and the client size decide
    // whether the kept drawing can be reused.
    const Look look = {GetChecked(), TextColour((pDraw->itemState & ODS_SELECTED) != 0),
                       SIZE{client.right - client.left, client.bottom - client.top}};
    // An empty client area draws nothing but still reports the item as handled.
    if (look.Size.cx <= 0 || look.Size.cy <= 0)
        return TRUE;
    // A parent-drawn swatch frees its kept drawing, deselecting the bitmap first, and draws face
    // and text straight onto the parent's DC over what is already there.
    if (IsPaintedByParent()) {
        m_composedSelection.reset();  // a drawing kept from before is of no more use
        m_composed.Reset();
        m_composedDc.Reset();
        m_composedValid = false;
        CMemoryDcOwner pictureDc(::CreateCompatibleDC(pDraw->hDC));
        if (pictureDc)
            DrawFaceAndText(pDraw->hDC, pictureDc.Get(), look);
        return TRUE;
    }
    // Reuse needs a valid drawing whose look matches field by field; resizing from 40x20 to 41x20,
    // for instance, forces Compose.
    const bool same = m_composedValid && look.Checked == m_composedLook.Checked &&
                      look.TextColour == m_composedLook.TextColour &&
                      look.Size.cx == m_composedLook.Size.cx &&
                      look.Size.cy == m_composedLook.Size.cy;
    // When composing fails, nothing is copied and the item is left as it was.
    if (!same && !Compose(pDraw->hDC, look))
        return TRUE;
    ::BitBlt(pDraw->hDC, client.left, client.top, look.Size.cx, look.Size.cy, m_composedDc.Get(), 0,
             0, SRCCOPY);
    return TRUE;
}

bool CColorBtn2::Compose(HDC reference, const Look& look)
{
    // The flag is cleared first so that any failure below leaves the drawing marked invalid.
    m_composedValid = false;
    if (!m_composedDc)
        m_composedDc.Reset(::CreateCompatibleDC(reference));
    // The bitmap is recreated only when the size changes; the old selection is released before the
    // old bitmap is replaced.
    if (!m_composed || look.Size.cx != m_composedLook.Size.cx ||
        look.Size.cy != m_composedLook.Size.cy) {
        m_composedSelection.reset();
        m_composed = CreateDib32(look.Size.cx, look.Size.cy);
        if (m_composedDc && m_composed)
            m_composedSelection.reset(new CGdiSelection(m_composedDc.Get(), m_composed.Get()));
    }
    // Composing needs the bitmap actually selected into the memory DC.
    if (!m_composedSelection || !m_composedSelection->IsSelected())
        return false;
    HDC canvas = m_composedDc.Get();
    const int width = look.Size.cx;
    const int height = look.Size.cy;

    CMemoryDcOwner pictureDc(::CreateCompatibleDC(reference));
    // Without a background slice the canvas starts black.
    if (m_background) {
        CGdiSelection selection(pictureDc.Get(), m_background.Get());
        ::BitBlt(canvas, 0, 0, width, height, pictureDc.Get(), 0, 0, SRCCOPY);
    } else {
        ::PatBlt(canvas, 0, 0, width, height, BLACKNESS);
    }
    DrawFaceAndText(canvas, pictureDc.Get(), look);
    ::GdiFlush();
    // The look is stored only after drawing completes, so OnDrawItem's comparison matches what the
    // bitmap holds.
    m_composedLook = look;
    m_composedValid = true;
    return true;
}

void CColorBtn2::DrawFaceAndText(HDC dc, HDC pictureDc, const Look& look)
{
    const int width = look.Size.cx;
    const int height = look.Size.cy;
    // A disabled swatch looks like an enabled one.
    const CBitmapOwner& face = look.Checked != 0 ? m_tintedChecked : m_tintedNormal;
    // The face is blended source-over and stretched from its own size to the client size, so the
    // background shows through its alpha.
    if (face) {
        const SIZE size = BitmapSize(face.Get());
        CGdiSelection selection(pictureDc, face.Get());
        BlendSourceOver(dc, 0, 0, width, height, pictureDc, 0, 0, size.cx, size.cy);
    }
    if (!GetText().empty()) {
        CGdiSelection fontSelection(dc, TextFont());
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, look.TextColour);
        // The text starts five scaled pixels in from the left, vertically centred on one line, and
        // is cut with an ellipsis when too long.
        const int margin = ScaleEdge(5, Scale());
        RECT textRect = {margin, 0, width + margin, height};
        ::DrawTextW(dc, GetText().c_str(), -1, &textRect,
                    DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
}

int CheckOneOfSwatches(CColorBtn2* swatches, int count, HWND hSwatch, int* pIndex)
{
    // The generic CheckOneOf is applied to an array of swatches.
    return CheckOneOf(swatches, count, hSwatch, pIndex);
}
