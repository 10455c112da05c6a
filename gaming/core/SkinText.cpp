/*
 * Chooses the text a layout entry draws, turning each written-out line-break escape into a space
 * and a real break, and centres a measured text block vertically.
 */
#include "SkinText.h"

std::wstring EntryDrawText(const std::wstring& supplied, const std::wstring& entryText)
{
    static const wchar_t kEscape[] = L"\\r\\n";
    static const size_t kEscapeLength = 4;
    const std::wstring& text = supplied.empty() ? entryText : supplied;
    std::wstring drawn;
    drawn.reserve(text.size());
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(kEscape, from);
        if (at == std::wstring::npos)
            break;
        drawn.append(text, from, at - from);
        drawn += L" \r\n";
        from = at + kEscapeLength;
    }
    drawn.append(text, from, std::wstring::npos);
    return drawn;
}

int32_t CentredTextTop(int32_t top, int32_t bottom, int32_t textHeight)
{
    const int32_t spare = bottom - top - textHeight;
    // An odd spare rounds down: top 10, bottom 21 and height 6 leave 5 spare, so the block starts
    // at 12.
    return spare > 0 ? top + spare / 2 : top;
}
