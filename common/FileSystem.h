// The few file-system services of the shared code, and the folder routine that both the
// settings folder and the log folder are made with. Paths are wide texts; natively they are
// handed to the system as UTF-8.
#pragma once

#include <cstdint>
#include <string>

#ifdef _WIN32
const wchar_t kPathSeparator = L'\\';
#else
const wchar_t kPathSeparator = L'/';
#endif

enum class FileReadResult { Read, NotFound, Failed };

// The whole content of a file. NotFound when neither the file nor its folder exists;
// Failed for anything else that cannot be read (a folder, no access).
FileReadResult ReadWholeFile(const std::wstring& path, std::string& bytes);
// Creates or truncates the file and writes `bytes`; never creates a folder.
bool WriteWholeFile(const std::wstring& path, const std::string& bytes);
// One open-append-close; creates the file but not its folder.
bool AppendToFile(const std::wstring& path, const std::string& bytes);

bool PathExists(const std::wstring& path);  // a file or a folder
bool IsFolder(const std::wstring& path);
bool CreateFolder(const std::wstring& path);
// Opens `path` for reading and writing, creating a file when nothing is there, and closes it.
// A path ending in a separator never succeeds.
bool OpenOrCreateFile(const std::wstring& path);

// The current user's roaming application-data folder, created if needed.
bool AppDataFolder(std::wstring& folder);
// The folder of the running executable: its full path cut at the last separator.
bool ProgramFolder(std::wstring& folder);
// The system's default language identifier (a LANGID).
uint16_t SystemDefaultLangId();

// The folder routine: unless `base` + `relative` can be opened as a file, looks at base plus
// each prefix of `relative` that ends before a separator, in order, and creates the ones that
// are not folders. Failures are ignored.
void EnsureFolderChain(const std::wstring& base, const std::wstring& relative);
// The routine below the application-data folder; `relative` starts and ends with a separator.
void EnsureAppDataFolder(const std::wstring& relative);
