// Process-wide values of the configuration program, set once at start-up.
#pragma once

#include <string>

// The folder of the running Gaming.exe, ending with a backslash: skins, language files, the
// service and the help file are found there.
extern std::wstring g_ProgramFolder;
// The face of every control text and painted text ("GLOBAL" "FONT" of the language file).
extern std::wstring g_SkinFontFace;

// The program's own version, drawn in the window.
extern const wchar_t kVersionText[];
// The framework's standard help command.
const unsigned int kHelpCommand = 57670;
