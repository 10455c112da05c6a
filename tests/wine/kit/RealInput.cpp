#include "RealInput.h"

#include "WinTestKit.h"

#include <cstdio>

namespace wtk {

void Pump(DWORD ms)
{
    WaitUntil([] { return false; }, ms, 5);
}

void SendMouse(DWORD flags, DWORD data)
{
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    input.mi.mouseData = data;
    ::SendInput(1, &input, sizeof(input));
}

bool ClickMouse()
{
    INPUT clicks[2] = {};
    clicks[0].type = clicks[1].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    return ::SendInput(2, clicks, sizeof(INPUT)) == 2;
}

void MovePointer(POINT screen)
{
    const int w = ::GetSystemMetrics(SM_CXSCREEN);
    const int h = ::GetSystemMetrics(SM_CYSCREEN);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = (screen.x * 65536 + w - 1) / w;
    input.mi.dy = (screen.y * 65536 + h - 1) / h;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    ::SendInput(1, &input, sizeof(input));
}

bool WaitForPointerAt(POINT screen, DWORD timeoutMs)
{
    return WaitUntil(
        [&] {
            POINT at = {};
            return ::GetCursorPos(&at) && at.x == screen.x && at.y == screen.y;
        },
        timeoutMs, 5);
}

void MovePointerAndAnswer(POINT screen)
{
    MovePointer(screen);
    WaitForPointerAt(screen);
    Pump(60);
}

bool ActivateAndSettle(HWND hWnd, DWORD timeoutMs)
{
    const auto ours = [hWnd] {
        return ::GetForegroundWindow() == hWnd && ::GetActiveWindow() == hWnd;
    };
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    do {
        ::SetForegroundWindow(hWnd);
        if (WaitUntil(ours, 1000)) {
            Pump(150);
            if (ours())
                return true;
        }
    } while (::GetTickCount64() < deadline);
    return false;
}

namespace {

std::string Describe(HWND hWnd)
{
    if (hWnd == nullptr)
        return "none";
    char title[64] = {};
    char className[64] = {};
    ::GetWindowTextA(hWnd, title, sizeof(title));
    ::GetClassNameA(hWnd, className, sizeof(className));
    char text[256] = {};
    std::snprintf(text, sizeof(text), "%p \"%s\" (%s, process %lu)", static_cast<void*>(hWnd),
                  title, className, static_cast<unsigned long>(ProcessOfWindow(hWnd)));
    return text;
}

}  // namespace

std::string DescribeInputState()
{
    POINT at = {};
    ::GetCursorPos(&at);
    char pointer[64] = {};
    std::snprintf(pointer, sizeof(pointer), "(%ld, %ld)", static_cast<long>(at.x),
                  static_cast<long>(at.y));
    return "foreground " + Describe(::GetForegroundWindow()) + "; active " +
           Describe(::GetActiveWindow()) + "; capture " + Describe(::GetCapture()) +
           "; pointer at " + pointer + " over " + Describe(::WindowFromPoint(at)) +
           "; left button " + ((::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0 ? "down" : "up") +
           "; this process " + std::to_string(::GetCurrentProcessId());
}

POINT ScreenPoint(HWND hWnd, int x, int y)
{
    POINT p = {x, y};
    ::ClientToScreen(hWnd, &p);
    return p;
}

}  // namespace wtk
