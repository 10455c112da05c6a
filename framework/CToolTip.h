// A tooltip control of one window (its tool): made on demand, destroyed with this object
// (or earlier, with the tool's top-level window, which the system makes its owner). The tool passes
// its mouse messages on with Relay, so the tooltip learns where the pointer is without subclassing
// the tool.
#pragma once

#include <windows.h>

class CToolTip {
public:
    CToolTip() : m_hWnd(nullptr) {}
    ~CToolTip() { Destroy(); }
    CToolTip(const CToolTip&) = delete;
    CToolTip& operator=(const CToolTip&) = delete;

    // A pop-up tooltip window owned by `hTool`'s top-level window; FALSE when it cannot be made.
    BOOL Create(HWND hTool);
    void Destroy();
    HWND Hwnd() const { return m_hWnd; }

    BOOL HasTool(HWND hTool, UINT id) const;
    // The tool `id` of `hTool` covering `rect` (client coordinates of `hTool`).
    BOOL AddTool(HWND hTool, UINT id, const RECT& rect, const wchar_t* text);
    void SetToolText(HWND hTool, UINT id, const wchar_t* text);
    void Activate(BOOL active);
    // One of the tool's mouse messages, as it arrived.
    void Relay(HWND hTool, UINT message, WPARAM wParam, LPARAM lParam);

private:
    HWND m_hWnd;  // owned: the tooltip window, destroyed by Destroy
};
