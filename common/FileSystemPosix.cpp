/*
 * POSIX implementation of the file services. Wide paths are turned into UTF-8 before every system
 * call. Descriptors are owned by a small class that closes them on every return, and writes loop
 * until all bytes are out. The application-data folder is the XDG configuration folder, created
 * when missing, and the program folder comes from the /proc/self/exe link.
 */
#include "FileSystem.h"
#include "Utf8Text.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Natively the program never sees more than its test data; paths travel as UTF-8.
std::string NarrowPath(const std::wstring& path)
{
    std::string narrow;
    // Each wchar_t is handed to AppendUtf8 as one code point.
    for (wchar_t wc : path)
        AppendUtf8(narrow, static_cast<uint32_t>(wc));
    return narrow;
}

std::wstring WidePath(const std::string& narrow)
{
    std::wstring wide;
    for (size_t i = 0; i < narrow.size();) {
        const unsigned char lead = static_cast<unsigned char>(narrow[i]);
        // The lead byte gives the count of continuation bytes, and its payload bits are masked
        // with 0x3F >> extra. Example: C3 A9 gives extra 1, c = 0xC3 & 0x1F = 3, then (3 << 6) |
        // 0x29 = 0xE9.
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        uint32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        ++i;
        for (int k = 0; k < extra && i < narrow.size(); ++k, ++i)
            c = (c << 6) | (static_cast<unsigned char>(narrow[i]) & 0x3F);
        wide += static_cast<wchar_t>(c);
    }
    return wide;
}

// The one owner of a file descriptor.
class CFileDescriptor {
public:
    // Takes over `fd`; a negative value marks a failed open and is never closed.
    explicit CFileDescriptor(int fd) : m_nFd(fd) {}
    ~CFileDescriptor()
    {
        if (m_nFd >= 0)
            ::close(m_nFd);
    }
    CFileDescriptor(const CFileDescriptor&) = delete;
    CFileDescriptor& operator=(const CFileDescriptor&) = delete;

    bool IsValid() const { return m_nFd >= 0; }
    int Get() const { return m_nFd; }

private:
    int m_nFd;
};

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        // An interrupted write is retried; a write of zero bytes counts as failure, so the loop
        // cannot spin forever.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

}  // namespace

FileReadResult ReadWholeFile(const std::wstring& path, std::string& bytes)
{
    bytes.clear();
    // O_CLOEXEC keeps the descriptor out of any program started with exec.
    CFileDescriptor file(::open(NarrowPath(path).c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsValid())
        return errno == ENOENT || errno == ENOTDIR ? FileReadResult::NotFound
                                                   : FileReadResult::Failed;
    struct stat info;
    // Opening a directory read-only succeeds on POSIX, so the folder case is caught here and
    // reported as Failed.
    if (::fstat(file.Get(), &info) != 0 || S_ISDIR(info.st_mode))
        return FileReadResult::Failed;
    char chunk[16384];
    for (;;) {
        const ssize_t read = ::read(file.Get(), chunk, sizeof chunk);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return FileReadResult::Failed;
        if (read == 0)
            break;
        bytes.append(chunk, static_cast<size_t>(read));
    }
    return FileReadResult::Read;
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes)
{
    CFileDescriptor file(
        ::open(NarrowPath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    return file.IsValid() && WriteAll(file.Get(), bytes);
}

bool AppendToFile(const std::wstring& path, const std::string& bytes)
{
    CFileDescriptor file(
        ::open(NarrowPath(path).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
    return file.IsValid() && WriteAll(file.Get(), bytes);
}

bool PathExists(const std::wstring& path)
{
    struct stat info;
    return ::stat(NarrowPath(path).c_str(), &info) == 0;
}

bool IsFolder(const std::wstring& path)
{
    struct stat info;
    return ::stat(NarrowPath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateFolder(const std::wstring& path)
{
    return ::mkdir(NarrowPath(path).c_str(), 0777) == 0;
}

bool OpenOrCreateFile(const std::wstring& path)
{
    CFileDescriptor file(::open(NarrowPath(path).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    return file.IsValid();
}

bool ProgramFolder(std::wstring& folder)
{
    char buffer[4096];
    // readlink adds no terminator, so the string is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return false;
    const std::string path(buffer, static_cast<size_t>(length));
    const size_t cut = path.rfind('/');
    if (cut == std::string::npos)
        return false;
    folder = WidePath(path.substr(0, cut));
    return true;
}

bool AppDataFolder(std::wstring& folder)
{
    // The native build has no roaming profile; the user's configuration folder stands in.
    std::string narrow;
    // An empty XDG_CONFIG_HOME counts as unset and falls back to $HOME/.config.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && *config != 0)
        narrow = config;
    else if (const char* home = std::getenv("HOME"); home != nullptr && *home != 0)
        narrow = std::string(home) + "/.config";
    else
        return false;
    ::mkdir(narrow.c_str(), 0700);
    struct stat info;
    // The mkdir result is not checked, since an existing folder is the usual case; this stat
    // confirms that a folder is really there.
    if (::stat(narrow.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    folder = WidePath(narrow);
    return true;
}

uint16_t SystemDefaultLangId()
{
    return 0x0409;  // the neutral English system that the tests pin under Wine as well
}
