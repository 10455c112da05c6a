// Points one of the user's shell folders (a value of "User Shell Folders", e.g. "AppData")
// elsewhere for the programs a test starts, and puts it back. The setting is the whole
// session's: tests that use it hold the locks of everything that reads the folder.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace wtk {

class CShellFolderRedirect {
public:
    CShellFolderRedirect() = default;
    ~CShellFolderRedirect() { Restore(); }
    CShellFolderRedirect(const CShellFolderRedirect&) = delete;
    CShellFolderRedirect& operator=(const CShellFolderRedirect&) = delete;

    bool Redirect(const wchar_t* name, const std::wstring& folder);
    // The value as it was before the first redirect.
    void Restore();

private:
    std::wstring m_name;
    DWORD m_type = 0;
    std::vector<BYTE> m_saved;
    bool m_bHadValue = false;
};

}  // namespace wtk
