/*
 * Implements the swatch button root. Create and Attach take over a window and SetUp makes it
 * owner-drawn; SetStateImages cuts the normal and down pictures. WindowProc turns a press key or
 * BM_CLICK into an immediate BN_CLICKED, while mouse releases and double clicks go through
 * m_clickTiming, which reads m_tickSource. Hover lives in m_hover and is cleared on leaving or
 * losing focus. TextColour and TextFont read the checked, hover and scale state for a subclass's
 * drawing, and every notification reaches the parent through SendCommand.
 */
#include "CBitmapBtn2.h"

#include "BitmapCopy.h"
#include "CClientDc.h"
#include "FocusRing.h"
#include "HoverTracking.h"
#include "SkinButtonClass.h"
#include "SkinFontFace.h"

namespace {

// Variable pitch with the family bits the skin's texts are laid out for.
const BYTE kTextPitchAndFamily = 14;

// The default tick source, in milliseconds; SetTickSource replaces it.
uint32_t SystemTicks()
{
    return ::GetTickCount();
}

}  // namespace

CBitmapBtn2::CBitmapBtn2()
    : m_checked(0),
      m_hover(0),
      m_tickSource(&SystemTicks),
      m_fontHeight(15),
      m_normalTextColour(RGB(255, 255, 255)),
      m_hoverTextColour(RGB(255, 255, 255)),
      m_pressedTextColour(RGB(255, 255, 255)),
      m_textFlag(0),
      m_fontMadeHeight(0)
{
}

CBitmapBtn2::~CBitmapBtn2() = default;

BOOL CBitmapBtn2::Attach(HWND hButton)
{
    if (!CControlBase::Attach(hButton))
        return FALSE;
    SetUp();
    return TRUE;
}

BOOL CBitmapBtn2::AttachDlgItem(HWND hDialog, int id)
{
    return Attach(::GetDlgItem(hDialog, id));
}

BOOL CBitmapBtn2::Create(const wchar_t* text, DWORD style, const RECT& rect, HWND hParent, int id)
{
    if (!CControlBase::Create(SkinButtonClass(), text, style, rect, hParent, id))
        return FALSE;
    SetUp();
    return TRUE;
}

void CBitmapBtn2::SetUp()
{
    // The type bits are cleared before BS_OWNERDRAW is added because a type ORed onto it gives
    // another type: BS_RADIOBUTTON (4) | BS_OWNERDRAW (11) is 15, which is not owner-drawn.
    const LONG style = ::GetWindowLongW(Hwnd(), GWL_STYLE);
    ::SetWindowLongW(Hwnd(), GWL_STYLE, (style & ~(BS_TYPEMASK | WS_TABSTOP)) | BS_OWNERDRAW);
    Repaint();
}

void CBitmapBtn2::SetStateImages(int left, int top, int right, int bottom,
                                 const CBitmapOwner& normal, const CBitmapOwner&,
                                 const CBitmapOwner& down, const CBitmapOwner&)
{
    if (Hwnd() == nullptr)
        return;
    {
        CClientDc dc(Hwnd());
        CopyBitmapRect(dc.Get(), m_normal, normal, left, top, right, bottom);
        CopyBitmapRect(dc.Get(), m_down, down, left, top, right, bottom);
    }
    const LONG style = ::GetWindowLongW(Hwnd(), GWL_STYLE);
    ::SetWindowLongW(Hwnd(), GWL_STYLE, style & ~(WS_BORDER | WS_TABSTOP));
    m_hover = 0;
    OnContentChanged();
}

void CBitmapBtn2::SetText(const wchar_t* text, int flag)
{
    // The old text is kept so that the name-change event fires only on a real change; a flag
    // change alone still repaints.
    const std::wstring before = m_text;
    m_text = text != nullptr ? text : L"";
    if (m_text != before)
        NotifyAccessibility(EVENT_OBJECT_NAMECHANGE);
    m_textFlag = flag;
    OnContentChanged();
    Repaint();
}

void CBitmapBtn2::SetChecked(int checked)
{
    // Setting the same value again neither repaints nor raises a state-change event.
    if (checked == m_checked)
        return;
    m_checked = checked;
    Repaint();
    NotifyAccessibility(EVENT_OBJECT_STATECHANGE);
}

void CBitmapBtn2::SetAccessibleName(const std::wstring& name)
{
    if (name == m_speech.Name)
        return;
    m_speech.Name = name;
    NotifyAccessibility(EVENT_OBJECT_NAMECHANGE);
}

std::wstring CBitmapBtn2::AccessibleName() const
{
    // The visible text wins, so a name set for a swatch that has text is never heard.
    return m_text.empty() ? m_speech.Name : m_text;
}

long CBitmapBtn2::AccessibleState() const
{
    return ButtonAccessibleState(m_speech.Role, m_checked != 0);
}

void CBitmapBtn2::DrawFocusCue(HDC dc, const RECT& client)
{
    DrawFocusRing(dc, client, m_scale);
}

void CBitmapBtn2::OnPaint()
{
    PaintOwnerDrawnButton();
}

LRESULT CBitmapBtn2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The keyboard presses it at once: the double-click pause is for the mouse's releases.
    bool swallow = false;
    // These paths bypass m_clickTiming, so a quick key press is never dropped as the second
    // release of a double click.
    if (IsButtonPressKey(message, wParam, lParam, &swallow) || message == BM_CLICK) {
        SendCommand(BN_CLICKED);
        return 0;
    }
    if (swallow)
        return 0;
    switch (message) {
        case WM_SETCURSOR:
            return TRUE;  // the cursor stays as it is
        case WM_ENABLE:
            // Without parent painting, the base class handles the message as usual.
            if (!IsPaintedByParent())
                return CControlBase::WindowProc(message, wParam, lParam);
            Repaint();  // all the platform button does: draw itself at once, into its own window
            return 0;
        case WM_KILLFOCUS:
            // The system button finishes losing focus before hover is cleared and the button is
            // redrawn.
            Default();
            m_hover = 0;
            Repaint();
            return 0;
        default:
            return CControlBase::WindowProc(message, wParam, lParam);
    }
}

BOOL CBitmapBtn2::OnEraseBackground(HDC)
{
    return TRUE;  // the drawing covers the whole button
}

void CBitmapBtn2::OnMouseMove(UINT keys, POINT point)
{
    // The system button's own move handling runs first, then the hover tracking.
    Default();
    TrackHoverOnMove(Hwnd(), keys, point, m_hover);
}

void CBitmapBtn2::OnLButtonUp(UINT, POINT)
{
    // Not passed on: the system button's own click notification never arises.
    if (m_clickTiming.OnRelease(m_tickSource()))
        SendCommand(BN_CLICKED);
}

// The double click is timed as well, so the timing decides whether BN_DOUBLECLICKED goes out.
void CBitmapBtn2::OnLButtonDblClk(UINT, POINT)
{
    if (m_clickTiming.OnDoubleClick(m_tickSource()))
        SendCommand(BN_DOUBLECLICKED);
}

void CBitmapBtn2::OnMouseLeave()
{
    m_hover = 0;
    Repaint();
}

void CBitmapBtn2::OnCaptureChanged(HWND)
{
    // Without hover there is nothing to redraw; Default runs in either case.
    if (m_hover != 0) {
        // Only our own capture is ours to let go.
        if (::GetCapture() == Hwnd())
            ::ReleaseCapture();
        Repaint();
    }
    Default();
}

COLORREF CBitmapBtn2::TextColour(bool selected) const
{
    // Checked or selected outranks hover: a checked swatch under the mouse keeps the pressed
    // colour.
    if (selected || m_checked != 0)
        return m_pressedTextColour;
    return m_hover != 0 ? m_hoverTextColour : m_normalTextColour;
}

HFONT CBitmapBtn2::TextFont()
{
    // The cache is keyed on the scaled height and the face, so a new scale or a change of
    // g_SkinFontFace remakes the font at its next use.
    const int height = ScaleEdge(m_fontHeight, m_scale);
    if (!m_font || m_fontMadeHeight != height || m_fontMadeFace != g_SkinFontFace) {
        m_font.Reset(::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                   DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                   CLEARTYPE_NATURAL_QUALITY, kTextPitchAndFamily,
                                   g_SkinFontFace.c_str()));
        m_fontMadeHeight = height;
        m_fontMadeFace = g_SkinFontFace;
    }
    return m_font.Get();
}

void CBitmapBtn2::SendCommand(UINT notifyCode)
{
    // The id may be 0; lParam still tells the parent which swatch sent the notification.
    HWND hSelf = Hwnd();
    const int id = ::GetDlgCtrlID(hSelf);
    ::SendMessageW(::GetParent(hSelf), WM_COMMAND, MAKEWPARAM(id, notifyCode),
                   reinterpret_cast<LPARAM>(hSelf));
}
