/*
 * Builds plain text for the virtual modules: a description document assembled by appending
 * elements, id lists parsed from comma text or derived from the effect parameter table, and
 * space-separated journal lines. The functions work on their arguments only and share no state.
 * Journal lines carry a fixed number of colour fields, so every line of one call kind has the same
 * field count.
 */
#include "VdramText.h"

#include <cerrno>
#include <cstdlib>

#include "LightingModel.h"

namespace {

// Every SetEffect line carries exactly this many colour fields, whatever ledCount says.
const int kJournalColors = 8;

void AppendElement(std::string& out, const char* name, const std::string& text)
{
    out += '<';
    out += name;
    out += '>';
    out += text;
    out += "</";
    out += name;
    out += '>';
}

void AppendNumber(std::string& out, const char* name, long long value)
{
    AppendElement(out, name, std::to_string(value));
}

std::string Hex8(uint32_t value)
{
    static const char kDigits[] = "0123456789ABCDEF";
    // Fills from the last digit leftwards, zero-padded and upper case, so 0xFF00 gives 0000FF00.
    std::string text(8, '0');
    for (int i = 7; i >= 0; --i) {
        text[i] = kDigits[value & 0xF];
        value >>= 4;
    }
    return text;
}

std::string LineStart(uint64_t timeMs, uint32_t processId, int device, const char* call,
                      int32_t effectId)
{
    // These fields are common to both line kinds, separated by spaces: time, process, device, call
    // name and effect id, for example 5 42 1 SetEffectPhase 7.
    return std::to_string(timeMs) + ' ' + std::to_string(processId) + ' ' + std::to_string(device) +
           ' ' + call + ' ' + std::to_string(effectId);
}

bool IsBlank(wchar_t c)
{
    // Only spaces and tabs are trimmed around ids.
    return c == L' ' || c == L'\t';
}

}  // namespace

std::string VdramDescriptionXml(const VdramModule& module)
{
    std::string xml = "<?xml version=\"1.0\"?><root>";
    AppendElement(xml, "version", "1.0");
    AppendNumber(xml, "type", module.Type);
    xml += "<device>";
    AppendElement(xml, "name", "Virtual DRAM " + std::to_string(module.Index));
    AppendNumber(xml, "id", module.Index);
    xml += "<layout>";
    AppendNumber(xml, "led_count", module.LedCount);
    xml += "<size>";
    // The LEDs form a single row, LedCount wide and 1 high; with 0 LEDs the led_name list is
    // empty.
    AppendNumber(xml, "width", module.LedCount);
    AppendNumber(xml, "height", 1);
    xml += "</size><led_name>";
    for (int led = 0; led < module.LedCount; ++led)
        AppendElement(xml, "led", "LED " + std::to_string(led));
    xml += "</led_name></layout><supported_effect>";
    for (const VdramEffect& effect : module.Effects) {
        xml += "<effect>";
        AppendElement(xml, "name", "Effect " + std::to_string(effect.Id));
        AppendNumber(xml, "id", effect.Id);
        // The bool flags are written as 1 or 0.
        AppendNumber(xml, "synchronizable", effect.Synchronizable);
        AppendNumber(xml, "customized_color", effect.CustomizedColor);
        AppendNumber(xml, "speed_supported", effect.SpeedSupported);
        AppendNumber(xml, "direction_supported", effect.DirectionSupported);
        xml += "</effect>";
    }
    xml += "</supported_effect></device></root>";
    return xml;
}

std::vector<int32_t> ParseVdramIdList(const std::wstring& text)
{
    std::vector<int32_t> ids;
    size_t start = 0;
    // Using <= gives the field after the last comma, or an empty text, one pass; L" 3, x,-2 ,"
    // yields 3 and -2, because x fails the end check and the trailing empty field is skipped.
    while (start <= text.size()) {
        size_t end = text.find(L',', start);
        if (end == std::wstring::npos)
            end = text.size();
        size_t first = start;
        size_t last = end;
        while (first < last && IsBlank(text[first]))
            ++first;
        while (last > first && IsBlank(text[last - 1]))
            --last;
        const std::wstring token = text.substr(first, last - first);
        if (!token.empty()) {
            wchar_t* stop = nullptr;
            errno = 0;
            const long value = std::wcstol(token.c_str(), &stop, 10);
            // A token is accepted only when it was consumed whole and no range error occurred.
            if (*stop == L'\0' && errno == 0 && value >= INT32_MIN && value <= INT32_MAX)
                ids.push_back(static_cast<int32_t>(value));
        }
        start = end + 1;
    }
    return ids;
}

std::vector<int32_t> VdramDefaultEffectIds()
{
    std::vector<int32_t> ids;
    for (int32_t effect = 0; effect < kEffectIdCount; ++effect)
        ids.push_back(DeviceEffectId(effect));
    return ids;
}

std::vector<int32_t> VdramDefaultIds(VdramParam column)
{
    std::vector<int32_t> ids;
    for (int32_t effect = 0; effect < kEffectIdCount; ++effect) {
        const EffectParams& row = EffectParamTable[effect];
        // Any nonzero flag selects the effect; any column other than Colors or Speed reads
        // Direction.
        const int32_t flag = column == VdramParam::Colors  ? row.Colors
                             : column == VdramParam::Speed ? row.Speed
                                                           : row.Direction;
        if (flag != 0)
            ids.push_back(DeviceEffectId(effect));
    }
    return ids;
}

std::string VdramSetEffectLine(uint64_t timeMs, uint32_t processId, int device, int32_t effectId,
                               int32_t ledCount, int32_t speed, int32_t direction,
                               const uint32_t* colors)
{
    // After the common fields come ledCount, speed and direction, then the colour fields.
    std::string line = LineStart(timeMs, processId, device, "SetEffect", effectId) + ' ' +
                       std::to_string(ledCount) + ' ' + std::to_string(speed) + ' ' +
                       std::to_string(direction);
    for (int i = 0; i < kJournalColors; ++i)
        line += ' ' + Hex8(colors != nullptr ? colors[i] : 0);
    return line + '\n';
}

std::string VdramSetEffectPhaseLine(uint64_t timeMs, uint32_t processId, int device,
                                    int32_t effectId, int64_t phase)
{
    // The phase follows the common fields as a signed decimal.
    return LineStart(timeMs, processId, device, "SetEffectPhase", effectId) + ' ' +
           std::to_string(phase) + '\n';
}
