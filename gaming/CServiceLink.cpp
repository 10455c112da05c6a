#include "CServiceLink.h"

#include <utility>

#include "HandleOwners.h"
#include "InterProgram.h"
#include "SettingsFile.h"

namespace {
const DWORD kAfterStopMs = 200;
const DWORD kAfterStartMs = 300;
const DWORD kWindowPollMs = 20;

// The wait cursor while the restart blocks the window thread.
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
void WaitForServiceEnd(HANDLE hProcess, DWORD startTick)
{
    const DWORD spent = ::GetTickCount() - startTick;
    if (spent >= CServiceLink::kServiceEndBoundMs)
        return;
    if (hProcess != nullptr) {
        ::WaitForSingleObject(hProcess, CServiceLink::kServiceEndBoundMs - spent);
        return;
    }
    while (CServiceLink::FindService() != nullptr &&
           ::GetTickCount() - startTick < CServiceLink::kServiceEndBoundMs)
        ::Sleep(kWindowPollMs);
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

void CServiceLink::RestartService() const
{
    const DWORD startTick = ::GetTickCount();
    CKernelHandle process;
    if (HWND hService = FindService()) {
        DWORD processId = 0;
        ::GetWindowThreadProcessId(hService, &processId);
        process.Reset(::OpenProcess(SYNCHRONIZE, FALSE, processId));
        ::PostMessageW(hService, WM_CLOSE, 0, 0);
        ::Sleep(kAfterStopMs);
        WaitForServiceEnd(process.Get(), startTick);
    } else {
        ::Sleep(kAfterStopMs);
    }
    // When the bound ran out and the old window still stands, nothing is started: a second
    // service would end at once anyway.
    StartService();
    ::Sleep(kAfterStartMs);
}

void CServiceLink::ApplySettings(const Settings& settings, const std::wstring& settingsPath,
                                 HWND hApplyButton) const
{
    if (hApplyButton != nullptr)
        ::EnableWindow(hApplyButton, FALSE);
    {
        CWaitCursor waitCursor;
        WriteSettings(settings, settingsPath);
        RestartService();
    }
    if (hApplyButton != nullptr)
        ::EnableWindow(hApplyButton, TRUE);
}
