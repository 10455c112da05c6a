/*
 * Builds the LED engine's two per-device trace lines as wide text. One names the device and lists
 * the effect's capability flags; the other lists the direction flag, the speed and the colour of
 * each LED sent. The device name is decoded from UTF-8 here, and each byte that does not start a
 * complete, valid sequence becomes '?'.
 */
#include "LedEngineLog.h"

#include <cwchar>

namespace {

// Length of a UTF-8 sequence from its lead byte; 0 for a byte that cannot lead one.
int SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

// Device names arrive as UTF-8; the log takes wide text. A broken sequence becomes '?'.
std::wstring WidenUtf8(const std::string& text)
{
    std::wstring wide;
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = SequenceLength(lead);
        // These are the lead byte's payload bits: for length 2 the mask is 0x7F >> 2 = 0x1F, for 3
        // it is 0x0F, and for 4 it is 0x07.
        uint32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
        // A sequence cut off by the end of the text counts as invalid too.
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3Fu);
        }
        // Only the lead byte is skipped, so each byte after it is examined again as a possible
        // lead.
        if (!valid || code > 0x10FFFF) {
            wide += L'?';
            ++i;
            continue;
        }
        // For example, U+1F600 gives 0xF600 after subtracting 0x10000, which yields the pair
        // 0xD83D and 0xDE00.
        if (sizeof(wchar_t) == 2 && code >= 0x10000) {
            code -= 0x10000;  // a surrogate pair where wide text is UTF-16
            wide += static_cast<wchar_t>(0xD800 + (code >> 10));
            wide += static_cast<wchar_t>(0xDC00 + (code & 0x3FF));
        } else {
            wide += static_cast<wchar_t>(code);
        }
        i += length;
    }
    return wide;
}

}  // namespace

std::wstring FormatEffectLogLine(int32_t deviceIndex, const std::string& utf8Name, int32_t effect,
                                 const EffectCapability& capability)
{
    wchar_t head[32];
    std::swprintf(head, sizeof head / sizeof head[0], L"%d Name: ", deviceIndex);
    wchar_t tail[160];
    std::swprintf(tail, sizeof tail / sizeof tail[0],
                  L", EffectId:%d, bSynchronized:%d, bDirection:%d, bSpeed:%d, bColor:%d", effect,
                  capability.Synchronizable, capability.DirectionSupported,
                  capability.SpeedSupported, capability.CustomizedColor);
    // The name is joined between the two formatted pieces, so its length is not limited by a fixed
    // buffer.
    return head + WidenUtf8(utf8Name) + tail;
}

std::wstring FormatColorLogLine(int32_t directionSupported, int32_t speed,
                                const ColorRef colors[kColorSlots], int32_t ledCount)
{
    wchar_t part[64];
    std::swprintf(part, sizeof part / sizeof part[0], L"iDirection:%d, iSpeed:%d",
                  directionSupported, speed);
    std::wstring line = part;
    // The list stops at the smaller of ledCount and kColorSlots; a count of zero or less lists no
    // colours.
    for (int32_t k = 0; k < ledCount && k < kColorSlots; ++k) {
        // part is reused for each colour, and %x prints the colour in hexadecimal without leading
        // zeros.
        std::swprintf(part, sizeof part / sizeof part[0], L", Led%d:%x", k,
                      static_cast<unsigned>(colors[k]));
        line += part;
    }
    return line;
}
