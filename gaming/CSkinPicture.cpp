#include "CSkinPicture.h"

#include <cwctype>

#include "CGdiSelection.h"
#include "PictureLoading.h"
#include "SourceOverBlend.h"

namespace {
bool HasPngExtension(const std::wstring& name)
{
    if (name.size() < 4)
        return false;
    std::wstring extension = name.substr(name.size() - 4);
    for (wchar_t& c : extension)
        c = static_cast<wchar_t>(std::towlower(c));
    return extension == L".png";
}

bool IsPremultiplied32(HBITMAP hBitmap)
{
    BITMAP info = {};
    return ::GetObjectW(hBitmap, sizeof(info), &info) == sizeof(info) && info.bmBitsPixel == 32;
}
}  // namespace

void CSkinPicture::Load(const std::wstring& picFolder, const SkinEntry& entry)
{
    Clear();
    m_rect = {entry.Left, entry.Top, entry.Right, entry.Bottom};
    if (entry.Text[0] == L'\0')
        return;
    const std::wstring path = picFolder + entry.Text;
    if (HasPngExtension(path)) {
        LoadPngPremultiplied(path.c_str(), m_bitmap, &m_size);
        m_bAlpha = m_bitmap && IsPremultiplied32(m_bitmap.Get());
    } else {
        LoadPictureFile(path.c_str(), m_bitmap, &m_size);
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
    if (!m_bitmap || m_size.cx <= 0 || m_size.cy <= 0)
        return;
    CMemoryDcOwner source(::CreateCompatibleDC(dc));
    if (!source)
        return;
    CGdiSelection selection(source.Get(), m_bitmap.Get());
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
