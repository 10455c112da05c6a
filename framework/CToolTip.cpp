#include "CToolTip.h"

#include <commctrl.h>

#include "ModuleInstance.h"

namespace {

// The oldest tool record every common controls version takes.
TOOLINFOW ToolInfo(HWND hTool, UINT id)
{
    TOOLINFOW info = {};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = hTool;
    info.uId = id;
    return info;
}

}  // namespace

BOOL CToolTip::Create(HWND hTool)
{
    if (m_hWnd != nullptr)
        return TRUE;
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&init);
    m_hWnd = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hTool,
                               nullptr, ThisModuleInstance(), nullptr);
    return m_hWnd != nullptr;
}

void CToolTip::Destroy()
{
    // The system owns pop-ups by the tool's top-level window, which takes them with it when it
    // ends before the tool does: then the tooltip is gone already.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
}

BOOL CToolTip::HasTool(HWND hTool, UINT id) const
{
    if (m_hWnd == nullptr)
        return FALSE;
    TOOLINFOW info = ToolInfo(hTool, id);
    return ::SendMessageW(m_hWnd, TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
}

BOOL CToolTip::AddTool(HWND hTool, UINT id, const RECT& rect, const wchar_t* text)
{
    if (m_hWnd == nullptr)
        return FALSE;
    TOOLINFOW info = ToolInfo(hTool, id);
    info.rect = rect;
    info.lpszText = const_cast<wchar_t*>(text);
    return ::SendMessageW(m_hWnd, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)) != 0;
}

void CToolTip::SetToolText(HWND hTool, UINT id, const wchar_t* text)
{
    if (m_hWnd == nullptr)
        return;
    TOOLINFOW info = ToolInfo(hTool, id);
    info.lpszText = const_cast<wchar_t*>(text);
    ::SendMessageW(m_hWnd, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTip::Activate(BOOL active)
{
    if (m_hWnd != nullptr)
        ::SendMessageW(m_hWnd, TTM_ACTIVATE, active, 0);
}

void CToolTip::Relay(HWND hTool, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_hWnd == nullptr)
        return;
    MSG msg = {};
    msg.hwnd = hTool;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = static_cast<DWORD>(::GetMessageTime());
    const DWORD pos = ::GetMessagePos();
    msg.pt.x = static_cast<short>(LOWORD(pos));
    msg.pt.y = static_cast<short>(HIWORD(pos));
    ::SendMessageW(m_hWnd, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}
