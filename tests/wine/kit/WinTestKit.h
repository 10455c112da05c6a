// Helpers for the Win32 tests that run under Wine: paths, windows, messages, processes,
// files and the notification area.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <functional>
#include <memory>
#include <string>

#include "CProcess.h"
#include "TrayIcons.h"

namespace wtk {

// A hook a test or a probe installs in another program's thread, removed when it goes.
using CHookOwner = std::unique_ptr<HHOOK__, BOOL(WINAPI*)(HHOOK)>;

// "/a/b" becomes "Z:\a\b" (Wine maps Z: to the Unix root); anything else is kept as it is.
std::wstring ToWindowsPath(const char* path);
// A file in the install image of this build, or among the test-only programs.
std::wstring DistPath(const wchar_t* file);
std::wstring TestBinPath(const wchar_t* file);

// Top-level window with exactly this title, of any class, hidden or not; null if none.
HWND FindWindowByTitle(const wchar_t* title);
HWND WaitForWindow(const wchar_t* title, DWORD timeoutMs);
bool WaitForNoWindow(const wchar_t* title, DWORD timeoutMs);
// Polls `condition` until it holds (true) or the time is up (false); checks once more at the
// end. Meanwhile it dispatches this thread's messages, so the test's own windows keep answering.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs, DWORD pollMs = 20);

// For a test that opens a message box on this thread: a moment after this call, inside the
// box's own loop, `look` is shown each of the box's children with its class name, and the box
// is then closed with OK. Call it just before the box opens.
void CloseMessageBoxSoon(std::function<void(HWND hChild, const std::wstring& className)> look);

// Every window of this thread, children and their descendants included: what a soak of
// controls must leave as it found it.
int CountThreadWindows();
// The same for the windows of another thread, in any process.
int CountThreadWindows(DWORD threadId);

// False when no window has the title or posting fails.
bool PostToWindow(const wchar_t* title, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
// The window's answer; 0 when there is no such window or it does not answer in time.
LRESULT SendToWindow(const wchar_t* title, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
const UINT kSendTimeoutMs = 15000;

// The long soaks run in full on the shipped 32-bit build and in a short form on x86_64, with
// the same checks: the length to use of the two.
inline int SoakLength(int full, int shortForm)
{
    return sizeof(void*) == 4 ? full : shortForm;
}

// Running processes whose image name (e.g. L"hid.exe") matches, case-insensitively.
int CountProcessesByImage(const wchar_t* exeName);
// The process that owns a window; 0 for no window.
DWORD ProcessOfWindow(HWND hWnd);

// What a running process holds: its threads and its open kernel handles.
struct ProcessLoad {
    DWORD Threads = 0;
    DWORD Handles = 0;
};
bool ReadProcessLoad(DWORD pid, ProcessLoad& load);

// Empty when the file cannot be read.
std::string ReadFileBytes(const std::wstring& path);
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);
bool PathExists(const std::wstring& path);
void RemoveTree(const std::wstring& path);
// A file, or a folder with everything below it; false when anything could not be copied.
bool CopyTree(const std::wstring& from, const std::wstring& to);
// A shell folder by its CSIDL, e.g. CSIDL_PROGRAM_FILES; empty when there is none.
std::wstring KnownFolder(int csidl);
std::wstring AppDataFolder();
// A new empty folder below the temporary folder; the caller removes it.
std::wstring MakeTempDir();
// Paths compare without case on Windows: tests compare them in lower case.
std::wstring Lower(std::wstring text);

// The child identifier a screen reader gives to ask an accessible object about itself.
VARIANT ChildSelf();

}  // namespace wtk
