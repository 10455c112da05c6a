// Stand-in for the on-screen display program. It shows how the service closes it: every
// WM_DESTROY or WM_CLOSE posted to it and every WM_CLOSE sent from another thread becomes
// one line of the record file (first argument, else %OSDMAIN_RECORD%). A WM_CLOSE of
// either kind ends it; a posted WM_DESTROY alone does not. With "--hang" as second argument
// it stops answering for a minute after its window exists, like a hung display program.
#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <string>

#include "KitHandle.h"

namespace {

const wchar_t kTitle[] = L"OSDMain";
const wchar_t kClassName[] = L"LumoraOsdMainStandIn";

std::wstring g_recordPath;

// Opened and closed per line, so the file is complete whenever the process ends.
// Windows line ends, like any text file this program would write.
void Record(const char* line)
{
    if (g_recordPath.empty())
        return;
    wtk::CKernelObject file(::CreateFileW(g_recordPath.c_str(), FILE_APPEND_DATA,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsSet())
        return;
    const std::string text = std::string(line) + "\r\n";
    DWORD written = 0;
    ::WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

struct LocalFreeDeleter {
    void operator()(LPWSTR* p) const { ::LocalFree(p); }
};

std::wstring RecordPathFromCommandLine(bool& hang)
{
    std::wstring path;
    int count = 0;
    std::unique_ptr<LPWSTR, LocalFreeDeleter> args(
        ::CommandLineToArgvW(::GetCommandLineW(), &count));
    if (args && count > 1)
        path = args.get()[1];
    hang = args && count > 2 && std::wstring(args.get()[2]) == L"--hang";
    if (path.empty()) {
        wchar_t value[MAX_PATH * 2];
        const DWORD length = ::GetEnvironmentVariableW(L"OSDMAIN_RECORD", value, MAX_PATH * 2);
        if (length > 0 && length < MAX_PATH * 2)
            path = value;
    }
    return path;
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
        case WM_CLOSE:
            // Posted ones were recorded by the loop; here only those sent by another thread.
            if (::InSendMessage())
                Record("sent WM_CLOSE");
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
    bool hang = false;
    g_recordPath = RecordPathFromCommandLine(hang);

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

    if (hang)
        ::Sleep(60000);

    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_DESTROY)
            Record("posted WM_DESTROY");
        else if (msg.message == WM_CLOSE)
            Record("posted WM_CLOSE");
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
