#include "CWindowUser.h"

#include <cwchar>

#include "RealInput.h"
#include "WinTestKit.h"

namespace wtk {

namespace {

struct BoxSearch {
    DWORD Pid;
    HWND Main;
    const wchar_t* Title;
    HWND Found;
};

BOOL CALLBACK MatchBox(HWND hWnd, LPARAM param)
{
    auto* search = reinterpret_cast<BoxSearch*>(param);
    wchar_t name[64] = {}, title[256] = {};
    ::GetClassNameW(hWnd, name, 64);
    ::InternalGetWindowText(hWnd, title, 256);
    if (hWnd == search->Main || ProcessOfWindow(hWnd) != search->Pid || !::IsWindowVisible(hWnd) ||
        std::wcscmp(name, L"#32770") != 0 ||
        (search->Title != nullptr && std::wcscmp(title, search->Title) != 0))
        return TRUE;
    search->Found = hWnd;
    return FALSE;
}

// Whether the window or one of its visible descendants still waits for a paint.
BOOL CALLBACK FindUnpainted(HWND hWnd, LPARAM param)
{
    if (::IsWindowVisible(hWnd) && ::GetUpdateRect(hWnd, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(param) = true;
        return FALSE;
    }
    return TRUE;
}

bool PaintPending(HWND hWnd)
{
    bool pending = false;
    const LPARAM found = reinterpret_cast<LPARAM>(&pending);
    if (FindUnpainted(hWnd, found))
        ::EnumChildWindows(hWnd, FindUnpainted, found);
    return pending;
}

}  // namespace

void CWindowUser::Settle() const
{
    for (int round = 0; round < 3; ++round) {
        ::Sleep(30);
        DWORD_PTR answer = 0;
        ::SendMessageTimeoutW(m_hWnd, WM_NULL, 0, 0, SMTO_BLOCK, kSendTimeoutMs, &answer);
    }
}

void CWindowUser::WaitForPaints() const
{
    WaitUntil([&] { return !PaintPending(m_hWnd); }, 3000);
}

bool CWindowUser::TakeForeground() const
{
    ::SetForegroundWindow(m_hWnd);
    return WaitUntil([&] { return ::GetForegroundWindow() == m_hWnd; }, 5000);
}

void CWindowUser::ClickScreen(POINT screen) const
{
    PressScreen(screen);
    Settle();
}

void CWindowUser::PressScreen(POINT screen) const
{
    MovePointer(screen);
    // The press follows the move through the same input queue, so the window sees the move
    // first; only the pointer has to be there before it is pressed.
    WaitForPointerAt(screen, 1000);
    ClickMouse();
}

void CWindowUser::Click(const RECT& client) const
{
    ClickScreen(
        ScreenPoint(m_hWnd, (client.left + client.right) / 2, (client.top + client.bottom) / 2));
}

HWND CWindowUser::FindBox(const wchar_t* title) const
{
    BoxSearch search = {ProcessOfWindow(m_hWnd), m_hWnd, title, nullptr};
    ::EnumWindows(MatchBox, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

HWND CWindowUser::WaitBox(const wchar_t* title, DWORD timeoutMs) const
{
    HWND found = nullptr;
    WaitUntil([&] { return (found = FindBox(title)) != nullptr; }, timeoutMs);
    return found;
}

bool CWindowUser::Answer(HWND box, const wchar_t* title, int id) const
{
    RECT button = {};
    if (!::GetWindowRect(::GetDlgItem(box, id), &button))
        return false;
    ClickScreen(POINT{(button.left + button.right) / 2, (button.top + button.bottom) / 2});
    return WaitUntil([&] { return FindBox(title) == nullptr; }, 5000);
}

void CWindowUser::CloseBoxes() const
{
    for (int n = 0; n < 8; ++n) {
        HWND box = FindBox(nullptr);
        if (box == nullptr)
            return;
        ::PostMessageW(box, WM_CLOSE, 0, 0);
        WaitUntil([&] { return !::IsWindow(box) || !::IsWindowVisible(box); }, 5000);
    }
}

std::wstring CWindowUser::TextOf(HWND hWnd)
{
    wchar_t text[1024] = {};
    DWORD_PTR length = 0;
    ::SendMessageTimeoutW(hWnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_BLOCK,
                          kSendTimeoutMs, &length);
    return text;
}

}  // namespace wtk
