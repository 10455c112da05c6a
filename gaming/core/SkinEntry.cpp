#include "SkinEntry.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <cwctype>

namespace {

void CopyCut(const std::wstring& from, wchar_t* to, int capacity)
{
    const size_t length = std::min<size_t>(from.size(), static_cast<size_t>(capacity - 1));
    from.copy(to, length);
    to[length] = L'\0';
}

// A decimal integer at `at` in the manner of scanf's %d: leading white space and a sign
// allowed; false when no digit follows. Saturates rather than overflowing.
bool ScanInt(const std::wstring& text, size_t& at, int32_t& value)
{
    size_t i = at;
    while (i < text.size() && std::iswspace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        negative = text[i++] == L'-';
    if (i >= text.size() || text[i] < L'0' || text[i] > L'9')
        return false;
    int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        if (magnitude <= INT32_MAX)
            magnitude = magnitude * 10 + (text[i] - L'0');
    }
    const int64_t limit = negative ? -static_cast<int64_t>(INT32_MIN) : INT32_MAX;
    magnitude = std::min(magnitude, limit);
    value = static_cast<int32_t>(negative ? -magnitude : magnitude);
    at = i;
    return true;
}

// x, y, w, h separated by commas; the scan stops at the first field that is no number.
void ScanRectangle(const std::wstring& rest, int32_t numbers[4])
{
    size_t at = 0;
    for (int k = 0; k < 4; ++k) {
        if (k > 0) {
            if (at >= rest.size() || rest[at] != L',')
                return;
            ++at;
        }
        if (!ScanInt(rest, at, numbers[k]))
            return;
    }
}

}  // namespace

void ParseSkinEntry(const std::wstring& value, SkinEntry& entry)
{
    std::memset(&entry, 0, sizeof(entry));
    const size_t firstComma = value.find(L',');
    if (firstComma == std::wstring::npos)
        return;
    CopyCut(value.substr(0, firstComma), entry.Name, kSkinNameLength);
    const std::wstring rest = value.substr(firstComma + 1);

    int32_t numbers[4] = {0, 0, 0, 0};
    ScanRectangle(rest, numbers);
    // Right and bottom wrap in 32 bits as the stored integers would, never overflowing.
    entry.Left = numbers[0];
    entry.Top = numbers[1];
    entry.Right =
        static_cast<int32_t>(static_cast<uint32_t>(numbers[0]) + static_cast<uint32_t>(numbers[2]));
    entry.Bottom =
        static_cast<int32_t>(static_cast<uint32_t>(numbers[1]) + static_cast<uint32_t>(numbers[3]));

    entry.Flag = rest.find(L"TRUE") != std::wstring::npos ? 1 : 0;

    // The last field goes; the text is what follows the last comma of what remains (all of
    // it when no comma remains).
    const size_t lastComma = rest.rfind(L',');
    const std::wstring kept =
        lastComma == std::wstring::npos ? std::wstring() : rest.substr(0, lastComma);
    const size_t textComma = kept.rfind(L',');
    CopyCut(textComma == std::wstring::npos ? kept : kept.substr(textComma + 1), entry.Text,
            kSkinTextLength);
}

void ScaleSkinEntry(SkinEntry& entry, DisplayScale scale)
{
    entry = ScaleRectEdges(entry, scale);
}

std::wstring NumberedTextKey(uint32_t number)
{
    wchar_t key[16];
    std::swprintf(key, 16, L"%X", number);
    return key;
}
