/*
 * Windows side of the log: the local time comes from the system clock, and each line is converted
 * to the ANSI code page and appended with CRLF to a file under C:\LOG, whose folder is created
 * when it is missing.
 */
#include "DiagLog.h"

#include <windows.h>

#include "FileSystem.h"

namespace {

const wchar_t kLogBase[] = L"C:\\";
const wchar_t kLogFolder[] = L"C:\\LOG";
const wchar_t kLogRelativePath[] = L"LOG\\Lumora Lighting Control_Config.log";

std::string ToAnsi(const std::wstring& text)
{
    if (text.empty())
        return std::string();
    // Two passes: the first call only measures the ANSI length, and the second fills a buffer of
    // exactly that size.
    const int length = ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()),
                                             nullptr, 0, nullptr, nullptr);
    std::string ansi(length > 0 ? length : 0, '\0');
    if (length > 0)
        ::WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &ansi[0],
                              length, nullptr, nullptr);
    return ansi;
}

}  // namespace

LogTime CurrentLogTime()
{
    SYSTEMTIME now = {};
    ::GetLocalTime(&now);
    return LogTime{now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

void AppendLogLine(const std::wstring& line)
{
    // The folder check comes first, so the chain routine, which opens or creates the log file
    // itself, runs only while C:\LOG is missing.
    if (!PathExists(kLogFolder))
        EnsureFolderChain(kLogBase, kLogRelativePath);
    // One open-append-close per line and no lock: each line is a single append.
    AppendToFile(std::wstring(kLogBase) + kLogRelativePath, ToAnsi(line) + "\r\n");
}
