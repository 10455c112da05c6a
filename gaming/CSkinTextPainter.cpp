#include "CSkinTextPainter.h"

#include "CGdiSelection.h"
#include "SkinFontFace.h"
#include "SkinText.h"

namespace {
const int kTextHeight = 15;
const int kTextWeight = 500;
const COLORREF kTextColor = RGB(255, 255, 255);
}  // namespace

void CSkinTextPainter::MakeFont(DisplayScale scale)
{
    LOGFONTW font = {};
    font.lfHeight = ScaleEdge(kTextHeight, scale);
    font.lfWeight = kTextWeight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    lstrcpynW(font.lfFaceName, g_SkinFontFace.c_str(), LF_FACESIZE);
    m_font.Reset(::CreateFontIndirectW(&font));
}

void CSkinTextPainter::Draw(HDC dc, const SkinEntry& entry, const std::wstring& supplied,
                            bool centred) const
{
    std::wstring text = EntryDrawText(supplied, entry.Text);
    if (text.empty())
        return;
    CGdiSelection fontSelection(dc, m_font.Get());
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = ::SetTextColor(dc, kTextColor);
    const UINT format = DT_WORDBREAK | DT_NOPREFIX | (centred ? DT_CENTER : DT_LEFT);
    RECT measured = {entry.Left, entry.Top, entry.Right, entry.Bottom};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, format | DT_CALCRECT);
    const int height = measured.bottom - measured.top;
    RECT box = {entry.Left, CentredTextTop(entry.Top, entry.Bottom, height), entry.Right, 0};
    box.bottom = box.top + height;
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, format);
    ::SetTextColor(dc, oldColor);
    ::SetBkMode(dc, oldMode);
}
