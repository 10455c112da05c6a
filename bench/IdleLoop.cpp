// Baseline for the memory benchmark: the least a Win32 program can be, one hidden window
// and a message loop, built and linked like the service.
#include <windows.h>

namespace {

LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY)
        ::PostQuitMessage(0);
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, PWSTR, int)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = hInstance;
    wc.lpszClassName = L"LumoraIdleLoop";
    RegisterClassW(&wc);
    CreateWindowExW(0, wc.lpszClassName, L"Lumora idle loop", WS_POPUP, 0, 0, 10, 10, nullptr,
                    nullptr, hInstance, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
    return 0;
}
