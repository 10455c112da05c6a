// A window bound to its object: the static procedure takes `this` from the creation
// parameters, keeps it in the window's user data and dispatches to named handlers.
// Messages without a handler get the default window procedure.
#pragma once

#include <windows.h>

class CWindowBase {
public:
    CWindowBase();
    virtual ~CWindowBase();
    CWindowBase(const CWindowBase&) = delete;
    CWindowBase& operator=(const CWindowBase&) = delete;

    HWND Hwnd() const { return m_hWnd; }

    // Registers (once per distinct set of attributes) a window class with a generated name,
    // for windows whose class nobody else needs to know.
    static const wchar_t* RegisterAnonymousClass(UINT style, HCURSOR hCursor, HBRUSH hBackground,
                                                 HICON hIcon);

    BOOL CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, int x,
                  int y, int width, int height, HWND hParent, HMENU hMenu);
    BOOL DestroyWindow();

protected:
    // Dispatches one message; derived windows add their own messages and call the base.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Default processing of the message being dispatched.
    LRESULT Default();

    virtual int OnCreate(CREATESTRUCTW* pCreate);
    virtual void OnDestroy();
    virtual void OnClose();
    virtual void OnTimer(UINT_PTR idEvent);
    // Return TRUE when the command was handled.
    virtual BOOL OnCommand(UINT id, UINT notifyCode, HWND hControl);
    virtual LRESULT OnPowerBroadcast(UINT event, LPARAM data);
    virtual void OnSessionChange(UINT event, DWORD sessionId);
    virtual BOOL OnDeviceChange(UINT event, DWORD_PTR data);

private:
    static LRESULT CALLBACK StaticWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void OnNcDestroy();

    struct CurrentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    HWND m_hWnd;  // owned while it exists: destroyed with the object
    CurrentMessage m_current;
};
