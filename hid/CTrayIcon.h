// The service's icon in the notification area. g_bTrayShown says whether the shell holds it:
// 1 only once an add succeeded. At logon the notification area may not exist yet and refuses
// the add; the icon is then added when the shell announces its notification area
// ("TaskbarCreated", also after an Explorer restart) or at the next show.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <cstdint>

#include "InterProgram.h"

extern int32_t g_bTrayShown;

class CTrayIcon {
public:
    static const UINT kIconId = 128;

    CTrayIcon();
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;

    void Fill(HWND hOwner);
    // Adds the icon unless it is already shown; from now on it is meant to be shown.
    void Show();
    // Deletes the icon when it is shown; from now on it is not meant to be shown.
    void Remove();
    // The notification area was (re)created and may not know the icon: add it when it is
    // meant to be shown.
    void Restore();
    // Show was called since the last Remove, whether or not the shell took the icon.
    bool IsWanted() const { return m_bWanted; }

private:
    bool AddToShell();

    NOTIFYICONDATAW m_nid;
    bool m_bWanted;
};
