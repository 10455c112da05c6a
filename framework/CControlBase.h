// A child control bound to its object by a window procedure of the framework's in front of the
// control's own (the object in the window's GWLP_USERDATA slot), attached to a dialog item or
// to a child created by code. The parent (any CWindowBase) reflects WM_DRAWITEM, WM_CTLCOLOR*,
// WM_COMMAND and WM_NOTIFY notifications and WM_HSCROLL/WM_VSCROLL of a control back to the
// control's object, so each control paints and answers for itself; what it declines goes on to
// the parent's own handling.
#pragma once

#include <windows.h>

#include "CWindowBase.h"

class CControlBase : public CWindowBase {
public:
    CControlBase() = default;

    BOOL Attach(HWND hControl);
    BOOL AttachDlgItem(HWND hDialog, int id);
    // A child made here: the object sees its messages from the end of creation on.
    BOOL Create(const wchar_t* className, const wchar_t* text, DWORD style, const RECT& rect,
                HWND hParent, int id, DWORD exStyle = 0);
    // Lets go of the control without destroying it.
    void Detach();

    // Registers (once) a class of this module named `name` whose windows are windows of the
    // platform class `baseClass` (its window procedure does their work, called through this
    // framework), with `removedClassStyle` taken out of the class style. The platform class
    // itself stays as it is. Returns `name`, or nullptr when the class cannot be registered.
    static const wchar_t* RegisterSuperclass(const wchar_t* baseClass, const wchar_t* name,
                                             UINT removedClassStyle);

    // The object of a control attached by this module, or nullptr.
    static CControlBase* FromHandle(HWND hControl);
    // For parents: offers a control's message to the control's object. TRUE when it took it,
    // with the parent's answer in *pResult.
    static BOOL Reflect(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // For an owner-drawn button's OnPaint: draws through OnDrawItem straight from the paint, as
    // the platform button would, without its colour and draw-item round trips through the
    // parent (each one several wineserver requests under Wine, per button and per paint).
    void PaintOwnerDrawnButton();
    // The same drawing into `dc` (the button's client coordinates), for PaintInto.
    void DrawOwnerDrawnButton(HDC dc);

    // Drawn over an owner-drawn button's look while it has the focus and the window shows its
    // keyboard cues: nothing by default.
    virtual void DrawFocusCue(HDC dc, const RECT& client);

    // Reflected handlers: return TRUE (or a brush) when handled.
    virtual BOOL OnDrawItem(DRAWITEMSTRUCT* pDraw);
    // `message` is the WM_CTLCOLOR* the parent received; nullptr leaves it to the parent.
    virtual HBRUSH OnCtlColor(HDC dc, UINT message);
    virtual BOOL OnCommandReflect(UINT notifyCode);
    virtual BOOL OnNotifyReflect(NMHDR* pHeader, LRESULT* pResult);
    virtual BOOL OnHScroll(UINT code, int position);
    virtual BOOL OnVScroll(UINT code, int position);

private:
    // A parent's message on its way to the control's object, and the parent's answer.
    struct Reflected {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT result;
        BOOL handled;
    };

    static LRESULT CALLBACK StaticSubclassProc(HWND hWnd, UINT message, WPARAM wParam,
                                               LPARAM lParam);
    static void RemoveSubclass(HWND hWnd);
    static LRESULT CALLBACK SuperclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    static UINT ReflectedMessage();
    static UINT ObjectQueryMessage();
    void OnReflected(Reflected& reflected);
    void DrawFocusCueIfFocused(HDC dc, const RECT& client);
};
