// wintool: windows, messages, processes and tray icons for shell scripts under Wine.
// Exit codes: 0 success, 1 not found or timed out, 2 usage.
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <string>

#include "WinTestKit.h"

namespace {

// Every command uses these exit codes; kNotFound also covers timeouts and failed posts or sends.
const int kSuccess = 0;
const int kNotFound = 1;
const int kUsage = 2;

const wchar_t kUsageText[] =
    L"usage: wintool COMMAND ...\n"
    L"  find TITLE                      print the window, 1 if there is none\n"
    L"  wait-window TITLE MS            wait for the window to exist\n"
    L"  wait-gone TITLE MS              wait for the window to be gone\n"
    L"  post TITLE MSG [WPARAM] [LPARAM]\n"
    L"  send TITLE MSG [WPARAM] [LPARAM]  print the result\n"
    L"  tray-count [TEXT]               tray icons whose owner window title or tip is TEXT\n"
    L"                                  (all icons without TEXT)\n"
    L"  wait-tray-count TEXT N MS       wait until exactly N such icons exist\n"
    L"  tray-list                       one line per icon: window owner id tip\n"
    L"  wait-pid PID MS                 wait for the process to end\n"
    L"Numbers are decimal or 0x hexadecimal; MSG may also be WM_NULL, WM_DESTROY,\n"
    L"WM_CLOSE, WM_QUIT, WM_COMMAND or WM_USER.\n";

int Usage()
{
    std::fwprintf(stderr, L"%ls", kUsageText);
    return kUsage;
}

// Decimal (optionally negative) or 0x hexadecimal; the whole text must be the number.
bool ParseNumber(const wchar_t* text, long long& value)
{
    // Leading whitespace is refused because wcstoll and wcstoull would skip it, and an empty text
    // holds no number.
    if (text == nullptr || *text == L'\0' || std::iswspace(*text))
        return false;
    wchar_t* end = nullptr;
    if (text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
        // Refuses a bare 0x and a sign after it, which wcstoull would otherwise accept.
        if (text[2] == L'\0' || text[2] == L'-' || text[2] == L'+')
            return false;
        // Values above LLONG_MAX come out negative after the cast, so 0xFFFFFFFFFFFFFFFF reads as
        // -1.
        value = static_cast<long long>(std::wcstoull(text + 2, &end, 16));
    } else {
        value = std::wcstoll(text, &end, 10);
    }
    // The whole text must be consumed, so 12x and 0x1g are refused.
    return end != nullptr && *end == L'\0';
}

bool ParseMessage(const wchar_t* text, UINT& msg)
{
    static const struct {
        const wchar_t* Name;
        UINT Value;
    } kNames[] = {{L"WM_NULL", WM_NULL}, {L"WM_DESTROY", WM_DESTROY}, {L"WM_CLOSE", WM_CLOSE},
                  {L"WM_QUIT", WM_QUIT}, {L"WM_COMMAND", WM_COMMAND}, {L"WM_USER", WM_USER}};
    for (const auto& name : kNames) {
        // Names match exactly and are case sensitive; anything else must be a number from 0 to
        // 0xFFFFFFFF, so 0x10 gives 16.
        if (std::wcscmp(text, name.Name) == 0) {
            msg = name.Value;
            return true;
        }
    }
    long long value = 0;
    if (!ParseNumber(text, value) || value < 0 || value > 0xFFFFFFFFLL)
        return false;
    msg = static_cast<UINT>(value);
    return true;
}

bool ParseMilliseconds(const wchar_t* text, DWORD& ms)
{
    long long value = 0;
    // The upper limit stops one below INFINITE, so every wait ends.
    if (!ParseNumber(text, value) || value < 0 || value > 0xFFFFFFFELL)
        return false;
    ms = static_cast<DWORD>(value);
    return true;
}

void PrintWindow(HWND hwnd)
{
    std::wprintf(L"0x%llX\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(hwnd)));
}

// An icon matches when its owner window has the title `text` or its tip is `text`.
int CountMatchingIcons(const wchar_t* text)
{
    int count = 0;
    for (const wtk::TrayIcon& icon : wtk::ListTrayIcons()) {
        // Without text, every icon counts, identified or not.
        if (text == nullptr) {
            ++count;
            continue;
        }
        if (!icon.Identified)
            continue;
        wchar_t title[512] = {};
        ::InternalGetWindowText(icon.Owner, title, 512);
        if (icon.Tip == text || std::wcscmp(title, text) == 0)
            ++count;
    }
    return count;
}

int PostOrSend(bool send, int argc, wchar_t** argv)
{
    if (argc < 4 || argc > 6)
        return Usage();
    UINT msg = 0;
    long long wParam = 0;
    long long lParam = 0;
    // Arguments are checked before the window is looked up, so a bad number is a usage error even
    // when no such window exists.
    if (!ParseMessage(argv[3], msg) || (argc > 4 && !ParseNumber(argv[4], wParam)) ||
        (argc > 5 && !ParseNumber(argv[5], lParam)))
        return Usage();
    HWND hwnd = wtk::FindWindowByTitle(argv[2]);
    if (hwnd == nullptr)
        return kNotFound;
    if (!send)
        return ::PostMessageW(hwnd, msg, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam))
                   ? kSuccess
                   : kNotFound;
    DWORD_PTR result = 0;
    // A send that fails or takes longer than wtk::kSendTimeoutMs exits with 1.
    if (!::SendMessageTimeoutW(hwnd, msg, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam),
                               SMTO_NORMAL, wtk::kSendTimeoutMs, &result))
        return kNotFound;
    std::wprintf(L"%lld\n", static_cast<long long>(static_cast<LRESULT>(result)));
    return kSuccess;
}

int WaitPid(const wchar_t* pidText, const wchar_t* msText)
{
    long long pid = 0;
    DWORD ms = 0;
    if (!ParseNumber(pidText, pid) || pid <= 0 || pid > 0xFFFFFFFFLL ||
        !ParseMilliseconds(msText, ms))
        return Usage();
    // SYNCHRONIZE is the only access that waiting needs.
    CKernelHandle process(::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid)));
    if (!process.IsValid())
        return kSuccess;  // no such process: it has ended already
    // Exits with 0 when the process ends within ms, and with 1 on timeout or a failed wait.
    return ::WaitForSingleObject(process.Get(), ms) == WAIT_OBJECT_0 ? kSuccess : kNotFound;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2)
        return Usage();
    const std::wstring command = argv[1];
    // Shared by the commands that take a wait time.
    DWORD ms = 0;

    // Each command checks its argument count here; a known command with the wrong count falls
    // through to the usage text.
    if (command == L"find" && argc == 3) {
        HWND hwnd = wtk::FindWindowByTitle(argv[2]);
        if (hwnd == nullptr)
            return kNotFound;
        PrintWindow(hwnd);
        return kSuccess;
    }
    if (command == L"wait-window" && argc == 4) {
        if (!ParseMilliseconds(argv[3], ms))
            return Usage();
        HWND hwnd = wtk::WaitForWindow(argv[2], ms);
        if (hwnd == nullptr)
            return kNotFound;
        PrintWindow(hwnd);
        return kSuccess;
    }
    if (command == L"wait-gone" && argc == 4) {
        if (!ParseMilliseconds(argv[3], ms))
            return Usage();
        return wtk::WaitForNoWindow(argv[2], ms) ? kSuccess : kNotFound;
    }
    if (command == L"post" || command == L"send")
        return PostOrSend(command == L"send", argc, argv);
    if (command == L"tray-count" && (argc == 2 || argc == 3)) {
        std::wprintf(L"%d\n", CountMatchingIcons(argc == 3 ? argv[2] : nullptr));
        return kSuccess;
    }
    if (command == L"wait-tray-count" && argc == 5) {
        long long wanted = 0;
        if (!ParseNumber(argv[3], wanted) || wanted < 0 || !ParseMilliseconds(argv[4], ms))
            return Usage();
        const wchar_t* text = argv[2];
        // Polls the matching count until it equals N exactly or ms runs out.
        const bool reached =
            wtk::WaitUntil([&] { return CountMatchingIcons(text) == wanted; }, ms, 50);
        // The count is printed again even on timeout, so a script sees how many icons there were.
        std::wprintf(L"%d\n", CountMatchingIcons(text));
        return reached ? kSuccess : kNotFound;
    }
    if (command == L"tray-list" && argc == 2) {
        for (const wtk::TrayIcon& icon : wtk::ListTrayIcons()) {
            std::wprintf(L"0x%llX 0x%llX %u %ls\n",
                         static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(icon.Window)),
                         static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(icon.Owner)),
                         icon.Id, icon.Identified ? icon.Tip.c_str() : L"(unidentified)");
        }
        return kSuccess;
    }
    if (command == L"wait-pid" && argc == 4)
        return WaitPid(argv[2], argv[3]);
    return Usage();
}
