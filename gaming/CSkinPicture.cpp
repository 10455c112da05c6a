/*
 * A skin picture placed in a layout rectangle. Load keeps the entry's rectangle and reads the
 * picture named in its text from kSkinPicFolder, through LoadPng for a ".png" name and LoadPicture
 * otherwise. Draw stretches the whole picture over that rectangle. It blends the picture
 * source-over when it is a 32-bit PNG, and copies it with HALFTONE stretching otherwise.
 */
#include "CSkinPicture.h"

#include "CGdiSelection.h"
#include "SkinPictures.h"
#include "SourceOverBlend.h"

namespace {
// Any 32-bit bitmap from LoadPng counts as premultiplied alpha here.
bool IsPremultiplied32(HBITMAP hBitmap)
{
    BITMAP info = {};
    return ::GetObjectW(hBitmap, sizeof(info), &info) == sizeof(info) && info.bmBitsPixel == 32;
}
}  // namespace

void CSkinPicture::Load(const CSkinPictureSet& pictures, const SkinEntry& entry)
{
    Clear();
    // The rectangle is kept even when the entry names no picture.
    m_rect = {entry.Left, entry.Top, entry.Right, entry.Bottom};
    // An empty name loads nothing, so Draw then draws nothing.
    if (entry.Text[0] == L'\0')
        return;
    const std::wstring path = kSkinPicFolder + std::wstring(entry.Text);
    if (HasExtension(path, L".png")) {
        pictures.LoadPng(path, m_bitmap, &m_size);
        m_bAlpha = m_bitmap && IsPremultiplied32(m_bitmap.Get());
    } else {
        pictures.LoadPicture(path, m_bitmap, &m_size);
    }
}

void CSkinPicture::Clear()
{
    m_bitmap.Reset();
    m_size = {0, 0};
    m_bAlpha = false;
    m_rect = {0, 0, 0, 0};
}

void CSkinPicture::Draw(HDC dc) const
{
    // Nothing is drawn without a bitmap or when its size has no area.
    if (!m_bitmap || m_size.cx <= 0 || m_size.cy <= 0)
        return;
    CMemoryDcOwner source(::CreateCompatibleDC(dc));
    if (!source)
        return;
    CGdiSelection selection(source.Get(), m_bitmap.Get());
    // The picture is scaled from m_size to the layout rectangle: a 100 x 50 picture in a 200 x 100
    // rectangle is drawn at twice its size.
    const int width = m_rect.right - m_rect.left;
    const int height = m_rect.bottom - m_rect.top;
    if (m_bAlpha) {
        BlendSourceOver(dc, m_rect.left, m_rect.top, width, height, source.Get(), 0, 0, m_size.cx,
                        m_size.cy);
    } else {
        ::SetStretchBltMode(dc, HALFTONE);
        ::StretchBlt(dc, m_rect.left, m_rect.top, width, height, source.Get(), 0, 0, m_size.cx,
                     m_size.cy, SRCCOPY);
    }
}
