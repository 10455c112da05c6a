#include "CTrayIcon.h"

#include <cwchar>

#include "DisplayDpi.h"
#include "InterProgram.h"
#include "resource.h"

int32_t g_bTrayShown = 0;

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(NOTIFYICONDATAW) == 956, "the full current notify-icon record");
#endif

CTrayIcon::CTrayIcon() : m_nid(), m_bWanted(false) {}

void CTrayIcon::Fill(HWND hOwner)
{
    m_nid = NOTIFYICONDATAW();
    m_nid.cbSize = sizeof(NOTIFYICONDATAW);
    m_nid.hWnd = hOwner;
    m_nid.uID = kIconId;
    m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_nid.uCallbackMessage = kTrayCallbackMessage;
    // Shared icon resource: the system owns it. The notification area's small-icon size at the
    // display's scale (16 at 100 %, 24 at 150 %, 32 at 200 %), drawn from the icon's own image
    // of that size.
    const int dpi = SystemDpi();
    m_nid.hIcon = static_cast<HICON>(::LoadImageW(
        ::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_HID), IMAGE_ICON,
        SystemMetricForDpi(SM_CXSMICON, dpi), SystemMetricForDpi(SM_CYSMICON, dpi), LR_SHARED));
    wcsncpy(m_nid.szTip, kTrayTip, sizeof(m_nid.szTip) / sizeof(m_nid.szTip[0]) - 1);
}

void CTrayIcon::Show()
{
    m_bWanted = true;
    if (g_bTrayShown != 0)
        return;
    g_bTrayShown = AddToShell() ? 1 : 0;
}

void CTrayIcon::Remove()
{
    m_bWanted = false;
    if (g_bTrayShown != 1)
        return;
    ::Shell_NotifyIconW(NIM_DELETE, &m_nid);
    g_bTrayShown = 0;
}

void CTrayIcon::Restore()
{
    if (m_bWanted)
        g_bTrayShown = AddToShell() ? 1 : 0;
}

bool CTrayIcon::AddToShell()
{
    if (::Shell_NotifyIconW(NIM_ADD, &m_nid))
        return true;
    // A shell that already holds the icon refuses the add (a repeated announcement, or an add
    // that timed out at a busy logon but went through): it then accepts a modify.
    return ::Shell_NotifyIconW(NIM_MODIFY, &m_nid) != FALSE;
}
