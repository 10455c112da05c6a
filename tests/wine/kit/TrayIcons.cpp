/*
 * Lists the notification-area icons by finding the X11 driver's icon windows. For each one it then
 * reads the driver's per-icon record out of the owning process to learn the owner, id, callback
 * message and tip. ListTrayIcons walks the top-level windows, taking docked icon windows directly
 * and the icon children of standalone tray windows. It opens each owning process at most once,
 * caching the handle by process id, and reads records only when that process has this build's
 * bitness. CountTrayIcons(), CountTrayIcons(HWND), TrayIconExists and CountTrayIconsWithTip each
 * take a fresh list; all but the first count only identified icons.
 */
#include "TrayIcons.h"

#include "HandleOwners.h"

#include <cwchar>
#include <map>

namespace wtk {

namespace {

const wchar_t kIconClass[] = L"__winex11_tray_icon";
const wchar_t kStandaloneTrayClass[] = L"__winex11_standalone_tray";

// The leading fields of the X11 driver's per-icon record (Wine 8), in the order and with the
// types the driver declares them, so the compiler lays them out as explorer.exe does.
struct DriverIconRecord {
    void* ListNext;
    void* ListPrev;
    HICON Image;
    HWND Owner;
    HWND Window;
    BOOL Layered;
    HWND Tooltip;
    UINT State;
    UINT Id;
    UINT CallbackMessage;
    int Display;
    // The tip has a fixed room of 128 characters. ReadIconRecord forces its last element to a
    // terminator.
    WCHAR TipText[128];
};

bool HasClass(HWND hwnd, const wchar_t* className)
{
    // Longer class names are truncated to 63 characters and so never match, while both class names
    // searched for fit.
    wchar_t name[64];
    return ::GetClassNameW(hwnd, name, 64) > 0 && std::wcscmp(name, className) == 0;
}

// Runs over the descendants of one standalone tray window.
BOOL CALLBACK CollectIconChild(HWND hwnd, LPARAM param)
{
    if (HasClass(hwnd, kIconClass))
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
    return TRUE;
}

// Always returns TRUE, so every top-level window is examined.
BOOL CALLBACK CollectIconWindows(HWND hwnd, LPARAM param)
{
    if (HasClass(hwnd, kIconClass))
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);  // docked icon
    else if (HasClass(hwnd, kStandaloneTrayClass))
        ::EnumChildWindows(hwnd, CollectIconChild, param);
    return TRUE;
}

bool IsWow64(HANDLE process)
{
    BOOL wow64 = FALSE;
    // A failed IsWow64Process query counts as not WOW64.
    return ::IsWow64Process(process, &wow64) && wow64;
}

// Reads the record behind one icon window; false when it cannot be read or does not
// describe this window.
bool ReadIconRecord(HANDLE explorer, HWND window, TrayIcon& icon)
{
    // The value is an address inside explorer.exe, not in this process. A value of 0 means the
    // window carries no record.
    const LONG_PTR address = ::GetWindowLongPtrW(window, GWLP_USERDATA);
    if (address == 0)
        return false;
    DriverIconRecord record;
    SIZE_T read = 0;
    if (!::ReadProcessMemory(explorer, reinterpret_cast<const void*>(address), &record,
                             sizeof(record), &read) ||
        read != sizeof(record))
        return false;
    // A record laid out differently would hardly hold this window's own handle at this offset, so
    // a missing back-reference rejects the read. A negative Display is rejected as well.
    if (record.Window != window || record.Display < 0)
        return false;
    // A tip that fills all 128 characters with no terminator is cut at 127, so the wstring copy
    // stops inside the buffer.
    record.TipText[127] = L'\0';
    icon.Owner = record.Owner;
    icon.Id = record.Id;
    icon.CallbackMessage = record.CallbackMessage;
    icon.Tip = record.TipText;
    return true;
}

}  // namespace

std::vector<TrayIcon> ListTrayIcons()
{
    std::vector<HWND> windows;
    ::EnumWindows(CollectIconWindows, reinterpret_cast<LPARAM>(&windows));

    // The pointer and handle fields of DriverIconRecord have this build's sizes, so explorer's
    // bitness must equal this process's for the layout to match.
    const bool selfWow64 = IsWow64(::GetCurrentProcess());
    std::map<DWORD, CKernelHandle> explorers;  // by process id
    std::vector<TrayIcon> icons;
    for (HWND window : windows) {
        // Identified stays false unless a record is read and checked. ReadIconRecord writes the
        // other fields only on success.
        TrayIcon icon = {window, false, nullptr, 0, 0, std::wstring()};
        DWORD pid = 0;
        ::GetWindowThreadProcessId(window, &pid);
        auto found = explorers.find(pid);
        if (found == explorers.end()) {
            CKernelHandle process(
                ::OpenProcess(PROCESS_VM_READ | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
            // The record layout is only ours when explorer has our bitness.
            if (process.IsValid() && IsWow64(process.Get()) != selfWow64)
                process.Reset();
            // A failed or rejected open is stored too, as an invalid handle, so that process is
            // not tried again for its other icons. Every cached handle closes when the map goes
            // out of scope at return.
            found = explorers.emplace(pid, std::move(process)).first;
        }
        if (found->second.IsValid())
            icon.Identified = ReadIconRecord(found->second.Get(), window, icon);
        icons.push_back(icon);
    }
    return icons;
}

int CountTrayIcons()
{
    // Unidentified icons count here as well.
    return static_cast<int>(ListTrayIcons().size());
}

int CountTrayIcons(HWND owner)
{
    int count = 0;
    for (const TrayIcon& icon : ListTrayIcons()) {
        if (icon.Identified && icon.Owner == owner)
            ++count;
    }
    return count;
}

bool TrayIconExists(HWND owner, UINT id)
{
    for (const TrayIcon& icon : ListTrayIcons()) {
        if (icon.Identified && icon.Owner == owner && icon.Id == id)
            return true;
    }
    return false;
}

int CountTrayIconsWithTip(const wchar_t* tip)
{
    int count = 0;
    for (const TrayIcon& icon : ListTrayIcons()) {
        // The match is exact and case-sensitive.
        if (icon.Identified && icon.Tip == tip)
            ++count;
    }
    return count;
}

}  // namespace wtk
