// The main window's keyboard: Tab and Shift+Tab through the controls in reading order, the
// arrow keys through the effect list, Enter on a button. The window hands it each key going
// down before the dialog manager sees it. The focus ring shows from the first key that moves
// the focus on, as the platform's dialogs do.
#pragma once

#include <windows.h>

#include <vector>

class CMainControls;

class CMainKeyboard {
public:
    explicit CMainKeyboard(CMainControls& controls) : m_controls(controls) {}

    void Attach(HWND hWindow) { m_hWindow = hWindow; }
    // The focus's next control for Tab, before the focus moves (the window takes an edit's
    // number over first); null when the key is no Tab.
    HWND TabTarget(const MSG& message) const;
    // Moves the focus there and shows the keyboard cues.
    void MoveFocusTo(HWND hTarget);
    // Up and Down on an effect button choose the effect before or after it. True when taken.
    bool OnEffectKey(const MSG& message);
    // Whether `hWnd` is one of the kit's skinned buttons (which Enter presses).
    static bool IsSkinButton(HWND hWnd);
    // Shows the focus ring on every control from now on.
    void ShowCues();

private:
    // Whether the keyboard may stop at `hWnd` (shown and enabled; of the effects, the chosen
    // one, or the first shown one when the chosen one is scrolled away).
    bool IsStop(HWND hWnd) const;

    CMainControls& m_controls;
    HWND m_hWindow = nullptr;  // not owned
    bool m_cuesShown = false;
};
