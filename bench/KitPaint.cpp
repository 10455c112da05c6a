// Paint cost of the skinned controls against the floor of painting: a window of the control's
// size whose paint is one copy of a bitmap of that size, painted the same way. For one CPngListBtn,
// one CColorBtn2 and one CClrEdit on the real skin, from invalidation to pixels handed to the
// display (UpdateWindow, then GdiFlush), and for one SetColor tint. Prints microseconds per
// operation and the ratios.
//   kitpaint.exe INSTALL_FOLDER [ROUNDS]
#include <windows.h>
#include <ole2.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "CBitmapBtn.h"
#include "CCopyFloorWindow.h"
#include "CClientDc.h"
#include "CClrEdit.h"
#include "CColorBtn2.h"
#include "CGdiSelection.h"
#include "CPaintDc.h"
#include "CPngListBtn.h"
#include "CWindowBase.h"
#include "GdiOwners.h"
#include "PictureLoading.h"

namespace {

// Calls per timed batch; each round times one batch and Measure keeps the median.
const int kBatch = 200;

// Microseconds per call of `step`: the median of `rounds` batches.
double Measure(int rounds, const std::function<void(int)>& step)
{
    std::vector<double> perCall;
    for (int round = 0; round < rounds; ++round) {
        // GdiFlush runs inside the timed span, so GDI work still queued by the batch is counted in
        // its time rather than in the next one.
        const double start = NowUs();
        for (int i = 0; i < kBatch; ++i)
            step(i);
        ::GdiFlush();
        perCall.push_back((NowUs() - start) / kBatch);
    }
    // The median of the sorted batches; with the default 15 rounds this is index 7, the eighth
    // fastest, so a few slow batches do not move it.
    std::sort(perCall.begin(), perCall.end());
    return perCall[perCall.size() / 2];
}

// The controls' parent: a plain window that reflects their notifications back to them.
class CHost : public CWindowBase {
public:
    // A visible pop-up at (40, 40) of an anonymous class, used as the parent of every control
    // measured here.
    BOOL Create(int width, int height)
    {
        const wchar_t* cls =
            RegisterAnonymousClass(0, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
        return CreateEx(0, cls, L"Lumora kit paint", WS_POPUP | WS_VISIBLE, 40, 40, width, height,
                        nullptr, nullptr);
    }
};

struct Skin {
    CBitmapOwner Background;
    CBitmapOwner EffectNormal, EffectOver, EffectDown, EffectDisable;
    CBitmapOwner SlotMask, SlotDown, SlotColour;
    CBitmapOwner Edit;
};

bool LoadSkin(const std::wstring& folder, Skin& skin)
{
    const std::wstring s = folder + L"\\skins\\";
    // The &= keeps loading every file after a failure, and the result is false if any one of them
    // failed.
    bool ok = LoadPictureFile((s + L"bg_main.jpg").c_str(), skin.Background);
    ok &= LoadPngPremultiplied((s + L"Btn_Effect_normal.png").c_str(), skin.EffectNormal);
    ok &= LoadPngPremultiplied((s + L"Btn_Effect_over.png").c_str(), skin.EffectOver);
    ok &= LoadPngPremultiplied((s + L"Btn_Effect_down.png").c_str(), skin.EffectDown);
    ok &= LoadPngPremultiplied((s + L"Btn_Effect_disable.png").c_str(), skin.EffectDisable);
    ok &= LoadPngPremultiplied((s + L"ClrSlot_normal.png").c_str(), skin.SlotMask);
    ok &= LoadPngPremultiplied((s + L"ClrSlot_down.png").c_str(), skin.SlotDown);
    ok &= LoadPngPremultiplied((s + L"ClrSlot_normal2.png").c_str(), skin.SlotColour);
    ok &= LoadPngPremultiplied((s + L"Edit_Hex_normal.png").c_str(), skin.Edit);
    return ok;
}

// Pixel size of a loaded bitmap, used to give each control exactly the size of its images.
SIZE SizeOf(const CBitmapOwner& bitmap)
{
    BITMAP info = {};
    ::GetObjectW(bitmap.Get(), sizeof(info), &info);
    return SIZE{info.bmWidth, info.bmHeight};
}

// Declared ahead because Floor times its copy window with the same Paint as the controls.
double Paint(HWND hControl, int rounds);

// The floor window has the control's size and lies 200 pixels to its right as a child of the host,
// so it is painted the same way. It returns 0 if that window cannot be created.
double Floor(HWND hParent, HWND hControl, int rounds)
{
    RECT rect;
    ::GetWindowRect(hControl, &rect);
    ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rect), 2);
    ::OffsetRect(&rect, 200, 0);  // beside the control
    CCopyFloorWindow floor;
    if (!floor.Create(rect, hParent))
        return 0;
    const double us = Paint(floor.Hwnd(), rounds);
    // Because the floor window has a parent, its OnDestroy does not post a quit message, so
    // destroying it here leaves the host running.
    floor.DestroyWindow();
    return us;
}

// Invalidates without an erase, then UpdateWindow paints at once, so each call times one full
// WM_PAINT of the control.
double Paint(HWND hControl, int rounds)
{
    return Measure(rounds, [&](int) {
        ::InvalidateRect(hControl, nullptr, FALSE);
        ::UpdateWindow(hControl);
    });
}

void Report(const wchar_t* what, double us, double floorUs)
{
    // Ratio to the floor: for example 12.0 us against a floor of 4.0 us prints 3.00.
    wprintf(L"%-22ls %8.1f us  floor %6.1f us  ratio %5.2f\n", what, us, floorUs, us / floorUs);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int count = 0;
    LPWSTR* args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (args == nullptr || count < 2)
        return 2;
    const std::wstring folder = args[1];
    // Without a second argument, 15 rounds are used.
    const int rounds = count > 2 ? _wtoi(args[2]) : 15;
    ::LocalFree(args);
    // The inner block closes before OleUninitialize, so every control, window and skin bitmap is
    // destroyed while OLE is still initialised.
    if (FAILED(::OleInitialize(nullptr)))
        return 1;
    int result = 0;
    {
        Skin skin;
        CHost host;
        // The host is created only if the whole skin has loaded.
        if (!LoadSkin(folder, skin) || !host.Create(400, 200)) {
            result = 1;
        } else {
            const SIZE effect = SizeOf(skin.EffectNormal);
            CPngListBtn button;
            const RECT buttonRect = {10, 10, 10 + effect.cx, 10 + effect.cy};
            button.Create(L"", WS_VISIBLE, buttonRect, host.Hwnd());
            button.SetStateImages(0, 0, effect.cx, effect.cy, skin.EffectNormal, skin.EffectOver,
                                  skin.EffectDown, skin.EffectDisable);
            button.SetBackground(91, 93, 91 + effect.cx, 93 + effect.cy, skin.Background);
            button.SetText(L"Breathing", 0, -1);

            const SIZE slot = SizeOf(skin.SlotMask);
            CColorBtn2 swatch;
            const RECT swatchRect = {10, 80, 10 + slot.cx, 80 + slot.cy};
            swatch.Create(L"", WS_VISIBLE, swatchRect, host.Hwnd(), 0);
            swatch.SetStateImages(0, 0, slot.cx, slot.cy, skin.SlotMask, skin.SlotMask,
                                  skin.SlotDown, skin.SlotMask);
            swatch.SetColorImages(0, 0, slot.cx, slot.cy, skin.SlotColour, skin.SlotColour);
            swatch.SetBackground(282, 132, 282 + slot.cx, 132 + slot.cy, skin.Background);
            // The swatch starts as pure red before any timing.
            swatch.SetColor(255, 0, 0);

            const SIZE box = SizeOf(skin.Edit);
            CClrEdit edit;
            const RECT editRect = {10, 140, 10 + box.cx, 140 + box.cy};
            edit.Create(ES_CENTER | WS_VISIBLE, editRect, host.Hwnd());
            edit.SetStateImages(0, 0, box.cx, box.cy, skin.Edit, skin.Edit, skin.Edit, skin.Edit);
            edit.SetEditFont(16, L"Segoe UI");
            ::SetWindowTextW(edit.Hwnd(), L"FF8000");

            ::UpdateWindow(host.Hwnd());
            wprintf(L"paint cost, median of %d batches of %d\n", rounds, kBatch);
            // Each control's floor is measured just before its paint, with a copy window of that
            // control's size.
            const double buttonFloor = Floor(host.Hwnd(), button.Hwnd(), rounds);
            Report(L"CPngListBtn paint", Paint(button.Hwnd(), rounds), buttonFloor);
            const double swatchFloor = Floor(host.Hwnd(), swatch.Hwnd(), rounds);
            Report(L"CColorBtn2 paint", Paint(swatch.Hwnd(), rounds), swatchFloor);
            // The colour changes on every call; for example call 300 sets (44, 211, 128). The
            // result is shown against the swatch's paint floor.
            Report(
                L"CColorBtn2 SetColor",
                Measure(rounds, [&](int i) { swatch.SetColor(i & 0xFF, 255 - (i & 0xFF), 128); }),
                swatchFloor);
            const double editFloor = Floor(host.Hwnd(), edit.Hwnd(), rounds);
            Report(L"CClrEdit paint", Paint(edit.Hwnd(), rounds), editFloor);
            ::DestroyWindow(host.Hwnd());
        }
    }
    ::OleUninitialize();
    // Returns 0 when every measure ran, 1 when OLE, the skin or the host failed, and 2 when no
    // install folder was given.
    return result;
}
