// The hook side of the paint probe (see PaintProbe.h).
#include "PaintProbe.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "EnvironmentText.h"
#include "RepaintTiming.h"
#include "WinTestKit.h"

namespace {

UINT g_probeMessage = 0;

std::wstring Measure(HWND hWnd, int rounds)
{
    struct ClassTime {
        std::wstring Name;
        int Count;
        double Us;
    };
    std::vector<ClassTime> classes;
    for (HWND child = ::GetWindow(hWnd, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(child))
            continue;
        wchar_t name[64] = {};
        ::GetClassNameW(child, name, 64);
        const double us = MedianRepaintUs(child, RDW_ALLCHILDREN, rounds);
        auto found = std::find_if(classes.begin(), classes.end(),
                                  [&](const ClassTime& c) { return c.Name == name; });
        if (found == classes.end()) {
            classes.push_back(ClassTime{name, 1, us});
        } else {
            ++found->Count;
            found->Us += us;
        }
    }
    // Every visible child invalidated, then all painted in one update: the children's share of
    // a full repaint, without the window's own paint.
    std::vector<double> together;
    for (int round = 0; round < rounds; ++round) {
        for (HWND child = ::GetWindow(hWnd, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (::IsWindowVisible(child))
                ::RedrawWindow(child, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
        }
        const double start = NowUs();
        ::RedrawWindow(hWnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        together.push_back(NowUs() - start);
    }
    std::sort(together.begin(), together.end());
    std::wstring lines = L"children " + std::to_wstring(together[together.size() / 2]) + L"\r\n";
    // One statement each: the window's own paint is timed after the full repaint.
    lines += L"full " + std::to_wstring(MedianRepaintUs(hWnd, RDW_ALLCHILDREN, rounds)) + L"\r\n";
    lines += L"own " + std::to_wstring(MedianRepaintUs(hWnd, RDW_NOCHILDREN, rounds)) + L"\r\n";
    for (const ClassTime& c : classes) {
        lines += L"class " + c.Name + L" " + std::to_wstring(c.Count) + L" " +
                 std::to_wstring(c.Us) + L"\r\n";
    }
    return lines;
}

void WriteRecord(const std::wstring& lines)
{
    const std::wstring path = EnvironmentText(kPaintProbeRecordVariable);
    if (path.empty())
        return;
    // ASCII: class names and numbers. Written whole while no reader may open the file.
    wtk::WriteFileBytes(path, std::string(lines.begin(), lines.end()));
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    PaintProbeHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION && wParam == PM_REMOVE) {
        if (g_probeMessage == 0)
            g_probeMessage = ::RegisterWindowMessageW(kPaintProbeMessage);
        MSG* msg = reinterpret_cast<MSG*>(lParam);
        if (msg->message == g_probeMessage) {
            WriteRecord(Measure(msg->hwnd, static_cast<int>(msg->wParam)));
            msg->message = WM_NULL;
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
