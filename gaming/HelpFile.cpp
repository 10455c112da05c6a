#include "HelpFile.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

#include "GamingGlobals.h"

void OpenHelpFile()
{
    const std::wstring help = g_ProgramFolder + L"Help\\Help.pdf";
    ::ShellExecuteW(nullptr, nullptr, help.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}
