#include "CConfigDlg.h"

#include <algorithm>
#include <cstring>

#include "CConfigApp.h"
#include "CMemoryCanvas.h"
#include "CPaintDc.h"
#include "CResponsiveWait.h"
#include "CGdiObjectCount.h"
#include "DeviceDiscovery.h"
#include "DiagLog.h"
#include "FileSystem.h"
#include "GamingGlobals.h"
#include "InterProgram.h"
#include "ModuleInstance.h"
#include "SettingsFile.h"
#include "SkinFontFace.h"
#include "SliderMessage.h"
#include "ConfigCommands.h"
#include "MainViewRules.h"
#include "resource.h"

namespace {
const DWORD kDiscoverySettleMs = 500;
// The top strip of the window moves it, as a caption would.
const RECT kDragStrip = {0, 0, 1200, 48};
// Over this area the wheel scrolls the effect list.
const RECT kEffectListArea = {91, 93, 242, 437};
const wchar_t kWarningWindowTitle[] = L"Lumora Lighting Control_Warning";
const wchar_t kPreferenceWindowTitle[] = L"Lumora Lighting Control_Preference";

void CloseWindowTitled(const wchar_t* title)
{
    if (HWND hWnd = ::FindWindowW(nullptr, title))
        ::SendMessageW(hWnd, WM_CLOSE, 0, 0);
}

}  // namespace

CConfigDlg::CConfigDlg()
    : m_ServiceLink(g_ProgramFolder),
      m_VersionEntry(),
      m_TextEntries(),
      m_RepaintArea{0, 0, 0, 0},
      m_View(m_State, m_Controls, m_Language),
      m_Commands(*this, m_State, m_Controls, m_View),
      m_Menus(m_Language, m_State),
      m_bListHover(false),
      m_bSkinLoaded(false)
{
    ClearSettings(m_State.m_Setting);
    m_State.m_LastSaved = m_State.m_Setting;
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
    static const UINT s_liveGdiObjects = ::RegisterWindowMessageW(kLiveGdiObjectsQuery);
    if (message == s_liveGdiObjects)
        return CGdiObjectCount::Live();
    switch (message) {
        case kConfigCloseRequest:
            return OnCloseRequest(wParam);
        case kConfigShowRequest:
            OnShowRequest();
            break;  // then the normal processing
        case WM_HELP:
            CConfigApp::OpenHelp();
            return TRUE;
        case kSliderChangedMessage:
            CloseOpenMenu();
            m_Commands.TakeOverActiveEdit();
            m_View.OnSliderChanged(static_cast<int32_t>(wParam), static_cast<int32_t>(lParam));
            return 1;
        case CMainMenus::kOpenRequest:
            m_Menus.OnOpenRequest(wParam, lParam);
            return 0;
        case WM_SKINMENU_CLICK:
            m_Commands.OnMenuChoice(HIWORD(lParam));
            break;  // then the normal processing
        case WM_MOUSEWHEEL:
            // Over the effect list the wheel scrolls it.
            if (m_bListHover)
                ::SendMessageW(m_Controls.m_EffectScroll.Hwnd(), WM_MOUSEWHEEL, wParam, lParam);
            return 1;
        case WM_VSCROLL:
            // A button with the focus turns the wheel into line steps; over the effect list
            // they scroll it as the wheel would.
            if (lParam == 0 && (wParam == SB_LINEUP || wParam == SB_LINEDOWN) &&
                PointerOverEffectList()) {
                const short delta = wParam == SB_LINEUP ? WHEEL_DELTA : -WHEEL_DELTA;
                ::SendMessageW(m_Controls.m_EffectScroll.Hwnd(), WM_MOUSEWHEEL,
                               MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
                return 0;
            }
            break;
        default:
            break;
    }
    return CDialogBase::WindowProc(message, wParam, lParam);
}

void CConfigDlg::DiscoverDevicesAndKinds()
{
    m_Prefetch.Start(g_ProgramFolder);
    const bool found = DiscoverDevices(DeviceKindDram, m_State.m_DevList);
    m_DiscoveredAt = ::GetTickCount();
    // Only memory modules are looked for; the other kinds are never offered.
    int kindFlags[kMaxDeviceKinds] = {found ? 1 : 0, 0, 0, 0};
    m_State.m_KindCount = 0;
    for (int kind = 0; kind < kMaxDeviceKinds; ++kind) {
        if (kindFlags[kind])
            m_State.m_KindList[m_State.m_KindCount++] = kind;
    }
    if (m_State.m_KindCount == 0) {
        m_State.m_KindList[0] = DeviceKindDram;
        m_State.m_KindCount = 1;
    }
    m_State.m_CurrentKind = m_State.m_KindList[0];
    ::SetCurrentDirectoryW(g_ProgramFolder.c_str());
}

void CConfigDlg::StartServiceAfterSettling()
{
    const DWORD elapsed = ::GetTickCount() - m_DiscoveredAt;
    if (elapsed < kDiscoverySettleMs)
        CResponsiveWait().Pause(kDiscoverySettleMs - elapsed);
    m_ServiceLink.StartService();
}

BOOL CConfigDlg::OnInitDialog()
{
    DiscoverDevicesAndKinds();

    CDialogBase::OnInitDialog();
    m_richEdit.Reset(::LoadLibraryW(L"riched20.dll"));

    ::SetWindowLongPtrW(Hwnd(), GWL_STYLE, ::GetWindowLongPtrW(Hwnd(), GWL_STYLE) | WS_MINIMIZEBOX);
    ::SendMessageW(Hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    ::SendMessageW(Hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hSmallIcon));

    LoadSettingsRecord();
    if (KindProfile* part = m_State.CurrentPart())
        part->DevNum = m_State.DeviceCount(m_State.m_CurrentKind);

    BuildSkin();

    const KindProfile* part = m_State.CurrentPart();
    m_State.m_CurrentEntry = (part != nullptr && part->DevNum > 1 && part->Synchronize) ? 0 : 1;

    ::SetWindowLongPtrW(Hwnd(), GWL_STYLE, ::GetWindowLongPtrW(Hwnd(), GWL_STYLE) | WS_SYSMENU);
    CentreOnScreen();
    m_View.Attach(Hwnd(), m_RepaintArea);
    m_Menus.Attach(Hwnd());
    m_View.Refresh(true);
    StartServiceAfterSettling();
    // Others find the window by its title: only now, with the service started, as when the
    // service started before the window was built.
    ::SetWindowTextW(Hwnd(), kConfigWindowTitle);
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
        LoadSettings(m_State.m_Setting, m_SettingsPath);
    } else {
        // No place for the file: work on the built-in defaults.
        ClearSettings(m_State.m_Setting);
        ApplyDefaults(m_State.m_Setting, SystemDefaultLangId());
    }
    m_State.m_LastSaved = m_State.m_Setting;
}

void CConfigDlg::BuildSkin()
{
    m_Language.SetFile(CLanguageReader::FileFor(g_ProgramFolder, m_State.m_Setting.lan_id));
    const std::wstring skins = g_ProgramFolder + L"skins\\";
    m_Background.Build(m_Language, skins);
    if (!m_bSkinLoaded && !m_Background.IsEmpty()) {
        const SIZE size = m_Background.Size();
        ::SetWindowPos(Hwnd(), nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    g_SkinFontFace = m_Language.GetText(L"GLOBAL", L"FONT", L"Segoe UI");
    m_TextPainter.SetFace(g_SkinFontFace);
    m_MainPic1.Load(skins + L"Pic\\", m_Language.GetEntry(L"MAINPIC", L"1"));
    m_SyncPictures[0].Load(skins + L"Pic\\", m_Language.GetEntry(L"MAINPIC", L"5"));
    m_SyncPictures[1].Load(skins + L"Pic\\", m_Language.GetEntry(L"MAINPIC", L"6"));
    m_VersionEntry = m_Language.GetEntry(L"MAIN_TEXT", L"VER");
    m_SyncTitle = m_Language.GetText(L"LED_STRING", L"6");
    m_MusicTitle = m_Language.GetText(L"LED_STRING", L"1");

    m_Controls.Build(m_Language, g_ProgramFolder, m_Background.Picture(), Hwnd(),
                     m_State.m_KindList, m_State.m_KindCount, m_State.m_CurrentKind,
                     m_Prefetch.Take());

    ViewRect areas[27];
    for (int i = 0; i < 25; ++i) {
        m_TextEntries[i] = m_Language.GetEntry(L"LED_TEXT", std::to_wstring(i).c_str());
        const SkinEntry& e = m_TextEntries[i];
        areas[i] = ViewRect{e.Left, e.Top, e.Right, e.Bottom};
    }
    for (int i = 0; i < 2; ++i) {
        const RECT& r = m_SyncPictures[i].Rect();
        areas[25 + i] = ViewRect{r.left, r.top, r.right, r.bottom};
    }
    const ViewRect area = UnionOfRects(areas, 27);
    m_RepaintArea = RECT{area.Left, area.Top, area.Right, area.Bottom};
    m_bSkinLoaded = true;
}

void CConfigDlg::RebuildSkin()
{
    BuildSkin();
    m_View.Attach(Hwnd(), m_RepaintArea);
    ::InvalidateRect(Hwnd(), nullptr, FALSE);
}

void CConfigDlg::ApplySettings()
{
    // The waits answer messages sent from outside, a command among them.
    if (m_bApplying)
        return;
    m_bApplying = true;
    const CServiceLink::ApplyOutcome outcome = m_ServiceLink.ApplySettings(
        m_State.m_Setting, m_SettingsPath, m_Controls.m_Main[kApplyButton].Hwnd());
    m_bApplying = false;
    if (!outcome.Written) {
        // The last saved record stays: a profile switch still offers to save the change.
        ShowFailure(MessageText::SettingsNotSaved, m_SettingsPath);
        return;
    }
    m_State.m_LastSaved = m_State.m_Setting;
    if (!outcome.ServiceStarted)
        ShowFailure(MessageText::ServiceNotStarted, g_ProgramFolder + L"hid.exe");
}

void CConfigDlg::ShowFailure(MessageText text, const std::wstring& detail)
{
    std::wstring message = Text(text);
    if (!detail.empty())
        message += L"\r\n\r\n" + detail;
    ::MessageBoxW(Hwnd(), message.c_str(), Text(MessageText::FailureCaption).c_str(),
                  MB_OK | MB_ICONWARNING);
}

bool CConfigDlg::CloseOpenMenu()
{
    return m_Menus.Close();
}

void CConfigDlg::OpenLanguageMenu(HWND hButton)
{
    m_Menus.Request(CMainMenus::kLanguageMenu, hButton);
}

void CConfigDlg::OpenDeviceMenu(HWND hTab)
{
    m_Menus.Request(CMainMenus::kDeviceMenu, hTab);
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

BOOL CConfigDlg::OnCommand(UINT id, UINT notifyCode, HWND hControl)
{
    if (hControl != nullptr) {
        m_Commands.OnCommand(notifyCode, hControl);
        return TRUE;
    }
    CloseOpenMenu();
    {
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
    if (pMsg->message == WM_KEYUP)
        m_Commands.OnKeyUp(::GetFocus(), pMsg->wParam);
    // Enter never reaches the dialog manager (it would press a default button). Only keys:
    // a posted slider value of 13 must get through.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && pMsg->wParam == VK_RETURN)
        return TRUE;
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
    // Only what needs it: the edit boxes have the part under them repainted as they change.
    const RECT area = paint.PaintRect();
    CMemoryCanvas canvas(paint.Get(), area);
    if (!canvas.IsValid())
        return;
    m_Background.Paint(canvas.Dc(), area);
    m_MainPic1.Draw(canvas.Dc());
    m_TextPainter.Draw(canvas.Dc(), m_VersionEntry, kVersionText, true);
    PaintTexts(canvas.Dc(), area);
    canvas.Present();
}

void CConfigDlg::PaintTexts(HDC dc, const RECT& area)
{
    const auto draw = [&](int key, const std::wstring& supplied, bool centred) {
        const SkinEntry& entry = m_TextEntries[key];
        const RECT rect = {entry.Left, entry.Top, entry.Right, entry.Bottom};
        RECT common = {};
        if (::IntersectRect(&common, &rect, &area))
            m_TextPainter.Draw(dc, entry, supplied, centred);
    };
    draw(1, L"", false);
    const int view = m_View.ViewIndex();
    if (view == kSyncViewIndex) {
        draw(2, m_SyncTitle, false);
        m_SyncPictures[0].Draw(dc);
        m_SyncPictures[1].Draw(dc);
    } else if (view == kMusicViewIndex) {
        draw(2, m_MusicTitle, false);
        draw(22, L"", false);
    } else {
        draw(2, m_State.m_EffectName, false);
    }
    const EffectParams& row = EffectParamTable[view];
    if (row.Colors) {
        for (int key : {3, 5, 7, 8, 9, 10, 11, 12, 16})
            draw(key, L"", key == 12 || key == 16);
        if (view == kMusicViewIndex) {
            draw(23, L"", true);
            draw(24, L"", true);
        }
    }
    if (row.Speed)
        draw(4, L"", false);
    if (row.Direction)
        draw(6, L"", false);
}

BOOL CConfigDlg::OnEraseBackground(HDC)
{
    return TRUE;  // the paint covers the whole window
}

bool CConfigDlg::PointerOverEffectList() const
{
    POINT point = {};
    ::GetCursorPos(&point);
    ::ScreenToClient(Hwnd(), &point);
    return ::PtInRect(&kEffectListArea, point) != FALSE;
}

void CConfigDlg::OnMouseMove(UINT, POINT point)
{
    m_bListHover = ::PtInRect(&kEffectListArea, point) != FALSE;
}

void CConfigDlg::OnLButtonDown(UINT, POINT point)
{
    CloseOpenMenu();
    m_Commands.TakeOverActiveEdit();
    if (!::PtInRect(&kDragStrip, point))
        return;
    ::ClientToScreen(Hwnd(), &point);
    ::PostMessageW(Hwnd(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}
