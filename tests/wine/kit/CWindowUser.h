// A user at the top-level window of another process: real clicks at points of its client
// area, each waited for until the window has taken it, and the boxes (message boxes, menus)
// that its process opens, found by title and answered with the pointer.
#pragma once

#include <windows.h>

#include <string>

namespace wtk {

class CWindowUser {
public:
    void Attach(HWND hWnd) { m_hWnd = hWnd; }
    HWND Window() const { return m_hWnd; }

    // The window has handled what was sent and posted to it so far.
    void Settle() const;
    // Until the window and its children have painted what they were asked to (at most 3 s): a
    // window paints only when its queue is empty, so on a loaded machine the paints a change
    // asked for can still be waiting after Settle, and the screen is stale.
    void WaitForPaints() const;
    // In front, as a user has it.
    bool TakeForeground() const;
    void ClickScreen(POINT screen) const;
    // The click alone, without waiting for the window to take it: for a caller that waits
    // for what the click brings (a menu opening or closing).
    void PressScreen(POINT screen) const;
    // At the centre of a rectangle of the client area.
    void Click(const RECT& client) const;

    // A visible dialog-class window of the window's process with this title (any title for
    // null), not the window itself; null when there is none.
    HWND FindBox(const wchar_t* title) const;
    HWND WaitBox(const wchar_t* title, DWORD timeoutMs = 5000) const;
    // Presses the box's button `id` (IDOK, IDCANCEL) and waits until the box has gone.
    bool Answer(HWND box, const wchar_t* title, int id) const;
    // Closes whatever boxes are open, so that the window can end.
    void CloseBoxes() const;

    // A window's text, across processes.
    static std::wstring TextOf(HWND hWnd);
    // The words of a message box.
    static std::wstring BoxText(HWND box) { return TextOf(::GetDlgItem(box, 0xFFFF)); }

private:
    HWND m_hWnd = nullptr;  // not owned: the other process's window
};

}  // namespace wtk
