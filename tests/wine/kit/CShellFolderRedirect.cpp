#include "CShellFolderRedirect.h"

#include "HandleOwners.h"

namespace wtk {

namespace {

const wchar_t kUserShellFolders[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

CRegKeyHandle OpenUserShellFolders()
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kUserShellFolders, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                        &key) != ERROR_SUCCESS)
        return CRegKeyHandle();
    return CRegKeyHandle(key);
}

}  // namespace

bool CShellFolderRedirect::Redirect(const wchar_t* name, const std::wstring& folder)
{
    CRegKeyHandle key = OpenUserShellFolders();
    if (!key.IsValid())
        return false;
    if (m_name.empty()) {
        m_name = name;
        DWORD size = 0;
        m_bHadValue = ::RegQueryValueExW(key.Get(), name, nullptr, &m_type, nullptr, &size) ==
                      ERROR_SUCCESS;
        m_saved.resize(size);
        if (m_bHadValue && size > 0)
            m_bHadValue = ::RegQueryValueExW(key.Get(), name, nullptr, &m_type, m_saved.data(),
                                             &size) == ERROR_SUCCESS;
    }
    const DWORD bytes = static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(key.Get(), name, 0, REG_EXPAND_SZ,
                            reinterpret_cast<const BYTE*>(folder.c_str()), bytes) == ERROR_SUCCESS;
}

void CShellFolderRedirect::Restore()
{
    if (m_name.empty())
        return;
    CRegKeyHandle key = OpenUserShellFolders();
    if (key.IsValid()) {
        if (m_bHadValue)
            ::RegSetValueExW(key.Get(), m_name.c_str(), 0, m_type, m_saved.data(),
                             static_cast<DWORD>(m_saved.size()));
        else
            ::RegDeleteValueW(key.Get(), m_name.c_str());
    }
    m_name.clear();
}

}  // namespace wtk
