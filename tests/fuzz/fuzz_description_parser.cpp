// Arbitrary bytes as a device description: as UTF-8 text, as UTF-16 code units (the plug-in's
// wide text) and as 32-bit wide values.
#include <cstdint>
#include <cstring>
#include <string>

#include "DeviceDescriptionParser.h"

namespace {

// Traps instead of using assert, so the check still runs in builds that define NDEBUG and the
// fuzzer records the failure as a crash.
void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// What discovery and the output engine read must be there to read, whatever the document.
void RequireUsable(bool parsed, const DeviceDescription& description)
{
    // The one description is reused by all three parses, so a failed parse must reset Type,
    // Devices and Version rather than leave what an earlier parse stored.
    Require(parsed == description.HasType);
    if (!parsed) {
        Require(description.Type == 0 && description.Devices.empty() &&
                description.Version.empty());
    }
    // FirstEntry is null exactly when there are no devices, and LedCount falls back to 0 in that
    // case.
    Require((description.FirstEntry() == nullptr) == description.Devices.empty());
    Require(description.LedCount() ==
            (description.Devices.empty() ? 0 : description.Devices.front().LedCount));
    // Every effect id from 0 through kLastEffectId is looked up, and any capability found must
    // carry the id asked for.
    for (int32_t effectId = 0; effectId <= kLastEffectId; ++effectId) {
        const EffectCapability* capability = FindEffectCapability(description, effectId);
        if (capability)
            Require(capability->Id == DeviceEffectId(effectId));
    }
}

// Strict UTF-8: shortest forms only, no surrogate code points, nothing beyond U+10FFFF.
bool IsUtf8(const std::string& text)
{
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        // The high bits of the lead byte give the sequence length; a stray continuation byte
        // (10xxxxxx) or a byte from 0xF8 up as a lead is rejected.
        if (lead < 0x80)
            length = 1;
        else if ((lead & 0xE0) == 0xC0)
            length = 2;
        else if ((lead & 0xF0) == 0xE0)
            length = 3;
        else if ((lead & 0xF8) == 0xF0)
            length = 4;
        else
            return false;
        static const uint32_t kLeadMask[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
        // Each entry is the smallest code point that needs that length, so C0 80 decodes to 0,
        // which is below 0x80, and is rejected as overlong.
        static const uint32_t kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};
        uint32_t codePoint = lead & kLeadMask[length];
        // A sequence cut off by the end of the text is rejected before any byte past the end is
        // read.
        if (i + length > text.size())
            return false;
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // ED A0 80 decodes to 0xD800, a surrogate, and F4 90 80 80 decodes to 0x110000; both are
        // rejected.
        if (codePoint < kShortest[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DeviceDescription description;
    const std::string text(reinterpret_cast<const char*>(data), size);
    RequireUsable(ParseDeviceDescription(text, description), description);

    // Byte pairs are read low byte first, and an odd last byte is dropped, so 5 bytes give 2
    // units.
    std::u16string units(size / 2, u'\0');
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    // The conversion must yield strict UTF-8 for any units, lone surrogates included.
    Require(IsUtf8(Utf16ToUtf8(units)));
    RequireUsable(ParseDeviceDescription(units, description), description);

    std::wstring wide(size / 4, L'\0');
    for (size_t i = 0; i < wide.size(); ++i) {
        uint32_t value = 0;
        // memcpy reads the value without an unaligned access, in host byte order.
        std::memcpy(&value, data + 4 * i, sizeof value);
        wide[i] = static_cast<wchar_t>(value);
    }
    Require(IsUtf8(WideToUtf8(wide)));
    RequireUsable(ParseDeviceDescription(wide, description), description);
    return 0;
}
