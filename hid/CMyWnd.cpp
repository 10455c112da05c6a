#include "CMyWnd.h"

#include <objbase.h>

#include <cwchar>

#include "ProductNames.h"
#include "DeviceCountRefresh.h"
#include "DeviceDiscovery.h"
#include "DiagLog.h"
#include "FileSystem.h"
#include "SettingsFile.h"
#include "resource.h"

int32_t g_bTrayShown = 0;

namespace {

const UINT kTrayIconId = 128;
const UINT kTrayCallbackMessage = 1125;
const UINT kApplySettingsMessage = 1324;
const DWORD kDiscoverySettleMs = 150;
const DWORD kApplyPauseMs = 1000;
const DWORD kNotifyForThisSession = 0;

typedef BOOL(WINAPI* RegisterSessionNotificationFn)(HWND, DWORD);
typedef BOOL(WINAPI* UnregisterSessionNotificationFn)(HWND);

}  // namespace

#if defined(_WIN32) && !defined(_WIN64)
static_assert(sizeof(NOTIFYICONDATAW) == 956, "the full current notify-icon record");
#endif

CMyWnd::CMyWnd() : m_MusicGain(0.0f), m_nid(), m_bComInitialized(false)
{
    // Never uninitialised: until the first load the service works from the defaults.
    ClearSettings(m_Setting);
    ApplyDefaults(m_Setting, SystemDefaultLangId());
    m_SettingWork = m_Setting;
}

CMyWnd::~CMyWnd() = default;

BOOL CMyWnd::Create()
{
    const wchar_t* className = RegisterAnonymousClass(0, nullptr, nullptr, nullptr);
    return CreateEx(0, className, kHidWindowTitle, WS_POPUP, 100, 100, 100, 100, nullptr, nullptr);
}

LRESULT CMyWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case kApplySettingsMessage:
            return OnApplySettings();
        default:
            return CWindowBase::WindowProc(message, wParam, lParam);
    }
}

LRESULT CMyWnd::OnApplySettings()
{
    ApplySettings();
    return 0;
}

int CMyWnd::OnCreate(CREATESTRUCTW* pCreate)
{
    if (CWindowBase::OnCreate(pCreate) == -1)
        return -1;
    ::SetWindowTextW(Hwnd(), kHidWindowTitle);
    BuildConfigPath();
    // Never in the task bar or the task switcher.
    ::SetWindowLongPtrW(Hwnd(), GWL_EXSTYLE,
                        ::GetWindowLongPtrW(Hwnd(), GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    RegisterSessionNotification();
    FillTrayIconData();

    // The device plug-ins are in-process components of this thread.
    m_bComInitialized = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    DiscoverDramDevices();
    ::Sleep(kDiscoverySettleMs);
    if (m_Live.DramFound() || m_Live.SsdFound()) {
        ShowTrayIcon();
        ApplySettings();
    }
    ShowTrayIcon();
    // Audio capture and the Chroma connection join here.

    ::OutputDebugStringW(L"OnCreate over");
    return 0;
}

void CMyWnd::OnDestroy()
{
    RemoveTrayIcon();
    // Posted, never sent: a hung display program must not hold the service.
    if (HWND hOsd = ::FindWindowW(nullptr, kOsdWindowTitle)) {
        ::PostMessageW(hOsd, WM_DESTROY, 0, 0);
        ::PostMessageW(hOsd, WM_CLOSE, 0, 0);
    }
    UnregisterSessionNotification();
    // No device call may outlive the component runtime: the worker ends, then the list.
    m_LedWorker.Stop();
    m_DevList.Clear();
    if (m_bComInitialized) {
        ::CoUninitialize();
        m_bComInitialized = false;
    }
    CWindowBase::OnDestroy();
}

void CMyWnd::DiscoverDramDevices()
{
    m_Live.SetDramFound(0);
    m_Live.SetDramFound(DiscoverDevices(DeviceKindDram, m_DevList) ? 1 : 0);
}

void CMyWnd::ReloadSettings()
{
    LoadSettings(m_Setting, m_strConfigFile);
    RefreshDeviceCounts(m_Setting, m_DevList);
    m_SettingWork = m_Setting;
}

void CMyWnd::ApplySettings()
{
    ReloadSettings();
    m_MusicGain = 100.0f * static_cast<float>(m_SettingWork.music.Level);
    m_Live.SetAudioMode(m_SettingWork.audio_sw);
    m_Live.SetSyncMode(m_SettingWork.sync_sw);
    m_Live.SetRazerMode(m_SettingWork.razer_sw);
    m_LedWorker.Stop();
    ::Sleep(kApplyPauseMs);
    m_LedWorker.Start(m_Live, m_SettingWork, m_DevList);
}

void CMyWnd::BuildConfigPath()
{
    // Without an application-data folder the path stays empty and the defaults serve.
    std::wstring folder;
    if (AppDataFolder(folder))
        m_strConfigFile = folder + kSettingsFileSuffix;
    else
        m_strConfigFile.clear();
}

void CMyWnd::RegisterSessionNotification()
{
    m_hWtsLib.Reset(::LoadLibraryW(L"wtsapi32.dll"));
    if (!m_hWtsLib)
        return;
    auto registerFn = reinterpret_cast<RegisterSessionNotificationFn>(reinterpret_cast<void*>(
        ::GetProcAddress(m_hWtsLib.Get(), "WTSRegisterSessionNotification")));
    if (registerFn != nullptr)
        registerFn(Hwnd(), kNotifyForThisSession);
}

void CMyWnd::UnregisterSessionNotification()
{
    if (!m_hWtsLib)
        return;
    auto unregisterFn = reinterpret_cast<UnregisterSessionNotificationFn>(reinterpret_cast<void*>(
        ::GetProcAddress(m_hWtsLib.Get(), "WTSUnRegisterSessionNotification")));
    if (unregisterFn != nullptr)
        unregisterFn(Hwnd());
    m_hWtsLib.Reset();
}

void CMyWnd::FillTrayIconData()
{
    m_nid = NOTIFYICONDATAW();
    m_nid.cbSize = sizeof(NOTIFYICONDATAW);
    m_nid.hWnd = Hwnd();
    m_nid.uID = kTrayIconId;
    m_nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    m_nid.uCallbackMessage = kTrayCallbackMessage;
    // Shared icon resource: the system owns it.
    m_nid.hIcon = static_cast<HICON>(
        ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_HID), IMAGE_ICON,
                     ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    wcsncpy(m_nid.szTip, kTrayTip, sizeof(m_nid.szTip) / sizeof(m_nid.szTip[0]) - 1);
}

void CMyWnd::ShowTrayIcon()
{
    if (g_bTrayShown != 0)
        return;
    ::Shell_NotifyIconW(NIM_ADD, &m_nid);
    g_bTrayShown = 1;  // also when the shell refused: the icon is added once per show
}

void CMyWnd::RemoveTrayIcon()
{
    if (g_bTrayShown != 1)
        return;
    ::Shell_NotifyIconW(NIM_DELETE, &m_nid);
    g_bTrayShown = 0;
}
