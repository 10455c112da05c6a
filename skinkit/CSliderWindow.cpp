/*
 * Base window of every skinned slider: it creates the child, keeps the position inside the range,
 * turns keys into posted values through the subclass's ValueForKey, and paints through the kept
 * canvas, which calls the subclass's Compose. Drag values are throttled: PostDragValue holds only
 * the newest value and sends it at once when no wait is due, else starts a timer whose first tick
 * ends the current frame and whose later ticks come once a frame. BeginDrag and EndDrag drop
 * whatever is still held, so a release must post its final value itself, while losing the capture
 * posts the held one.
 */
#include "CSliderWindow.h"

#include <algorithm>
#include <cassert>

#include "CPaintDc.h"
#include "FocusRing.h"
#include "SliderMath.h"
#include "SliderMessage.h"

namespace {

// The one timer this window sets; OnTimer hands every other identifier to the base class.
const UINT_PTR kDragValueTimer = 1;

uint64_t NowUs()
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER now;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&now);
    const uint64_t ticks = static_cast<uint64_t>(now.QuadPart);
    const uint64_t perSecond = static_cast<uint64_t>(frequency.QuadPart);
    // Whole seconds and the remainder are scaled apart so that ticks times a million cannot
    // overflow; with 10,000,000 ticks a second and 25,000,003 ticks, 2 * 1,000,000 + 5,000,003 *
    // 1,000,000 / 10,000,000 gives 2,500,000 us.
    return ticks / perSecond * 1000000 + ticks % perSecond * 1000000 / perSecond;
}

}  // namespace

BOOL CSliderWindow::CreateSliderWindow(int left, int top, int right, int bottom, HWND hParent,
                                       int32_t identifier)
{
    m_rect = RECT{left, top, right, bottom};
    m_hParent = hParent;
    m_identifier = identifier;
    m_minimum = 0;
    m_maximum = 10;
    m_position = 0;
    const wchar_t* className =
        RegisterAnonymousClass(0, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    // A child window's menu handle carries its control identifier, so the identifier is passed
    // through HMENU.
    return CreateEx(0, className, L"", WS_CHILD | WS_VISIBLE, left, top, right - left, bottom - top,
                    hParent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(identifier)));
}

void CSliderWindow::SetRange(int32_t minimum, int32_t maximum)
{
    // Every position computation divides by the range's width.
    assert(minimum != maximum);
    // Only a changed range asks for a repaint.
    if (minimum != m_minimum || maximum != m_maximum)
        Redraw();
    m_minimum = minimum;
    m_maximum = maximum;
    // The position is clamped to the new range: 15 becomes 10 under 0..10.
    m_position = std::min(std::max(m_position, minimum), maximum);
}

void CSliderWindow::Redraw()
{
    Repaint();
}

void CSliderWindow::PostValue(int32_t value) const
{
    PostSliderValue(m_hParent, value, m_identifier);
}

void CSliderWindow::PostDragValue(int32_t value, bool repaint)
{
    m_heldDragValue = value;
    m_dragValueHeld = true;
    // Repaint requests accumulate, so a later value posted without one does not cancel an earlier
    // request.
    m_dragRepaintHeld = m_dragRepaintHeld || repaint;
    // While the frame timer runs, its ticks send (one per frame); it runs for as long as values
    // keep being held, since setting or killing one is a window server request, and stops at a
    // tick with nothing held.
    if (m_dragTimerRunning)
        return;
    const uint32_t waitMs = DragValueWaitMs(m_lastDragPostUs, NowUs());
    // A zero wait sends at once, without a timer.
    if (waitMs == 0) {
        SendHeldDragValue();
        return;
    }
    // The first tick ends this frame; the first tick sets the period to a frame.
    m_dragTimerRunning = ::SetTimer(Hwnd(), kDragValueTimer, waitMs, nullptr) != 0;
    m_dragTimerPerFrame = false;
    // When the timer cannot be set, the value goes out now instead of being held with nothing to
    // send it.
    if (!m_dragTimerRunning)
        SendHeldDragValue();
}

void CSliderWindow::SendHeldDragValue()
{
    // A held repaint is done even when no value is held.
    if (m_dragRepaintHeld) {
        m_dragRepaintHeld = false;
        Redraw();
    }
    if (!m_dragValueHeld)
        return;
    m_dragValueHeld = false;
    // The send time is taken before posting, so the next wait is measured from this send.
    m_lastDragPostUs = NowUs();
    PostValue(m_heldDragValue);
}

void CSliderWindow::SendHeldDragValueOnTick()
{
    if (!m_dragTimerPerFrame)
        m_dragTimerPerFrame = ::SetTimer(Hwnd(), kDragValueTimer, kDragFrameMs, nullptr) != 0;
    SendHeldDragValue();
}

void CSliderWindow::StopDragTimer()
{
    if (m_dragTimerRunning)
        ::KillTimer(Hwnd(), kDragValueTimer);
    m_dragTimerRunning = false;
}

void CSliderWindow::DropHeldDragValue()
{
    StopDragTimer();
    m_dragRepaintHeld = false;  // whoever ends the drag repaints the slider
    m_dragValueHeld = false;
    m_lastDragPostUs = 0;
}

void CSliderWindow::OnTimer(UINT_PTR idEvent)
{
    // A tick with nothing held stops the timer, so it ends one frame after the last drag value.
    if (idEvent != kDragValueTimer)
        CWindowBase::OnTimer(idEvent);
    else if (!m_dragValueHeld && !m_dragRepaintHeld)
        StopDragTimer();
    else
        SendHeldDragValueOnTick();
}

void CSliderWindow::BeginDrag()
{
    // Leftovers of an earlier drag are dropped before the mouse is taken.
    DropHeldDragValue();
    m_dragging = 1;
    m_dragCapture.Begin(Hwnd());
}

void CSliderWindow::EndDrag()
{
    DropHeldDragValue();  // the release reports the final value itself
    m_dragging = 0;
    m_dragCapture.End();
}

void CSliderWindow::SetAccessibleName(const std::wstring& name)
{
    if (name == m_accessibleName)
        return;
    m_accessibleName = name;
    NotifyAccessibility(EVENT_OBJECT_NAMECHANGE);
}

bool CSliderWindow::SliderKeyOf(UINT key, bool valueGrowsDown, SliderKey* step)
{
    switch (key) {
        case VK_RIGHT:
            *step = SliderKey::More;
            return true;
        case VK_LEFT:
            *step = SliderKey::Less;
            return true;
        case VK_UP:
            *step = valueGrowsDown ? SliderKey::Less : SliderKey::More;
            return true;
        case VK_DOWN:
            *step = valueGrowsDown ? SliderKey::More : SliderKey::Less;
            return true;
        case VK_PRIOR:
            *step = valueGrowsDown ? SliderKey::PageLess : SliderKey::PageMore;
            return true;
        case VK_NEXT:
            *step = valueGrowsDown ? SliderKey::PageMore : SliderKey::PageLess;
            return true;
        case VK_HOME:
            *step = SliderKey::First;
            return true;
        case VK_END:
            *step = SliderKey::Last;
            return true;
        default:
            return false;
    }
}

void CSliderWindow::DrawFocusCue(HDC canvas, int width, int height, bool round) const
{
    if (!ShowsFocusCues() || ::GetFocus() != Hwnd())
        return;
    const RECT client = {0, 0, width, height};
    if (round)
        DrawRoundFocusRing(canvas, client, m_scale);
    else
        DrawFocusRing(canvas, client, m_scale);
}

LRESULT CSliderWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_GETDLGCODE:
            // Asking for the arrow keys stops a dialog from using them to move the focus.
            return DLGC_WANTARROWS;
        case WM_KEYDOWN: {
            // Like the wheel: the slider reports the value, its owner decides and sets it.
            int32_t value = 0;
            // Keys the slider does not use go on to the base window procedure.
            if (!ValueForKey(static_cast<UINT>(wParam), &value))
                break;
            PostValue(value);
            return 0;
        }
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Default();
            // After the default handling, the slider is redrawn so that the focus ring appears or
            // disappears.
            if (ShowsFocusCues())
                Redraw();
            return 0;
        default:
            break;
    }
    if (message == kSliderChangedMessage) {
        // Whoever tells the slider a value has it reported as the slider's own.
        ::PostMessageW(m_hParent, kSliderChangedMessage, wParam, static_cast<LPARAM>(m_identifier));
        return 0;
    }
    if (message == WM_ENABLE) {
        Default();
        m_enabled = wParam != 0 ? 1 : 0;
        return 0;
    }
    return CWindowBase::WindowProc(message, wParam, lParam);
}

void CSliderWindow::OnPaint()
{
    CPaintDc paint(Hwnd());
    if (paint)
        PaintInto(paint.Get());
}

void CSliderWindow::PaintInto(HDC dc)
{
    m_canvas.Paint(Hwnd(), dc, [this](HDC canvas, HDC pictureDc, int width, int height) {
        Compose(canvas, pictureDc, width, height);
    });
}

BOOL CSliderWindow::OnEraseBackground(HDC)
{
    // Returning TRUE reports the background as handled, so nothing is erased before the paint.
    return TRUE;  // painting covers the whole slider
}

void CSliderWindow::OnCaptureChanged(HWND hNewCapture)
{
    // A capture taken by this window itself is not a loss.
    if (hNewCapture != Hwnd()) {
        m_dragCapture.OnCaptureChanged();
        OnCaptureLost();
    }
    Default();
}

void CSliderWindow::OnCaptureLost()
{
    if (!m_dragging)
        return;
    // Before the held value is dropped, it is posted so that the parent learns where the drag
    // stopped.
    if (m_dragValueHeld)
        PostValue(m_heldDragValue);  // the last value the drag reached still counts
    DropHeldDragValue();
    m_dragging = 0;
    Redraw();
}
