// The file and folder helpers of WinTestKit.h.
#include "WinTestKit.h"

#include "HandleOwners.h"

#include <shlobj.h>

#include <cwctype>

namespace wtk {

namespace {
LONG g_tempDirCount = 0;  // tells apart the folders of one test program
}  // namespace

std::string ReadFileBytes(const std::wstring& path)
{
    std::string bytes;
    CFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        return bytes;
    char buffer[65536];
    DWORD read = 0;
    while (::ReadFile(file.Get(), buffer, sizeof(buffer), &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    return bytes;
}

bool WriteFileBytes(const std::wstring& path, const std::string& bytes)
{
    CFileHandle file(::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid())
        return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const size_t left = bytes.size() - done;
        const DWORD chunk = static_cast<DWORD>(left > 0x10000000 ? 0x10000000 : left);
        DWORD written = 0;
        if (!::WriteFile(file.Get(), bytes.data() + done, chunk, &written, nullptr) || written == 0)
            return false;
        done += written;
    }
    return true;
}

bool PathExists(const std::wstring& path)
{
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

namespace {

// The names in a folder, without "." and "..".
template <typename Visit>
void ForEachName(const std::wstring& folder, Visit visit)
{
    WIN32_FIND_DATAW found;
    CFindHandle search(::FindFirstFileW((folder + L"\\*").c_str(), &found));
    if (!search.IsValid())
        return;
    do {
        const std::wstring name = found.cFileName;
        if (name != L"." && name != L"..")
            visit(name);
    } while (::FindNextFileW(search.Get(), &found));
}

}  // namespace

void RemoveTree(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return;
    if (attributes & FILE_ATTRIBUTE_READONLY)
        ::SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ::DeleteFileW(path.c_str());
        return;
    }
    ForEachName(path, [&](const std::wstring& name) { RemoveTree(path + L"\\" + name); });
    ::RemoveDirectoryW(path.c_str());
}

bool CopyTree(const std::wstring& from, const std::wstring& to)
{
    const DWORD attributes = ::GetFileAttributesW(from.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return ::CopyFileW(from.c_str(), to.c_str(), FALSE) != FALSE;
    ::CreateDirectoryW(to.c_str(), nullptr);
    bool copied = true;
    ForEachName(from, [&](const std::wstring& name) {
        copied = CopyTree(from + L"\\" + name, to + L"\\" + name) && copied;
    });
    return copied;
}

std::wstring KnownFolder(int csidl)
{
    wchar_t folder[MAX_PATH] = {};
    if (FAILED(::SHGetFolderPathW(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return std::wstring();
    return folder;
}

std::wstring AppDataFolder()
{
    return KnownFolder(CSIDL_APPDATA);
}

std::wstring MakeTempDir()
{
    wchar_t base[MAX_PATH] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH, base);
    if (length == 0 || length >= MAX_PATH)
        return std::wstring();
    std::wstring root = base;
    if (root.back() != L'\\')
        root += L'\\';
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring candidate = root + L"lumora-test-" +
                                       std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                       std::to_wstring(::InterlockedIncrement(&g_tempDirCount)) +
                                       L"-" + std::to_wstring(::GetTickCount64() % 100000);
        if (::CreateDirectoryW(candidate.c_str(), nullptr))
            return candidate;
    }
    return std::wstring();
}

std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

}  // namespace wtk
