#include "CMainKeyboard.h"

#include <algorithm>

#include "CMainControls.h"

namespace {

bool IsKeyDown(const MSG& message, UINT key)
{
    return message.message == WM_KEYDOWN && message.wParam == key;
}

}  // namespace

HWND CMainKeyboard::TabTarget(const MSG& message) const
{
    if (!IsKeyDown(message, VK_TAB) || (::GetKeyState(VK_CONTROL) & 0x8000) != 0)
        return nullptr;
    const bool backwards = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const std::vector<HWND> order = m_controls.ReadingOrder();
    const int count = static_cast<int>(order.size());
    const HWND hFocus = ::GetFocus();
    const auto found = std::find(order.begin(), order.end(), hFocus);
    // From outside the order, Tab starts at the first control and Shift+Tab at the last.
    int at = found != order.end() ? static_cast<int>(found - order.begin())
                                  : (backwards ? count : -1);
    for (int step = 0; step < count; ++step) {
        at = backwards ? (at - 1 + count) % count : (at + 1) % count;
        HWND hCandidate = order[static_cast<size_t>(at)];
        // The effect list is one stop: leaving it, the other effects are passed over.
        if (m_controls.IsEffectButton(hFocus) && m_controls.IsEffectButton(hCandidate))
            continue;
        if (IsStop(hCandidate))
            return hCandidate;
    }
    return nullptr;
}

bool CMainKeyboard::IsStop(HWND hWnd) const
{
    if (hWnd == nullptr || !::IsWindowVisible(hWnd) || !::IsWindowEnabled(hWnd))
        return false;
    if (!m_controls.IsEffectButton(hWnd))
        return true;
    HWND hChecked = m_controls.CheckedEffectButton();
    if (hChecked != nullptr && ::IsWindowVisible(hChecked) && ::IsWindowEnabled(hChecked))
        return hWnd == hChecked;
    // The chosen effect is scrolled away: the first shown one stands for the list.
    for (HWND hEarlier = m_controls.EffectButtonBeside(hWnd, -1); hEarlier != nullptr;
         hEarlier = m_controls.EffectButtonBeside(hEarlier, -1)) {
        if (::IsWindowVisible(hEarlier))
            return false;
    }
    return true;
}

void CMainKeyboard::MoveFocusTo(HWND hTarget)
{
    ShowCues();
    if (hTarget == nullptr)
        return;
    ::SetFocus(hTarget);
    // A box reached by Tab has its text selected, ready to be typed over.
    wchar_t className[16] = {};
    ::GetClassNameW(hTarget, className, 16);
    if (::lstrcmpiW(className, L"Edit") == 0)
        ::SendMessageW(hTarget, EM_SETSEL, 0, -1);
}

bool CMainKeyboard::OnEffectKey(const MSG& message)
{
    const HWND hFocus = ::GetFocus();
    if (message.message != WM_KEYDOWN || !m_controls.IsEffectButton(hFocus))
        return false;
    int steps = 0;
    if (message.wParam == VK_UP)
        steps = -1;
    else if (message.wParam == VK_DOWN)
        steps = 1;
    else if (message.wParam != VK_LEFT && message.wParam != VK_RIGHT)
        return false;
    ShowCues();
    // Left and Right go nowhere in a list, and never to the dialog manager's neighbours.
    HWND hTarget = steps != 0 ? m_controls.EffectButtonBeside(hFocus, steps) : nullptr;
    if (hTarget == nullptr)
        return true;
    m_controls.BringEffectIntoView(hTarget);
    ::SendMessageW(hTarget, BM_CLICK, 0, 0);
    ::SetFocus(hTarget);
    return true;
}

bool CMainKeyboard::IsSkinButton(HWND hWnd)
{
    return hWnd != nullptr &&
           (::SendMessageW(hWnd, WM_GETDLGCODE, 0, 0) & (DLGC_BUTTON | DLGC_DEFPUSHBUTTON |
                                                         DLGC_UNDEFPUSHBUTTON)) != 0;
}

void CMainKeyboard::ShowCues()
{
    if (m_cuesShown || m_hWindow == nullptr)
        return;
    m_cuesShown = true;
    const WPARAM show = MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS);
    // Each control is told itself: not every system passes the window's change on.
    ::SendMessageW(m_hWindow, WM_UPDATEUISTATE, show, 0);
    for (HWND hControl : m_controls.ReadingOrder())
        ::SendMessageW(hControl, WM_UPDATEUISTATE, show, 0);
}
