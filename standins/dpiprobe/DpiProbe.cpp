// The hook side of the scale probe (see DpiProbe.h).
#include "DpiProbe.h"

#include <windows.h>

namespace {
// Registered on the first hooked call in the window's process; registered message values are never
// 0, so 0 means not yet registered.
UINT g_probeMessage = 0;
}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    DpiProbeHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        if (g_probeMessage == 0)
            g_probeMessage = ::RegisterWindowMessageW(kDpiProbeMessage);
        const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        // The old DPI in lParam is the divisor below, so a zero or negative one is passed on
        // without any WM_DPICHANGED.
        if (call->message == g_probeMessage && call->lParam > 0) {
            const int newDpi = static_cast<int>(call->wParam);
            const int oldDpi = static_cast<int>(call->lParam);
            RECT window = {};
            ::GetWindowRect(call->hwnd, &window);
            RECT suggested = window;
            // MulDiv rounds: a 400-pixel-wide window going from 96 to 144 DPI gets 400 * 144 / 96
            // = 600, with its top-left corner unchanged.
            suggested.right = window.left + ::MulDiv(window.right - window.left, newDpi, oldDpi);
            suggested.bottom = window.top + ::MulDiv(window.bottom - window.top, newDpi, oldDpi);
            ::SendMessageW(call->hwnd, WM_DPICHANGED, MAKEWPARAM(newDpi, newDpi),
                           reinterpret_cast<LPARAM>(&suggested));
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
