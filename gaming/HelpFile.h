// The help in the window's language: "<program folder>Help\Help_De.pdf" and the like
// (HelpFileOf), or the English "Help\Help.pdf" when that language's file is missing; opened
// with the shell's default action whatever the current directory. The shell's result is
// ignored: a missing file shows nothing.
#pragma once

#include <cstdint>

void OpenHelpFile(int32_t lanId);
