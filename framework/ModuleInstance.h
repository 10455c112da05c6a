// The module this code is linked into (a program or a DLL), as its window classes and
// resources need it. GetModuleHandle(nullptr) would name the program even inside a DLL.
#pragma once

#include <windows.h>

extern "C" IMAGE_DOS_HEADER __ImageBase;

inline HINSTANCE ThisModuleInstance()
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}
