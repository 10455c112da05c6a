/*
 * Windows implementation of the file services on wide-character paths. Handles are owned by
 * CFileHandle and closed on every return. Writes are split into chunks that fit WriteFile's 32-bit
 * count. The program folder is read from the module file name with a buffer that grows as needed.
 */
#include "FileSystem.h"

#include <windows.h>
#include <shlobj.h>

#include <algorithm>

#include "HandleOwners.h"

namespace {

bool WriteAll(HANDLE file, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // WriteFile takes a 32-bit count.
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        // A write that reports zero bytes counts as failure, so the loop cannot spin.
        if (!::WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

}  // namespace

FileReadResult ReadWholeFile(const std::wstring& path, std::string& bytes)
{
    bytes.clear();
    // OPEN_EXISTING makes a missing file fail, and the share flags let other handles keep the file
    // open for writing or deletion during the read.
    CFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) {
        const DWORD error = ::GetLastError();
        // ERROR_PATH_NOT_FOUND is the case where a folder on the way is missing; both errors map
        // to NotFound.
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                   ? FileReadResult::NotFound
                   : FileReadResult::Failed;
    }
    char chunk[16384];
    for (;;) {
        DWORD read = 0;
        if (!::ReadFile(file.Get(), chunk, sizeof chunk, &read, nullptr))
            return FileReadResult::Failed;
        // ReadFile succeeds with zero bytes at end of file, which ends the loop.
        if (read == 0)
            break;
        bytes.append(chunk, read);
    }
    return FileReadResult::Read;
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes)
{
    // CREATE_ALWAYS truncates an existing file.
    CFileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.IsValid() && WriteAll(file.Get(), bytes);
}

bool AppendToFile(const std::wstring& path, const std::string& bytes)
{
    // Append access alone: every write lands at the end, even with two writers.
    CFileHandle file(::CreateFileW(path.c_str(), FILE_APPEND_DATA,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.IsValid() && WriteAll(file.Get(), bytes);
}

bool PathExists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool CreateFolder(const std::wstring& path)
{
    return ::CreateDirectoryW(path.c_str(), nullptr) != FALSE;
}

bool OpenOrCreateFile(const std::wstring& path)
{
    // OPEN_ALWAYS creates the file when it is missing; nothing is written, and the handle closes
    // on return.
    CFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    return file.IsValid();
}

bool AppDataFolder(std::wstring& folder)
{
    wchar_t buffer[MAX_PATH] = {};
    // CSIDL_FLAG_CREATE creates the folder when it is absent; the API needs a MAX_PATH buffer.
    if (FAILED(::SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr,
                                  SHGFP_TYPE_CURRENT, buffer)))
        return false;
    folder = buffer;
    return true;
}

bool ProgramFolder(std::wstring& folder)
{
    // Long install paths: grow the buffer until the whole name fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0)
            return false;
        // A length equal to the buffer size means the name was truncated. The buffer doubles: 260,
        // 520, and so on up to 33280. Past 32768 characters the call gives up.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        if (path.size() >= 32768)
            return false;
        path.resize(path.size() * 2);
    }
    // The folder has no trailing separator: "C:\App\tool.exe" gives "C:\App".
    const size_t cut = path.rfind(L'\\');
    if (cut == std::wstring::npos)
        return false;
    folder = path.substr(0, cut);
    return true;
}

uint16_t SystemDefaultLangId()
{
    return ::GetSystemDefaultLangID();
}
