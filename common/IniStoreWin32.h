// The store of the Windows programs: raw texts through the platform's profile functions.
// Nothing here interprets a value; the platform's own integer and struct readers are not used.
#pragma once

#include <string>

#include "IniFile.h"

class CIniStoreWin32 : public IIniStore {
public:
    explicit CIniStoreWin32(const std::wstring& path);

    bool ReadText(const std::wstring& section, const std::wstring& key,
                  std::wstring& value) override;
    bool WriteText(const std::wstring& section, const std::wstring& key,
                   const std::wstring& value) override;

private:
    std::wstring m_strPath;
};
