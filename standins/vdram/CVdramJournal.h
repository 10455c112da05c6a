// The call journal: one line per device call, appended by a single write to a file opened for
// appending only, writers of all processes taking turns, so that lines never mix. No path, no
// journal.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class CVdramJournal {
public:
    explicit CVdramJournal(std::wstring path) : m_path(std::move(path)) {}

    void SetEffect(int device, int32_t effectId, const uint32_t* colors, int32_t ledCount,
                   int32_t speed, int32_t direction) const;
    void SetEffectPhase(int device, int32_t effectId, int64_t phase) const;

private:
    // `format` makes the line from the time stamp.
    void Append(const std::function<std::string(uint64_t)>& format) const;

    std::wstring m_path;
};
