// Measurements of the running configuration window from outside its process, for
// bench/config-start.sh:
//   configprobe floor                      a window of the configuration window's size (900 x
//                                          560 at 100 %, scaled as it is) titled "Lumora paint
//                                          floor" whose paint is one copy of a bitmap of its
//                                          size; runs until closed
//   configprobe repaint TITLE ROUNDS       microseconds per full repaint (window and children),
//                                          median of ROUNDS batches of 20
//   configprobe viewswitch TITLE LANFILE   toggles the music switch ("MAIN" 6) 20 times: the
//                                          area each switch invalidates in the window itself,
//                                          against the repaint area of the layout and the
//                                          shown controls (the window draws them), and the
//                                          microseconds per switch with its repaint
//   configprobe drag TITLE LANFILE SECONDS real input: the hue knob ("LED" 28) held and turned
//                                          at 100 moves a second
//   configprobe language TITLE LANFILE ROUNDS  real input: the language menu, a row chosen;
//                                          microseconds until the window is rebuilt, answers
//                                          and has painted (median)
//   configprobe apply TITLE LANFILE        real input: a click on Apply ("MAIN" 4); prints the
//                                          time the button went up, in the plug-in journal's
//                                          milliseconds
//   configprobe inpaint TITLE ROUNDS       repaints timed inside the window's process
//                                          (PaintProbe.h): the full repaint, the window's own
//                                          paint and each class of children, in microseconds
//                                          per repaint
//   configprobe infloor ROUNDS             one copy of a bitmap of that size, timed in this
//                                          process as inpaint times the window's repaint
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "CWindowUser.h"
#include "CCopyFloorWindow.h"
#include "DisplayDpi.h"
#include "EnvironmentText.h"
#include "HandleOwners.h"
#include "PaintProbe.h"
#include "RealInput.h"
#include "RepaintTiming.h"
#include "WinTestKit.h"

namespace {

const wchar_t kFloorTitle[] = L"Lumora paint floor";
const int kBatch = 20;

// A layout rectangle "name,x,y,w,h,..." of the language file.
RECT LayoutRect(const std::wstring& file, const wchar_t* section, const wchar_t* key)
{
    wchar_t value[512] = {};
    ::GetPrivateProfileStringW(section, key, L"", value, 512, file.c_str());
    int x = 0, y = 0, w = 0, h = 0;
    const wchar_t* comma = std::wcschr(value, L',');
    if (comma != nullptr)
        swscanf(comma + 1, L"%d,%d,%d,%d", &x, &y, &w, &h);
    return RECT{x, y, x + w, y + h};
}

// The child of `hWnd` that lies exactly at `rect` (client coordinates).
HWND ChildAt(HWND hWnd, const RECT& rect)
{
    for (HWND child = ::GetWindow(hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT r = {};
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&r), 2);
        if (::EqualRect(&r, &rect) && ::IsWindowVisible(child))
            return child;
    }
    return nullptr;
}

// The configuration window's size at the display's scale.
RECT WindowSizedRect()
{
    const int dpi = SystemDpi();
    return RECT{0, 0, ::MulDiv(900, dpi, 96), ::MulDiv(560, dpi, 96)};
}

int RunFloor()
{
    CCopyFloorWindow window;
    if (!window.Create(WindowSizedRect(), nullptr, kFloorTitle))
        return 1;
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}

void RepaintNow(HWND hWnd)
{
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

int RunRepaint(HWND hWnd, int rounds)
{
    std::vector<double> perPaint;
    for (int round = 0; round < rounds; ++round) {
        const double start = NowUs();
        for (int i = 0; i < kBatch; ++i)
            RepaintNow(hWnd);
        perPaint.push_back((NowUs() - start) / kBatch);
    }
    std::sort(perPaint.begin(), perPaint.end());
    wprintf(L"%.0f\n", perPaint[perPaint.size() / 2]);
    return 0;
}

// Whether the window's update region reaches beyond `area` anywhere but where a shown control
// lies: the window draws its controls in its own paint, so a control that changes (the switch
// itself, the effects it locks) is part of the window's update region.
bool RepaintsBeyond(HWND hWnd, const RECT& area)
{
    HRGN beyond = ::CreateRectRgn(0, 0, 0, 0);
    ::GetUpdateRgn(hWnd, beyond, FALSE);
    const auto cut = [beyond](const RECT& r) {
        HRGN part = ::CreateRectRgnIndirect(&r);
        ::CombineRgn(beyond, beyond, part, RGN_DIFF);
        ::DeleteObject(part);
    };
    cut(area);
    for (HWND child = ::GetWindow(hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child))
            continue;
        RECT r = {};
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&r), 2);
        cut(r);
    }
    RECT box = {};
    const bool any = ::GetRgnBox(beyond, &box) != NULLREGION;
    ::DeleteObject(beyond);
    return any;
}

int RunViewSwitch(HWND hWnd, const std::wstring& lanFile)
{
    const RECT musicRect = LayoutRect(lanFile, L"MAIN", L"6");
    HWND hMusic = ChildAt(hWnd, musicRect);
    if (hMusic == nullptr) {
        wprintf(L"configprobe: no music switch\n");
        return 1;
    }
    // The repaint area of the layout: "LED_TEXT" 0 to 24 and "MAINPIC" 5 and 6.
    RECT area = {0, 0, 0, 0};
    for (int key = 0; key <= 24; ++key) {
        const RECT r = LayoutRect(lanFile, L"LED_TEXT", std::to_wstring(key).c_str());
        ::UnionRect(&area, &area, &r);
    }
    for (const wchar_t* key : {L"5", L"6"}) {
        const RECT r = LayoutRect(lanFile, L"MAINPIC", key);
        ::UnionRect(&area, &area, &r);
    }
    RepaintNow(hWnd);
    int outside = 0;
    RECT widest = {0, 0, 0, 0};
    double spent = 0;
    for (int i = 0; i < kBatch; ++i) {
        double start = NowUs();
        ::SendMessageW(hWnd, WM_COMMAND, 0, reinterpret_cast<LPARAM>(hMusic));
        spent += NowUs() - start;
        // The look at what the switch invalidated reads every child from here: not timed.
        RECT update = {};
        ::GetUpdateRect(hWnd, &update, FALSE);
        ::UnionRect(&widest, &widest, &update);
        outside += RepaintsBeyond(hWnd, area) ? 1 : 0;
        start = NowUs();
        ::UpdateWindow(hWnd);
        for (HWND child = ::GetWindow(hWnd, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT))
            ::UpdateWindow(child);
        spent += NowUs() - start;
    }
    const double us = spent / kBatch;
    wprintf(
        L"view switch %.0f us; window area repainted (%ld,%ld)-(%ld,%ld), repaint area "
        L"(%ld,%ld)-(%ld,%ld), switches beyond it %d\n",
        us, widest.left, widest.top, widest.right, widest.bottom, area.left, area.top, area.right,
        area.bottom, outside);
    return 0;
}

int RunDrag(HWND hWnd, const std::wstring& lanFile, int seconds)
{
    const RECT wheel = LayoutRect(lanFile, L"LED", L"28");
    POINT centre = {(wheel.left + wheel.right) / 2, (wheel.top + wheel.bottom) / 2};
    ::ClientToScreen(hWnd, &centre);
    const auto at = [&](int i) {
        const double angle = 2 * 3.14159265358979 * (i % 200) / 200.0;
        return POINT{centre.x + static_cast<int>(std::lround(60 * std::cos(angle))),
                     centre.y + static_cast<int>(std::lround(60 * std::sin(angle)))};
    };
    ::SetForegroundWindow(hWnd);
    wtk::MovePointer(at(0));
    ::Sleep(300);
    wtk::SendMouse(MOUSEEVENTF_LEFTDOWN);
    const int moves = seconds * 100;
    ULONGLONG next = ::GetTickCount64();
    for (int i = 1; i <= moves; ++i) {
        wtk::MovePointer(at(i));
        next += 10;
        const ULONGLONG now = ::GetTickCount64();
        if (next > now)
            ::Sleep(static_cast<DWORD>(next - now));
    }
    wtk::SendMouse(MOUSEEVENTF_LEFTUP);
    wprintf(L"%d\n", moves);
    return 0;
}

// The click's time on the plug-in journal's clock (milliseconds since 1970 from the system
// time), taken just before the button goes up: the press is what starts the apply.
int RunApply(HWND hWnd, const std::wstring& lanFile)
{
    const RECT button = LayoutRect(lanFile, L"MAIN", L"4");
    POINT at = {(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    ::ClientToScreen(hWnd, &at);
    ::SetForegroundWindow(hWnd);
    wtk::MovePointer(at);
    ::Sleep(300);
    wtk::SendMouse(MOUSEEVENTF_LEFTDOWN);
    ::Sleep(50);
    FILETIME now = {};
    ::GetSystemTimeAsFileTime(&now);
    wtk::SendMouse(MOUSEEVENTF_LEFTUP);
    const uint64_t ticks = (static_cast<uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    wprintf(L"%llu\n", static_cast<unsigned long long>((ticks - 116444736000000000ULL) / 10000));
    return 0;
}

// Real input: the language button ("MAIN" 3), then a row of its menu (Simplified Chinese and
// English in turn); from the row's click until the menu has gone, the window answers (it
// rebuilds on the click) and has painted. The median, in microseconds.
int RunLanguage(HWND hWnd, const std::wstring& lanFile, int rounds)
{
    const RECT button = LayoutRect(lanFile, L"MAIN", L"3");
    const int kRowHeight = 20;
    wtk::CWindowUser user;
    user.Attach(hWnd);
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const int row = round % 2 == 0 ? 1 : 0;
        user.Click(button);
        const HWND menu = user.WaitBox(L"");
        if (menu == nullptr) {
            wprintf(L"configprobe: no language menu\n");
            return 1;
        }
        RECT r = {};
        ::GetWindowRect(menu, &r);
        wtk::MovePointer(POINT{r.left + 30, r.top + row * kRowHeight + kRowHeight / 2});
        ::Sleep(300);
        wtk::SendMouse(MOUSEEVENTF_LEFTDOWN);
        ::Sleep(50);
        const double start = NowUs();
        wtk::SendMouse(MOUSEEVENTF_LEFTUP);
        // The menu goes on the click; the rebuild follows on the same call, so the window
        // answers once it is done.
        const bool closed = wtk::WaitUntil([&] { return user.FindBox(L"") == nullptr; }, 20000, 1);
        DWORD_PTR answer = 0;
        ::SendMessageTimeoutW(hWnd, WM_NULL, 0, 0, SMTO_BLOCK, 20000, &answer);
        user.WaitForPaints();
        const double us = NowUs() - start;
        if (!closed) {
            wprintf(L"configprobe: the language menu stayed\n");
            return 1;
        }
        times.push_back(us);
        ::Sleep(500);
    }
    std::sort(times.begin(), times.end());
    wprintf(L"%.0f\n", times[times.size() / 2]);
    return 0;
}

int RunInPaint(HWND hWnd, int rounds)
{
    const std::wstring record = EnvironmentText(kPaintProbeRecordVariable);
    CLibraryHandle probe(::LoadLibraryW(L"paintprobe.dll"));
    const auto hook = probe.IsValid() ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(
                                            ::GetProcAddress(probe.Get(), kPaintProbeHookName)))
                                      : nullptr;
    if (record.empty() || hook == nullptr) {
        wprintf(L"configprobe: no paint probe\n");
        return 1;
    }
    ::DeleteFileW(record.c_str());
    const DWORD thread = ::GetWindowThreadProcessId(hWnd, nullptr);
    wtk::CHookOwner hHook(::SetWindowsHookExW(WH_GETMESSAGE, hook, probe.Get(), thread),
                          ::UnhookWindowsHookEx);
    if (!hHook)
        return 1;
    ::PostMessageW(hWnd, ::RegisterWindowMessageW(kPaintProbeMessage), static_cast<WPARAM>(rounds),
                   0);
    // The hook writes the record whole while it holds the file: a read either fails or is all.
    std::string text;
    wtk::WaitUntil([&] { return !(text = wtk::ReadFileBytes(record)).empty(); }, 60000, 100);
    if (text.empty())
        return 1;
    printf("%s", text.c_str());
    return 0;
}

int RunInFloor(int rounds)
{
    CCopyFloorWindow window;
    if (!window.Create(WindowSizedRect(), nullptr, L"Lumora paint floor in process"))
        return 1;
    ::UpdateWindow(window.Hwnd());
    wprintf(L"%.0f\n", MedianRepaintUs(window.Hwnd(), RDW_ALLCHILDREN, rounds));
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int count = 0;
    LPWSTR* args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (args == nullptr || count < 2)
        return 2;
    const std::wstring mode = args[1];
    std::vector<std::wstring> rest(args + 2, args + count);
    ::LocalFree(args);
    if (mode == L"floor")
        return RunFloor();
    if (mode == L"infloor" && rest.size() == 1)
        return RunInFloor(_wtoi(rest[0].c_str()));
    if (rest.empty())
        return 2;
    HWND hWnd = ::FindWindowW(nullptr, rest[0].c_str());
    if (hWnd == nullptr) {
        wprintf(L"configprobe: no window \"%ls\"\n", rest[0].c_str());
        return 1;
    }
    if (mode == L"repaint" && rest.size() == 2)
        return RunRepaint(hWnd, _wtoi(rest[1].c_str()));
    if (mode == L"viewswitch" && rest.size() == 2)
        return RunViewSwitch(hWnd, rest[1]);
    if (mode == L"inpaint" && rest.size() == 2)
        return RunInPaint(hWnd, _wtoi(rest[1].c_str()));
    if (mode == L"language" && rest.size() == 3)
        return RunLanguage(hWnd, rest[1], _wtoi(rest[2].c_str()));
    if (mode == L"apply" && rest.size() == 2)
        return RunApply(hWnd, rest[1]);
    if (mode == L"drag" && rest.size() == 3)
        return RunDrag(hWnd, rest[1], _wtoi(rest[2].c_str()));
    return 2;
}
