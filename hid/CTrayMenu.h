// The tray icon's two-item menu, built anew for every right click from the language file
// chosen in the settings. The chosen command reaches the owner as WM_COMMAND.
#pragma once

#include <windows.h>

#include <string>

class CTrayMenu {
public:
    static const UINT kOpenCommand = 6001;
    static const UINT kExitCommand = 6002;

    // Tracks the menu at the cursor; returns when the menu has closed.
    static void Show(HWND hOwner, const std::wstring& languageFile);

private:
    static std::wstring ReadText(const std::wstring& languageFile, const wchar_t* key);
};
