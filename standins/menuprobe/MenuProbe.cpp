// The hook side of the menu probe (see MenuProbe.h): loaded into the process that shows the
// menu, it answers the probe message by writing that menu's items to the record file.
#include "MenuProbe.h"

#include <windows.h>

#include <string>

#include "EnvironmentText.h"
#include "WinTestKit.h"

namespace {

const UINT kGetMenuHandle = 0x01E1;  // MN_GETHMENU
const int kMaxTextChars = 4096;

UINT g_probeMessage = 0;

std::wstring DescribeItems(HMENU menu)
{
    std::wstring lines;
    const int count = menu != nullptr ? ::GetMenuItemCount(menu) : 0;
    for (int position = 0; position < count; ++position) {
        wchar_t text[kMaxTextChars] = {};
        MENUITEMINFOW item = {};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
        item.dwTypeData = text;
        item.cch = kMaxTextChars;
        if (!::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &item))
            text[0] = L'\0';
        lines += std::to_wstring(item.wID) + L'\t' + std::to_wstring(item.fType) + L'\t' +
                 std::to_wstring(item.fState) + L'\t' + text + L"\r\n";
    }
    return lines;
}

void WriteRecord(const std::wstring& lines)
{
    const std::wstring path = EnvironmentText(kMenuProbeRecordVariable);
    if (path.empty())
        return;
    wtk::WriteFileBytes(path, std::string(reinterpret_cast<const char*>(lines.data()),
                                          lines.size() * sizeof(wchar_t)));
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK
    MenuProbeHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        if (g_probeMessage == 0)
            g_probeMessage = ::RegisterWindowMessageW(kMenuProbeMessage);
        const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call->message == g_probeMessage) {
            // Sent within this thread: the menu window answers at once.
            HMENU menu = reinterpret_cast<HMENU>(::SendMessageW(call->hwnd, kGetMenuHandle, 0, 0));
            WriteRecord(DescribeItems(menu));
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
