// Owners for the file and registry handles of the plug-in (CreateFile fails with
// INVALID_HANDLE_VALUE, registry keys close with RegCloseKey).
#pragma once

#include <windows.h>

#include "ScopedHandle.h"

struct FileHandleTraits {
    typedef HANDLE Type;
    static Type Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(Type h) { ::CloseHandle(h); }
};

struct RegKeyTraits {
    typedef HKEY Type;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::RegCloseKey(h); }
};

typedef CScopedHandle<FileHandleTraits> CFileHandle;
typedef CScopedHandle<RegKeyTraits> CRegKeyHandle;
