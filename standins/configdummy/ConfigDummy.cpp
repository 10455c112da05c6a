// Stand-in for the configuration program. It shows what the service asks of it: every
// message 1624 (with its wParam) and every WM_CLOSE becomes one line of the record file
// (first argument, else %CONFIGDUMMY_RECORD%, which is how a copy started by the service
// finds it), marked "posted" or "sent". A WM_CLOSE of either kind ends it.
#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <string>

#include "KitHandle.h"

namespace {

const wchar_t kTitle[] = L"Lumora Lighting Control_Config";
const wchar_t kClassName[] = L"LumoraConfigStandIn";
const UINT kCloseRequest = 1624;

std::wstring g_recordPath;

// Opened and closed per line, so the file is complete whenever the process ends.
// Windows line ends, like any text file this program would write.
void Record(const std::string& line)
{
    if (g_recordPath.empty())
        return;
    wtk::CKernelObject file(::CreateFileW(g_recordPath.c_str(), FILE_APPEND_DATA,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsSet())
        return;
    const std::string text = line + "\r\n";
    DWORD written = 0;
    ::WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// "1624 <wParam>" or "WM_CLOSE"; empty for messages that are not recorded.
std::string Describe(UINT msg, WPARAM wParam)
{
    if (msg == kCloseRequest)
        return "1624 " + std::to_string(static_cast<unsigned long long>(wParam));
    if (msg == WM_CLOSE)
        return "WM_CLOSE";
    return std::string();
}

struct LocalFreeDeleter {
    void operator()(LPWSTR* p) const { ::LocalFree(p); }
};

std::wstring RecordPathFromCommandLine()
{
    std::wstring path;
    int count = 0;
    std::unique_ptr<LPWSTR, LocalFreeDeleter> args(
        ::CommandLineToArgvW(::GetCommandLineW(), &count));
    if (args && count > 1)
        path = args.get()[1];
    if (path.empty()) {
        wchar_t value[MAX_PATH * 2];
        const DWORD length = ::GetEnvironmentVariableW(L"CONFIGDUMMY_RECORD", value, MAX_PATH * 2);
        if (length > 0 && length < MAX_PATH * 2)
            path = value;
    }
    return path;
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Posted ones were recorded by the loop; here only those sent by another thread.
    if (::InSendMessage()) {
        const std::string line = Describe(msg, wParam);
        if (!line.empty())
            Record("sent " + line);
    }
    switch (msg) {
        case kCloseRequest:
            return 0;
        case WM_CLOSE:
            ::DestroyWindow(hwnd);
            return 0;
        case WM_NCDESTROY:
            ::PostQuitMessage(0);
            break;
    }
    return ::DefWindowProcW(hwnd, msg, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    g_recordPath = RecordPathFromCommandLine();

    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = kClassName;
    if (!::RegisterClassW(&windowClass))
        return 1;
    HWND window = ::CreateWindowExW(0, kClassName, kTitle, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                    CW_USEDEFAULT, 320, 200, nullptr, nullptr, instance, nullptr);
    if (window == nullptr)
        return 1;

    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        const std::string line = Describe(msg.message, msg.wParam);
        if (!line.empty())
            Record("posted " + line);
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
