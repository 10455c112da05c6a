// Follows the journal file as the plug-in appends to it: every poll hands over only the bytes
// written since the one before. The plug-in opens the file per line and lets readers delete
// it, so the file may vanish, shrink or be replaced at any time; then reading starts over.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class CJournalTail {
public:
    enum class Poll {
        Missing,    // no file (any more)
        Continued,  // `appended` follows what was handed over before
        Restarted,  // a different file: `appended` is all of it, forget what came before
    };

    explicit CJournalTail(std::wstring path) : m_path(std::move(path)) {}

    Poll Read(std::string& appended);
    const std::wstring& Path() const { return m_path; }

private:
    struct Identity {
        DWORD Volume = 0;
        DWORD IndexHigh = 0;
        DWORD IndexLow = 0;
        bool operator==(const Identity& other) const
        {
            return Volume == other.Volume && IndexHigh == other.IndexHigh &&
                   IndexLow == other.IndexLow;
        }
    };

    std::wstring m_path;
    bool m_open = false;  // a file was read before
    Identity m_identity;
    uint64_t m_offset = 0;
};
