// The help: "<program folder>Help\Help.pdf", opened with the shell's default action whatever
// the current directory. The shell's result is ignored: a missing file shows nothing.
#pragma once

void OpenHelpFile();
