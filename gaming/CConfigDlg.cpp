#include "CConfigDlg.h"

#include "CGdiObjectCount.h"
#include "CMemoryCanvas.h"
#include "CPaintDc.h"
#include "CRegionOwner.h"
#include "CRepaintBatch.h"
#include "DisplayDpi.h"
#include "CPictureDecoding.h"
#include "GamingGlobals.h"
#include "HelpFile.h"
#include "InterProgram.h"
#include "ModuleInstance.h"
#include "SkinMessages.h"
#include "resource.h"

namespace {
const wchar_t kWarningWindowTitle[] = L"Lumora Lighting Control_Warning";
const wchar_t kPreferenceWindowTitle[] = L"Lumora Lighting Control_Preference";

void CloseWindowTitled(const wchar_t* title)
{
    if (HWND hWnd = ::FindWindowW(nullptr, title))
        ::SendMessageW(hWnd, WM_CLOSE, 0, 0);
}

HICON SharedIcon(int width, int height)
{
    return static_cast<HICON>(::LoadImageW(ThisModuleInstance(), MAKEINTRESOURCEW(IDI_GAMING),
                                           IMAGE_ICON, width, height, LR_SHARED));
}

}  // namespace

CConfigDlg::CConfigDlg()
    : m_ServiceLink(g_ProgramFolder),
      m_Startup(g_ProgramFolder),
      m_View(m_State, m_Controls, m_Language),
      m_Menus(m_Language, m_State),
      m_Commands(*this, m_State, m_Controls, m_View, m_Menus, m_ServiceLink),
      m_Keyboard(m_Controls),
      m_hIcon(SharedIcon(::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON))),
      m_hSmallIcon(SharedIcon(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON)))
{
}

CConfigDlg::~CConfigDlg() = default;

LRESULT CConfigDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    static const UINT s_liveGdiObjects = ::RegisterWindowMessageW(kLiveGdiObjectsQuery);
    if (message == s_liveGdiObjects)
        return CGdiObjectCount::Live();
    // The controls' repaints of one message reach the window as one invalidation.
    const CRepaintBatch repaints;
    switch (message) {
        case kConfigCloseRequest:
            return OnCloseRequest(wParam);
        case kConfigShowRequest:
            ::ShowWindow(Hwnd(), SW_NORMAL);
            break;  // then the normal processing
        case WM_HELP:
            OpenHelpFile(m_State.Working().lan_id);
            return TRUE;
        case kSliderChangedMessage:
            m_Menus.Close();
            m_Commands.TakeOverActiveEdit();
            m_View.OnSliderChanged(static_cast<int32_t>(wParam), static_cast<int32_t>(lParam));
            return 1;
        case kMenuOpenRequest:
            m_Menus.OnOpenRequest(wParam, lParam);
            return 0;
        case WM_SKINMENU_CLICK:
            m_Commands.OnMenuChoice(HIWORD(lParam));
            break;  // then the normal processing
        case WM_MOUSEWHEEL:
            m_Pointer.OnWheel(wParam, lParam);
            return 1;
        case WM_DPICHANGED:
            OnDpiChanged(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_VSCROLL:
            if (m_Pointer.OnLineScroll(wParam, lParam))
                return 0;
            break;
        default:
            break;
    }
    return CDialogBase::WindowProc(message, wParam, lParam);
}

BOOL CConfigDlg::OnInitDialog()
{
    m_Startup.DiscoverDevices(m_State);

    CDialogBase::OnInitDialog();
    ::SetWindowLongPtrW(Hwnd(), GWL_STYLE, ::GetWindowLongPtrW(Hwnd(), GWL_STYLE) | WS_MINIMIZEBOX);
    ::SendMessageW(Hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    ::SendMessageW(Hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hSmallIcon));

    m_Startup.LoadSettings(m_State);
    m_State.StartOnEntry();
    // The scale of the monitor the window opens on.
    m_Language.SetScale(ScaleForDpi(WindowDpi(Hwnd())));
    BuildSkin();

    ::SetWindowLongPtrW(Hwnd(), GWL_STYLE, ::GetWindowLongPtrW(Hwnd(), GWL_STYLE) | WS_SYSMENU);
    CentreOnScreen();
    m_View.Attach(Hwnd(), m_Skin.ViewArea());
    m_Menus.Attach(Hwnd());
    m_Keyboard.Attach(Hwnd());
    m_Pointer.Attach(Hwnd(), m_Controls.EffectScrollBar(), m_Language.Scale());
    m_View.Refresh(true);
    m_Startup.StartServiceAfterSettling(m_ServiceLink);
    // Others find the window by its title, so it takes the title only once the service has
    // been started.
    ::SetWindowTextW(Hwnd(), kConfigWindowTitle);
    return TRUE;
}

void CConfigDlg::BuildSkin()
{
    const CPictureDecoding pictureRun;  // one imaging factory for all the build's pictures
    m_Language.SetFile(CLanguageReader::FileFor(g_ProgramFolder, m_State.Working().lan_id));
    m_Skin.Build(m_Language, g_ProgramFolder);
    const CSkinBackground& background = m_Skin.Background();
    if (!m_bSkinLoaded && !background.IsEmpty()) {
        const SIZE size = background.Size();
        ::SetWindowPos(Hwnd(), nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_Controls.Build(m_Language, g_ProgramFolder, background.Picture(), Hwnd(),
                     m_State.OfferedKinds(), m_State.OfferedKindCount(), m_State.Kind());
    m_bSkinLoaded = true;
}

void CConfigDlg::RebuildSkin()
{
    BuildSkin();
    m_View.Attach(Hwnd(), m_Skin.ViewArea());
    ::InvalidateRect(Hwnd(), nullptr, FALSE);
}

void CConfigDlg::OnDpiChanged(int dpi, const RECT& suggested)
{
    // Moved to a monitor of another scale: the window is built again at it in place, as a
    // language change builds it, and keeps every change not yet applied.
    m_Menus.Close();
    m_Commands.TakeOverActiveEdit();
    const DisplayScale scale = ScaleForDpi(dpi);
    if (scale != m_Language.Scale()) {
        m_Language.SetScale(scale);
        RebuildSkin();
        m_Pointer.Attach(Hwnd(), m_Controls.EffectScrollBar(), scale);
        m_View.Refresh(true);
    }
    // Where the system suggests, at the size of the skin it now shows (the system's size is
    // the old one scaled, which may differ from it by a rounded pixel).
    const SIZE size = m_Skin.Background().Size();
    ::SetWindowPos(Hwnd(), nullptr, suggested.left, suggested.top,
                   size.cx > 0 ? size.cx : suggested.right - suggested.left,
                   size.cy > 0 ? size.cy : suggested.bottom - suggested.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void CConfigDlg::Minimise()
{
    ::ShowWindow(Hwnd(), SW_MINIMIZE);
}

bool CConfigDlg::Ask(MessageText question, MessageText caption)
{
    CRepaintBatch::FlushCurrent();  // the window shows its state under the question
    return ::MessageBoxW(Hwnd(), m_Language.GetMessageText(question).c_str(),
                         m_Language.GetMessageText(caption).c_str(),
                         MB_OKCANCEL | MB_ICONWARNING) == IDOK;
}

void CConfigDlg::TellFailure(MessageText text, const std::wstring& detail)
{
    CRepaintBatch::FlushCurrent();
    std::wstring message = m_Language.GetMessageText(text);
    if (!detail.empty())
        message += L"\r\n\r\n" + detail;
    ::MessageBoxW(Hwnd(), message.c_str(),
                  m_Language.GetMessageText(MessageText::FailureCaption).c_str(),
                  MB_OK | MB_ICONWARNING);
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
    m_Menus.Close();
    // Commands from no control. The system's cancel command of a close request (Alt+F4, the
    // taskbar, the system menu, WM_CLOSE from the service) ends the window as the close
    // button does: nothing written, nothing started. OK (Enter) does nothing.
    if (id == IDCANCEL)
        EndDialog(IDCANCEL);
    else if (id == kHelpCommand)
        OpenHelpFile(m_State.Working().lan_id);
    return TRUE;
}

BOOL CConfigDlg::PreTranslateMessage(MSG* pMsg)
{
    // Escape never closes the window: it skips the dialog manager's key handling. In a menu
    // opened from the keyboard it closes the menu.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        if (m_Menus.HasFocus()) {
            m_Menus.Close();
            return TRUE;
        }
        ::TranslateMessage(pMsg);
        ::DispatchMessageW(pMsg);
        return TRUE;
    }
    if (HWND hTarget = m_Keyboard.TabTarget(*pMsg)) {
        // As a click elsewhere does: a menu closes, a box's number is taken over.
        m_Menus.Close();
        m_Commands.TakeOverActiveEdit();
        m_Keyboard.MoveFocusTo(hTarget);
        return TRUE;
    }
    if (m_Keyboard.OnEffectKey(*pMsg))
        return TRUE;
    // The dialog manager would take the arrows on a button to the next control of its group;
    // the window's buttons form no groups, so the arrows stay where they are.
    const bool arrow = pMsg->wParam == VK_LEFT || pMsg->wParam == VK_RIGHT ||
                       pMsg->wParam == VK_UP || pMsg->wParam == VK_DOWN;
    if (pMsg->message == WM_KEYDOWN && arrow && ::IsChild(Hwnd(), ::GetFocus()) &&
        CMainKeyboard::IsSkinButton(::GetFocus()))
        return TRUE;
    if (pMsg->message == WM_KEYUP)
        m_Commands.OnKeyUp(::GetFocus(), pMsg->wParam);
    // Enter never reaches the dialog manager (it would press a default button); on a skinned
    // button it presses that button, as Space does. Only keys: a posted slider value of 13
    // must get through.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && pMsg->wParam == VK_RETURN) {
        const bool firstPress = pMsg->message == WM_KEYDOWN && (pMsg->lParam & (1 << 30)) == 0;
        HWND hFocus = ::GetFocus();
        if (firstPress && CMainKeyboard::IsSkinButton(hFocus))
            ::SendMessageW(hFocus, BM_CLICK, 0, 0);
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

void CConfigDlg::OnPaint()
{
    // Only what needs it, the skin and the controls in it in one canvas and one copy; the edit
    // boxes paint themselves. A slider's value repaints a few scattered controls: those outside
    // the update region are not drawn, though they lie within its bounds.
    CPaintDc paint(Hwnd());
    CRegionOwner update(::CreateRectRgn(0, 0, 0, 0));
    if (!paint || !paint.DrawableRegion(update.Get()))
        return;
    const RECT& area = paint.PaintRect();
    if (!m_CanvasKeeper.Holds())
        ::SetTimer(Hwnd(), kCanvasKeeperTimer, kCanvasKeeperCheckMs, nullptr);
    const CMemoryCanvas canvas(paint.Get(), area,
                               m_CanvasKeeper.Lend(area.right - area.left, area.bottom - area.top));
    if (!canvas.IsValid())
        return;
    m_Skin.Paint(canvas, area, update.Get(), m_State.ViewIndex(), m_State.EffectName());
    m_Controls.Composed().Paint(Hwnd(), canvas.Dc(), area, update.Get());
    m_Controls.Composed().ExcludeOthers(Hwnd(), paint.Get());
    canvas.Present();
}

void CConfigDlg::OnTimer(UINT_PTR idEvent)
{
    if (idEvent != kCanvasKeeperTimer) {
        CDialogBase::OnTimer(idEvent);
        return;
    }
    if (!m_CanvasKeeper.ReleaseIfUnused())
        ::KillTimer(Hwnd(), kCanvasKeeperTimer);
}

BOOL CConfigDlg::OnEraseBackground(HDC)
{
    return TRUE;  // the paint covers the whole window
}

void CConfigDlg::OnMouseMove(UINT, POINT point)
{
    m_Pointer.OnMouseMove(point);
}

void CConfigDlg::OnLButtonDown(UINT, POINT point)
{
    m_Menus.Close();
    m_Commands.TakeOverActiveEdit();
    m_Pointer.OnButtonDown(point);
}
