// The virtual DRAM plug-in's call journal, read back: one record per device call.
//   T P D SetEffect E N S R C0 .. C7
//   T P D SetEffectPhase E F
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wtk {

struct JournalCall {
    int64_t TimeMs = 0;  // wall clock, ms since 1970
    uint32_t Pid = 0;
    int Module = 0;
    bool IsPhase = false;
    int32_t Effect = 0;
    int32_t LedCount = 0;
    int32_t Speed = 0;
    int32_t Direction = 0;
    uint32_t Colors[8] = {};
    int64_t Phase = 0;
};

// Lines that do not parse are returned as failures in `bad` (when given) and skipped; an
// unterminated last line is still being written and is left for the next read.
std::vector<JournalCall> ParseJournal(const std::string& text, int* bad = nullptr);
std::vector<JournalCall> ReadJournal(const std::wstring& path, int* bad = nullptr);

// Wall clock in the journal's unit.
int64_t WallClockMs();

}  // namespace wtk
