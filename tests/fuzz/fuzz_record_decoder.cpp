// Arbitrary text as a stored record value or integer.
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <string>

#include "HexRecordCodec.h"
#include "LightingModel.h"

namespace {

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// A record is replaced only by a whole sound value, which then is its own upper-case text.
template <typename Record>
void CheckRecord(const std::wstring& text)
{
    Record record;
    std::memset(&record, 0xA5, sizeof record);
    Record untouched;
    std::memset(&untouched, 0xA5, sizeof untouched);
    if (!DecodeHexRecord(text, &record, sizeof record)) {
        Require(std::memcmp(&record, &untouched, sizeof record) == 0);
        return;
    }
    std::wstring upper = text;
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(std::towupper(c));
    Require(EncodeHexRecord(&record, sizeof record) == upper);
}

// The C library's reading, limited to what the settings file allows.
int32_t ReferenceDecimal(const std::wstring& text)
{
    size_t pos = text.find_first_not_of(L" \t");
    if (pos == std::wstring::npos || std::iswspace(text[pos]))
        return 0;
    errno = 0;
    const long long value = std::wcstoll(text.c_str() + pos, nullptr, 10);
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::wstring text;
    for (size_t i = 0; i < size; ++i)
        text += static_cast<wchar_t>(data[i]);

    CheckRecord<EffectInfo>(text);
    CheckRecord<MusicInfo>(text);
    if (text.size() >= 2) {
        uint8_t bytes[128];
        const size_t length = (text.size() - 2) / 2;
        if (length <= sizeof bytes && DecodeHexRecord(text, bytes, length))
            Require(text.size() % 2 == 0);
    }
    Require(ParseDecimalInt(text) == ReferenceDecimal(text));
    return 0;
}
