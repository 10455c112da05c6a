// How a test moves a window of another process to a monitor of another scale. Wine has one
// scale for the whole display and never sends WM_DPICHANGED; the message carries a pointer to
// the suggested rectangle, valid only in the window's own process, so the sending runs there:
// the test installs the hook (WH_CALLWNDPROC, on the window's thread, with this DLL as module)
// and sends the registered message to the window with wParam the new DPI and lParam the old.
// The hook then sends WM_DPICHANGED as the system would: the new DPI in both words of wParam,
// and the window's rectangle at its place, its size scaled from the old DPI to the new.
#pragma once

const wchar_t kDpiProbeMessage[] = L"LumoraDpiProbe";
const char kDpiProbeHookName[] = "DpiProbeHook";
