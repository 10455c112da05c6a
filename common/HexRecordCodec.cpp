/*
 * Binary records become upper-case hex text with a trailing checksum byte. Decoding checks the
 * length, the digits and the checksum before the caller's buffer is touched. Decimal integers are
 * read with saturation instead of overflow.
 */
#include "HexRecordCodec.h"

#include <cstring>
#include <limits>
#include <vector>

namespace {

const wchar_t kHexDigits[] = L"0123456789ABCDEF";

int HexDigitValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return -1;
}

void AppendHexByte(std::wstring& text, uint8_t byte)
{
    // High nibble first: 0x3C gives "3C".
    text += kHexDigits[byte >> 4];
    text += kHexDigits[byte & 0x0F];
}

// -1 when either character is not a hexadecimal digit.
int ReadHexByte(const std::wstring& text, size_t pos)
{
    const int high = HexDigitValue(text[pos]);
    const int low = HexDigitValue(text[pos + 1]);
    if (high < 0 || low < 0)
        return -1;
    return high * 16 + low;
}

}  // namespace

std::wstring EncodeHexRecord(const void* data, size_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(data);
    std::wstring text;
    // Two digits per byte plus two for the checksum.
    text.reserve(2 * size + 2);
    uint8_t sum = 0;
    for (size_t i = 0; i < size; ++i) {
        AppendHexByte(text, bytes[i]);
        // The sum wraps modulo 256: bytes FF 02 give sum 01 and the text "FF0201".
        sum = static_cast<uint8_t>(sum + bytes[i]);
    }
    AppendHexByte(text, sum);
    return text;
}

bool DecodeHexRecord(const std::wstring& text, void* data, size_t size)
{
    // The exact length check also keeps every index that ReadHexByte reads within the text.
    if (text.size() != 2 * size + 2)
        return false;
    // Decoded aside: the caller's record changes only when the whole value is good.
    std::vector<uint8_t> scratch(size);
    uint8_t sum = 0;
    for (size_t i = 0; i < size; ++i) {
        const int byte = ReadHexByte(text, 2 * i);
        if (byte < 0)
            return false;
        scratch[i] = static_cast<uint8_t>(byte);
        sum = static_cast<uint8_t>(sum + byte);
    }
    const int checksum = ReadHexByte(text, 2 * size);
    // The check compares values, so digit case does not matter.
    if (checksum < 0 || checksum != sum)
        return false;
    // With size 0 the text must be just "00"; nothing is copied, and memcpy is skipped because
    // scratch.data() may then be null.
    if (size > 0)
        std::memcpy(data, scratch.data(), size);
    return true;
}

std::wstring FormatDecimalInt(int32_t value)
{
    return std::to_wstring(value);
}

int32_t ParseDecimalInt(const std::wstring& text)
{
    size_t pos = 0;
    while (pos < text.size() && (text[pos] == L' ' || text[pos] == L'\t'))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == L'+' || text[pos] == L'-')) {
        negative = text[pos] == L'-';
        ++pos;
    }
    // Accumulated as a magnitude one past INT32_MAX at most, so nothing can overflow.
    const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                   : std::numeric_limits<int32_t>::max();
    int64_t magnitude = 0;
    for (; pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9'; ++pos) {
        magnitude = magnitude * 10 + (text[pos] - L'0');
        if (magnitude > limit)
            magnitude = limit;
    }
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}
