/*
 * A skinned owner-drawn button built on CBitmapBtn. The setters copy a slice of the parent's
 * background and up to three alpha icons into owned bitmaps, then ask for a repaint. OnDrawItem
 * paints in one of two ways: straight into the parent's DC when the parent paints the button,
 * otherwise through a memory canvas. DrawLook lays down the background, the state picture, then
 * text and icon. The wheel is turned into WM_VSCROLL posted to the parent, and a double click is
 * swallowed unless SetDoubleClickIsClick was called and the click mode is 1.
 */
#include "CPngListBtn.h"

#include "BitmapCopy.h"
#include "ButtonLook.h"
#include "CClientDc.h"
#include "CGdiSelection.h"
#include "CheckOneOf.h"
#include "CMemoryCanvas.h"
#include "SkinFontFace.h"
#include "SourceOverBlend.h"

namespace {

// Per-pixel alpha over what is there, at `width` x `height`. An empty picture draws nothing.
void BlendPicture(HDC dest, int x, int y, int width, int height, HDC pictureDc, HBITMAP picture)
{
    // A missing picture or an empty area leaves the destination untouched.
    if (picture == nullptr || width <= 0 || height <= 0)
        return;
    CGdiSelection selection(pictureDc, picture);
    // If the picture cannot be selected into the memory DC there is no source to blend from, so
    // nothing is drawn.
    if (!selection.IsSelected())
        return;
    // Source and destination sizes are equal, so the picture is blended unstretched from its
    // top-left corner.
    BlendSourceOver(dest, x, y, width, height, pictureDc, 0, 0, width, height);
}

// Turns the placement into DrawTextW flags: always a single line, cut with an ellipsis when too
// long; any horizontal alignment other than Left or Center gives DT_RIGHT, and any vertical
// alignment other than Bottom gives DT_VCENTER.
UINT DrawTextFormat(const ButtonTextPlace& place)
{
    UINT format = DT_SINGLELINE | DT_END_ELLIPSIS;
    format |= place.Horizontal == TextHAlign::Left     ? DT_LEFT
              : place.Horizontal == TextHAlign::Center ? DT_CENTER
                                                       : DT_RIGHT;
    // DT_BOTTOM and DT_VCENTER only take effect together with DT_SINGLELINE, which is always set
    // here.
    format |= place.Vertical == TextVAlign::Bottom ? DT_BOTTOM : DT_VCENTER;
    return format;
}

}  // namespace

// A new button is not a list entry, has no icon (box left -1) and draws its state picture.
CPngListBtn::CPngListBtn() : m_Index(-1), m_DrawStatePicture(true), m_IconBox{-1, 0, 0, 0} {}

CPngListBtn::~CPngListBtn() = default;

void CPngListBtn::SetText(const std::wstring& text, int margin, int index)
{
    // An unchanged text, margin and index together return without a repaint.
    if (text == m_Text && margin == m_TextMargin && index == m_Index)
        return;
    // Compared before the assignment, since the old text is gone afterwards. Only a text change
    // raises the name-change event: the same text with margin 4 changed to 8 redraws but sends no
    // event.
    const bool renamed = text != m_Text;
    m_Text = text;
    m_TextMargin = margin;
    m_Index = index;
    Redraw();
    if (renamed)
        NotifyAccessibility(EVENT_OBJECT_NAMECHANGE);
}

void CPngListBtn::SetBackground(int left, int top, int right, int bottom,
                                const CBitmapOwner& picture)
{
    // For a button its parent paints, any earlier copy is dropped, so the parent's own background
    // shows through.
    if (IsPaintedByParent()) {
        m_Background.Reset();
        return;
    }
    CClientDc dc(Hwnd());
    // The given rectangle of `picture` is copied using a DC of this button's window.
    CopyBitmapRect(dc.Get(), m_Background, picture, left, top, right, bottom);
}

void CPngListBtn::SetIcons(const CBitmapOwner* normal, const CBitmapOwner* over,
                           const CBitmapOwner* down, int left, int top, int right, int bottom)
{
    {
        // The braces end the DC's lifetime before the box is stored and the button is redrawn.
        CClientDc dc(Hwnd());
        // The size comes from the box, not from the pictures. When drawing, the box's left only
        // says whether there is an icon, and the icon's place is computed anew.
        const int width = right - left;
        const int height = bottom - top;
        // Icons keep their alpha: they are blended over the state picture.
        if (normal != nullptr)
            CopyBitmapRectDib32(dc.Get(), m_IconNormal, *normal, 0, 0, width, height);
        if (over != nullptr)
            CopyBitmapRectDib32(dc.Get(), m_IconOver, *over, 0, 0, width, height);
        if (down != nullptr)
            CopyBitmapRectDib32(dc.Get(), m_IconDown, *down, 0, 0, width, height);
    }
    m_IconBox = {left, top, right, bottom};
    Redraw();
}

void CPngListBtn::OnLButtonDown(UINT keys, POINT point)
{
    // Asks for a repaint, then leaves the press itself to CBitmapBtn.
    Redraw();
    CBitmapBtn::OnLButtonDown(keys, point);
}

void CPngListBtn::OnLButtonDblClk(UINT, POINT)
{
    // Never passed on: the platform's owner-drawn button would report a double click of its
    // own on top.
    if (m_DoubleClickIsClick && m_ClickMode == 1) {
        Redraw();
        SendClick();
    }
}

LRESULT CPngListBtn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only WM_MOUSEWHEEL is handled here; every other message goes to CBitmapBtn.
    if (message != WM_MOUSEWHEEL)
        return CBitmapBtn::WindowProc(message, wParam, lParam);
    // The list under the button scrolls a line per notch.
    const short delta = static_cast<short>(HIWORD(wParam));
    HWND hParent = ::GetParent(Hwnd());
    // Posted, not sent, so the parent scrolls after this message returns. A button without a
    // parent does nothing, and the wheel is consumed either way.
    if (hParent != nullptr)
        ::PostMessageW(hParent, WM_VSCROLL, delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    return 0;
}

// Always returns TRUE, even when the off-screen canvas cannot be made and nothing is drawn.
BOOL CPngListBtn::OnDrawItem(DRAWITEMSTRUCT* pDraw)
{
    RECT client = {};
    ::GetClientRect(Hwnd(), &client);
    // Drawn by its parent, the button goes straight into the parent's off-screen canvas, over
    // the parent's background.
    if (IsPaintedByParent()) {
        DrawLook(pDraw->hDC, client, pDraw->itemState);
        return TRUE;
    }
    // Otherwise the look is composed off-screen at the client size and then presented to the item
    // DC in one step.
    CMemoryCanvas canvas(pDraw->hDC, client);
    if (!canvas.IsValid())
        return TRUE;
    DrawLook(canvas.Dc(), client, pDraw->itemState);
    canvas.Present();
    return TRUE;
}

// Layers go in order: the opaque background copy, the state picture blended with alpha, then text
// and icon. The look chosen from the state indexes the three tables below, so their order must
// match ButtonLook's values.
void CPngListBtn::DrawLook(HDC dc, const RECT& client, UINT itemState) const
{
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    // One memory DC is the source for every picture drawn below; without it nothing is drawn at
    // all.
    CMemoryDcOwner pictureDc(::CreateCompatibleDC(dc));
    if (!pictureDc)
        return;
    // The background is opaque, so it is copied rather than blended. A button its parent paints
    // has no copy and keeps the parent's pixels.
    if (m_Background) {
        CGdiSelection selection(pictureDc.Get(), m_Background.Get());
        ::BitBlt(dc, 0, 0, width, height, pictureDc.Get(), 0, 0, SRCCOPY);
    }

    // Disabled and Selected come from the owner-draw item state; Checked, Hover and the
    // alternative press look come from the button's own members.
    ButtonState state = {};
    state.AltPressLook = m_AltPressLook != 0;
    state.Disabled = (itemState & ODS_DISABLED) != 0;
    state.Checked = m_Checked != 0;
    state.Selected = (itemState & ODS_SELECTED) != 0;
    state.Hover = m_Hover != 0;
    const ButtonLook look = ChooseButtonLook(state);
    const CSharedBitmap* pictures[] = {&m_Normal, &m_Over, &m_Down, &m_Disable};
    const COLORREF colors[] = {m_NormalColor, m_HoverColor, m_PressedColor, m_DisabledColor};
    const CBitmapOwner* icons[] = {&m_IconNormal, &m_IconOver, &m_IconDown};
    if (m_DrawStatePicture)
        BlendPicture(dc, 0, 0, width, height, pictureDc.Get(),
                     SharedBitmapHandle(*pictures[static_cast<int>(look.Picture)]));
    // An empty text skips the icon too, since both are drawn only by DrawTextAndIcon.
    if (!m_Text.empty())
        DrawTextAndIcon(dc, client, colors[static_cast<int>(look.TextColor)],
                        icons[static_cast<int>(look.Icon)]->Get(), pictureDc.Get());
}

void CPngListBtn::DrawTextAndIcon(HDC dc, const RECT& client, COLORREF textColor, HBITMAP icon,
                                  HDC pictureDc) const
{
    // The font is created afresh at each paint from the skin's face, height and weight.
    CFontOwner font(::CreateFontW(m_FontHeight, 0, 0, 0, m_FontWeight, FALSE, FALSE, FALSE,
                                  DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, 6, 0x20,
                                  g_SkinFontFace.c_str()));
    CGdiSelection fontSelection(dc, font.Get());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, textColor);
    SIZE textSize = {};
    ::GetTextExtentPoint32W(dc, m_Text.c_str(), static_cast<int>(m_Text.size()), &textSize);

    const ButtonRect clientBox = {client.left, client.top, client.right, client.bottom};
    // Any left of 0 or more counts as an icon, even for an empty box; BlendPicture then draws
    // nothing for a zero width.
    const bool hasIcon = m_IconBox.left >= 0;
    const int iconWidth = m_IconBox.right - m_IconBox.left;
    const int iconHeight = m_IconBox.bottom - m_IconBox.top;
    // PlaceButtonText picks the text rectangle and alignment from the margin, the icon width (-1
    // when there is none), the index and the scale.
    const ButtonTextPlace place = PlaceButtonText(clientBox, textSize.cy, m_TextMargin,
                                                  hasIcon ? iconWidth : -1, m_Index, m_TextAlign,
                                                  m_Scale);
    RECT textRect = {place.Rect.Left, place.Rect.Top, place.Rect.Right, place.Rect.Bottom};
    ::DrawTextW(dc, m_Text.c_str(), static_cast<int>(m_Text.size()), &textRect,
                DrawTextFormat(place));
    if (hasIcon) {
        const ButtonRect box =
            PlaceButtonIcon(clientBox, iconWidth, iconHeight, textSize.cx, m_TextAlign, m_Scale);
        // The icon's place depends on the measured text width. It is blended after the text, so
        // where they overlap the icon lies on top.
        BlendPicture(dc, box.Left, box.Top, iconWidth, iconHeight, pictureDc, icon);
    }
}

// Forwards to CheckOneOf for an array of these buttons.
int CheckOneOfButtons(CPngListBtn* buttons, int count, HWND hButton, int* pIndex)
{
    return CheckOneOf(buttons, count, hButton, pIndex);
}
