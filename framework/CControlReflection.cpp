// How a parent finds a control's object and hands it the control's message. Apart from the
// subclassing, so that a program whose windows reflect but which has no controls of its own
// (the service) does not load the common controls library for it.
#include "CControlBase.h"

#include <cwchar>

#include "ModuleInstance.h"

namespace {

// The control a parent's message is about, or nullptr when it is about none.
HWND ControlOf(UINT message, WPARAM, LPARAM lParam)
{
    switch (message) {
        case WM_DRAWITEM: {
            auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            return draw->CtlType == ODT_MENU ? nullptr : draw->hwndItem;
        }
        case WM_NOTIFY:
            return reinterpret_cast<NMHDR*>(lParam)->hwndFrom;
        default:  // commands, scrolling and colours name the control in lParam (0 for menus)
            return reinterpret_cast<HWND>(lParam);
    }
}

}  // namespace

CControlBase* CControlBase::FromHandle(HWND hControl)
{
    // Asked of the control itself (GetWindowSubclass is not in every import library). Only a
    // window of this thread can answer with a pointer that means anything here.
    if (hControl == nullptr ||
        ::GetWindowThreadProcessId(hControl, nullptr) != ::GetCurrentThreadId())
        return nullptr;
    return reinterpret_cast<CControlBase*>(::SendMessageW(hControl, ObjectQueryMessage(), 0, 0));
}

BOOL CControlBase::Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    CControlBase* control = FromHandle(ControlOf(message, wParam, lParam));
    if (control == nullptr)
        return FALSE;
    // Through the control's own dispatch, so a handler that ends the control is safe.
    Reflected reflected = {message, wParam, lParam, 0, FALSE};
    control->Dispatch(ReflectedMessage(), 0, reinterpret_cast<LPARAM>(&reflected), nullptr);
    *pResult = reflected.result;
    return reflected.handled;
}

UINT CControlBase::ReflectedMessage()
{
    // Never posted or sent: registered only so that no control's own message can equal it.
    static const UINT s_message = ::RegisterWindowMessageW(L"Lumora.ReflectedControlMessage");
    return s_message;
}

UINT CControlBase::ObjectQueryMessage()
{
    // Per module: a control subclassed by another module's copy of the framework stays silent.
    static const UINT s_message = []() {
        wchar_t name[64];
        swprintf(name, 64, L"Lumora.ControlObject:%p", static_cast<void*>(ThisModuleInstance()));
        return ::RegisterWindowMessageW(name);
    }();
    return s_message;
}
