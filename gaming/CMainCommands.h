// What the main window's controls do. A command's sender is looked up in the controls' command
// table and its handler in the table below (as a message map would): the window buttons
// (apply with its write and service restart, default, the switches, the language menu), the
// profile switch with its question, the device-kind tabs, the effects, colour slots, presets
// and directions, the choices from the pop-up menus, and the number and hexadecimal edits
// (the keys released in them and the typed colour taken over).
#pragma once

#include <windows.h>

#include "CConfigState.h"
#include "CMainControls.h"
#include "CMainMenus.h"
#include "CMainWindowRequests.h"
#include "CServiceLink.h"
#include "CViewSync.h"

class CMainCommands {
public:
    CMainCommands(CMainWindowRequests& window, CConfigState& state, CMainControls& controls,
                  CViewSync& view, CMainMenus& menus, const CServiceLink& service);

    // A WM_COMMAND from a control (`hControl`).
    void OnCommand(UINT notifyCode, HWND hControl);
    // WM_SKINMENU_CLICK: the item in the high word of lParam.
    void OnMenuChoice(int item);
    // A key released while one of the edits has the focus: its text checked, Enter takes it.
    void OnKeyUp(HWND hFocus, WPARAM key);
    // The typed colour of the active edit into the sliders and the record.
    void TakeOverActiveEdit();

private:
    // What a handler learns of the click: the member of a family, and whether a menu was open
    // (the click closed it).
    struct Click {
        int Index;
        bool MenuWasOpen;
    };
    using Handler = void (CMainCommands::*)(const Click& click);
    static Handler HandlerOf(MainCommand command);

    void OnMinimise(const Click& click);
    void OnClose(const Click& click);
    void OnLanguage(const Click& click);
    void OnApply(const Click& click);
    void OnDefault(const Click& click);
    void OnLed(const Click& click);
    void OnMusic(const Click& click);
    void OnSync(const Click& click);
    void OnChroma(const Click& click);
    void OnProfile(const Click& click);
    void OnKindTab(const Click& click);
    void OnEffect(const Click& click);
    void OnSlot(const Click& click);
    void OnPreset(const Click& click);
    void OnAllSlots(const Click& click);
    void OnDirection(const Click& click);
    // A press in an edit box makes it the active one.
    void OnEditPressed(UINT notifyCode, const CMainCommandTable::Entry& edit);

    // Writes the working record and restarts the service; apply and the save before a profile
    // switch come here. Only a record that reached the file counts as saved; a failure is told.
    // An apply asked for while one runs is ignored.
    void ApplySettings();

    CMainWindowRequests& m_window;
    CConfigState& m_state;
    CMainControls& m_controls;
    CViewSync& m_view;
    CMainMenus& m_menus;
    const CServiceLink& m_service;
    bool m_applying = false;
};
