/*
 * Composes the main window's background once and copies it at each paint. Build loads the main
 * picture, copies it into a 24-bit top-down DIB section and draws the layout pictures "MAINPIC" 2
 * to 4 onto it. It keeps the section and its size, or on any failure leaves both empty. Painting
 * into a canvas copies rows straight into the canvas's pixels when it has them, and falls back to
 * BitBlt otherwise. On both paths the background's pixel coordinates equal the window's client
 * coordinates.
 */
#include "CSkinBackground.h"

#include <vector>

#include "CClientDc.h"
#include "CGdiSelection.h"
#include "DibSection.h"
#include "CSkinPicture.h"
#include "ImagePixels.h"
#include "SkinPictures.h"

void CSkinBackground::Build(const CLanguageReader& language, const CSkinPictureSet& pictures)
{
    // Cleared first, so a build that fails leaves an empty background, not the previous one.
    m_bitmap.Reset();
    m_size = {0, 0};
    CBitmapOwner picture;
    SIZE size = {0, 0};
    pictures.LoadPicture(kSkinFolder + language.GetText(L"MAINSCREENNEW", L"Main"), picture,
                         &size);
    // No picture, or one with no area, leaves the background empty.
    if (!picture || size.cx <= 0 || size.cy <= 0)
        return;

    // A section: the system selects it many times faster than a bitmap of the screen's own
    // kind, and every paint selects it. 24-bit: the background is opaque, and the idle window's
    // largest picture is a quarter smaller.
    CClientDc screen(nullptr);
    CBitmapOwner composite = CreateDibSection(size.cx, size.cy, 24, DibRows::TopDown);
    CMemoryDcOwner target(::CreateCompatibleDC(screen.Get()));
    CMemoryDcOwner source(::CreateCompatibleDC(screen.Get()));
    // Any failure returns with m_bitmap still empty; the owners free whatever was made.
    if (!screen || !composite || !target || !source)
        return;
    {
        // Both selections end with the block, so neither bitmap is still selected when the
        // composite moves into m_bitmap.
        CGdiSelection targetSelection(target.Get(), composite.Get());
        CGdiSelection sourceSelection(source.Get(), picture.Get());
        ::BitBlt(target.Get(), 0, 0, size.cx, size.cy, source.Get(), 0, 0, SRCCOPY);
        // Drawn in the order 2, 3, 4, so a later layout picture covers an earlier one where they
        // overlap.
        for (const wchar_t* key : {L"2", L"3", L"4"}) {
            CSkinPicture layoutPicture;
            layoutPicture.Load(pictures, language.GetEntry(L"MAINPIC", key));
            layoutPicture.Draw(target.Get());
        }
    }
    m_bitmap = std::move(composite);
    m_size = size;
}

void CSkinBackground::Paint(const CMemoryCanvas& canvas, const RECT& rect, HRGN update) const
{
    // When no direct copy is possible, BitBlt copies the whole rectangle without regard to
    // `update`.
    if (m_bitmap && !CopyIntoPixels(canvas, rect, update))
        Paint(canvas.Dc(), rect);
}

void CSkinBackground::Paint(HDC dc, const RECT& rect) const
{
    if (!m_bitmap)
        return;
    // The background is selected into a memory DC of its own only for this copy.
    CMemoryDcOwner source(::CreateCompatibleDC(dc));
    if (!source)
        return;
    CGdiSelection selection(source.Get(), m_bitmap.Get());
    ::BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, source.Get(),
             rect.left, rect.top, SRCCOPY);
}

bool CSkinBackground::CopyIntoPixels(const CMemoryCanvas& canvas, const RECT& rect,
                                     HRGN update) const
{
    const CanvasPixels target = canvas.Pixels();
    DIBSECTION source = {};
    // The direct copy needs the canvas's pixels and a 24-bit section with readable bits; anything
    // else goes to the BitBlt path.
    if (target.Bits == nullptr ||
        ::GetObjectW(m_bitmap.Get(), sizeof source, &source) != sizeof source ||
        source.dsBm.bmBits == nullptr || source.dsBm.bmBitsPixel != 24)
        return false;
    // The rectangles of the update region, else the whole rectangle.
    std::vector<RECT> parts(1, rect);
    // Asked with no buffer, GetRegionData gives the bytes it needs; there is no region data when
    // `update` is null.
    const DWORD bytes = update != nullptr ? ::GetRegionData(update, 0, nullptr) : 0;
    if (bytes >= sizeof(RGNDATAHEADER)) {
        std::vector<BYTE> data(bytes);
        auto* region = reinterpret_cast<RGNDATA*>(data.data());
        // Only a second call that fills the whole buffer replaces the single rectangle with the
        // region's own rectangles.
        if (::GetRegionData(update, bytes, region) == bytes) {
            const RECT* rects = reinterpret_cast<const RECT*>(region->Buffer);
            parts.assign(rects, rects + region->rdh.nCount);
        }
    }
    // Within the rectangle, the picture and the canvas, whose first pixel is its rectangle's
    // top left.
    const RECT& canvasRect = canvas.Rect();
    const RECT pictureRect = {0, 0, m_size.cx, m_size.cy};
    const RECT targetRect = {canvasRect.left, canvasRect.top, canvasRect.left + target.Width,
                             canvasRect.top + target.Height};
    // The composite is a top-down section (Build) with rows whole 32-bit words.
    const size_t sourceRowBytes = (static_cast<size_t>(m_size.cx) * 3 + 3) / 4 * 4;
    // Each part is cut to the rectangle, the picture and the canvas, and is skipped if nothing is
    // left. Source rows are padded to 4 bytes: a width of 1201 gives 3603 bytes, padded to 3604.
    for (RECT part : parts) {
        if (!::IntersectRect(&part, &part, &rect) ||
            !::IntersectRect(&part, &part, &pictureRect) ||
            !::IntersectRect(&part, &part, &targetRect))
            continue;
        // The source offset is the part's client position; the target offset is that position less
        // the canvas origin. A canvas at (100, 50) takes a part at (120, 60) at its pixel (20,
        // 10).
        CopyBgrToBgrx(static_cast<const uint8_t*>(source.dsBm.bmBits), sourceRowBytes,
                      part.left, part.top, target.Bits, target.RowBytes,
                      part.left - canvasRect.left, part.top - canvasRect.top,
                      part.right - part.left, part.bottom - part.top);
    }
    // True even when no part met the picture or the canvas: there was simply nothing to copy.
    return true;
}
