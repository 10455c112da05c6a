#include "CTrayMenu.h"

#include "LanguageFile.h"
#include "HandleOwners.h"

namespace {

const DWORD kMaxTextChars = 4095;

}  // namespace

void CTrayMenu::Show(HWND hOwner, const std::wstring& languageFile)
{
    // A foreground owner lets the menu close when the user clicks elsewhere.
    ::SetForegroundWindow(::GetLastActivePopup(hOwner));
    CMenuHandle menu(::CreatePopupMenu());
    if (!menu)
        return;
    // A missing file or key gives an empty item; its command still works.
    ::AppendMenuW(menu.Get(), MF_STRING, kOpenCommand,
                  ReadText(languageFile, kTrayOpenKey).c_str());
    ::AppendMenuW(menu.Get(), MF_STRING, kExitCommand,
                  ReadText(languageFile, kTrayExitKey).c_str());
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    ::TrackPopupMenu(menu.Get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, cursor.x, cursor.y,
                     0, hOwner, nullptr);
    // Lets the menu close properly on the next click.
    ::PostMessageW(hOwner, WM_NULL, 0, 0);
}

std::wstring CTrayMenu::ReadText(const std::wstring& languageFile, const wchar_t* key)
{
    wchar_t buffer[kMaxTextChars + 1] = {};
    ::GetPrivateProfileStringW(kTraySection, key, L"", buffer, kMaxTextChars + 1,
                               languageFile.c_str());
    return buffer;
}
