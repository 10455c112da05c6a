#include "CWindowBase.h"

#include <cwchar>
#include <map>
#include <string>
#include <tuple>

#include "CAccessibleObject.h"
#include "CAppBase.h"
#include "CControlBase.h"
#include "CRepaintBatch.h"
#include "FrameworkCheck.h"
#include "ModuleInstance.h"

// One message being dispatched; frames of nested messages link outwards. They live on the
// stack, so the end of the window can mark them all while the object itself may be deleted.
struct CWindowBase::DispatchFrame {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DispatchFrame* pOuter;
    bool defaulted;
    bool windowEnded;  // the object may be gone: its dispatch must not touch it
};

namespace {

POINT PointOf(LPARAM lParam)
{
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    return point;
}

}  // namespace

CWindowBase::CWindowBase() : m_hWnd(nullptr), m_unbind(nullptr), m_pFrame(nullptr) {}

CWindowBase::~CWindowBase()
{
    // The window must end first, while its handlers still have their object. Left alive, it is
    // let go of so that it never calls into freed memory.
    FrameworkCheck(m_hWnd == nullptr, "window object destroyed while its window exists");
    if (m_hWnd != nullptr && m_unbind != nullptr)
        m_unbind(m_hWnd);
}

const wchar_t* CWindowBase::RegisterAnonymousClass(UINT style, HCURSOR hCursor, HBRUSH hBackground,
                                                   HICON hIcon)
{
    typedef std::tuple<UINT, HCURSOR, HBRUSH, HICON> Key;
    static std::map<Key, std::wstring> s_names;  // window thread only
    Key key(style, hCursor, hBackground, hIcon);
    auto found = s_names.find(key);
    if (found != s_names.end())
        return found->second.c_str();

    // The class belongs to the module holding the window procedure, a DLL too.
    const HINSTANCE module = ThisModuleInstance();
    wchar_t name[96];
    swprintf(name, 96, L"Lumora:%p:%x:%p:%p:%p", static_cast<void*>(module), style,
             static_cast<void*>(hCursor), static_cast<void*>(hBackground),
             static_cast<void*>(hIcon));
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = style;
    wc.lpfnWndProc = &CWindowBase::StaticWindowProc;
    wc.hInstance = module;
    wc.hCursor = hCursor;
    wc.hbrBackground = hBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = name;
    if (!::RegisterClassExW(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;
    return s_names.emplace(key, name).first->second.c_str();
}

BOOL CWindowBase::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title,
                           DWORD style, int x, int y, int width, int height, HWND hParent,
                           HMENU hMenu)
{
    if (className == nullptr || m_hWnd != nullptr)
        return FALSE;
    HWND hWnd = ::CreateWindowExW(exStyle, className, title, style, x, y, width, height, hParent,
                                  hMenu, ThisModuleInstance(), this);
    return hWnd != nullptr;
}

bool CWindowBase::HasNonClientArea() const
{
    RECT window = {};
    RECT client = {};
    if (!::GetWindowRect(m_hWnd, &window) || !::GetClientRect(m_hWnd, &client))
        return true;
    return window.right - window.left != client.right || window.bottom - window.top != client.bottom;
}

BOOL CWindowBase::DestroyWindow()
{
    return m_hWnd != nullptr && ::DestroyWindow(m_hWnd);
}

void CWindowBase::Bind(HWND hWnd, UnbindFn unbind)
{
    m_hWnd = hWnd;
    m_unbind = unbind;
}

LRESULT CALLBACK CWindowBase::StaticWindowProc(HWND hWnd, UINT message, WPARAM wParam,
                                               LPARAM lParam)
{
    CWindowBase* self = nullptr;
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        self = static_cast<CWindowBase*>(create->lpCreateParams);
        if (self != nullptr) {
            self->Bind(hWnd, &CWindowBase::UnbindWindowData);
            ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
    } else {
        self = reinterpret_cast<CWindowBase*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    }
    if (self == nullptr)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    return self->Dispatch(message, wParam, lParam, nullptr);
}

void CWindowBase::UnbindWindowData(HWND hWnd)
{
    ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
}

LRESULT CWindowBase::Dispatch(UINT message, WPARAM wParam, LPARAM lParam, bool* pDefaulted)
{
    DispatchFrame frame = {message, wParam, lParam, m_pFrame, false, false};
    m_pFrame = &frame;
    const LRESULT result = WindowProc(message, wParam, lParam);
    if (pDefaulted != nullptr)
        *pDefaulted = frame.defaulted;
    if (frame.windowEnded)
        return result;  // the window ended inside the handler: the object may be gone
    m_pFrame = frame.pOuter;
    if (message == WM_NCDESTROY)
        EndOfWindow();  // may delete the object: nothing follows
    return result;
}

void CWindowBase::EndOfWindow()
{
    // Handlers still running further out must not touch the object when they return.
    for (DispatchFrame* frame = m_pFrame; frame != nullptr; frame = frame->pOuter)
        frame->windowEnded = true;
    m_pFrame = nullptr;
    HWND hWnd = m_hWnd;
    m_hWnd = nullptr;
    if (m_accessible) {
        // A reader may keep the object: it asks the window's object no more.
        m_accessible->Disconnect();
        m_accessible.Reset();
    }
    if (m_unbind != nullptr)
        m_unbind(hWnd);
    CAppBase* app = CAppBase::Current();
    if (app != nullptr && app->MainWindow() == this)
        app->OnMainWindowDestroyed();
    PostNcDestroy();
}

LRESULT CWindowBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT reflected = 0;
    switch (message) {
        case WM_CREATE:
            return OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
        case WM_DESTROY:
            OnDestroy();
            return 0;
        case WM_CLOSE:
            OnClose();
            return 0;
        case WM_TIMER:
            OnTimer(static_cast<UINT_PTR>(wParam));
            return 0;
        case WM_COMMAND:
            if (CControlBase::Reflect(message, wParam, lParam, &reflected))
                return reflected;
            if (OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)))
                return 0;
            return Default();
        case WM_DRAWITEM:
        case WM_NOTIFY:
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORSCROLLBAR:
            // Each control paints and answers for itself when it has an object.
            if (CControlBase::Reflect(message, wParam, lParam, &reflected))
                return reflected;
            return Default();
        case WM_POWERBROADCAST:
            return OnPowerBroadcast(static_cast<UINT>(wParam), lParam);
        case WM_WTSSESSION_CHANGE:
            OnSessionChange(static_cast<UINT>(wParam), static_cast<DWORD>(lParam));
            return 0;
        case WM_DEVICECHANGE:
            return OnDeviceChange(static_cast<UINT>(wParam), static_cast<DWORD_PTR>(lParam));
        case WM_PAINT:
            if (m_bPaintedByParent)
                HandPaintToParent();
            else
                OnPaint();
            return 0;
        case WM_ERASEBKGND:
            if (m_bPaintedByParent)
                return TRUE;
            return OnEraseBackground(reinterpret_cast<HDC>(wParam));
        case WM_NCPAINT:
            if (m_bPaintedByParent) {
                Repaint();
                return 0;
            }
            // A window without a frame has nothing outside its client area to paint; the
            // default handling would still take a window DC (a wineserver request under Wine)
            // on every repaint that reaches the frame, as a repaint of the parent does.
            if (!HasNonClientArea())
                return 0;
            return Default();
        case WM_SIZE:
            OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
            return 0;
        case WM_MOUSEMOVE:
            OnMouseMove(static_cast<UINT>(wParam), PointOf(lParam));
            return 0;
        case WM_LBUTTONDOWN:
            OnLButtonDown(static_cast<UINT>(wParam), PointOf(lParam));
            return 0;
        case WM_LBUTTONUP:
            OnLButtonUp(static_cast<UINT>(wParam), PointOf(lParam));
            return 0;
        case WM_LBUTTONDBLCLK:
            OnLButtonDblClk(static_cast<UINT>(wParam), PointOf(lParam));
            return 0;
        case WM_MOUSELEAVE:
            OnMouseLeave();
            return 0;
        case WM_CAPTURECHANGED:
            OnCaptureChanged(reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_GETOBJECT:
            if (CAccessibleFacts* facts = AccessibleFacts()) {
                if (const LRESULT answer =
                        CAccessibleObject::Answer(m_hWnd, wParam, lParam, *facts, m_accessible))
                    return answer;
            }
            return Default();
        case WM_UPDATEUISTATE:
            OnUpdateUiState(LOWORD(wParam), HIWORD(wParam));
            return Default();
        default:
            return Default();
    }
}

void CWindowBase::OnUpdateUiState(UINT action, UINT flags)
{
    if ((flags & UISF_HIDEFOCUS) == 0 || (action != UIS_SET && action != UIS_CLEAR))
        return;
    const bool shown = action == UIS_CLEAR;
    if (shown == m_bFocusCues)
        return;
    m_bFocusCues = shown;
    if (::GetFocus() == m_hWnd)
        Repaint();
}

void CWindowBase::NotifyAccessibility(DWORD event) const
{
    if (m_hWnd != nullptr)
        ::NotifyWinEvent(event, m_hWnd, OBJID_CLIENT, CHILDID_SELF);
}

void CWindowBase::PaintInto(HDC) {}

void CWindowBase::Repaint()
{
    if (m_hWnd == nullptr)
        return;
    if (!m_bPaintedByParent) {
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
        return;
    }
    // A hidden window shows nothing to repaint (an effect scrolled out of its list is hidden).
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent == nullptr || !::IsWindowVisible(m_hWnd))
        return;
    const RECT rect = RectIn(hParent);  // a frame too: the parent draws it
    // Only the parent: its paint draws this window and marks it painted.
    if (!CRepaintBatch::Gather(hParent, rect))
        ::RedrawWindow(hParent, &rect, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
}

RECT CWindowBase::RectIn(HWND hParent) const
{
    RECT rect = {};
    ::GetWindowRect(m_hWnd, &rect);
    ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void CWindowBase::HandPaintToParent()
{
    // A paint the parent's did not cover (the window shown, enabled, or invalidated by the
    // platform's own control procedure): the parent paints the area instead.
    ::ValidateRect(m_hWnd, nullptr);
    Repaint();
}

LRESULT CWindowBase::Default()
{
    if (m_pFrame == nullptr || m_hWnd == nullptr)
        return 0;
    m_pFrame->defaulted = true;
    return DefaultProc(m_pFrame->message, m_pFrame->wParam, m_pFrame->lParam);
}

LRESULT CWindowBase::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

int CWindowBase::OnCreate(CREATESTRUCTW*)
{
    return static_cast<int>(Default());
}
void CWindowBase::OnDestroy()
{
    Default();
}
void CWindowBase::OnClose()
{
    Default();
}
void CWindowBase::OnTimer(UINT_PTR)
{
    Default();
}
BOOL CWindowBase::OnCommand(UINT, UINT, HWND)
{
    return FALSE;
}
LRESULT CWindowBase::OnPowerBroadcast(UINT, LPARAM)
{
    return Default();
}
void CWindowBase::OnSessionChange(UINT, DWORD)
{
    Default();
}
BOOL CWindowBase::OnDeviceChange(UINT, DWORD_PTR)
{
    return static_cast<BOOL>(Default());
}
void CWindowBase::OnPaint()
{
    Default();
}
BOOL CWindowBase::OnEraseBackground(HDC)
{
    return static_cast<BOOL>(Default());
}
void CWindowBase::OnSize(UINT, int, int)
{
    Default();
}
void CWindowBase::OnMouseMove(UINT, POINT)
{
    Default();
}
void CWindowBase::OnLButtonDown(UINT, POINT)
{
    Default();
}
void CWindowBase::OnLButtonUp(UINT, POINT)
{
    Default();
}
void CWindowBase::OnLButtonDblClk(UINT, POINT)
{
    Default();
}
void CWindowBase::OnMouseLeave()
{
    Default();
}
void CWindowBase::OnCaptureChanged(HWND)
{
    Default();
}
