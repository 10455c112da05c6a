/*
 * The shared base of the skinned bars. The setters copy track pictures (first, second, disabled)
 * cut to one rectangle and whole thumb pictures, and the normal thumb sets the thumb size.
 * Painting goes through CSliderWindow's canvas, or, when the parent paints the bar, straight into
 * the parent's DC. Either way Compose splits the track at the thumb, blends the thumb for the
 * current state and adds the focus cue. A press starts a drag, moves post values mapped from the
 * pointer by ValueAt, and the release posts the final one. The wheel and keys derive values from
 * the stored position.
 */
#include "CSliderBarBase.h"

#include <windowsx.h>

#include <algorithm>

#include "BitmapCopy.h"
#include "CClientDc.h"
#include "CGdiSelection.h"
#include "HoverTracking.h"
#include "SliderPainting.h"
#include "SourceOverBlend.h"

namespace {

// Blends the part [x, x + width) x [y, y + height) of `picture` to the same place of the
// canvas, clipped to the picture (a value outside the range asks for parts beyond it).
void BlendPart(HDC canvas, HDC pictureDc, const CBitmapOwner& picture, int x, int y, int width,
               int height)
{
    // A missing picture leaves the canvas as it is.
    if (!picture)
        return;
    const SIZE size = BitmapSize(picture.Get());
    // The request is cut to the picture's bounds. With a 100-wide track, x -10 and width 50 blend
    // columns 0 to 39, and x 120 blends nothing.
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min(x + width, static_cast<int>(size.cx));
    const int bottom = std::min(y + height, static_cast<int>(size.cy));
    if (right <= left || bottom <= top)
        return;
    CGdiSelection selection(pictureDc, picture.Get());
    // Source and destination share coordinates, so the picture stays aligned with the canvas
    // origin.
    BlendSourceOver(canvas, left, top, right - left, bottom - top, pictureDc, left, top,
                    right - left, bottom - top);
}

}  // namespace

// The axis is fixed for the object's life. A horizontal thumb starts on the bottom edge, and
// nothing is hovered.
CSliderBarBase::CSliderBarBase(SliderAxis axis) : m_axis(axis), m_thumbAtEdge(false), m_hover(0) {}

CSliderBarBase::~CSliderBarBase() = default;

BOOL CSliderBarBase::CreateBar(int left, int top, int right, int bottom, HWND hParent,
                               int32_t identifier)
{
    return CreateSliderWindow(left, top, right, bottom, hParent, identifier);
}

// The same rectangle is cut from each given picture, with alpha kept. A null pointer clears that
// track, so a later call without a disabled picture removes an earlier one.
void CSliderBarBase::SetTrackImages(int left, int top, int right, int bottom,
                                    const CBitmapOwner* first, const CBitmapOwner* second,
                                    const CBitmapOwner* disabled)
{
    CClientDc dc(Hwnd());
    const CBitmapOwner* sources[] = {first, second, disabled};
    CBitmapOwner* targets[] = {&m_firstTrack, &m_secondTrack, &m_disabledTrack};
    for (int i = 0; i < 3; ++i) {
        if (sources[i] == nullptr)
            targets[i]->Reset();
        else
            CopyBitmapRectDib32(dc.Get(), *targets[i], *sources[i], left, top, right, bottom);
    }
}

// Each look is copied whole, but only the normal thumb sets the size used for layout and
// hit-testing; the other looks are placed with that size.
void CSliderBarBase::SetThumbImages(const CBitmapOwner* normal, const CBitmapOwner* hover,
                                    const CBitmapOwner* pressed, const CBitmapOwner* disabled,
                                    bool thumbAtEdge)
{
    CClientDc dc(Hwnd());
    CopyWholePicture(dc.Get(), m_thumbNormal, normal);
    CopyWholePicture(dc.Get(), m_thumbHover, hover);
    CopyWholePicture(dc.Get(), m_thumbPressed, pressed);
    CopyWholePicture(dc.Get(), m_thumbDisabled, disabled);
    m_thumbAtEdge = thumbAtEdge;
    const SIZE size = BitmapSize(m_thumbNormal.Get());
    m_thumbWidth = size.cx;
    m_thumbHeight = size.cy;
}

void CSliderBarBase::SetBackground(int left, int top, int right, int bottom,
                                   const CBitmapOwner& picture)
{
    // For a bar its parent paints, any earlier copy is dropped and the parent's background shows
    // through.
    if (IsPaintedByParent()) {
        m_background.Reset();
        return;
    }
    CClientDc dc(Hwnd());
    CopyBitmapRect(dc.Get(), m_background, picture, left, top, right, bottom);
}

void CSliderBarBase::PaintInto(HDC dc)
{
    // A bar drawn on its own goes through CSliderWindow's painting.
    if (!IsPaintedByParent()) {
        CSliderWindow::PaintInto(dc);
        return;
    }
    // Straight into the parent's off-screen canvas, over the parent's background: no canvas of
    // the bar's own.
    RECT client = {};
    ::GetClientRect(Hwnd(), &client);
    // The client rectangle starts at 0,0, so its right and bottom are the width and height.
    // Without a memory DC nothing is drawn.
    CMemoryDcOwner pictureDc(::CreateCompatibleDC(dc));
    if (pictureDc)
        Compose(dc, pictureDc.Get(), client.right, client.bottom);
}

// The value is stored as given, with no clamp to the range. An equal value returns without a
// repaint or notification.
void CSliderBarBase::SetPos(int32_t value)
{
    if (value == m_position)
        return;
    m_position = value;
    Redraw();
    NotifyValueChanged();
}

int32_t CSliderBarBase::ValueAt(POINT clientPoint) const
{
    // The bar's rectangle is kept in the parent's coordinates.
    ::MapWindowPoints(Hwnd(), m_hParent, &clientPoint, 1);
    // SliderValueFromPoint gets the pointer's coordinate along the axis, the thumb's length on
    // that axis and the bar's extent in the parent.
    if (m_axis == SliderAxis::Horizontal)
        return SliderValueFromPoint(m_axis, clientPoint.x, m_thumbWidth, m_rect.left, m_rect.right,
                                    m_minimum, m_maximum);
    return SliderValueFromPoint(m_axis, clientPoint.y, m_thumbHeight, m_rect.top, m_rect.bottom,
                                m_minimum, m_maximum);
}

void CSliderBarBase::Compose(HDC canvas, HDC pictureDc, int width, int height)
{
    // Track and thumb come first, then the focus cue over them.
    ComposeTrackAndThumb(canvas, pictureDc, width, height);
    DrawFocusCue(canvas, width, height, false);
}

bool CSliderBarBase::ValueForKey(UINT key, int32_t* value) const
{
    // The vertical bar's value grows downward, as its wheel's does.
    SliderKey step = SliderKey::More;
    // Keys that are not slider keys return false and leave `*value` untouched; known ones step
    // from the stored position with the range's bounds.
    if (!SliderKeyOf(key, m_axis == SliderAxis::Vertical, &step))
        return false;
    *value = SliderKeyValue(step, m_position, m_minimum, m_maximum);
    return true;
}

std::wstring CSliderBarBase::AccessibleValue() const
{
    // The raw stored position, which SetPos does not clamp.
    return std::to_wstring(m_position);
}

// The track is split at the thumb. p is the thumb's offset over the free length (client length
// minus thumb length), and reach is the thumb's middle: with p 90 and a 20-pixel thumb, reach is
// 100.
void CSliderBarBase::ComposeTrackAndThumb(HDC canvas, HDC pictureDc, int width, int height)
{
    if (m_background) {
        CGdiSelection selection(pictureDc, m_background.Get());
        ::BitBlt(canvas, 0, 0, width, height, pictureDc, 0, 0, SRCCOPY);
    }
    const bool horizontal = m_axis == SliderAxis::Horizontal;
    const int clientLength = horizontal ? width : height;
    const int thumbLength = horizontal ? m_thumbWidth : m_thumbHeight;
    const int p = SliderThumbOffset(clientLength - thumbLength, m_minimum, m_maximum, m_position);
    const int reach = p + thumbLength / 2;  // the second part runs to the thumb's middle
    // Horizontally, the first track runs from p to the end and the second from the start to reach.
    // Vertically, the second runs from p down and the first from the top to reach, so the second
    // part's blend lies over the first where they meet.
    if (horizontal) {
        // A disabled horizontal bar shows the disabled track over its whole width instead of the
        // two parts.
        if (m_enabled) {
            BlendPart(canvas, pictureDc, m_firstTrack, p, 0, width - p, height);
            BlendPart(canvas, pictureDc, m_secondTrack, 0, 0, reach, height);
        } else {
            BlendPart(canvas, pictureDc, m_disabledTrack, 0, 0, width, height);
        }
    } else {
        // The vertical bar has no disabled look of its own.
        BlendPart(canvas, pictureDc, m_secondTrack, 0, p, width, height - p);
        BlendPart(canvas, pictureDc, m_firstTrack, 0, 0, width, reach);
    }

    // The disabled thumb is used only while the bar is disabled and that picture exists. Otherwise
    // the order is pressed while dragging, then hover, then normal. With no picture for the chosen
    // look, no thumb is drawn.
    const CBitmapOwner* thumb = &m_thumbDisabled;
    if (m_enabled || !m_thumbDisabled)
        thumb = m_dragging ? &m_thumbPressed : m_hover ? &m_thumbHover : &m_thumbNormal;
    if (!*thumb)
        return;
    int x = 0;
    int y = 0;
    if (horizontal) {
        // The thumb's offset is computed again from the bar's rectangle in the parent rather than
        // from the client size; the two agree when the window is as large as m_rect.
        const int length = (m_rect.right - m_rect.left) - m_thumbWidth;
        x = SliderThumbOffset(length, m_minimum, m_maximum, m_position);
        // On a horizontal bar, thumbAtEdge puts the thumb at the top, otherwise it sits on the
        // bottom edge. A vertical thumb is always right-aligned.
        y = m_thumbAtEdge ? 0 : height - m_thumbHeight;
    } else {
        const int length = (m_rect.bottom - m_rect.top) - m_thumbHeight;
        x = width - m_thumbWidth;
        y = SliderThumbOffset(length, m_minimum, m_maximum, m_position);
    }
    BlendWholePicture(canvas, pictureDc, *thumb, x, y);
}

void CSliderBarBase::OnLButtonDown(UINT, POINT)
{
    // The press starts a drag and repaints with the pressed thumb. No value is posted until the
    // pointer moves or is released.
    BeginDrag();
    Redraw();
    Default();
}

void CSliderBarBase::OnMouseMove(UINT keys, POINT point)
{
    // While dragging, only a value different from the stored one is posted, so movement within one
    // step posts nothing.
    if (m_dragging) {
        const int32_t value = ValueAt(point);
        if (value != m_position)
            PostDragValue(value);
        return;
    }
    // As the buttons, without their leave and focus handling: moving onto another window or
    // losing the capture ends the hover.
    Default();
    TrackHoverOnMove(Hwnd(), keys, point, m_hover);
    // Only the horizontal bar repaints on each move; the vertical one is not redrawn here.
    if (m_axis == SliderAxis::Horizontal)
        Redraw();
}

void CSliderBarBase::OnLButtonUp(UINT keys, POINT point)
{
    // A release without a drag goes to CSliderWindow's handling.
    if (!m_dragging) {
        CSliderWindow::OnLButtonUp(keys, point);
        return;
    }
    // Letting go of the capture ends the hover as well (OnCaptureLost).
    EndDrag();
    Redraw();
    // Also when it is the stored value: the parent learns the drag has ended.
    PostValue(ValueAt(point));
    // Released over the bar, the pointer is still on it: its hover goes on at once.
    if (IsPointerOver(Hwnd(), point))
        TrackHoverOnMove(Hwnd(), keys, point, m_hover);
}

void CSliderBarBase::OnCaptureLost()
{
    // After the base's handling, a hovered bar drops its hover and repaints once; a bar that is
    // not hovered is not repainted.
    CSliderWindow::OnCaptureLost();
    if (m_hover) {
        m_hover = 0;
        Redraw();
    }
}

LRESULT CSliderBarBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        // The new value comes from the stored position and the signed wheel delta along the bar's
        // axis; the wheel is consumed.
        case WM_MOUSEWHEEL:
            PostValue(SliderWheelValue(m_axis, m_position, GET_WHEEL_DELTA_WPARAM(wParam),
                                       m_minimum, m_maximum));
            return 0;
        // The message is passed on first and only then the bar repaints, so the drawing follows
        // the new enabled state.
        case WM_ENABLE:
            CSliderWindow::WindowProc(message, wParam, lParam);
            Redraw();
            return 0;
        default:
            return CSliderWindow::WindowProc(message, wParam, lParam);
    }
}
