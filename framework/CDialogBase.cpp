#include "CDialogBase.h"

#include <algorithm>
#include <vector>

#include "FrameworkCheck.h"
#include "ModuleInstance.h"

namespace {

// This module's live dialogs, for the message loops (window thread only).
std::vector<HWND>& LiveDialogs()
{
    static std::vector<HWND> s_dialogs;
    return s_dialogs;
}

// The messages whose answer is the dialog procedure's return value, not the result slot.
bool AnswersDirectly(UINT message)
{
    switch (message) {
        case WM_INITDIALOG:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_COMPAREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_QUERYDRAGICON:
            return true;
        default:
            return false;
    }
}

}  // namespace

CDialogBase::CDialogBase() : m_modal(false), m_endRequested(false), m_result(-1) {}

INT_PTR CDialogBase::DoModal(HINSTANCE hResources, const wchar_t* templateName, HWND hOwner)
{
    return RunModal(hResources, templateName, nullptr, hOwner);
}

INT_PTR CDialogBase::DoModal(const DLGTEMPLATE* pTemplate, HWND hOwner)
{
    return RunModal(nullptr, nullptr, pTemplate, hOwner);
}

BOOL CDialogBase::Create(HINSTANCE hResources, const wchar_t* templateName, HWND hParent)
{
    return MakeWindow(hResources, templateName, nullptr, hParent) != nullptr;
}

BOOL CDialogBase::Create(const DLGTEMPLATE* pTemplate, HWND hParent)
{
    return MakeWindow(nullptr, nullptr, pTemplate, hParent) != nullptr;
}

HWND CDialogBase::MakeWindow(HINSTANCE hResources, const wchar_t* templateName,
                             const DLGTEMPLATE* pTemplate, HWND hParent)
{
    if (Hwnd() != nullptr) {
        FrameworkCheck(false, "dialog object asked for a second window");
        return nullptr;
    }
    const LPARAM self = reinterpret_cast<LPARAM>(this);
    if (pTemplate != nullptr)
        return ::CreateDialogIndirectParamW(ThisModuleInstance(), pTemplate, hParent,
                                            &CDialogBase::StaticDialogProc, self);
    if (hResources == nullptr || templateName == nullptr)
        return nullptr;
    return ::CreateDialogParamW(hResources, templateName, hParent, &CDialogBase::StaticDialogProc,
                                self);
}

INT_PTR CDialogBase::RunModal(HINSTANCE hResources, const wchar_t* templateName,
                              const DLGTEMPLATE* pTemplate, HWND hOwner)
{
    // The owner takes no input while the dialog runs; only an owner enabled now is enabled
    // again afterwards.
    const bool ownerDisabled =
        hOwner != nullptr && ::IsWindowEnabled(hOwner) && !::EnableWindow(hOwner, FALSE);
    m_modal = true;
    m_endRequested = false;
    m_result = -1;
    HWND hDlg = MakeWindow(hResources, templateName, pTemplate, hOwner);
    if (hDlg != nullptr) {
        if (!::IsWindowVisible(hDlg))
            ::ShowWindow(hDlg, SW_SHOW);
        RunModalLoop();
    }
    m_modal = false;
    const INT_PTR result = m_result;
    // The owner first, so that activation goes back to it when the dialog goes.
    if (ownerDisabled)
        ::EnableWindow(hOwner, TRUE);
    DestroyWindow();
    return result;
}

void CDialogBase::RunModalLoop()
{
    MSG msg = {};
    while (!m_endRequested && Hwnd() != nullptr) {
        const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1)
            break;
        if (got == 0) {
            // The application is ending: its own loop must see the quit too.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // A posted message's answer goes nowhere: the dialog procedure need not store it. The
        // dialog manager dispatches most of the dialog's messages itself.
        m_pPosted = msg.hwnd == Hwnd() ? &msg : nullptr;
        if (!PreTranslateMessage(&msg) && !::IsDialogMessageW(Hwnd(), &msg) &&
            !RouteDialogMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        m_pPosted = nullptr;
    }
}

void CDialogBase::EndDialog(INT_PTR result)
{
    m_result = result;
    if (!m_modal) {
        DestroyWindow();
        return;
    }
    m_endRequested = true;
    // Wakes the loop should the request come from outside a dispatched message.
    ::PostMessageW(Hwnd(), WM_NULL, 0, 0);
}

BOOL CDialogBase::PreTranslateMessage(MSG*)
{
    return FALSE;
}

BOOL CDialogBase::RouteDialogMessage(MSG* pMsg)
{
    for (HWND hDlg : LiveDialogs()) {
        if (hDlg != pMsg->hwnd && !::IsChild(hDlg, pMsg->hwnd))
            continue;
        // Only the window is used after the object's turn: the object may have gone.
        auto* dialog = reinterpret_cast<CDialogBase*>(::GetWindowLongPtrW(hDlg, DWLP_USER));
        if (dialog != nullptr && dialog->PreTranslateMessage(pMsg))
            return TRUE;
        return ::IsDialogMessageW(hDlg, pMsg);
    }
    return FALSE;
}

INT_PTR CALLBACK CDialogBase::StaticDialogProc(HWND hDlg, UINT message, WPARAM wParam,
                                               LPARAM lParam)
{
    CDialogBase* self = nullptr;
    if (message == WM_INITDIALOG) {
        self = reinterpret_cast<CDialogBase*>(lParam);
        if (self != nullptr) {
            self->Bind(hDlg, &CDialogBase::UnbindDialog);
            ::SetWindowLongPtrW(hDlg, DWLP_USER, reinterpret_cast<LONG_PTR>(self));
            LiveDialogs().push_back(hDlg);
        }
    } else {
        self = reinterpret_cast<CDialogBase*>(::GetWindowLongPtrW(hDlg, DWLP_USER));
    }
    if (self == nullptr)
        return FALSE;  // before WM_INITDIALOG: the dialog manager's defaults
    // The loop's posted message itself, not one sent while it is handled.
    const MSG* posted = self->m_pPosted;
    const bool answerDropped = posted != nullptr && !self->IsDispatching() &&
                               posted->message == message && posted->wParam == wParam &&
                               posted->lParam == lParam;
    self->m_pPosted = nullptr;
    bool defaulted = false;
    const LRESULT result = self->Dispatch(message, wParam, lParam, &defaulted);
    // From here on only the window: the object may have gone with it.
    if (defaulted)
        return FALSE;
    if (AnswersDirectly(message))
        return static_cast<INT_PTR>(result);
    // Read locally, written through the window server: the dialog manager has just cleared the
    // slot, and most answers are that 0. A posted message's answer is dropped by
    // DispatchMessage; storing it would cost that request and another when the slot is cleared.
    if (!answerDropped && ::GetWindowLongPtrW(hDlg, DWLP_MSGRESULT) != result)
        ::SetWindowLongPtrW(hDlg, DWLP_MSGRESULT, result);
    return TRUE;
}

void CDialogBase::UnbindDialog(HWND hDlg)
{
    ::SetWindowLongPtrW(hDlg, DWLP_USER, 0);
    std::vector<HWND>& dialogs = LiveDialogs();
    dialogs.erase(std::remove(dialogs.begin(), dialogs.end(), hDlg), dialogs.end());
}

LRESULT CDialogBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        return OnInitDialog();
    return CWindowBase::WindowProc(message, wParam, lParam);
}

LRESULT CDialogBase::DefaultProc(UINT, WPARAM, LPARAM)
{
    return 0;  // the dialog manager does the default processing once the procedure returns
}

BOOL CDialogBase::OnInitDialog()
{
    return TRUE;
}

BOOL CDialogBase::OnCommand(UINT id, UINT notifyCode, HWND)
{
    // Buttons click, the dialog manager sends Enter and Escape with code 0.
    if (notifyCode != BN_CLICKED && notifyCode != 0)
        return FALSE;
    if (id == IDOK) {
        OnOK();
        return TRUE;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

void CDialogBase::OnOK()
{
    EndDialog(IDOK);
}

void CDialogBase::OnCancel()
{
    EndDialog(IDCANCEL);
}
