#include "Journal.h"

#include <windows.h>

#include <sstream>

#include "WinTestKit.h"

namespace wtk {

namespace {

bool ParseLine(const std::string& line, JournalCall& call)
{
    std::istringstream in(line);
    std::string op;
    if (!(in >> call.TimeMs >> call.Pid >> call.Module >> op))
        return false;
    if (op == "SetEffectPhase") {
        call.IsPhase = true;
        return static_cast<bool>(in >> call.Effect >> call.Phase);
    }
    if (op != "SetEffect")
        return false;
    if (!(in >> call.Effect >> call.LedCount >> call.Speed >> call.Direction))
        return false;
    for (uint32_t& color : call.Colors) {
        std::string hex;
        if (!(in >> hex) || hex.size() != 8)
            return false;
        color = static_cast<uint32_t>(std::stoul(hex, nullptr, 16));
    }
    std::string extra;
    return !(in >> extra);
}

}  // namespace

std::vector<JournalCall> ParseJournal(const std::string& text, int* bad)
{
    std::vector<JournalCall> calls;
    int failures = 0;
    size_t start = 0;
    while (start < text.size()) {
        // A line without its end is still being written by the plug-in: not yet a call.
        const size_t end = text.find('\n', start);
        if (end == std::string::npos)
            break;
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty())
            continue;
        JournalCall call;
        if (ParseLine(line, call))
            calls.push_back(call);
        else
            ++failures;
    }
    if (bad != nullptr)
        *bad = failures;
    return calls;
}

std::vector<JournalCall> ReadJournal(const std::wstring& path, int* bad)
{
    return ParseJournal(ReadFileBytes(path), bad);
}

int64_t WallClockMs()
{
    FILETIME now = {};
    ::GetSystemTimeAsFileTime(&now);
    const int64_t ticks = (static_cast<int64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    const int64_t kUnixEpochIn100ns = 116444736000000000LL;
    return (ticks - kUnixEpochIn100ns) / 10000;
}

}  // namespace wtk
