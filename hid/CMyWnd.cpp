#include "CMyWnd.h"

#include <objbase.h>
#include <shellapi.h>

#include <algorithm>

#include "CChromaConnector.h"
#include "CTrayMenu.h"
#include "DeviceCountRefresh.h"
#include "DeviceDiscovery.h"
#include "DiagLog.h"
#include "FileSystem.h"
#include "LanguageFile.h"
#include "InterProgram.h"
#include "SettingsFile.h"

namespace {

const DWORD kDiscoverySettleMs = 150;
const DWORD kApplyPauseMs = 1000;
const DWORD kNotifyForThisSession = 0;

// Power events.
const UINT kSuspend = 4;
const UINT kResumeSuspend = 7;
const UINT kResumeAutomatic = 18;

// Session events.
const UINT kConsoleConnect = 1;
const UINT kConsoleDisconnect = 2;
const UINT kSessionLock = 7;
const UINT kSessionUnlock = 8;

typedef BOOL(WINAPI* RegisterSessionNotificationFn)(HWND, DWORD);
typedef BOOL(WINAPI* UnregisterSessionNotificationFn)(HWND);

DWORD OsMajorVersion()
{
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof(info);
    return ::GetVersionExW(&info) ? info.dwMajorVersion : 0;
}

// 100 x the music Level, kept within 32 bits whatever the settings file holds.
int32_t MusicGain(int32_t level)
{
    const int64_t gain = 100 * static_cast<int64_t>(level);
    return static_cast<int32_t>(std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, gain)));
}

}  // namespace

CMyWnd::CMyWnd() : m_bTrayRemovedBySession(false), m_uTaskbarCreated(0), m_bComInitialized(false)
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
    if (message == kApplySettingsMessage)
        return OnApplySettings();
    if (message == kTrayCallbackMessage)
        return OnTrayNotify(static_cast<UINT>(wParam), static_cast<UINT>(lParam));
    if (m_uTaskbarCreated != 0 && message == m_uTaskbarCreated)
        return OnTaskbarCreated();
    return CWindowBase::WindowProc(message, wParam, lParam);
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
    m_uTaskbarCreated = ::RegisterWindowMessageW(L"TaskbarCreated");
    m_TrayIcon.Fill(Hwnd());

    // The device plug-ins are in-process components of this thread.
    m_bComInitialized = SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    DiscoverDramDevices();
    ::Sleep(kDiscoverySettleMs);
    if (m_Live.DramFound() || m_Live.SsdFound()) {
        m_TrayIcon.Show();
        ApplySettings();
    }
    m_TrayIcon.Show();
    m_Music.Start(m_Live);
    if (g_Chroma.Init(kChromaAppId, OnChromaEvent) == kChromaConnected)
        g_bChromaReady.store(1);

    ::OutputDebugStringW(L"OnCreate over");
    return 0;
}

void CMyWnd::OnDestroy()
{
    m_TrayIcon.Remove();
    // Posted, never sent: a hung display program must not hold the service.
    if (HWND hOsd = ::FindWindowW(nullptr, kOsdWindowTitle)) {
        ::PostMessageW(hOsd, WM_DESTROY, 0, 0);
        ::PostMessageW(hOsd, WM_CLOSE, 0, 0);
    }
    UnregisterSessionNotification();
    // The library's thread may be in the callback right now: stores stop first, then the
    // library ends its thread and goes.
    g_bChromaReady.store(0);
    g_Chroma.End();
    // No device call may outlive the component runtime: the worker ends, then the capture
    // thread that the worker wakes, then the list.
    m_LedWorker.Stop();
    m_Music.Stop();
    m_DevList.Clear();
    if (m_bComInitialized) {
        ::CoUninitialize();
        m_bComInitialized = false;
    }
    CWindowBase::OnDestroy();
}

LRESULT CMyWnd::OnApplySettings()
{
    ApplySettings();
    return 0;
}

BOOL CMyWnd::OnDeviceChange(UINT, DWORD_PTR)
{
    // A device arriving is not driven until the next resume or start.
    return TRUE;
}

LRESULT CMyWnd::OnPowerBroadcast(UINT event, LPARAM)
{
    WriteLog(L"in_OnPowerBroadcast");
    if (event == kSuspend)
        OnSuspend();
    else if (event == kResumeSuspend || event == kResumeAutomatic)
        OnResume();
    WriteLog(L"End_OnPowerBroadcast");
    return Default();
}

void CMyWnd::OnSuspend()
{
    WriteLog(L"In Sleep");
    DiscoverDramDevices();
    ::Sleep(kDiscoverySettleMs);
    m_Live.SetSleeping(1);
    // The dark pass must reach the modules found just now, not those of the last apply.
    RefreshDeviceCounts(m_SettingWork, m_DevList);
    m_LedWorker.Start(m_Live, m_SettingWork, m_DevList);
}

void CMyWnd::OnResume()
{
    WriteLog(L"In Weak up");
    DiscoverDramDevices();
    ::Sleep(kDiscoverySettleMs);
    m_Live.SetSleeping(0);
    if (m_Live.DramFound()) {
        WriteLog(L"DRAM:TRUE");
        m_TrayIcon.Show();
        ApplySettings();
    }
}

void CMyWnd::OnSessionChange(UINT event, DWORD)
{
    const bool vistaOrLater = OsMajorVersion() >= 6;
    const bool returning = event == kConsoleConnect || (vistaOrLater && event == kSessionUnlock);
    const bool leaving = event == kConsoleDisconnect || (vistaOrLater && event == kSessionLock);
    if (returning)
        OnSessionReturn();
    else if (leaving)
        OnSessionLeave();
}

void CMyWnd::OnSessionReturn()
{
    if (HWND hConfig = ::FindWindowW(nullptr, kConfigWindowTitle))
        ::PostMessageW(hConfig, kConfigCloseRequest, kCloseRequestSessionResumed, 0);
    // The icon is the service's only handle for the user: bring back what the leave took.
    if (m_bTrayRemovedBySession) {
        m_bTrayRemovedBySession = false;
        m_TrayIcon.Show();
    }
}

void CMyWnd::OnSessionLeave()
{
    // Also an icon the shell has refused so far: the return shows it again.
    if (m_TrayIcon.IsWanted()) {
        m_TrayIcon.Remove();
        m_bTrayRemovedBySession = true;
    }
    if (!m_strConfigFile.empty())
        WriteDeviceState(m_strConfigFile, 0);
}

LRESULT CMyWnd::OnTaskbarCreated()
{
    m_TrayIcon.Restore();
    return 0;
}

LRESULT CMyWnd::OnTrayNotify(UINT, UINT mouseMessage)
{
    if (mouseMessage == WM_LBUTTONDBLCLK)
        OpenConfiguration();
    else if (mouseMessage == WM_RBUTTONDOWN)
        ShowTrayMenu();
    return 0;
}

BOOL CMyWnd::OnCommand(UINT id, UINT, HWND)
{
    if (id == CTrayMenu::kOpenCommand) {
        OpenConfiguration();
        return TRUE;
    }
    if (id == CTrayMenu::kExitCommand) {
        ExitBoth();
        return TRUE;
    }
    return FALSE;
}

void CMyWnd::ShowTrayMenu()
{
    // A language chosen in the configuration program since the start shows at once.
    ReloadSettings();
    std::wstring folder;
    ProgramFolder(folder);
    CTrayMenu::Show(Hwnd(), folder + LanguageFileSuffix(m_Setting.lan_id));
}

void CMyWnd::OpenConfiguration()
{
    if (::FindWindowW(nullptr, kConfigWindowTitle) != nullptr)
        return;
    std::wstring folder;
    if (!ProgramFolder(folder))
        return;
    const std::wstring program = folder + L"\\Gaming.exe";
    ::ShellExecuteW(nullptr, L"open", program.c_str(), nullptr, nullptr, SW_SHOWDEFAULT);
}

void CMyWnd::ExitBoth()
{
    m_TrayIcon.Remove();
    if (HWND hConfig = ::FindWindowW(nullptr, kConfigWindowTitle))
        ::PostMessageW(hConfig, WM_CLOSE, 0, 0);
    // The service's own window; the single-instance mutex makes it the only one.
    ::PostMessageW(Hwnd(), WM_CLOSE, 0, 0);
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
    m_Music.SetGain(MusicGain(m_SettingWork.music.Level));
    m_Live.SetAudioMode(m_SettingWork.audio_sw);
    m_Live.SetSyncMode(m_SettingWork.sync_sw);
    m_Live.SetRazerMode(m_SettingWork.razer_sw);
    m_LedWorker.Stop();
    // No worker shows the meter now: the capture thread may sleep until the next one does.
    m_Live.SetMusicUpdateFlag(0);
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
    // From the system folder only: a copy planted beside the program or on the path never loads.
    m_hWtsLib.Reset(::LoadLibraryExW(L"wtsapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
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
