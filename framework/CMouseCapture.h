// The mouse captured while a button is held on a control. The system may take the capture
// away (another window captures, a menu opens, the user switches tasks): WM_CAPTURECHANGED
// tells the control, which passes it to OnCaptureChanged here.
#pragma once

#include <windows.h>

class CMouseCapture {
public:
    CMouseCapture() : m_hWnd(nullptr) {}
    ~CMouseCapture() { End(); }
    CMouseCapture(const CMouseCapture&) = delete;
    CMouseCapture& operator=(const CMouseCapture&) = delete;

    void Begin(HWND hWnd);
    // Releases the capture if this window still has it.
    void End();
    // WM_CAPTURECHANGED of the capturing window.
    void OnCaptureChanged() { m_hWnd = nullptr; }

    bool IsCaptured() const { return m_hWnd != nullptr; }

private:
    HWND m_hWnd;  // not owned: the window holding the capture
};
