// The service's icon in the notification area. g_bTrayShown says whether it was added; the
// shell recreating the notification area (Explorer restart) needs it added once more.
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
    // Adds the icon unless it is already shown.
    void Show();
    // Deletes the icon when it is shown.
    void Remove();
    // The notification area was recreated and has forgotten the icon: add it again when
    // it is meant to be shown.
    void Restore();

private:
    NOTIFYICONDATAW m_nid;
};
