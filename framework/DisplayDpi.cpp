/*
 * Looks up the newer user32 DPI calls by name and falls back to older answers where the system
 * lacks them. WindowDpi falls back to SystemDpi, which falls back to the screen's LOGPIXELSY and
 * then to 96.
 */
#include "DisplayDpi.h"

#include "CClientDc.h"

namespace {

typedef UINT(WINAPI* DpiOfWindowCall)(HWND);
typedef UINT(WINAPI* DpiOfSystemCall)();
typedef int(WINAPI* MetricForDpiCall)(int, UINT);

template <class Call>
Call User32Call(const char* name)
{
    HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    return user32 != nullptr ? reinterpret_cast<Call>(
                                   reinterpret_cast<void*>(::GetProcAddress(user32, name)))
                             : nullptr;
}

}  // namespace

int WindowDpi(HWND hWnd)
{
    // A function-local static, so the lookup runs only on the first call.
    static const DpiOfWindowCall dpiOfWindow = User32Call<DpiOfWindowCall>("GetDpiForWindow");
    if (dpiOfWindow != nullptr && hWnd != nullptr) {
        const UINT dpi = dpiOfWindow(hWnd);
        // A zero answer, which GetDpiForWindow gives for a handle that is not a window, falls
        // through to the system's DPI.
        if (dpi != 0)
            return static_cast<int>(dpi);
    }
    return SystemDpi();
}

int SystemDpi()
{
    static const DpiOfSystemCall dpiOfSystem = User32Call<DpiOfSystemCall>("GetDpiForSystem");
    if (dpiOfSystem != nullptr)
        return static_cast<int>(dpiOfSystem());
    const CClientDc screen(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen.Get(), LOGPIXELSY) : 96;
    // A screen DC that reports 0 or less still yields 96.
    return dpi > 0 ? dpi : 96;
}

int SystemMetricForDpi(int index, int dpi)
{
    static const MetricForDpiCall metricForDpi =
        User32Call<MetricForDpiCall>("GetSystemMetricsForDpi");
    if (metricForDpi != nullptr)
        return metricForDpi(index, static_cast<UINT>(dpi));
    // Without the newer call the `dpi` argument is ignored, and the metric is the one at the
    // system's DPI.
    return ::GetSystemMetrics(index);
}
