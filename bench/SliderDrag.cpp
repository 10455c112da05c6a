// What a drag costs the configuration window: the pointer held down and moved 100 times a
// second through real input, first over a plain child window that ignores it, then over a
// colour bar and over the hue knob on the real skin, each where the layout puts it in a window
// of the main window's size. The host answers the sliders as the main window does (SetPos with
// each reported value). Counts the paints every window of the process receives and the
// process's CPU time (user and kernel) over each run; prints them per move, and the sliders'
// cost over the plain window's.
//   sliderdrag.exe INSTALL_FOLDER [SECONDS]
#include <windows.h>
#include <ole2.h>
#include <shellapi.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "BenchClock.h"
#include "CCopyFloorWindow.h"
#include "CGdiSelection.h"
#include "CGdiplusSession.h"
#include "CPaintDc.h"
#include "CPngHSliderBar.h"
#include "CPngRSliderBar2.h"
#include "CWindowBase.h"
#include "GdiOwners.h"
#include "PictureLoading.h"
#include "RealInput.h"
#include "SliderMessage.h"

namespace {

const int kMovesPerSecond = 100;
const RECT kBarRect = {566, 252, 800, 276};   // the red bar
const RECT kKnobRect = {282, 172, 450, 340};  // the hue wheel

struct Skin {
    CBitmapOwner Background;
    CBitmapOwner Track, TrackDown, TrackDisabled;
    CBitmapOwner Thumb, ThumbOver, ThumbDown, ThumbDisabled;
    CBitmapOwner Dial, DialThumb, Shape;
};

bool LoadSkin(const std::wstring& folder, Skin& skin)
{
    const std::wstring s = folder + L"\\skins\\";
    const struct {
        const wchar_t* File;
        CBitmapOwner Skin::*Picture;
    } pngs[] = {{L"Slider_Red_normal.png", &Skin::Track},
                {L"Slider_Red_down.png", &Skin::TrackDown},
                {L"Slider_Red_disable.png", &Skin::TrackDisabled},
                {L"Slider_Red_bar_normal.png", &Skin::Thumb},
                {L"Slider_Red_bar_over.png", &Skin::ThumbOver},
                {L"Slider_Red_bar_down.png", &Skin::ThumbDown},
                {L"Slider_Red_bar_disable.png", &Skin::ThumbDisabled},
                {L"HueWheel_normal.png", &Skin::Dial},
                {L"HueWheel_bar_normal.png", &Skin::DialThumb}};
    bool ok = LoadPictureFile((s + L"bg_main.jpg").c_str(), skin.Background);
    ok &= LoadPictureFile((s + L"HueWheel_mask.bmp").c_str(), skin.Shape);
    for (const auto& p : pngs)
        ok &= LoadPngPremultiplied((s + p.File).c_str(), skin.*p.Picture);
    return ok;
}

// The main window's stand-in: paints the background picture, answers the sliders.
class CHost : public CWindowBase {
public:
    explicit CHost(const Skin& skin) : m_skin(skin) {}

    BOOL Create()
    {
        const wchar_t* cls =
            RegisterAnonymousClass(0, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
        return CreateEx(WS_EX_TOPMOST, cls, L"Lumora slider drag", WS_POPUP | WS_VISIBLE, 0, 0, 900,
                        560, nullptr, nullptr);
    }

    CPngHSliderBar* Bar = nullptr;    // not owned
    CPngRSliderBar2* Knob = nullptr;  // not owned

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kSliderChangedMessage) {
            const int32_t value = static_cast<int32_t>(wParam);
            if (Bar != nullptr && Bar->Hwnd() != nullptr)
                Bar->SetPos(value);
            if (Knob != nullptr && Knob->Hwnd() != nullptr)
                Knob->SetPos(value);
            return 0;
        }
        return CWindowBase::WindowProc(message, wParam, lParam);
    }
    BOOL OnEraseBackground(HDC) override { return TRUE; }
    void OnPaint() override
    {
        CPaintDc dc(Hwnd());
        CMemoryDcOwner pictureDc(::CreateCompatibleDC(dc.Get()));
        CGdiSelection selection(pictureDc.Get(), m_skin.Background.Get());
        ::BitBlt(dc.Get(), 0, 0, 900, 560, pictureDc.Get(), 0, 0, SRCCOPY);
    }

private:
    const Skin& m_skin;
};

// A child that ignores the mouse: what any window costs while the pointer drags over it.
class CPlain : public CWindowBase {
public:
    BOOL Create(const RECT& r, HWND hParent)
    {
        const wchar_t* cls =
            RegisterAnonymousClass(0, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
        return CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                        r.bottom - r.top, hParent, nullptr);
    }
};

// The floor of a slider: a child that repaints itself on every move with one copy of a
// picture of its size, the least a paint per move can cost.
class CCopyFloor : public CCopyFloorWindow {
protected:
    void OnMouseMove(UINT, POINT) override { ::InvalidateRect(Hwnd(), nullptr, FALSE); }
    void OnLButtonDown(UINT, POINT) override { ::SetCapture(Hwnd()); }
    void OnLButtonUp(UINT, POINT) override { ::ReleaseCapture(); }
};

struct Run {
    int Moves = 0;
    int TargetPaints = 0;
    int OtherPaints = 0;
    double CpuMs = 0;
    double PaintMs = 0;  // wall time inside the target's paints
};

double ProcessCpuMs()
{
    FILETIME created, exited, kernel, user;
    ::GetProcessTimes(::GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto ms = [](const FILETIME& t) {
        return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) |
                                   t.dwLowDateTime) /
               1e4;
    };
    return ms(kernel) + ms(user);
}

void Dispatch(HWND hTarget, Run& run)
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_PAINT && msg.hwnd == hTarget) {
            ++run.TargetPaints;
            const double start = NowMs();
            ::DispatchMessageW(&msg);
            ::GdiFlush();
            run.PaintMs += NowMs() - start;
            continue;
        }
        if (msg.message == WM_PAINT)
            ++run.OtherPaints;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Waits until `deadline`, answering messages meanwhile.
void DispatchUntil(ULONGLONG deadline, HWND hTarget, Run& run)
{
    for (;;) {
        Dispatch(hTarget, run);
        const ULONGLONG now = ::GetTickCount64();
        if (now >= deadline)
            return;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(deadline - now),
                                    QS_ALLINPUT);
    }
}

// Holds the button over `hTarget` and moves the pointer along `path` (a point of the target's
// client area for each move) at 100 moves a second.
template <class Path>
Run Drag(HWND hTarget, int seconds, Path path)
{
    Run run;
    wtk::MovePointer(wtk::ScreenPoint(hTarget, path(0).x, path(0).y));
    DispatchUntil(::GetTickCount64() + 300, hTarget, run);
    wtk::SendMouse(MOUSEEVENTF_LEFTDOWN);
    DispatchUntil(::GetTickCount64() + 100, hTarget, run);
    run = Run();
    const double cpuStart = ProcessCpuMs();
    ULONGLONG next = ::GetTickCount64();
    const int moves = seconds * kMovesPerSecond;
    for (int i = 1; i <= moves; ++i) {
        const POINT p = path(i);
        wtk::MovePointer(wtk::ScreenPoint(hTarget, p.x, p.y));
        next += 1000 / kMovesPerSecond;
        DispatchUntil(next, hTarget, run);
    }
    run.CpuMs = ProcessCpuMs() - cpuStart;
    run.Moves = moves;
    wtk::SendMouse(MOUSEEVENTF_LEFTUP);
    Run after;
    DispatchUntil(::GetTickCount64() + 200, hTarget, after);
    return run;
}

// Back and forth along the bar, two seconds each way.
POINT AlongBar(int i)
{
    const int width = kBarRect.right - kBarRect.left;
    const int phase = i % 400;
    const int x = phase < 200 ? phase * (width - 1) / 200 : (400 - phase) * (width - 1) / 200;
    return POINT{x, 12};
}

// Round the wheel once every two seconds, 60 pixels out from its centre.
POINT RoundKnob(int i)
{
    const double angle = 2 * 3.14159265358979 * (i % 200) / 200.0;
    const int centre = (kKnobRect.right - kKnobRect.left) / 2;
    return POINT{centre + static_cast<int>(std::lround(60 * std::cos(angle))),
                 centre + static_cast<int>(std::lround(60 * std::sin(angle)))};
}

void Print(const wchar_t* what, const Run& run)
{
    wprintf(
        L"%-6ls moves %5d  paints %5d (%.2f per move, %.0f us each)  other paints %d  cpu "
        L"%7.1f ms (%6.1f us per move, %.2f %% of a core)\n",
        what, run.Moves, run.TargetPaints, static_cast<double>(run.TargetPaints) / run.Moves,
        run.TargetPaints > 0 ? 1000 * run.PaintMs / run.TargetPaints : 0.0, run.OtherPaints,
        run.CpuMs, 1000 * run.CpuMs / run.Moves,
        100 * run.CpuMs / (run.Moves * 1000.0 / kMovesPerSecond));
}

// The slider's own share: its CPU over the plain window's, its paint time over the floor's.
void PrintNet(const wchar_t* what, const Run& run, const Run& plain, const Run& floor)
{
    const double netMs = run.CpuMs - plain.CpuMs;
    const double paintMs = run.TargetPaints > 0 ? run.PaintMs / run.TargetPaints : 0;
    const double floorMs = floor.TargetPaints > 0 ? floor.PaintMs / floor.TargetPaints : 0;
    wprintf(
        L"%-6ls net cpu %6.1f us per move  net load %.2f %% of a core  paints per move "
        L"%.2f  whole-window paints %d  paint %.2f x the floor\n",
        what, 1000 * netMs / run.Moves, 100 * netMs / (run.Moves * 1000.0 / kMovesPerSecond),
        static_cast<double>(run.TargetPaints) / run.Moves, run.OtherPaints,
        floorMs > 0 ? paintMs / floorMs : 0.0);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int count = 0;
    LPWSTR* args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (args == nullptr || count < 2) {
        wprintf(L"usage: sliderdrag INSTALL_FOLDER [SECONDS]\n");
        return 2;
    }
    const std::wstring folder = args[1];
    const int seconds = count > 2 ? _wtoi(args[2]) : 10;
    ::LocalFree(args);
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int result = 1;
    {
        CGdiplusSession gdiplus;
        Skin skin;
        if (!gdiplus.Start() || !LoadSkin(folder, skin)) {
            wprintf(L"sliderdrag: the skin or GDI+ is missing\n");
        } else {
            CHost host(skin);
            host.Create();
            ::SetForegroundWindow(host.Hwnd());
            ::UpdateWindow(host.Hwnd());

            CPlain plain;
            plain.Create(kBarRect, host.Hwnd());
            const Run plainRun = Drag(plain.Hwnd(), seconds, &AlongBar);
            plain.DestroyWindow();

            CCopyFloor floor;
            floor.Create(kKnobRect, host.Hwnd(), L"", &skin.Dial);
            const Run floorRun = Drag(floor.Hwnd(), seconds, &RoundKnob);
            floor.DestroyWindow();

            CPngHSliderBar bar;
            bar.CreateSlider(kBarRect.left, kBarRect.top, kBarRect.right, kBarRect.bottom,
                             host.Hwnd(), 10002);
            bar.SetBackground(kBarRect.left, kBarRect.top, kBarRect.right, kBarRect.bottom,
                              skin.Background);
            bar.SetTrackImages(0, 0, 234, 24, &skin.Track, &skin.TrackDown, &skin.TrackDisabled);
            bar.SetThumbImages(&skin.Thumb, &skin.ThumbOver, &skin.ThumbDown, &skin.ThumbDisabled,
                               false);
            bar.SetRange(0, 255);
            host.Bar = &bar;
            const Run barRun = Drag(bar.Hwnd(), seconds, &AlongBar);
            host.Bar = nullptr;
            bar.DestroyWindow();

            CPngRSliderBar2 knob;
            knob.CreateSlider(kKnobRect.left, kKnobRect.top, kKnobRect.right, kKnobRect.bottom,
                              host.Hwnd());
            knob.SetTrackImages(0, 0, 168, 168, &skin.Dial, nullptr);
            knob.SetThumbImages(&skin.DialThumb, nullptr, false);
            knob.SetShape(skin.Shape);
            knob.SetRange(0, 359);
            host.Knob = &knob;
            const Run knobRun = Drag(knob.Hwnd(), seconds, &RoundKnob);
            host.Knob = nullptr;
            knob.DestroyWindow();

            wprintf(L"drag at %d moves per second for %d s\n", kMovesPerSecond, seconds);
            Print(L"plain", plainRun);
            Print(L"floor", floorRun);
            Print(L"bar", barRun);
            Print(L"knob", knobRun);
            PrintNet(L"floor", floorRun, plainRun, floorRun);
            PrintNet(L"bar", barRun, plainRun, floorRun);
            PrintNet(L"knob", knobRun, plainRun, floorRun);
            host.DestroyWindow();
            result = 0;
        }
    }
    ::CoUninitialize();
    return result;
}
