#include "CSkinBackground.h"

#include "CClientDc.h"
#include "CGdiSelection.h"
#include "DibSection.h"
#include "CSkinPicture.h"
#include "PictureLoading.h"

void CSkinBackground::Build(const CLanguageReader& language, const std::wstring& skinsFolder)
{
    m_bitmap.Reset();
    m_size = {0, 0};
    CBitmapOwner picture;
    SIZE size = {0, 0};
    const std::wstring path = skinsFolder + language.GetText(L"MAINSCREENNEW", L"Main");
    LoadPictureFile(path.c_str(), picture, &size);
    if (!picture || size.cx <= 0 || size.cy <= 0)
        return;

    // A section: the system selects it many times faster than a bitmap of the screen's own
    // kind, and every paint selects it. 24-bit: the background is opaque, and the idle window's
    // largest picture is a quarter smaller.
    CClientDc screen(nullptr);
    CBitmapOwner composite = CreateDibSection(size.cx, size.cy, 24, DibRows::TopDown);
    CMemoryDcOwner target(::CreateCompatibleDC(screen.Get()));
    CMemoryDcOwner source(::CreateCompatibleDC(screen.Get()));
    if (!screen || !composite || !target || !source)
        return;
    {
        CGdiSelection targetSelection(target.Get(), composite.Get());
        CGdiSelection sourceSelection(source.Get(), picture.Get());
        ::BitBlt(target.Get(), 0, 0, size.cx, size.cy, source.Get(), 0, 0, SRCCOPY);
        const std::wstring picFolder = skinsFolder + L"Pic\\";
        for (const wchar_t* key : {L"2", L"3", L"4"}) {
            CSkinPicture layoutPicture;
            layoutPicture.Load(picFolder, language.GetEntry(L"MAINPIC", key));
            layoutPicture.Draw(target.Get());
        }
    }
    m_bitmap = std::move(composite);
    m_size = size;
}

void CSkinBackground::Paint(HDC dc, const RECT& rect) const
{
    if (!m_bitmap)
        return;
    CMemoryDcOwner source(::CreateCompatibleDC(dc));
    if (!source)
        return;
    CGdiSelection selection(source.Get(), m_bitmap.Get());
    ::BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, source.Get(),
             rect.left, rect.top, SRCCOPY);
}
