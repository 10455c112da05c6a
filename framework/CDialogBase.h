// A dialog bound to its object at WM_INITDIALOG (the object is the creation parameter).
// Handlers answer as window handlers do; the dialog procedure passes the answer through the
// dialog's result slot, or directly for the messages that Windows takes that way (the
// WM_CTLCOLOR* brushes among them). A handler that calls Default() leaves the message to the
// dialog manager.
//
// Modal: DoModal disables the owner, makes the dialog from its template and runs its own
// loop, where each message goes first to PreTranslateMessage, then to the dialog manager
// (IsDialogMessage), until EndDialog; then it enables the owner and destroys the dialog.
// Modeless: Create, and DestroyWindow (or EndDialog) to end it; the application's loop gives
// it its messages the same way.
//
// Templates come from the module given (the one that holds them), or from memory.
#pragma once

#include <windows.h>

#include "CWindowBase.h"

class CDialogBase : public CWindowBase {
public:
    CDialogBase();

    // The value given to EndDialog, or -1 when the dialog could not be made.
    INT_PTR DoModal(HINSTANCE hResources, const wchar_t* templateName, HWND hOwner);
    INT_PTR DoModal(const DLGTEMPLATE* pTemplate, HWND hOwner);

    BOOL Create(HINSTANCE hResources, const wchar_t* templateName, HWND hParent);
    BOOL Create(const DLGTEMPLATE* pTemplate, HWND hParent);

    // Modal: the loop ends and DoModal returns `result`. Modeless: the dialog is destroyed.
    void EndDialog(INT_PTR result);

    // Each message the loop takes, before the dialog manager sees it. TRUE when handled (the
    // message then goes no further).
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    // For message loops: hands a message for one of this module's dialogs (or their
    // controls) to that dialog. TRUE when it was handled there.
    static BOOL RouteDialogMessage(MSG* pMsg);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // TRUE gives the focus to the first control that takes it.
    virtual BOOL OnInitDialog();
    BOOL OnCommand(UINT id, UINT notifyCode, HWND hControl) override;
    virtual void OnOK();
    virtual void OnCancel();

private:
    static INT_PTR CALLBACK StaticDialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
    static void UnbindDialog(HWND hDlg);
    HWND MakeWindow(HINSTANCE hResources, const wchar_t* templateName, const DLGTEMPLATE* pTemplate,
                    HWND hParent);
    INT_PTR RunModal(HINSTANCE hResources, const wchar_t* templateName,
                     const DLGTEMPLATE* pTemplate, HWND hOwner);
    void RunModalLoop();

    bool m_modal;
    bool m_endRequested;
    INT_PTR m_result;
    const MSG* m_pPosted = nullptr;  // not owned: the modal loop's message while it is dispatched
};
