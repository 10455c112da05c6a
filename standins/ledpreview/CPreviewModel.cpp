/*
 * Splits the journal text into lines, parses each into fields and updates one record per device.
 * Feed gathers bytes in m_partial until a newline and hands each complete line to TakeLine, which
 * strips a trailing carriage return, skips blank lines and counts the line as applied or bad by
 * ApplyLine's result. ApplyLine checks every field before it touches a module, and ModuleFor keeps
 * m_modules sorted by device with one entry per device.
 */
#include "CPreviewModel.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace {

// Ours are under 200 bytes; anything far longer is not a journal line and is not kept.
const size_t kMaxLineBytes = 4096;
// Device indices beyond this are not modules the plug-in makes.
const int kMaxDevice = 255;

std::vector<std::string> SplitFields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t pos = 0;
    // Runs of spaces and tabs separate fields, so leading, trailing and repeated blanks yield no
    // empty fields: " a\tb  c " gives three.
    while (pos < line.size()) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t'))
            ++pos;
        size_t end = pos;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
        if (end > pos)
            fields.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return fields;
}

// The whole field must be a decimal number within [low, high].
bool ParseInt(const std::string& field, long long low, long long high, long long& value)
{
    // strtoll would accept leading blanks and a plus sign; this first-character check refuses
    // them, so "+5" fails.
    if (field.empty() || (field[0] != '-' && (field[0] < '0' || field[0] > '9')))
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(field.c_str(), &end, 10);
    // errno catches overflow of long long and *end catches trailing characters such as "12x"; the
    // range check keeps the later cast exact.
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

template <typename T>
bool ParseField(const std::string& field, long long low, long long high, T& out)
{
    long long value = 0;
    if (!ParseInt(field, low, high, value))
        return false;
    out = static_cast<T>(value);
    return true;
}

template <typename T>
bool ParseField(const std::string& field, T& out)
{
    // The default range is that of a 32-bit signed int, the width of the int32_t fields it is used
    // for.
    return ParseField(field, INT32_MIN, INT32_MAX, out);
}

// Exactly eight hexadecimal digits, as the plug-in writes them.
bool ParseColor(const std::string& field, uint32_t& color)
{
    if (field.size() != 8)
        return false;
    color = 0;
    for (char c : field) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return false;
        // Digits are taken most significant first: "00FF8000" gives 0x00FF8000.
        color = (color << 4) | static_cast<uint32_t>(digit);
    }
    return true;
}

}  // namespace

int PreviewModule::ColorSlotOfLed(int led)
{
    const int slot = led % kPreviewColorSlots;
    // C++ % keeps the sign of the dividend, so -1 % 8 is -1, which is moved to slot 7.
    return slot < 0 ? slot + kPreviewColorSlots : slot;
}

void CPreviewModel::Feed(const char* data, size_t size)
{
    size_t start = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] != '\n')
            continue;
        m_partial.append(data + start, i - start);
        start = i + 1;
        // A line that grew past the limit is counted bad once, at its newline; its bytes were
        // never kept.
        if (m_overlong) {
            ++m_badLines;
            m_overlong = false;
        } else {
            TakeLine(std::move(m_partial));
        }
        m_partial.clear();
    }
    // While an overlong line is still unfinished, its later pieces are dropped rather than
    // gathered.
    if (!m_overlong)
        m_partial.append(data + start, size - start);
    // Checked after each piece, so once the unfinished line exceeds 4096 bytes it is discarded and
    // only its newline is awaited.
    if (m_partial.size() > kMaxLineBytes) {
        m_partial.clear();
        m_overlong = true;
    }
}

void CPreviewModel::Clear()
{
    *this = CPreviewModel();
}

void CPreviewModel::TakeLine(std::string line)
{
    // Lines may end in CRLF; only the final carriage return is removed.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // Whitespace-only lines count neither as applied nor as bad.
    if (line.find_first_not_of(" \t") == std::string::npos)
        return;
    if (ApplyLine(line))
        ++m_appliedLines;
    else
        ++m_badLines;
}

// A line changes nothing unless all of it is understood.
bool CPreviewModel::ApplyLine(const std::string& line)
{
    const std::vector<std::string> f = SplitFields(line);
    const size_t kEffectFields = 8 + kPreviewColorSlots;
    const size_t kPhaseFields = 6;
    int64_t timeMs = 0;
    uint32_t pid = 0;
    int device = 0;
    int32_t effect = 0;
    // Both forms share the first five fields: time 0 or more, pid as unsigned 32-bit, device 0 to
    // 255, effect as 32-bit.
    if (f.size() < kPhaseFields || !ParseField(f[0], 0, INT64_MAX, timeMs) ||
        !ParseField(f[1], 0, UINT32_MAX, pid) || !ParseField(f[2], 0, kMaxDevice, device) ||
        !ParseField(f[4], effect))
        return false;

    // A phase line needs exactly six fields; one with another count falls through and fails the
    // SetEffect test below.
    if (f[3] == "SetEffectPhase" && f.size() == kPhaseFields) {
        int64_t phase = 0;
        if (!ParseField(f[5], INT64_MIN, INT64_MAX, phase))
            return false;
        PreviewModule& module = ModuleFor(device);
        module.HasPhase = true;
        module.PhaseTimeMs = timeMs;
        module.PhaseEffect = effect;
        module.Phase = phase;
        return true;
    }
    // 8 + 8 = 16 fields: the five shared ones, LED count, speed, direction and eight colours.
    if (f[3] != "SetEffect" || f.size() != kEffectFields)
        return false;
    int32_t ledCount = 0;
    int32_t speed = 0;
    int32_t direction = 0;
    uint32_t colors[kPreviewColorSlots] = {};
    if (!ParseField(f[5], ledCount) || !ParseField(f[6], speed) || !ParseField(f[7], direction))
        return false;
    // All colours are parsed before ModuleFor, so a bad colour creates no module and changes none.
    for (int slot = 0; slot < kPreviewColorSlots; ++slot) {
        if (!ParseColor(f[8 + slot], colors[slot]))
            return false;
    }
    PreviewModule& module = ModuleFor(device);
    // For example, SetEffects at 1000 and 1050 ms give 50; the first one for a device gives -1.
    module.EffectIntervalMs = module.HasEffect ? timeMs - module.EffectTimeMs : -1;
    module.HasEffect = true;
    module.EffectTimeMs = timeMs;
    module.Effect = effect;
    module.LedCount = ledCount;
    module.Speed = speed;
    module.Direction = direction;
    std::copy(colors, colors + kPreviewColorSlots, module.Colors);
    return true;
}

PreviewModule& CPreviewModel::ModuleFor(int device)
{
    // Binary search over the vector sorted by Device; a missing device is inserted at the found
    // place, which keeps the order.
    auto it = std::lower_bound(
        m_modules.begin(), m_modules.end(), device,
        [](const PreviewModule& module, int wanted) { return module.Device < wanted; });
    if (it == m_modules.end() || it->Device != device) {
        PreviewModule module;
        module.Device = device;
        it = m_modules.insert(it, module);
    }
    return *it;
}
