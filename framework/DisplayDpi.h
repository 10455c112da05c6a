// The display scale the system gives a window, in dots per inch (96 = 100 %). The calls for it
// came with later systems: each is looked up when first needed, and where the system lacks it
// the answer is the one the older system gives.
#pragma once

#include <windows.h>

// The DPI of the monitor `hWnd` is on (GetDpiForWindow, Windows 10 1607 and later); else the
// system's (GetDpiForSystem, else the screen's LOGPIXELSY).
int WindowDpi(HWND hWnd);
int SystemDpi();

// A system metric at `dpi` (GetSystemMetricsForDpi, else the metric at the system's DPI).
int SystemMetricForDpi(int index, int dpi);
