#include "CControlBase.h"

#include <commctrl.h>

#include <map>

#include "ModuleInstance.h"

namespace {

const UINT_PTR kSubclassId = 1;

// The platform window procedure behind each superclass of this module, by class atom. Filled
// at registration on the window thread, read by every message of those classes.
std::map<ATOM, WNDPROC>& BaseProcedures()
{
    static std::map<ATOM, WNDPROC> s_procedures;
    return s_procedures;
}

}  // namespace

const wchar_t* CControlBase::RegisterSuperclass(const wchar_t* baseClass, const wchar_t* name,
                                                UINT removedClassStyle)
{
    const HINSTANCE module = ThisModuleInstance();
    WNDCLASSEXW existing = {};
    existing.cbSize = sizeof(existing);
    if (::GetClassInfoExW(module, name, &existing))
        return name;
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    if (!::GetClassInfoExW(nullptr, baseClass, &wc))
        return nullptr;
    const WNDPROC baseProcedure = wc.lpfnWndProc;
    wc.style &= ~removedClassStyle;
    wc.lpfnWndProc = &CControlBase::SuperclassProc;
    wc.hInstance = module;
    wc.lpszClassName = name;
    wc.lpszMenuName = nullptr;
    const ATOM atom = ::RegisterClassExW(&wc);
    if (atom == 0)
        return nullptr;
    BaseProcedures()[atom] = baseProcedure;
    return name;
}

LRESULT CALLBACK CControlBase::SuperclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto atom = static_cast<ATOM>(::GetClassLongPtrW(hWnd, GCW_ATOM));
    const auto found = BaseProcedures().find(atom);
    if (found == BaseProcedures().end())
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    return ::CallWindowProcW(found->second, hWnd, message, wParam, lParam);
}

BOOL CControlBase::Attach(HWND hControl)
{
    if (hControl == nullptr || Hwnd() != nullptr)
        return FALSE;
    if (!::SetWindowSubclass(hControl, &CControlBase::StaticSubclassProc, kSubclassId,
                             reinterpret_cast<DWORD_PTR>(this)))
        return FALSE;
    Bind(hControl, &CControlBase::RemoveSubclass);
    return TRUE;
}

BOOL CControlBase::AttachDlgItem(HWND hDialog, int id)
{
    return Attach(::GetDlgItem(hDialog, id));
}

BOOL CControlBase::Create(const wchar_t* className, const wchar_t* text, DWORD style,
                          const RECT& rect, HWND hParent, int id, DWORD exStyle)
{
    if (Hwnd() != nullptr)
        return FALSE;
    HWND hControl = ::CreateWindowExW(exStyle, className, text, style | WS_CHILD, rect.left,
                                      rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                      hParent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                      ThisModuleInstance(), nullptr);
    if (hControl == nullptr)
        return FALSE;
    if (!Attach(hControl)) {
        ::DestroyWindow(hControl);
        return FALSE;
    }
    return TRUE;
}

void CControlBase::Detach()
{
    if (Hwnd() == nullptr)
        return;
    RemoveSubclass(Hwnd());
    Bind(nullptr, nullptr);
}

LRESULT CALLBACK CControlBase::StaticSubclassProc(HWND hWnd, UINT message, WPARAM wParam,
                                                  LPARAM lParam, UINT_PTR, DWORD_PTR refData)
{
    auto* self = reinterpret_cast<CControlBase*>(refData);
    if (self == nullptr)
        return ::DefSubclassProc(hWnd, message, wParam, lParam);
    if (message == ObjectQueryMessage())
        return reinterpret_cast<LRESULT>(self);
    return self->Dispatch(message, wParam, lParam, nullptr);
}

void CControlBase::RemoveSubclass(HWND hWnd)
{
    ::RemoveWindowSubclass(hWnd, &CControlBase::StaticSubclassProc, kSubclassId);
}

LRESULT CControlBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == ReflectedMessage() && wParam == 0 && lParam != 0) {
        OnReflected(*reinterpret_cast<Reflected*>(lParam));
        return 0;
    }
    return CWindowBase::WindowProc(message, wParam, lParam);
}

LRESULT CControlBase::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefSubclassProc(Hwnd(), message, wParam, lParam);
}

void CControlBase::OnReflected(Reflected& r)
{
    switch (r.message) {
        case WM_DRAWITEM:
            r.handled = OnDrawItem(reinterpret_cast<DRAWITEMSTRUCT*>(r.lParam));
            r.result = r.handled;
            break;
        case WM_COMMAND:
            r.handled = OnCommandReflect(HIWORD(r.wParam));
            break;
        case WM_NOTIFY:
            r.handled = OnNotifyReflect(reinterpret_cast<NMHDR*>(r.lParam), &r.result);
            break;
        case WM_HSCROLL:
            r.handled = OnHScroll(LOWORD(r.wParam), static_cast<short>(HIWORD(r.wParam)));
            break;
        case WM_VSCROLL:
            r.handled = OnVScroll(LOWORD(r.wParam), static_cast<short>(HIWORD(r.wParam)));
            break;
        default: {  // the WM_CTLCOLOR* family
            HBRUSH brush = OnCtlColor(reinterpret_cast<HDC>(r.wParam), r.message);
            r.handled = brush != nullptr;
            r.result = reinterpret_cast<LRESULT>(brush);
            break;
        }
    }
}

BOOL CControlBase::OnDrawItem(DRAWITEMSTRUCT*)
{
    return FALSE;
}
HBRUSH CControlBase::OnCtlColor(HDC, UINT)
{
    return nullptr;
}
BOOL CControlBase::OnCommandReflect(UINT)
{
    return FALSE;
}
BOOL CControlBase::OnNotifyReflect(NMHDR*, LRESULT*)
{
    return FALSE;
}
BOOL CControlBase::OnHScroll(UINT, int)
{
    return FALSE;
}
BOOL CControlBase::OnVScroll(UINT, int)
{
    return FALSE;
}
