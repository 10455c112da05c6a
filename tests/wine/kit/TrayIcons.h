// Observes the real notification area of Wine 8, not a stand-in.
//
// With no virtual desktop, explorer.exe hands every Shell_NotifyIcon request to the X11
// driver first. Without an XEmbed tray manager (our Xvfb has none) the driver puts each
// shown icon into a top-level "Wine System Tray" window of class
// "__winex11_standalone_tray", as one child window of class "__winex11_tray_icon"
// (with a manager the same icon windows are docked instead, as top-level windows).
// An icon's window exists exactly while the icon is shown: NIM_DELETE, NIS_HIDDEN and the
// end of its owner window destroy it. So the icon windows are counted.
//
// The owner, id and tip live in the driver's per-icon record inside explorer.exe; the icon
// window's GWLP_USERDATA points at it. Its leading fields are read with ReadProcessMemory
// and accepted only when the record names the icon window back, so a different Wine
// layout yields "unknown owner" (Owner null) rather than wrong data.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace wtk {

struct TrayIcon {
    HWND Window;      // the icon's window in explorer.exe; not owned
    bool Identified;  // Owner, Id and Tip below were read and checked
    HWND Owner;       // the window given to Shell_NotifyIcon; not owned
    UINT Id;
    UINT CallbackMessage;
    std::wstring Tip;
};

// Every icon shown in the notification area right now.
std::vector<TrayIcon> ListTrayIcons();

int CountTrayIcons();            // all icons, identified or not
int CountTrayIcons(HWND owner);  // icons of one owner window
bool TrayIconExists(HWND owner, UINT id);
int CountTrayIconsWithTip(const wchar_t* tip);

}  // namespace wtk
