/*
 * Maps pointer input in the main window onto two fixed areas, scaled once by Attach. A press in
 * the drag strip posts WM_NCLBUTTONDOWN with HTCAPTION at the screen point, so the system moves
 * the window as it would from a caption. The wheel goes to the effect list's scroll bar only while
 * the last move was over the list. Until Attach runs, both rectangles are empty and nothing
 * matches.
 */
#include "CMainPointer.h"

namespace {
struct Area {
    int32_t Left, Top, Right, Bottom;
};
// At 100 %: the top strip of the window moves it, as a caption would; over the second area the
// wheel scrolls the effect list.
const Area kDragStrip = {0, 0, 1200, 48};
const Area kEffectListArea = {91, 93, 242, 437};

RECT Scaled(const Area& area, DisplayScale scale)
{
    const Area scaled = ScaleRectEdges(area, scale);
    return RECT{scaled.Left, scaled.Top, scaled.Right, scaled.Bottom};
}
}  // namespace

void CMainPointer::Attach(HWND hWindow, HWND hScrollBar, DisplayScale scale)
{
    m_hWindow = hWindow;
    m_hScrollBar = hScrollBar;
    m_dragStrip = Scaled(kDragStrip, scale);
    m_effectListArea = Scaled(kEffectListArea, scale);
}

void CMainPointer::OnMouseMove(POINT point)
{
    // Refreshed on every move, so OnWheel judges by the last known position.
    m_overList = ::PtInRect(&m_effectListArea, point) != FALSE;
}

void CMainPointer::OnButtonDown(POINT point)
{
    // `point` is in client coordinates; WM_NCLBUTTONDOWN wants screen ones.
    if (!::PtInRect(&m_dragStrip, point))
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
    // Only a line step with no scroll bar handle (lParam 0) is taken, and then only while the
    // cursor is over the list at this moment.
    if (lParam != 0 || (wParam != SB_LINEUP && wParam != SB_LINEDOWN) || !PointerOverEffectList())
        return false;
    // One step becomes one notch: up is +WHEEL_DELTA and down is -WHEEL_DELTA, in the high word,
    // with no keys and no point.
    const short delta = wParam == SB_LINEUP ? WHEEL_DELTA : -WHEEL_DELTA;
    ::SendMessageW(m_hScrollBar, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
    return true;
}

bool CMainPointer::PointerOverEffectList() const
{
    // The cursor's position now, converted to client coordinates to match the area.
    POINT point = {};
    ::GetCursorPos(&point);
    ::ScreenToClient(m_hWindow, &point);
    return ::PtInRect(&m_effectListArea, point) != FALSE;
}
