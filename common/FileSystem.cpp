/*
 * Creates the missing folders along a relative path below a base, either an explicit base or the
 * user's application-data folder.
 */
#include "FileSystem.h"

void EnsureFolderChain(const std::wstring& base, const std::wstring& relative)
{
    // When the full path opens as a file, every folder already exists. Example: base "C:\" and
    // "LOG\x.log" fails here only while C:\LOG is missing, and then creates just "C:\LOG".
    if (OpenOrCreateFile(base + relative))
        return;
    size_t pos = relative.find(kPathSeparator);
    while (pos != std::wstring::npos) {
        const std::wstring folder = base + relative.substr(0, pos);
        if (!IsFolder(folder))
            CreateFolder(folder);
        // A trailing separator ends the walk after the last folder, so a path like "\App\" never
        // searches past its end.
        if (pos + 1 >= relative.size())
            break;
        pos = relative.find(kPathSeparator, pos + 1);
    }
}

void EnsureAppDataFolder(const std::wstring& relative)
{
    std::wstring folder;
    if (!AppDataFolder(folder))
        return;
    EnsureFolderChain(folder, relative);
}
