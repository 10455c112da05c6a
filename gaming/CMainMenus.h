// The main window's pop-up menus: the language menu under the language button and the device
// menu under a device-kind tab, at most one open at a time. The window posts itself the
// request (kMenuOpenRequest) and opens the menu when it arrives: its button, taking the focus
// as it is pressed, activates the window again, which would come up over a menu opened at once.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CConfigState.h"
#include "CLanguageReader.h"
#include "CMenuRequests.h"
#include "CPngBtnMenu.h"

class CMainMenus {
public:
    enum Kind { kLanguageMenu = 0, kDeviceMenu = 1 };

    CMainMenus(const CLanguageReader& language, const CConfigState& state);
    ~CMainMenus();

    void Attach(HWND hOwner) { m_hOwner = hOwner; }
    // Asks for the menu once the current message is done.
    void Request(Kind kind, HWND hButton);
    // A request arriving (kMenuOpenRequest's parameters); one that a close or a later request
    // has overtaken opens nothing.
    void OnOpenRequest(WPARAM wParam, LPARAM lParam);
    // Closes the menu shown and drops a request not yet served. True when the user saw a
    // menu or had asked for one: a click that only closes it must not open another.
    bool Close();
    // Whether the keyboard's focus is on a row of the menu shown.
    bool HasFocus() const;

private:
    void Open(Kind kind, HWND hButton);
    void OpenMenu(HWND hButton, const wchar_t* kind, int rowHeight, int textAlign, int textMargin,
                  const std::vector<std::pair<std::wstring, int>>& items);

    const CLanguageReader& m_language;
    const CConfigState& m_state;
    HWND m_hOwner = nullptr;   // not owned
    HWND m_hOpener = nullptr;  // not owned: the button the menu shown opened under
    std::unique_ptr<CPngBtnMenu> m_pOpen;
    CMenuRequests m_requests;
};
