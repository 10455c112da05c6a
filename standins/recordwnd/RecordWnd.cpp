// Stand-in for a peer program's window (the on-screen display program "OSDMain", the
// configuration program): a top-level window with a given title that records what it is
// asked. Every posted WM_DESTROY, WM_CLOSE or close request 1624 (with its wParam), and every
// WM_CLOSE or 1624 sent from another thread, becomes one line of the record file, marked
// "posted" or "sent". A WM_CLOSE of either kind ends it; a posted WM_DESTROY alone does not.
//   recordwnd.exe TITLE [RECORD_FILE] [--hang | --close-after MS]
// Without arguments (a copy started by the service as Gaming.exe) the title and the record
// file come from %RECORDWND_TITLE% and %RECORDWND_RECORD%. With "--hang" it stops answering
// for a minute once its window exists, like a hung program. With "--close-after" it takes MS
// milliseconds to end after WM_CLOSE, answering all the while, like a service that winds down
// slowly.
#include <windows.h>
#include <shellapi.h>

#include <cwchar>
#include <memory>
#include <string>

#include "FileSystem.h"
#include "InterProgram.h"

namespace {

const wchar_t kClassName[] = L"LumoraRecordingStandIn";

std::wstring g_recordPath;
UINT g_closeAfterMs = 0;
const UINT_PTR kCloseTimer = 1;

// Opened and closed per line, so the file is complete whenever the process ends.
// Windows line ends, like any text file this program would write.
void Record(const std::string& line)
{
    if (!g_recordPath.empty())
        AppendToFile(g_recordPath, line + "\r\n");
}

// "1624 <wParam>", "WM_CLOSE" or "WM_DESTROY"; empty for messages that are not recorded.
std::string Describe(UINT msg, WPARAM wParam, bool posted)
{
    if (msg == kConfigCloseRequest)
        return "1624 " + std::to_string(static_cast<unsigned long long>(wParam));
    if (msg == WM_CLOSE)
        return "WM_CLOSE";
    if (msg == WM_DESTROY && posted)
        return "WM_DESTROY";
    return std::string();
}

std::wstring Variable(const wchar_t* name)
{
    wchar_t value[MAX_PATH * 2];
    const DWORD length = ::GetEnvironmentVariableW(name, value, MAX_PATH * 2);
    return length > 0 && length < MAX_PATH * 2 ? std::wstring(value, length) : std::wstring();
}

struct LocalFreeDeleter {
    void operator()(LPWSTR* p) const { ::LocalFree(p); }
};

struct Options {
    std::wstring title;
    std::wstring record;
    bool hang = false;
    UINT closeAfterMs = 0;
};

Options OptionsFromCommandLine()
{
    Options options;
    int count = 0;
    std::unique_ptr<LPWSTR, LocalFreeDeleter> args(
        ::CommandLineToArgvW(::GetCommandLineW(), &count));
    if (args && count > 1)
        options.title = args.get()[1];
    if (args && count > 2)
        options.record = args.get()[2];
    options.hang = args && count > 3 && std::wstring(args.get()[3]) == L"--hang";
    if (args && count > 4 && std::wstring(args.get()[3]) == L"--close-after")
        options.closeAfterMs = static_cast<UINT>(std::wcstoul(args.get()[4], nullptr, 10));
    if (options.title.empty())
        options.title = Variable(L"RECORDWND_TITLE");
    if (options.record.empty())
        options.record = Variable(L"RECORDWND_RECORD");
    return options;
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Posted ones were recorded by the loop; here only those sent by another thread.
    if (::InSendMessage()) {
        const std::string line = Describe(msg, wParam, false);
        if (!line.empty())
            Record("sent " + line);
    }
    switch (msg) {
        case kConfigCloseRequest:
            return 0;
        case WM_CLOSE:
            if (g_closeAfterMs > 0)
                ::SetTimer(hwnd, kCloseTimer, g_closeAfterMs, nullptr);
            else
                ::DestroyWindow(hwnd);
            return 0;
        case WM_TIMER:
            if (wParam == kCloseTimer)
                ::DestroyWindow(hwnd);
            return 0;
        case WM_NCDESTROY:
            // Only a real destruction gets here; a posted WM_DESTROY must not end the program.
            ::PostQuitMessage(0);
            break;
    }
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    const Options options = OptionsFromCommandLine();
    if (options.title.empty())
        return 2;
    g_recordPath = options.record;
    g_closeAfterMs = options.closeAfterMs;

    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kClassName;
    if (!::RegisterClassW(&windowClass))
        return 1;
    HWND window = ::CreateWindowExW(0, kClassName, options.title.c_str(), WS_OVERLAPPEDWINDOW,
                                    CW_USEDEFAULT, CW_USEDEFAULT, 320, 200, nullptr, nullptr,
                                    instance, nullptr);
    if (window == nullptr)
        return 1;

    if (options.hang)
        ::Sleep(60000);

    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        const std::string line = Describe(msg.message, msg.wParam, true);
        if (!line.empty())
            Record("posted " + line);
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
