#include "HelpFile.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "GamingGlobals.h"
#include "LanguageFile.h"

void OpenHelpFile(int32_t lanId)
{
    std::wstring help = g_ProgramFolder + HelpFileOf(lanId);
    if (::GetFileAttributesW(help.c_str()) == INVALID_FILE_ATTRIBUTES)
        help = g_ProgramFolder + kEnglishHelpFile;
    ::ShellExecuteW(nullptr, nullptr, help.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
