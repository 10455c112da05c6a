// A window bound to its object. The binding kinds (a window of our own class, a dialog, a
// subclassed control) share one dispatch: named handlers, the message being dispatched for
// Default(), and the lifetime rules:
// - the object never destroys its window from its destructor (that is a broken rule: the
//   derived part, and with it OnDestroy, is already gone); the window is destroyed first;
// - WM_NCDESTROY unbinds the window and then calls PostNcDestroy as the very last thing, so an
//   object may delete itself there; no dispatch touches the object after a handler in which
//   its window ended.
#pragma once

#include <windows.h>

#include "ComRef.h"

class CAccessibleFacts;
class CAccessibleObject;

class CWindowBase {
public:
    CWindowBase();
    virtual ~CWindowBase();
    CWindowBase(const CWindowBase&) = delete;
    CWindowBase& operator=(const CWindowBase&) = delete;

    HWND Hwnd() const { return m_hWnd; }

    // Registers (once per distinct set of attributes) a window class of this module with a
    // generated name, for windows whose class nobody else needs to know.
    static const wchar_t* RegisterAnonymousClass(UINT style, HCURSOR hCursor, HBRUSH hBackground,
                                                 HICON hIcon);

    BOOL CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x,
                  int y, int width, int height, HWND hParent, HMENU hMenu);
    BOOL DestroyWindow();

    // A child whose parent draws it inside the parent's own paint (see CComposedChildren):
    // under Wine every window that paints itself costs several wineserver round trips, whatever
    // it draws. Its own paints then only hand their area over to the parent.
    void SetPaintedByParent(bool paintedByParent) { m_bPaintedByParent = paintedByParent; }
    bool IsPaintedByParent() const { return m_bPaintedByParent; }
    // Draws the window's whole look into `dc`, set up in the window's client coordinates and
    // clipped to its window rectangle (its frame too). Windows that can be painted by their
    // parent override it.
    virtual void PaintInto(HDC dc);
    // Asks for the window's look again: from its own paint, or from the parent's.
    void Repaint();
    // The window's rectangle, its frame too, in `hParent`'s client coordinates.
    RECT RectIn(HWND hParent) const;

    // Whether the keyboard cues are shown: a focus ring only after the keyboard was used, as
    // the platform's controls do. Follows WM_UPDATEUISTATE (hidden until it says otherwise).
    bool ShowsFocusCues() const { return m_bFocusCues; }
    // Tells accessibility clients (screen readers) that the window's EVENT_OBJECT_* changed.
    void NotifyAccessibility(DWORD event) const;

protected:
    // Dispatches one message; derived windows add their own messages and call the base.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Default processing of the message being dispatched.
    LRESULT Default();
    // What Default() means for this kind of binding.
    virtual LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

    // The last call the object gets from its window, after the window has let go of it. An
    // object that owns itself deletes itself here.
    virtual void PostNcDestroy() {}

    virtual int OnCreate(CREATESTRUCTW* pCreate);
    virtual void OnDestroy();
    virtual void OnClose();
    virtual void OnTimer(UINT_PTR idEvent);
    // Return TRUE when the command was handled. Notifications a child control's object
    // handled (see CControlBase) never come here.
    virtual BOOL OnCommand(UINT id, UINT notifyCode, HWND hControl);
    virtual LRESULT OnPowerBroadcast(UINT event, LPARAM data);
    virtual void OnSessionChange(UINT event, DWORD sessionId);
    virtual BOOL OnDeviceChange(UINT event, DWORD_PTR data);
    virtual void OnPaint();
    virtual BOOL OnEraseBackground(HDC dc);
    virtual void OnSize(UINT kind, int width, int height);
    virtual void OnMouseMove(UINT keys, POINT point);
    virtual void OnLButtonDown(UINT keys, POINT point);
    virtual void OnLButtonUp(UINT keys, POINT point);
    virtual void OnLButtonDblClk(UINT keys, POINT point);
    virtual void OnMouseLeave();
    virtual void OnCaptureChanged(HWND hNewCapture);

    // What the window tells a screen reader about itself (WM_GETOBJECT for its client area);
    // nullptr, the default, leaves the question to the platform.
    virtual CAccessibleFacts* AccessibleFacts() { return nullptr; }

    // For the binding kinds: `unbind` takes the window's link to its object away, at
    // WM_NCDESTROY or when the object goes first.
    typedef void (*UnbindFn)(HWND hWnd);
    void Bind(HWND hWnd, UnbindFn unbind);
    // Returns the handler's result; `pDefaulted` tells whether it asked for Default().
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam, bool* pDefaulted);
    // Whether a message of this window is being handled further out.
    bool IsDispatching() const { return m_pFrame != nullptr; }

private:
    struct DispatchFrame;

    static LRESULT CALLBACK StaticWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    bool HasNonClientArea() const;
    void HandPaintToParent();
    static void UnbindWindowData(HWND hWnd);
    void OnUpdateUiState(UINT action, UINT flags);
    void EndOfWindow();

    HWND m_hWnd;              // not owned: destroyed by whoever ends it, never by the object
    UnbindFn m_unbind;        // how the window lets go of the object
    DispatchFrame* m_pFrame;  // the innermost message being dispatched (on the stack)
    bool m_bPaintedByParent = false;
    bool m_bFocusCues = false;
    // Made at a screen reader's first question; let go at the window's end.
    CComRef<CAccessibleObject> m_accessible;
};
