// The value of an environment variable of this process, whatever its length: how a test or a
// benchmark tells a program, a stand-in or a probe DLL it starts where to read or write.
#pragma once

#include <windows.h>

#include <string>

// Empty when the variable is not set.
inline std::wstring EnvironmentText(const wchar_t* name)
{
    const DWORD size = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0)
        return std::wstring();
    std::wstring value(size, L'\0');
    const DWORD length = ::GetEnvironmentVariableW(name, &value[0], size);
    value.resize(length < size ? length : 0);
    return value;
}
