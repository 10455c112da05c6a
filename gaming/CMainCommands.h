// What the main window's commands do: every click of a control in the order the senders are
// tested, the choices from the pop-up menus, apply, default, the profile switch with its
// question, the device-kind tabs, and the number and hexadecimal edits (the keys released in
// them and the typed colour taken over).
#pragma once

#include <windows.h>

#include "CConfigState.h"
#include "CMainControls.h"
#include "CViewSync.h"

class CConfigDlg;

class CMainCommands {
public:
    CMainCommands(CConfigDlg& window, CConfigState& state, CMainControls& controls,
                  CViewSync& view);

    // A command from a control (`hControl`).
    void OnCommand(UINT notifyCode, HWND hControl);
    // WM_SKINMENU_CLICK: the item in the high word of lParam.
    void OnMenuChoice(int item);
    // A key released while one of the edits has the focus: its text checked, Enter takes it.
    void OnKeyUp(HWND hFocus, WPARAM key);
    // The typed colour of the active edit into the sliders and the record.
    void TakeOverActiveEdit();

private:
    bool OnWindowButton(HWND hControl, bool menuWasOpen);
    bool OnEffectArea(HWND hControl);
    void Apply();
    void Default();
    void ToggleLed();
    void ToggleMusicOrSync(bool music);
    void SwitchProfile(int profile);
    void SelectKind(int kind);

    CConfigDlg& m_window;
    CConfigState& m_state;
    CMainControls& m_controls;
    CViewSync& m_view;
};
