#include "CProcess.h"

#include <vector>

namespace wtk {

CProcess::~CProcess()
{
    Terminate();
}

CProcess::CProcess(CProcess&& other) noexcept
    : m_process(std::move(other.m_process)), m_thread(std::move(other.m_thread)), m_pid(other.m_pid)
{
    other.m_pid = 0;
}

CProcess& CProcess::operator=(CProcess&& other) noexcept
{
    if (this != &other) {
        Terminate();
        m_process = std::move(other.m_process);
        m_thread = std::move(other.m_thread);
        m_pid = other.m_pid;
        other.m_pid = 0;
    }
    return *this;
}

CProcess CProcess::Start(const std::wstring& exePath, const std::wstring& args,
                         const std::wstring& workingFolder)
{
    CProcess result;
    std::wstring commandLine = L"\"" + exePath + L"\"";
    if (!args.empty())
        commandLine += L" " + args;
    // CreateProcessW may write into the command line.
    std::vector<wchar_t> buffer(commandLine.begin(), commandLine.end());
    buffer.push_back(L'\0');

    std::wstring folder = workingFolder;
    const size_t slash = exePath.find_last_of(L"\\/");
    if (folder.empty() && slash != std::wstring::npos)
        folder = exePath.substr(0, slash);
    if (folder.size() == 2 && folder[1] == L':')
        folder += L'\\';

    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    if (!::CreateProcessW(nullptr, buffer.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          folder.empty() ? nullptr : folder.c_str(), &startup, &info))
        return result;
    result.m_process.Reset(info.hProcess);
    result.m_thread.Reset(info.hThread);
    result.m_pid = info.dwProcessId;
    return result;
}

bool CProcess::IsRunning() const
{
    return IsStarted() && ::WaitForSingleObject(m_process.Get(), 0) == WAIT_TIMEOUT;
}

bool CProcess::WaitForExit(DWORD ms)
{
    return IsStarted() && ::WaitForSingleObject(m_process.Get(), ms) == WAIT_OBJECT_0;
}

DWORD CProcess::ExitCode() const
{
    DWORD code = 0xFFFFFFFF;
    if (IsStarted())
        ::GetExitCodeProcess(m_process.Get(), &code);
    return code;
}

void CProcess::Terminate()
{
    if (IsRunning()) {
        ::TerminateProcess(m_process.Get(), 1);
        ::WaitForSingleObject(m_process.Get(), 5000);
    }
}

}  // namespace wtk
