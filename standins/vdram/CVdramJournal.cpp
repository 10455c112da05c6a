#include "CVdramJournal.h"

#include <windows.h>

#include "HandleOwners.h"
#include "VdramText.h"

namespace {

typedef VOID(WINAPI* GetTimeFn)(LPFILETIME);

// The precise clock where the system has it (Windows 8 and later), else the coarse one.
GetTimeFn SystemTimeFunction()
{
    static const GetTimeFn precise = reinterpret_cast<GetTimeFn>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "GetSystemTimePreciseAsFileTime")));
    return precise != nullptr ? precise : &::GetSystemTimeAsFileTime;
}

// Milliseconds since 1970-01-01 UTC.
uint64_t NowMs()
{
    FILETIME now = {};
    SystemTimeFunction()(&now);
    const uint64_t ticks = (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    const uint64_t kUnixEpochTicks = 116444736000000000ULL;  // 100 ns units since 1601
    return ticks < kUnixEpochTicks ? 0 : (ticks - kUnixEpochTicks) / 10000;
}

// Appending alone does not keep the lines of concurrent processes apart under Wine (it seeks to
// the end, then writes), so every process's writers take turns on one named mutex.
HANDLE JournalMutex()
{
    static const CKernelHandle mutex(::CreateMutexW(nullptr, FALSE, L"Local\\LumoraVdramJournal"));
    return mutex.Get();
}

const DWORD kJournalWaitMs = 5000;

// Opened per line: no handle outlives the call, and readers may delete the file between lines.
void AppendLine(const std::wstring& path, const std::string& line)
{
    CFileHandle file(::CreateFileW(path.c_str(), FILE_APPEND_DATA,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return;
    DWORD written = 0;
    ::WriteFile(file.Get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace

void CVdramJournal::SetEffect(int device, int32_t effectId, const uint32_t* colors,
                              int32_t ledCount, int32_t speed, int32_t direction) const
{
    if (m_path.empty())
        return;
    Append([&](uint64_t timeMs) {
        return VdramSetEffectLine(timeMs, ::GetCurrentProcessId(), device, effectId, ledCount,
                                  speed, direction, colors);
    });
}

void CVdramJournal::SetEffectPhase(int device, int32_t effectId, int64_t phase) const
{
    if (m_path.empty())
        return;
    Append([&](uint64_t timeMs) {
        return VdramSetEffectPhaseLine(timeMs, ::GetCurrentProcessId(), device, effectId, phase);
    });
}

// Stamped inside the turn, so that the file's order is the order of the stamps.
void CVdramJournal::Append(const std::function<std::string(uint64_t)>& format) const
{
    const HANDLE mutex = JournalMutex();
    const DWORD wait =
        mutex != nullptr ? ::WaitForSingleObject(mutex, kJournalWaitMs) : WAIT_FAILED;
    AppendLine(m_path, format(NowMs()));  // also when the wait failed: better mixed than lost
    if (wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED)
        ::ReleaseMutex(mutex);
}
