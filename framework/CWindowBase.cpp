#include "CWindowBase.h"

#include <cwchar>
#include <map>
#include <string>
#include <tuple>

#include "CAppBase.h"

CWindowBase::CWindowBase() : m_hWnd(nullptr), m_current{0, 0, 0} {}

CWindowBase::~CWindowBase()
{
    if (m_hWnd != nullptr)
        ::DestroyWindow(m_hWnd);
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

    wchar_t name[96];
    swprintf(name, 96, L"Lumora:%p:%x:%p:%p:%p", static_cast<void*>(::GetModuleHandleW(nullptr)),
             style, static_cast<void*>(hCursor), static_cast<void*>(hBackground),
             static_cast<void*>(hIcon));
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = style;
    wc.lpfnWndProc = &CWindowBase::StaticWindowProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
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
    if (className == nullptr)
        return FALSE;
    HWND hWnd = ::CreateWindowExW(exStyle, className, title, style, x, y, width, height, hParent,
                                  hMenu, ::GetModuleHandleW(nullptr), this);
    return hWnd != nullptr;
}

BOOL CWindowBase::DestroyWindow()
{
    return m_hWnd != nullptr && ::DestroyWindow(m_hWnd);
}

LRESULT CALLBACK CWindowBase::StaticWindowProc(HWND hWnd, UINT message, WPARAM wParam,
                                               LPARAM lParam)
{
    CWindowBase* self = nullptr;
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        self = static_cast<CWindowBase*>(create->lpCreateParams);
        if (self != nullptr) {
            self->m_hWnd = hWnd;
            ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
    } else {
        self = reinterpret_cast<CWindowBase*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    }
    if (self == nullptr)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    return self->Dispatch(message, wParam, lParam);
}

LRESULT CWindowBase::Dispatch(UINT message, WPARAM wParam, LPARAM lParam)
{
    CurrentMessage saved = m_current;  // handlers may send messages to their own window
    m_current = CurrentMessage{message, wParam, lParam};
    LRESULT result = WindowProc(message, wParam, lParam);
    m_current = saved;
    if (message == WM_NCDESTROY)
        OnNcDestroy();
    return result;
}

LRESULT CWindowBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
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
            if (OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)))
                return 0;
            return Default();
        case WM_POWERBROADCAST:
            return OnPowerBroadcast(static_cast<UINT>(wParam), lParam);
        case WM_WTSSESSION_CHANGE:
            OnSessionChange(static_cast<UINT>(wParam), static_cast<DWORD>(lParam));
            return 0;
        case WM_DEVICECHANGE:
            return OnDeviceChange(static_cast<UINT>(wParam), static_cast<DWORD_PTR>(lParam));
        default:
            return Default();
    }
}

LRESULT CWindowBase::Default()
{
    return ::DefWindowProcW(m_hWnd, m_current.message, m_current.wParam, m_current.lParam);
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

void CWindowBase::OnNcDestroy()
{
    HWND hWnd = m_hWnd;
    m_hWnd = nullptr;
    ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
    CAppBase* app = CAppBase::Current();
    if (app != nullptr && app->MainWindow() == this)
        app->OnMainWindowDestroyed();
}
