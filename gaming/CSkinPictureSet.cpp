#include "CSkinPictureSet.h"

#include <vector>

#include "BitmapCopy.h"
#include "CClientDc.h"
#include "CGdiSelection.h"
#include "DibSection.h"
#include "PictureLoading.h"
#include "PixelResample.h"
#include "SkinPictures.h"

namespace {

bool FileExists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A section's pixels resized by area into a new section of the same depth.
CBitmapOwner ResampleSection(HBITMAP section, SIZE to)
{
    DIBSECTION from = {};
    if (::GetObjectW(section, sizeof from, &from) != sizeof from || from.dsBm.bmBits == nullptr ||
        (from.dsBm.bmBitsPixel != 24 && from.dsBm.bmBitsPixel != 32))
        return CBitmapOwner();
    const WORD bitCount = from.dsBm.bmBitsPixel;
    void* bits = nullptr;
    CBitmapOwner resized = CreateDibSection(to.cx, to.cy, bitCount, DibRows::TopDown, &bits);
    if (!resized)
        return resized;
    const int channels = bitCount / 8;
    const size_t toRowBytes = (static_cast<size_t>(to.cx) * channels + 3) / 4 * 4;
    // Our decoded sections are top-down (a negative height in their header).
    ResampleByArea(static_cast<const uint8_t*>(from.dsBm.bmBits), from.dsBm.bmWidth,
                   from.dsBm.bmHeight, static_cast<size_t>(from.dsBm.bmWidthBytes),
                   static_cast<uint8_t*>(bits), to.cx, to.cy, toRowBytes, channels);
    return resized;
}

// Any bitmap as a top-down 24-bit section.
CBitmapOwner AsSection24(HBITMAP bitmap, SIZE size)
{
    void* bits = nullptr;
    CBitmapOwner section = CreateDibSection(size.cx, size.cy, 24, DibRows::TopDown, &bits);
    const CClientDc screen(nullptr);
    BITMAPINFO info = DibSectionInfo(size.cx, size.cy, 24, DibRows::TopDown);
    if (!section || !screen ||
        ::GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(size.cy), bits, &info,
                    DIB_RGB_COLORS) != size.cy)
        return CBitmapOwner();
    return section;
}

// Pixel by pixel: each new pixel takes the old one under its centre.
CBitmapOwner StretchNearest(HBITMAP bitmap, SIZE from, SIZE to)
{
    const CClientDc screen(nullptr);
    CBitmapOwner stretched(::CreateCompatibleBitmap(screen.Get(), to.cx, to.cy));
    CMemoryDcOwner target(::CreateCompatibleDC(screen.Get()));
    CMemoryDcOwner source(::CreateCompatibleDC(screen.Get()));
    if (!screen || !stretched || !target || !source)
        return CBitmapOwner();
    CGdiSelection targetSelection(target.Get(), stretched.Get());
    CGdiSelection sourceSelection(source.Get(), bitmap);
    ::SetStretchBltMode(target.Get(), COLORONCOLOR);
    ::StretchBlt(target.Get(), 0, 0, to.cx, to.cy, source.Get(), 0, 0, from.cx, from.cy, SRCCOPY);
    return stretched;
}

}  // namespace

CSkinPictureSet::CSkinPictureSet(std::wstring programFolder, DisplayScale scale)
    : m_programFolder(std::move(programFolder)), m_scale(scale), m_step(PictureStepPercent(scale))
{
}

CSkinPictureSet::Source CSkinPictureSet::Find(const std::wstring& relative) const
{
    if (relative.empty())
        return Source{std::wstring(), 100};
    const std::wstring inSet = SkinPictureInSet(relative, m_step);
    if (inSet != relative && FileExists(m_programFolder + inSet))
        return Source{m_programFolder + inSet, m_step};
    const std::wstring plain = m_programFolder + relative;
    return Source{FileExists(plain) ? plain : std::wstring(), 100};
}

bool CSkinPictureSet::Exists(const std::wstring& relative) const
{
    return !Find(relative).Path.empty();
}

std::wstring CSkinPictureSet::FileOf(const std::wstring& relative) const
{
    return Find(relative).Path;
}

bool CSkinPictureSet::LoadPng(const std::wstring& relative, CBitmapOwner& dest, SIZE* size) const
{
    const Source source = Find(relative);
    LoadPngPremultiplied(source.Path.c_str(), dest);
    if (dest)
        FitToScale(dest, source.Percent, false);
    if (size != nullptr)
        *size = BitmapSize(dest.Get());
    return static_cast<bool>(dest);
}

bool CSkinPictureSet::LoadPicture(const std::wstring& relative, CBitmapOwner& dest,
                                  SIZE* size) const
{
    const Source source = Find(relative);
    LoadPictureFile(source.Path.c_str(), dest);
    if (dest)
        FitToScale(dest, source.Percent, HasExtension(relative, L".bmp"));
    if (size != nullptr)
        *size = BitmapSize(dest.Get());
    return static_cast<bool>(dest);
}

void CSkinPictureSet::FitToScale(CBitmapOwner& picture, int32_t percent, bool pixelByPixel) const
{
    const SIZE from = BitmapSize(picture.Get());
    const SIZE to = {PictureLengthAtScale(from.cx, percent, m_scale),
                     PictureLengthAtScale(from.cy, percent, m_scale)};
    if (to.cx == from.cx && to.cy == from.cy)
        return;
    CBitmapOwner resized;
    if (pixelByPixel) {
        resized = StretchNearest(picture.Get(), from, to);
    } else {
        DIBSECTION section = {};
        const bool isSection =
            ::GetObjectW(picture.Get(), sizeof section, &section) == sizeof section &&
            section.dsBm.bmBits != nullptr;
        if (isSection) {
            resized = ResampleSection(picture.Get(), to);
        } else {
            const CBitmapOwner copy = AsSection24(picture.Get(), from);
            if (copy)
                resized = ResampleSection(copy.Get(), to);
        }
    }
    if (resized)
        picture = std::move(resized);
}
