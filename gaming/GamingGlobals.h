// Process-wide values of the configuration program, set once at start-up.
#pragma once

#include <string>

#include "SkinFontFace.h"

// The folder of the running Gaming.exe, ending with a backslash: skins, language files, the
// service and the help file are found there.
extern std::wstring g_ProgramFolder;
// g_SkinFontFace (the kit's) is set from "GLOBAL" "FONT" of the language file.

// The program's own version, drawn in the window.
extern const wchar_t kVersionText[];
// The framework's standard help command.
const unsigned int kHelpCommand = 57670;
