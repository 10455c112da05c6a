/*
 * Converts wide or UTF-16 text to UTF-8 and reads a device's XML description with TinyXML into a
 * DeviceDescription. The root's version and type are read, then each device element becomes an
 * entry with its name, id, layout (LED count, size, LED names) and supported effects. First,
 * TextOf and NumberOf make any absent element or text read as empty text or 0, so a sparse
 * document still yields entries instead of failing. FindEffectCapability then searches the parsed
 * result for one effect.
 */
#include "DeviceDescriptionParser.h"

#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <limits>

#include "Utf8Text.h"

namespace {

bool IsHighSurrogate(uint32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(uint32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Works on the values of any unit type, so 16-bit and 32-bit wchar_t read alike.
template <typename Unit>
std::string UnitsToUtf8(const Unit* units, size_t count)
{
    std::string out;
    // ASCII text needs exactly one byte per unit; longer code points grow the string past this.
    out.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        uint32_t codePoint = static_cast<uint32_t>(units[i]);
        // A valid pair makes one code point, e.g. D83D DE00: 0x10000 + (0x3D << 10) + 0x200 =
        // 0x1F600, and the low unit is skipped.
        if (IsHighSurrogate(codePoint) && i + 1 < count) {
            const uint32_t low = static_cast<uint32_t>(units[i + 1]);
            if (IsLowSurrogate(low)) {
                codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        // Reached by a high surrogate with no low one after it, by a lone low surrogate, and by
        // 32-bit units above U+10FFFF.
        if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
            codePoint = 0xFFFD;
        AppendUtf8(out, codePoint);
    }
    return out;
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// atoi's reading, but a value beyond 32 bits stops at the limit instead of wrapping.
int32_t ReadNumber(const char* text)
{
    while (IsSpace(*text))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    // The negative limit is one larger, so "-2147483648" reads exactly while "99999999999" stops
    // at 2147483647.
    const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                   : std::numeric_limits<int32_t>::max();
    int64_t magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        magnitude = magnitude * 10 + (*text - '0');
        if (magnitude > limit)
            magnitude = limit;  // stays below overflow however many digits follow
    }
    // Negating the clamped magnitude gives at least INT32_MIN, so the cast never wraps.
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

// Only the first element of a name is read; a missing parent reads as missing too.
const TiXmlElement* First(const TiXmlElement* parent, const char* name)
{
    return parent ? parent->FirstChildElement(name) : nullptr;
}

// An element without text reads like a missing one.
std::string TextOf(const TiXmlElement* element)
{
    const char* text = element ? element->GetText() : nullptr;
    return text ? text : "";
}

int32_t NumberOf(const TiXmlElement* element)
{
    const char* text = element ? element->GetText() : nullptr;
    // Text that starts with no digits, such as "yes", reads as 0.
    return text ? ReadNumber(text) : 0;
}

EffectCapability ReadEffect(const TiXmlElement* effect)
{
    EffectCapability capability;
    capability.Name = TextOf(First(effect, "name"));
    capability.Id = NumberOf(First(effect, "id"));
    // These flags keep the number as written; any nonzero value counts as set only where the
    // callers treat it so.
    capability.Synchronizable = NumberOf(First(effect, "synchronizable"));
    capability.CustomizedColor = NumberOf(First(effect, "customized_color"));
    capability.SpeedSupported = NumberOf(First(effect, "speed_supported"));
    capability.DirectionSupported = NumberOf(First(effect, "direction_supported"));
    return capability;
}

DeviceEntry ReadEntry(const TiXmlElement* device)
{
    DeviceEntry entry;
    entry.Name = TextOf(First(device, "name"));
    entry.Id = NumberOf(First(device, "id"));

    const TiXmlElement* layout = First(device, "layout");
    entry.LedCount = NumberOf(First(layout, "led_count"));
    const TiXmlElement* size = First(layout, "size");
    entry.Width = NumberOf(First(size, "width"));
    entry.Height = NumberOf(First(size, "height"));
    // Names are kept in document order; an led without text still adds an empty name, so later
    // names keep their positions.
    if (const TiXmlElement* ledNames = First(layout, "led_name")) {
        for (const TiXmlElement* led = ledNames->FirstChildElement("led"); led;
             led = led->NextSiblingElement("led"))
            entry.LedNames.push_back(TextOf(led));
    }

    // A device without supported_effect gets an empty effect list.
    if (const TiXmlElement* effects = First(device, "supported_effect")) {
        for (const TiXmlElement* effect = effects->FirstChildElement("effect"); effect;
             effect = effect->NextSiblingElement("effect"))
            entry.Effects.push_back(ReadEffect(effect));
    }
    return entry;
}

}  // namespace

std::string Utf16ToUtf8(const std::u16string& utf16Text)
{
    return UnitsToUtf8(utf16Text.data(), utf16Text.size());
}

std::string WideToUtf8(const std::wstring& wideText)
{
    return UnitsToUtf8(wideText.data(), wideText.size());
}

bool ParseDeviceDescription(const std::string& utf8Text, DeviceDescription& description)
{
    // Reset before parsing, so a document without a root leaves an empty description behind the
    // false result.
    description = DeviceDescription();

    // TinyXML can step a few bytes past the terminating NUL of a malformed document (a
    // multi-byte lead byte at its very end): give it NULs to land on.
    std::string padded = utf8Text;
    // The copy is padded rather than the caller's text, which stays untouched.
    padded.append(8, '\0');
    TiXmlDocument document;
    document.Parse(padded.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const TiXmlElement* root = document.RootElement();
    if (!root)
        return false;

    description.Version = TextOf(First(root, "version"));
    // Set for any document with a root, even when the type element is missing and Type reads 0.
    description.HasType = true;
    description.Type = NumberOf(First(root, "type"));
    for (const TiXmlElement* device = root->FirstChildElement("device"); device;
         device = device->NextSiblingElement("device"))
        description.Devices.push_back(ReadEntry(device));
    return true;
}

bool ParseDeviceDescription(const std::u16string& utf16Text, DeviceDescription& description)
{
    return ParseDeviceDescription(Utf16ToUtf8(utf16Text), description);
}

bool ParseDeviceDescription(const std::wstring& wideText, DeviceDescription& description)
{
    return ParseDeviceDescription(WideToUtf8(wideText), description);
}

const EffectCapability* FindEffectCapability(const DeviceDescription& description, int32_t effectId)
{
    // Only the first entry is searched; later devices in the same document are not consulted.
    const DeviceEntry* entry = description.FirstEntry();
    if (!entry)
        return nullptr;
    const int32_t deviceId = DeviceEffectId(effectId);
    // With duplicate ids the earliest capability in document order wins.
    for (const EffectCapability& capability : entry->Effects) {
        if (capability.Id == deviceId)
            return &capability;
    }
    return nullptr;
}
