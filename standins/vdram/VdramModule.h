// Process-wide state of the plug-in DLL: its module handle and the counts that decide
// whether COM may unload it.
#pragma once

#include <windows.h>

HMODULE VdramModuleHandle();
void VdramObjectCreated();
void VdramObjectDestroyed();
void VdramLockServer(bool lock);
