#include "CMainPointer.h"

namespace {
// The top strip of the window moves it, as a caption would.
const RECT kDragStrip = {0, 0, 1200, 48};
// Over this area the wheel scrolls the effect list.
const RECT kEffectListArea = {91, 93, 242, 437};
}  // namespace

void CMainPointer::Attach(HWND hWindow, HWND hScrollBar)
{
    m_hWindow = hWindow;
    m_hScrollBar = hScrollBar;
}

void CMainPointer::OnMouseMove(POINT point)
{
    m_overList = ::PtInRect(&kEffectListArea, point) != FALSE;
}

void CMainPointer::OnButtonDown(POINT point)
{
    if (!::PtInRect(&kDragStrip, point))
        return;
    ::ClientToScreen(m_hWindow, &point);
    ::PostMessageW(m_hWindow, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CMainPointer::OnWheel(WPARAM wParam, LPARAM lParam)
{
    if (m_overList)
        ::SendMessageW(m_hScrollBar, WM_MOUSEWHEEL, wParam, lParam);
}

bool CMainPointer::OnLineScroll(WPARAM wParam, LPARAM lParam)
{
    if (lParam != 0 || (wParam != SB_LINEUP && wParam != SB_LINEDOWN) || !PointerOverEffectList())
        return false;
    const short delta = wParam == SB_LINEUP ? WHEEL_DELTA : -WHEEL_DELTA;
    ::SendMessageW(m_hScrollBar, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
    return true;
}

bool CMainPointer::PointerOverEffectList() const
{
    POINT point = {};
    ::GetCursorPos(&point);
    ::ScreenToClient(m_hWindow, &point);
    return ::PtInRect(&kEffectListArea, point) != FALSE;
}
