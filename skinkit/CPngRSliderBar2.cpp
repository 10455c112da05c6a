#include "CPngRSliderBar2.h"

#include <ole2.h>  // GDI+ needs the COM types that the lean build leaves out

#include <algorithm>
// GDI+'s headers use min and max unqualified; the build defines NOMINMAX.
using std::max;
using std::min;
#include <gdiplus.h>

#include "BitmapCopy.h"
#include "CClientDc.h"
#include "CGdiSelection.h"
#include "SliderMath.h"
#include "SliderMessage.h"
#include "SliderPainting.h"
#include "WindowShape.h"

namespace {

// The dial's circle lies this far inside the window on every side (at 100 %).
const int kCircleInset = 13;
const int kDotSize = 24;
const float kLineWidth = 1.5f;

RECT CircleOf(const RECT& client, DisplayScale scale)
{
    RECT circle = client;
    const int inset = ScaleEdge(kCircleInset, scale);
    ::InflateRect(&circle, -inset, -inset);
    return circle;
}

// The line from the centre to the thumb's centre and the dot on the centre, anti-aliased over
// what the canvas holds. GDI+ draws straight into the canvas's pixels: given the context
// instead, it draws into a copy of its own and blends that back, several times the cost of
// the rest of the paint.
void DrawLineAndDot(HDC canvas, int width, int height, int thumbX, int thumbY,
                    DisplayScale scale)
{
    ::GdiFlush();  // the blends before must have reached the pixels
    DIBSECTION dib = {};
    HGDIOBJ bitmap = ::GetCurrentObject(canvas, OBJ_BITMAP);
    if (::GetObjectW(bitmap, sizeof dib, &dib) != sizeof dib || dib.dsBm.bmBits == nullptr ||
        dib.dsBm.bmBitsPixel != 32 || dib.dsBm.bmWidth != width || dib.dsBm.bmHeight != height)
        return;
    const int stride = dib.dsBm.bmWidthBytes;
    BYTE* firstRow = static_cast<BYTE*>(dib.dsBm.bmBits);
    const bool bottomUp = dib.dsBmih.biHeight > 0;
    if (bottomUp)
        firstRow += static_cast<size_t>(height - 1) * stride;
    Gdiplus::Bitmap image(width, height, bottomUp ? -stride : stride, PixelFormat32bppPARGB,
                          firstRow);
    Gdiplus::Graphics graphics(&image);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    const Gdiplus::Pen line(Gdiplus::Color(0xB2FFFFFF),
                            kLineWidth * static_cast<float>(scale.Dpi) / kBaseDpi);
    graphics.DrawLine(&line, static_cast<Gdiplus::REAL>(width / 2),
                      static_cast<Gdiplus::REAL>(height / 2), static_cast<Gdiplus::REAL>(thumbX),
                      static_cast<Gdiplus::REAL>(thumbY));
    const Gdiplus::SolidBrush dot(Gdiplus::Color(0xFFFF0000));
    const int dotSize = ScaleEdge(kDotSize, scale);
    graphics.FillEllipse(&dot, width / 2 - dotSize / 2, height / 2 - dotSize / 2, dotSize,
                         dotSize);
}

}  // namespace

CPngRSliderBar2::CPngRSliderBar2() : m_circle{0, 0, 0, 0} {}

CPngRSliderBar2::~CPngRSliderBar2()
{
    DestroyWindow();
}

BOOL CPngRSliderBar2::CreateSlider(int left, int top, int right, int bottom, HWND hParent)
{
    // Where a press lands before the first paint has set the circle.
    m_circle = CircleOf(RECT{0, 0, right - left, bottom - top}, m_scale);
    return CreateSliderWindow(left, top, right, bottom, hParent, kKnobIdentifier);
}

void CPngRSliderBar2::SetTrackImages(int left, int top, int right, int bottom,
                                     const CBitmapOwner* dial, const CBitmapOwner*)
{
    if (dial == nullptr || !*dial) {
        m_dial.Reset();
        return;
    }
    CClientDc dc(Hwnd());
    CopyBitmapRectDib32(dc.Get(), m_dial, *dial, left, top, right, bottom);
}

void CPngRSliderBar2::SetThumbImages(const CBitmapOwner* thumb, const CBitmapOwner*, bool)
{
    CClientDc dc(Hwnd());
    CopyWholePicture(dc.Get(), m_thumb, thumb);
    const SIZE size = BitmapSize(m_thumb.Get());
    m_thumbWidth = size.cx;
    m_thumbHeight = size.cy;
}

void CPngRSliderBar2::SetShape(const CBitmapOwner& picture, const wchar_t* failureText)
{
    CRegionOwner region = BitmapToRegion(picture.Get());
    // A copy stays here: a parent that paints the knob clips it to the same outline.
    CRegionOwner shape(region ? ::CreateRectRgn(0, 0, 0, 0) : nullptr);
    if (shape)
        ::CombineRgn(shape.Get(), region.Get(), nullptr, RGN_COPY);
    if (!region || !region.GiveToWindow(Hwnd(), TRUE)) {
        ::MessageBoxW(Hwnd(), failureText, nullptr, MB_OK);
        return;
    }
    m_shape = std::move(shape);
    Repaint();
}

void CPngRSliderBar2::PaintInto(HDC dc)
{
    if (m_shape) {
        // The outline is in the knob's client coordinates; a clipping region is in the DC's
        // device coordinates.
        POINT origin = {0, 0};
        ::LPtoDP(dc, &origin, 1);
        CRegionOwner clip(::CreateRectRgn(0, 0, 0, 0));
        ::CombineRgn(clip.Get(), m_shape.Get(), nullptr, RGN_COPY);
        ::OffsetRgn(clip.Get(), origin.x, origin.y);
        ::ExtSelectClipRgn(dc, clip.Get(), RGN_AND);
    }
    CSliderWindow::PaintInto(dc);
}

void CPngRSliderBar2::SetPos(int32_t value)
{
    if (value == GetPos())
        return;
    m_position = KnobInternalFromValue(value, m_minimum, m_maximum);
    Redraw();
    NotifyValueChanged();
}

std::wstring CPngRSliderBar2::AccessibleValue() const
{
    // The end of the turn is its start again: 0 degrees.
    return std::to_wstring(KnobWrappedValue(GetPos(), m_minimum, m_maximum)) + L"\u00B0";
}

bool CPngRSliderBar2::ValueForKey(UINT key, int32_t* value) const
{
    // Right and up turn the hue forward by a degree, a page by ten.
    SliderKey step = SliderKey::More;
    if (!SliderKeyOf(key, false, &step))
        return false;
    *value = KnobKeyValue(step, GetPos(), m_minimum, m_maximum);
    return true;
}

int32_t CPngRSliderBar2::GetPos() const
{
    return KnobValueFromInternal(m_position, m_minimum, m_maximum);
}

void CPngRSliderBar2::Compose(HDC canvas, HDC pictureDc, int width, int height)
{
    // Blended over the cleared canvas, a premultiplied picture is the picture itself: a copy
    // gives the same pixels at a fraction of the cost.
    if (m_dial) {
        const SIZE size = BitmapSize(m_dial.Get());
        CGdiSelection selection(pictureDc, m_dial.Get());
        ::BitBlt(canvas, 0, 0, size.cx, size.cy, pictureDc, 0, 0, SRCCOPY);
    }

    m_circle = CircleOf(RECT{0, 0, width, height}, m_scale);
    const int cx = (m_circle.left + m_circle.right) / 2;
    const int cy = (m_circle.top + m_circle.bottom) / 2;
    const int radius = (m_circle.bottom - m_circle.top) / 2;
    int x = 0;
    int y = 0;
    KnobThumbCentre(m_position, m_maximum, cx, cy, radius, &x, &y);
    const RECT thumb = {x - m_thumbWidth / 2, y - m_thumbHeight / 2,
                        x - m_thumbWidth / 2 + m_thumbWidth, y - m_thumbHeight / 2 + m_thumbHeight};
    BlendWholePicture(canvas, pictureDc, m_thumb, thumb.left, thumb.top);

    DrawLineAndDot(canvas, width, height, (thumb.left + thumb.right) / 2,
                   (thumb.top + thumb.bottom) / 2, m_scale);
    DrawFocusCue(canvas, width, height, true);
}

void CPngRSliderBar2::TurnTo(POINT point)
{
    const int cx = (m_circle.left + m_circle.right) / 2;
    const int cy = (m_circle.top + m_circle.bottom) / 2;
    int32_t internal = 0;
    // A pointer exactly on the centre has no angle: the knob stays where it is.
    if (KnobInternalFromPoint(cx, cy, point.x, point.y, m_minimum, m_maximum, &internal))
        m_position = internal;
}

void CPngRSliderBar2::OnLButtonDown(UINT, POINT)
{
    BeginDrag();
    Default();
}

void CPngRSliderBar2::OnMouseMove(UINT, POINT point)
{
    if (!m_dragging) {
        Default();
        return;
    }
    TurnTo(point);
    PostDragValue(GetPos(), true);
}

void CPngRSliderBar2::OnLButtonUp(UINT, POINT point)
{
    // A release without a press on the knob (pressed elsewhere and moved here, or a drag
    // another window cut short) turns nothing.
    if (!m_dragging) {
        Default();
        return;
    }
    TurnTo(point);
    EndDrag();
    Redraw();  // where the release left it
    PostValue(GetPos());
    Default();
}

LRESULT CPngRSliderBar2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_MOUSEWHEEL:
            PostValue(
                KnobWheelValue(GetPos(), GET_WHEEL_DELTA_WPARAM(wParam), m_minimum, m_maximum));
            return 0;
        default:
            return CSliderWindow::WindowProc(message, wParam, lParam);
    }
}
