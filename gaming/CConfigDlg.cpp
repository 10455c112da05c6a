#include "CConfigDlg.h"

#include <cstring>

#include "CConfigApp.h"
#include "CMemoryCanvas.h"
#include "CPaintDc.h"
#include "DeviceDiscovery.h"
#include "DiagLog.h"
#include "FileSystem.h"
#include "GamingGlobals.h"
#include "InterProgram.h"
#include "ModuleInstance.h"
#include "SettingsFile.h"
#include "resource.h"

namespace {
const DWORD kDiscoverySettleMs = 500;
// The top strip of the window moves it, as a caption would.
const RECT kDragStrip = {0, 0, 1200, 48};
const wchar_t kWarningWindowTitle[] = L"Lumora Lighting Control_Warning";
const wchar_t kPreferenceWindowTitle[] = L"Lumora Lighting Control_Preference";

void CloseWindowTitled(const wchar_t* title)
{
    if (HWND hWnd = ::FindWindowW(nullptr, title))
        ::SendMessageW(hWnd, WM_CLOSE, 0, 0);
}

}  // namespace

CConfigDlg::CConfigDlg()
    : m_bDevicesFound(false),
      m_KindCount(0),
      m_CurrentKind(0),
      m_CurrentEntry(1),
      m_ServiceLink(g_ProgramFolder),
      m_VersionEntry(),
      m_bSkinLoaded(false)
{
    ClearSettings(m_Setting);
    m_LastSaved = m_Setting;
    std::memset(m_KindFlags, 0, sizeof(m_KindFlags));
    std::memset(m_KindList, 0, sizeof(m_KindList));
    m_hIcon = static_cast<HICON>(::LoadImageW(ThisModuleInstance(), MAKEINTRESOURCEW(IDI_GAMING),
                                              IMAGE_ICON, ::GetSystemMetrics(SM_CXICON),
                                              ::GetSystemMetrics(SM_CYICON), LR_SHARED));
    m_hSmallIcon = static_cast<HICON>(
        ::LoadImageW(ThisModuleInstance(), MAKEINTRESOURCEW(IDI_GAMING), IMAGE_ICON,
                     ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), LR_SHARED));
}

CConfigDlg::~CConfigDlg() = default;

LRESULT CConfigDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case kConfigCloseRequest:
            return OnCloseRequest(wParam);
        case kConfigShowRequest:
            OnShowRequest();
            break;  // then the normal processing
        case WM_HELP:
            CConfigApp::OpenHelp();
            return TRUE;
        default:
            break;
    }
    return CDialogBase::WindowProc(message, wParam, lParam);
}

void CConfigDlg::DiscoverAndStartService()
{
    m_bDevicesFound = DiscoverDevices(DeviceKindDram, m_DevList);
    ::Sleep(kDiscoverySettleMs);
    // Only memory modules are looked for; the other kinds are never offered.
    m_KindFlags[DeviceKindDram] = m_bDevicesFound ? 1 : 0;
    m_KindCount = 0;
    for (int kind = 0; kind < kMaxDeviceKinds; ++kind) {
        if (m_KindFlags[kind])
            m_KindList[m_KindCount++] = kind;
    }
    if (m_KindCount == 0) {
        m_KindList[0] = DeviceKindDram;
        m_KindCount = 1;
    }
    m_CurrentKind = m_KindList[0];
    m_ServiceLink.StartService();
    ::SetCurrentDirectoryW(g_ProgramFolder.c_str());
}

BOOL CConfigDlg::OnInitDialog()
{
    DiscoverAndStartService();

    CDialogBase::OnInitDialog();
    m_richEdit.Reset(::LoadLibraryW(L"riched20.dll"));

    ::SetWindowLongPtrW(Hwnd(), GWL_STYLE, ::GetWindowLongPtrW(Hwnd(), GWL_STYLE) | WS_MINIMIZEBOX);
    ::SetWindowTextW(Hwnd(), kConfigWindowTitle);
    ::SendMessageW(Hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    ::SendMessageW(Hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hSmallIcon));

    LoadSettingsRecord();
    if (KindProfile* part = CurrentPart())
        part->DevNum = static_cast<int32_t>(m_DevList.Of(m_CurrentKind).size());

    BuildSkin();

    const KindProfile* part = CurrentPart();
    m_CurrentEntry = (part != nullptr && part->DevNum > 1 && part->Synchronize) ? 0 : 1;

    ::SetWindowLongPtrW(Hwnd(), GWL_STYLE, ::GetWindowLongPtrW(Hwnd(), GWL_STYLE) | WS_SYSMENU);
    CentreOnScreen();
    return TRUE;
}

void CConfigDlg::LoadSettingsRecord()
{
    std::wstring appData;
    if (AppDataFolder(appData)) {
        m_SettingsPath = appData + kSettingsFileSuffix;
        WriteLog((L"OnInitDialog-createIniPath - " + m_SettingsPath).c_str());
        const DWORD length = ::GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
        std::wstring variable(length, L'\0');
        variable.resize(::GetEnvironmentVariableW(L"APPDATA", &variable[0], length));
        WriteLog((L"OnInitDialog-createIniPath2 - " + variable + kSettingsFileSuffix).c_str());
        LoadSettings(m_Setting, m_SettingsPath);
    } else {
        // No place for the file: work on the built-in defaults.
        ClearSettings(m_Setting);
        ApplyDefaults(m_Setting, SystemDefaultLangId());
    }
    m_LastSaved = m_Setting;
}

KindProfile* CConfigDlg::CurrentPart()
{
    // Kinds 2 and 3 have no part in a profile.
    if (m_CurrentKind < 0 || m_CurrentKind >= kDeviceKinds || m_Setting.CurrentProfile < 0 ||
        m_Setting.CurrentProfile >= kProfileCount)
        return nullptr;
    return &m_Setting.Profiles[m_Setting.CurrentProfile].Kinds[m_CurrentKind];
}

void CConfigDlg::BuildSkin()
{
    m_Language.SetFile(CLanguageReader::FileFor(g_ProgramFolder, m_Setting.lan_id));
    const std::wstring skins = g_ProgramFolder + L"skins\\";
    m_Background.Build(m_Language, skins);
    if (!m_bSkinLoaded && !m_Background.IsEmpty()) {
        const SIZE size = m_Background.Size();
        ::SetWindowPos(Hwnd(), nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    g_SkinFontFace = m_Language.GetText(L"GLOBAL", L"FONT", L"Segoe UI");
    m_TextPainter.SetFace(g_SkinFontFace);
    m_MainPic1.Load(skins + L"Pic\\", m_Language.GetEntry(L"MAINPIC", L"1"));
    m_VersionEntry = m_Language.GetEntry(L"MAIN_TEXT", L"VER");
    m_bSkinLoaded = true;
}

void CConfigDlg::ApplySettings()
{
    m_ServiceLink.ApplySettings(m_Setting, m_SettingsPath, nullptr);
    m_LastSaved = m_Setting;
}

void CConfigDlg::CentreOnScreen()
{
    RECT window;
    ::GetWindowRect(Hwnd(), &window);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    if (!::GetMonitorInfoW(::MonitorFromWindow(Hwnd(), MONITOR_DEFAULTTOPRIMARY), &monitor))
        return;
    const RECT& work = monitor.rcWork;
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    ::SetWindowPos(Hwnd(), nullptr, work.left + (work.right - work.left - width) / 2,
                   work.top + (work.bottom - work.top - height) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CConfigDlg::OnCommand(UINT id, UINT, HWND hControl)
{
    if (hControl == nullptr) {
        // Commands from no control. The system's cancel command of a close request (Alt+F4,
        // the taskbar, the system menu, WM_CLOSE from the service) ends the window as the
        // close button does: nothing written, nothing started. OK (Enter) does nothing.
        if (id == IDCANCEL)
            EndDialog(IDCANCEL);
        else if (id == kHelpCommand)
            CConfigApp::OpenHelp();
    }
    return TRUE;
}

BOOL CConfigDlg::PreTranslateMessage(MSG* pMsg)
{
    // Escape never closes the window: it skips the dialog manager's key handling.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        ::TranslateMessage(pMsg);
        ::DispatchMessageW(pMsg);
        return TRUE;
    }
    return CDialogBase::PreTranslateMessage(pMsg);
}

LRESULT CConfigDlg::OnCloseRequest(WPARAM who)
{
    if (who == kCloseRequestFromOutside || who == kCloseRequestSessionResumed) {
        CloseWindowTitled(kWarningWindowTitle);
        CloseWindowTitled(kPreferenceWindowTitle);
        EndDialog(IDOK);  // not the OK command: nothing is written
    }
    return 1;
}

void CConfigDlg::OnShowRequest()
{
    ::ShowWindow(Hwnd(), SW_NORMAL);
}

void CConfigDlg::OnPaint()
{
    CPaintDc paint(Hwnd());
    if (!paint)
        return;
    RECT client;
    ::GetClientRect(Hwnd(), &client);
    if (::IsIconic(Hwnd())) {
        const int x = (client.right - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
        const int y = (client.bottom - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
        ::DrawIcon(paint.Get(), x, y, m_hIcon);
        return;
    }
    CMemoryCanvas canvas(paint.Get(), client);
    if (!canvas.IsValid())
        return;
    m_Background.Paint(canvas.Dc(), client);
    m_MainPic1.Draw(canvas.Dc());
    m_TextPainter.Draw(canvas.Dc(), m_VersionEntry, kVersionText, true);
    canvas.Present();
}

BOOL CConfigDlg::OnEraseBackground(HDC)
{
    return TRUE;  // the paint covers the whole window
}

void CConfigDlg::OnLButtonDown(UINT, POINT point)
{
    if (!::PtInRect(&kDragStrip, point))
        return;
    ::ClientToScreen(Hwnd(), &point);
    ::PostMessageW(Hwnd(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}
