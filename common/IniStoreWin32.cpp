#include "IniStoreWin32.h"

#include <windows.h>

#include <vector>

CIniStoreWin32::CIniStoreWin32(const std::wstring& path) : m_strPath(path) {}

bool CIniStoreWin32::ReadText(const std::wstring& section, const std::wstring& key,
                              std::wstring& value)
{
    // A result that fills the buffer may have been cut: read again with more room.
    std::vector<wchar_t> buffer(256);
    DWORD length = 0;
    for (;;) {
        length = ::GetPrivateProfileStringW(section.c_str(), key.c_str(), L"", buffer.data(),
                                            static_cast<DWORD>(buffer.size()), m_strPath.c_str());
        if (length + 1 < buffer.size())
            break;
        buffer.resize(buffer.size() * 2);
    }
    if (length == 0) {
        // Empty: either stored empty or missing. Only a missing key yields another default.
        wchar_t probe[2] = {};
        if (::GetPrivateProfileStringW(section.c_str(), key.c_str(), L"-", probe, 2,
                                       m_strPath.c_str()) != 0)
            return false;
    }
    value.assign(buffer.data(), length);
    return true;
}

bool CIniStoreWin32::WriteText(const std::wstring& section, const std::wstring& key,
                               const std::wstring& value)
{
    return ::WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(),
                                        m_strPath.c_str()) != FALSE;
}
