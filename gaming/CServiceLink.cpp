#include "CServiceLink.h"

#include <utility>

#include "CResponsiveWait.h"
#include "HandleOwners.h"
#include "InterProgram.h"
#include "SettingsFile.h"

namespace {
const DWORD kAfterStopMs = 200;
const DWORD kAfterStartMs = 300;
const DWORD kWindowPollMs = 20;

// The wait cursor while the apply runs.
class CWaitCursor {
public:
    CWaitCursor() : m_hPrevious(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT))) {}
    ~CWaitCursor() { ::SetCursor(m_hPrevious); }
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

private:
    HCURSOR m_hPrevious;  // not owned: shared system cursors
};

// Until the service's process has ended: its single-instance mutex lives as long as the
// process, and a copy started before that ends at once. Without a handle to the process,
// until its window has gone.
void WaitForServiceEnd(const CResponsiveWait& wait, HANDLE hProcess, DWORD startTick)
{
    const DWORD spent = ::GetTickCount() - startTick;
    if (spent >= CServiceLink::kServiceEndBoundMs)
        return;
    if (hProcess != nullptr) {
        wait.WaitFor(hProcess, CServiceLink::kServiceEndBoundMs - spent);
        return;
    }
    while (CServiceLink::FindService() != nullptr &&
           ::GetTickCount() - startTick < CServiceLink::kServiceEndBoundMs)
        wait.Pause(kWindowPollMs);
}
}  // namespace

CServiceLink::CServiceLink(std::wstring programFolder) : m_programFolder(std::move(programFolder))
{
}

HWND CServiceLink::FindService()
{
    return ::FindWindowW(nullptr, kHidWindowTitle);
}

bool CServiceLink::StartService() const
{
    if (FindService() != nullptr)
        return false;
    // The wide path as the program to run: the narrow form loses folder names outside the
    // code page, and an unquoted command line under "Program Files" would try
    // "C:\Program.exe" first. The command line repeats it, quoted, as the program's name.
    const std::wstring program = m_programFolder + L"hid.exe";
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION started = {};
    if (!::CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                          m_programFolder.c_str(), &startup, &started))
        return false;
    CKernelHandle process(started.hProcess);
    CKernelHandle thread(started.hThread);
    return true;
}

void CServiceLink::StopService()
{
    if (HWND hService = FindService())
        ::PostMessageW(hService, WM_CLOSE, 0, 0);
}

bool CServiceLink::RestartService() const
{
    const CResponsiveWait wait;
    const DWORD startTick = ::GetTickCount();
    CKernelHandle process;
    if (HWND hService = FindService()) {
        DWORD processId = 0;
        ::GetWindowThreadProcessId(hService, &processId);
        process.Reset(::OpenProcess(SYNCHRONIZE, FALSE, processId));
        ::PostMessageW(hService, WM_CLOSE, 0, 0);
        wait.Pause(kAfterStopMs);
        WaitForServiceEnd(wait, process.Get(), startTick);
    } else {
        wait.Pause(kAfterStopMs);
    }
    // When the bound ran out and the old window still stands, nothing is started: a second
    // service would end at once anyway.
    const bool started = StartService();
    // The short settle after the start blocks: once the new service shows, whoever asks the
    // window something gets the answer after the apply has ended, and input that came meanwhile
    // has been handled where the pointer then was.
    ::Sleep(kAfterStartMs);
    return started;
}

CServiceLink::ApplyOutcome CServiceLink::ApplySettings(const Settings& settings,
                                                       const std::wstring& settingsPath,
                                                       HWND hApplyButton) const
{
    ApplyOutcome outcome;
    if (hApplyButton != nullptr)
        ::EnableWindow(hApplyButton, FALSE);
    {
        CWaitCursor waitCursor;
        outcome.Written = !settingsPath.empty() && WriteSettings(settings, settingsPath);
        if (outcome.Written)
            outcome.ServiceStarted = RestartService();
    }
    if (hApplyButton != nullptr)
        ::EnableWindow(hApplyButton, TRUE);
    return outcome;
}
