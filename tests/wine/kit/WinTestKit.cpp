/*
 * Implements the test helpers: it turns Unix build paths into Wine drive paths and finds top-level
 * windows by exact title. It waits while pumping this thread's messages, posts and sends to
 * windows by title, and counts windows, processes and handles. It also closes a message box from a
 * timer. The build must define LUMORA_DIST_DIR and LUMORA_TEST_BIN or compilation stops. Every
 * title helper goes through FindWindowByTitle, and every wait goes through WaitUntil.
 * CloseMessageBoxSoon and the timer callback share g_messageBoxLook, which the callback clears
 * once it has run.
 */
#include "WinTestKit.h"

#include "HandleOwners.h"

#include <tlhelp32.h>

#include <cstdint>
#include <cwchar>
#include <utility>

#if !defined(LUMORA_DIST_DIR) || !defined(LUMORA_TEST_BIN)
#error "the build gives the kit the install-image and test-program folders"
#endif

namespace wtk {

std::wstring ToWindowsPath(const char* path)
{
    std::wstring wide;
    if (path == nullptr)
        return wide;
    // With -1 as the length, the count includes the terminator. So 1 means an empty string and 0
    // means the conversion failed; both give an empty result.
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, path, -1, nullptr, 0);
    if (length <= 1)
        return wide;
    wide.resize(static_cast<size_t>(length));
    ::MultiByteToWideChar(CP_UTF8, 0, path, -1, &wide[0], length);
    // Drops the terminator written by the second conversion.
    wide.resize(static_cast<size_t>(length - 1));
    // For example, "/tmp/x" becomes "\tmp\x" and then "Z:\tmp\x". Something like "C:/a" is
    // returned unchanged, forward slash included.
    if (wide[0] != L'/')
        return wide;
    for (wchar_t& c : wide) {
        if (c == L'/')
            c = L'\\';
    }
    return L"Z:" + wide;
}

static std::wstring JoinPath(std::wstring folder, const wchar_t* file)
{
    // A separator is added only when missing. An empty folder yields the file name alone, and a
    // null file yields the folder with a trailing backslash.
    if (!folder.empty() && folder.back() != L'\\')
        folder += L'\\';
    return folder + (file != nullptr ? file : L"");
}

std::wstring DistPath(const wchar_t* file)
{
    return JoinPath(ToWindowsPath(LUMORA_DIST_DIR), file);
}

std::wstring TestBinPath(const wchar_t* file)
{
    return JoinPath(ToWindowsPath(LUMORA_TEST_BIN), file);
}

namespace {

struct TitleSearch {
    const wchar_t* Title;
    HWND Found;
};

BOOL CALLBACK MatchTitle(HWND hwnd, LPARAM param)
{
    TitleSearch* search = reinterpret_cast<TitleSearch*>(param);
    // InternalGetWindowText reads the stored title without sending WM_GETTEXT, so a hung
    // program cannot stall the search.
    wchar_t text[512];
    // The title is skipped when its length reaches 511, since the buffer may have truncated it and
    // a prefix could then match falsely.
    const int length = ::InternalGetWindowText(hwnd, text, 512);
    if (length >= 0 && length < 511 && std::wcscmp(text, search->Title) == 0) {
        search->Found = hwnd;
        // Returning FALSE stops at the first match, so with several windows of the same title,
        // enumeration order decides which one is found.
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CountOne(HWND, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// The top-level window counts itself; EnumChildWindows already reaches grandchildren and deeper,
// so no recursion is needed here.
BOOL CALLBACK CountWithDescendants(HWND hWnd, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    ::EnumChildWindows(hWnd, &CountOne, count);  // every descendant, not only children
    return TRUE;
}

}  // namespace

int CountThreadWindows()
{
    return CountThreadWindows(::GetCurrentThreadId());
}

int CountThreadWindows(DWORD threadId)
{
    int count = 0;
    ::EnumThreadWindows(threadId, &CountWithDescendants, reinterpret_cast<LPARAM>(&count));
    return count;
}

DWORD ProcessOfWindow(HWND hWnd)
{
    DWORD pid = 0;
    if (hWnd != nullptr)
        ::GetWindowThreadProcessId(hWnd, &pid);
    return pid;
}

HWND FindWindowByTitle(const wchar_t* title)
{
    if (title == nullptr)
        return nullptr;
    TitleSearch search = {title, nullptr};
    ::EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs, DWORD pollMs)
{
    // GetTickCount64 does not wrap, so the deadline comparison holds for any timeout.
    const ULONGLONG deadline = ::GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition())
            return true;
        // The last check after the deadline still counts a condition that became true during the
        // final sleep.
        if (::GetTickCount64() >= deadline)
            return condition();
        // Keep this thread's own windows answering while the test waits on them.
        MSG msg;
        // With a null window, this pumps every message of this thread, thread messages included.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(pollMs);
    }
}

HWND WaitForWindow(const wchar_t* title, DWORD timeoutMs)
{
    HWND found = nullptr;
    // On timeout the final check assigns null again, so `found` is null exactly when the wait
    // failed.
    WaitUntil([&] { return (found = FindWindowByTitle(title)) != nullptr; }, timeoutMs);
    return found;
}

bool WaitForNoWindow(const wchar_t* title, DWORD timeoutMs)
{
    return WaitUntil([&] { return FindWindowByTitle(title) == nullptr; }, timeoutMs);
}

bool PostToWindow(const wchar_t* title, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND hwnd = FindWindowByTitle(title);
    return hwnd != nullptr && ::PostMessageW(hwnd, msg, wParam, lParam);
}

LRESULT SendToWindow(const wchar_t* title, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND hwnd = FindWindowByTitle(title);
    if (hwnd == nullptr)
        return 0;
    DWORD_PTR result = 0;
    // A hung or vanished window gives 0 after at most kSendTimeoutMs (15 seconds), the same as a
    // window that really answers 0.
    if (!::SendMessageTimeoutW(hwnd, msg, wParam, lParam, SMTO_NORMAL, kSendTimeoutMs, &result))
        return 0;
    return static_cast<LRESULT>(result);
}

int CountProcessesByImage(const wchar_t* exeName)
{
    CFileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    // The snapshot is taken before the null check, and its owner closes it on either return.
    if (!snapshot.IsValid() || exeName == nullptr)
        return 0;
    int count = 0;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(snapshot.Get(), &entry); more;
         more = ::Process32NextW(snapshot.Get(), &entry)) {
        // Wine may report a full path; compare the name part.
        const wchar_t* name = std::wcsrchr(entry.szExeFile, L'\\');
        // The name part is what follows the last backslash, or the whole entry when there is none.
        name = name != nullptr ? name + 1 : entry.szExeFile;
        if (::lstrcmpiW(name, exeName) == 0)
            ++count;
    }
    return count;
}

bool ReadProcessLoad(DWORD pid, ProcessLoad& load)
{
    // Wine answers the handle-count query with 0, so the handles are counted one by one: a
    // value is an open handle of the process exactly when it can be duplicated. Handle
    // values are handed out lowest first, so a long run of misses ends the table.
    CKernelHandle process(::OpenProcess(PROCESS_DUP_HANDLE, FALSE, pid));
    if (!process.IsValid())
        return false;
    // Handle values are multiples of 4 starting at 4. For example, if the last open handle is
    // 0x40, values up to 0x40 + 4 * 1024 are tried before the loop stops.
    const uintptr_t kStep = 4;
    const uintptr_t kMissesAtEnd = 1024;
    load.Handles = 0;
    uintptr_t misses = 0;
    for (uintptr_t value = kStep; misses < kMissesAtEnd; value += kStep) {
        HANDLE copy = nullptr;
        // The copy is closed at once, because only whether the duplication succeeded matters.
        if (::DuplicateHandle(process.Get(), reinterpret_cast<HANDLE>(value), ::GetCurrentProcess(),
                              &copy, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
            ::CloseHandle(copy);
            ++load.Handles;
            misses = 0;
        } else {
            ++misses;
        }
    }
    // Threads come from a separate process snapshot. If the pid is no longer listed, the result is
    // false even though Handles was already filled in.
    CFileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot.IsValid())
        return false;
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Process32FirstW(snapshot.Get(), &entry); more;
         more = ::Process32NextW(snapshot.Get(), &entry)) {
        if (entry.th32ProcessID == pid) {
            load.Threads = entry.cntThreads;
            return true;
        }
    }
    return false;
}

namespace {

// Holds one pending look at a time, so a second CloseMessageBoxSoon before the timer fires
// replaces the first call's look.
std::function<void(HWND, const std::wstring&)> g_messageBoxLook;

std::wstring ClassNameOf(HWND hWnd)
{
    wchar_t name[64] = {};
    ::GetClassNameW(hWnd, name, 64);
    return name;
}

BOOL CALLBACK ShowChildToLook(HWND hChild, LPARAM)
{
    if (g_messageBoxLook)
        g_messageBoxLook(hChild, ClassNameOf(hChild));
    return TRUE;
}

BOOL CALLBACK LookAtAndCloseMessageBox(HWND hWnd, LPARAM)
{
    // Only visible dialogs of class "#32770" are handled, and returning FALSE after the first one
    // leaves any others open.
    if (ClassNameOf(hWnd) != L"#32770" || !::IsWindowVisible(hWnd))
        return TRUE;
    ::EnumChildWindows(hWnd, &ShowChildToLook, 0);
    ::PostMessageW(hWnd, WM_COMMAND, IDOK, 0);
    return FALSE;
}

// Runs inside the message box's own loop.
void CALLBACK LookAtMessageBoxNow(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    ::EnumThreadWindows(::GetCurrentThreadId(), &LookAtAndCloseMessageBox, 0);
    // Cleared whether or not a box was found, so a later box is not shown to an old look.
    g_messageBoxLook = nullptr;
}

}  // namespace

void CloseMessageBoxSoon(std::function<void(HWND hChild, const std::wstring& className)> look)
{
    // A timer with no window belongs to this thread and fires only while this thread dispatches
    // messages, as the box's modal loop does. KillTimer in the callback makes it fire once.
    g_messageBoxLook = std::move(look);
    ::SetTimer(nullptr, 0, 300, &LookAtMessageBoxNow);
}

VARIANT ChildSelf()
{
    // CHILDID_SELF is 0, carried as a VT_I4 value.
    VARIANT self = {};  // VT_EMPTY, as VariantInit leaves it
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

}  // namespace wtk
