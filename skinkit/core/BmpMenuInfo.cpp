#include "BmpMenuInfo.h"

namespace {
const int kTextUnits = sizeof(BMPMENUINFO::Text) / sizeof(wchar_t);

bool IsHighSurrogate(wchar_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
}  // namespace

BMPMENUINFO MakeMenuEntry(const wchar_t* text, int32_t identifier, int32_t value, bool enabled)
{
    BMPMENUINFO entry = {};
    int length = 0;
    if (text != nullptr) {
        while (length < kTextUnits - 1 && text[length] != 0)
            ++length;
        // A cut after the first half of a pair would leave half a character behind.
        if (length == kTextUnits - 1 && text[length] != 0 && IsHighSurrogate(text[length - 1]))
            --length;
        for (int i = 0; i < length; ++i)
            entry.Text[i] = text[i];
    }
    entry.Text[length] = 0;
    entry.Enabled = enabled ? 1 : 0;
    entry.Identifier = identifier;
    entry.Value = value;
    return entry;
}
