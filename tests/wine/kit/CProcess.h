// A program started by a test. The test owns it: whatever is still running when the
// object goes away is terminated, so no test leaves processes behind.
#pragma once

#include "HandleOwners.h"

#include <string>

namespace wtk {

class CProcess {
public:
    CProcess() = default;
    ~CProcess();
    CProcess(CProcess&& other) noexcept;
    CProcess& operator=(CProcess&& other) noexcept;
    CProcess(const CProcess&) = delete;
    CProcess& operator=(const CProcess&) = delete;

    // Starts `exePath` with `args` in `workingFolder`, by default the executable's own
    // folder. The result is not started (IsStarted false) when CreateProcess fails.
    static CProcess Start(const std::wstring& exePath, const std::wstring& args = L"",
                          const std::wstring& workingFolder = L"");

    bool IsStarted() const { return m_process.IsValid(); }
    DWORD Pid() const { return m_pid; }
    HANDLE Handle() const { return m_process.Get(); }
    bool IsRunning() const;
    // True when the process has ended within `ms`.
    bool WaitForExit(DWORD ms);
    // STILL_ACTIVE while it runs; 0xFFFFFFFF when it was never started.
    DWORD ExitCode() const;
    void Terminate();

private:
    CKernelHandle m_process;
    CKernelHandle m_thread;
    DWORD m_pid = 0;
};

}  // namespace wtk
