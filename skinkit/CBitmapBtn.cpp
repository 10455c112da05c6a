/*
 * Implements an owner-drawn skinned button. It cuts its state pictures out of skin bitmaps, keeps
 * text colours plus hover and checked state, and raises clicks itself. Clicks reach the parent as
 * WM_COMMAND with BN_CLICKED, either on press or on release depending on m_ClickMode. Space and
 * BM_CLICK send the same click. Messages that would make the platform's button click as well are
 * swallowed. Create and Attach both run PrepareButton, which turns the window owner-drawn and
 * drops its tab stop.
 */
#include "CBitmapBtn.h"

#include "BitmapCopy.h"
#include "CClientDc.h"
#include "FocusRing.h"
#include "HoverTracking.h"
#include "SkinButtonClass.h"

// Click mode 1 clicks on press, mode 2 on release, and any other value never clicks by mouse.
CBitmapBtn::CBitmapBtn()
    : m_ClickMode(1),
      m_Checked(0),
      m_AltPressLook(0),
      m_Hover(0),
      m_TextAlign(1),
      m_TextMargin(0),
      m_FontWeight(500),
      m_FontHeight(15),
      m_NormalColor(RGB(208, 208, 208)),
      m_HoverColor(RGB(0, 0, 0)),
      // Until the owner sets one, disabled text looks like normal text.
      m_DisabledColor(RGB(208, 208, 208)),
      m_PressedColor(RGB(255, 255, 255))
{
}

CBitmapBtn::~CBitmapBtn() = default;

BOOL CBitmapBtn::Create(const wchar_t* text, DWORD style, const RECT& rect, HWND hParent, int id)
{
    if (!CControlBase::Create(SkinButtonClass(), text, style, rect, hParent, id))
        return FALSE;
    PrepareButton();
    return TRUE;
}

BOOL CBitmapBtn::Attach(HWND hButton)
{
    if (!CControlBase::Attach(hButton))
        return FALSE;
    PrepareButton();
    return TRUE;
}

void CBitmapBtn::PrepareButton()
{
    // The style is read again after BM_SETSTYLE, so clearing the tab stop keeps the owner-draw bit
    // that message just set.
    const LONG_PTR style = ::GetWindowLongPtrW(Hwnd(), GWL_STYLE);
    ::SendMessageW(Hwnd(), BM_SETSTYLE, static_cast<WPARAM>(style | BS_OWNERDRAW), TRUE);
    ::SetWindowLongPtrW(Hwnd(), GWL_STYLE, ::GetWindowLongPtrW(Hwnd(), GWL_STYLE) & ~WS_TABSTOP);
}

namespace {

CSharedBitmap CutOf(HDC dc, const CBitmapOwner& picture, int left, int top, int right, int bottom)
{
    // Each cut is a fresh shared bitmap. An empty picture leaves it empty, because CopyBitmapRect
    // then leaves `dest` untouched.
    auto cut = std::make_shared<CBitmapOwner>();
    CopyBitmapRect(dc, *cut, picture, left, top, right, bottom);
    return cut;
}

bool IsWholePicture(const CSharedBitmap& picture, int left, int top, int right, int bottom)
{
    // Example: an 80 x 24 picture with the rectangle 0, 0, 80, 24 is whole and can be shared
    // without a copy.
    if (!picture || !*picture || left != 0 || top != 0)
        return false;
    const SIZE size = BitmapSize(picture->Get());
    return size.cx == right && size.cy == bottom;
}

}  // namespace

void CBitmapBtn::SetStateImages(int left, int top, int right, int bottom,
                                const CBitmapOwner& normal, const CBitmapOwner& over,
                                const CBitmapOwner& down, const CBitmapOwner& disable)
{
    {
        // One client context serves all four cuts. The braces release it before DropFrame.
        CClientDc dc(Hwnd());
        m_Normal = CutOf(dc.Get(), normal, left, top, right, bottom);
        m_Over = CutOf(dc.Get(), over, left, top, right, bottom);
        m_Down = CutOf(dc.Get(), down, left, top, right, bottom);
        m_Disable = CutOf(dc.Get(), disable, left, top, right, bottom);
    }
    DropFrame();
}

void CBitmapBtn::SetStateImages(int left, int top, int right, int bottom,
                                const CSharedBitmap& normal, const CSharedBitmap& over,
                                const CSharedBitmap& down, const CSharedBitmap& disable)
{
    {
        CClientDc dc(Hwnd());
        const CBitmapOwner none;
        // A null shared picture is cut from an empty owner, which yields an empty bitmap.
        const auto take = [&](const CSharedBitmap& picture) {
            return IsWholePicture(picture, left, top, right, bottom)
                       ? picture
                       : CutOf(dc.Get(), picture ? *picture : none, left, top, right, bottom);
        };
        m_Normal = take(normal);
        m_Over = take(over);
        m_Down = take(down);
        m_Disable = take(disable);
    }
    DropFrame();
}

void CBitmapBtn::DropFrame()
{
    if (Hwnd() != nullptr) {
        const LONG_PTR style = ::GetWindowLongPtrW(Hwnd(), GWL_STYLE);
        ::SetWindowLongPtrW(Hwnd(), GWL_STYLE, style & ~(WS_BORDER | WS_TABSTOP));
    }
}

void CBitmapBtn::SetTextColors(COLORREF normal, COLORREF hover, COLORREF pressed, COLORREF disabled)
{
    m_NormalColor = normal;
    m_HoverColor = hover;
    m_PressedColor = pressed;
    m_DisabledColor = disabled;
    Redraw();
}

void CBitmapBtn::DimPressedText()
{
    // No Redraw here, so the new colour shows from the next paint on.
    m_PressedColor = RGB(139, 139, 139);
}

void CBitmapBtn::SetChecked(int checked)
{
    // Only truthiness is compared, so going from 1 to 2 raises no state-change event. It still
    // redraws and clears hover.
    const bool changed = (checked != 0) != (m_Checked != 0);
    m_Checked = checked;
    m_Hover = 0;
    Redraw();
    if (changed)
        NotifyAccessibility(EVENT_OBJECT_STATECHANGE);
}

void CBitmapBtn::SetAccessibleName(const std::wstring& name)
{
    // An unchanged name raises no name-change event.
    if (name == m_Speech.Name)
        return;
    m_Speech.Name = name;
    NotifyAccessibility(EVENT_OBJECT_NAMECHANGE);
}

std::wstring CBitmapBtn::AccessibleName() const
{
    // The visible text wins, and Name speaks only for a button without text.
    return m_Text.empty() ? m_Speech.Name : m_Text;
}

long CBitmapBtn::AccessibleState() const
{
    return ButtonAccessibleState(m_Speech.Role, m_Checked != 0);
}

void CBitmapBtn::DrawFocusCue(HDC dc, const RECT& client)
{
    DrawFocusRing(dc, client, m_Scale);
}

void CBitmapBtn::SetAltPressLook()
{
    m_AltPressLook = 1;
    Redraw();
}

void CBitmapBtn::SetTooltipText(const wchar_t* text, BOOL activate)
{
    if (Hwnd() == nullptr || text == nullptr)
        return;
    if (!m_ToolTip.Create(Hwnd()))
        return;
    const UINT kToolId = 1;
    // The tool is added once, with the client rectangle at that moment; later calls only change
    // its text and activation.
    if (!m_ToolTip.HasTool(Hwnd(), kToolId)) {
        RECT client = {};
        ::GetClientRect(Hwnd(), &client);
        m_ToolTip.AddTool(Hwnd(), kToolId, client, text);
    }
    m_ToolTip.SetToolText(Hwnd(), kToolId, text);
    m_ToolTip.Activate(activate);
}

void CBitmapBtn::Redraw()
{
    Repaint();
}

void CBitmapBtn::SendClick()
{
    HWND hParent = ::GetParent(Hwnd());
    // Without a parent the click is dropped.
    if (hParent == nullptr)
        return;
    const int id = ::GetDlgCtrlID(Hwnd());
    ::SendMessageW(hParent, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                   reinterpret_cast<LPARAM>(Hwnd()));
}

void CBitmapBtn::ReleaseOwnCapture()
{
    // Another window's capture is left alone.
    if (::GetCapture() == Hwnd())
        ::ReleaseCapture();
}

void CBitmapBtn::OnMouseMove(UINT keys, POINT point)
{
    Default();
    // Default runs first, then the hover tracking may update m_Hover.
    TrackHoverOnMove(Hwnd(), keys, point, m_Hover);
}

void CBitmapBtn::OnMouseLeave()
{
    m_Hover = 0;
    Redraw();
}

void CBitmapBtn::OnCaptureChanged(HWND hNewCapture)
{
    // Our own capture only: the window taking it keeps it.
    if (m_Hover && hNewCapture != Hwnd()) {
        ReleaseOwnCapture();
        Redraw();
    }
    Default();
}

void CBitmapBtn::OnLButtonDown(UINT, POINT)
{
    if (m_ClickMode == 1)
        SendClick();
    Default();  // nothing when the click ended the button
}

void CBitmapBtn::OnLButtonUp(UINT, POINT)
{
    // Never passed on: the platform's own click notification must not arise.
    if (m_ClickMode == 2)
        SendClick();
}

BOOL CBitmapBtn::OnEraseBackground(HDC)
{
    return FALSE;  // painting covers the whole button
}

void CBitmapBtn::OnDestroy()
{
    m_ToolTip.Destroy();
    Default();
}

void CBitmapBtn::OnPaint()
{
    PaintOwnerDrawnButton();
}

LRESULT CBitmapBtn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Mouse messages other than the wheel are relayed so the tooltip can follow hovering.
    if (message >= WM_MOUSEFIRST && message <= WM_MBUTTONDBLCLK && message != WM_MOUSEWHEEL)
        m_ToolTip.Relay(Hwnd(), message, wParam, lParam);
    if (message == WM_ENABLE && IsPaintedByParent()) {
        Repaint();  // all the platform button does: draw itself at once, into its own window
        return 0;
    }
    bool swallow = false;
    // Only Space going down without repeat, or BM_CLICK, sends the click. The key-up, WM_CHAR and
    // repeat Space messages are then swallowed below.
    if (IsButtonPressKey(message, wParam, lParam, &swallow) || message == BM_CLICK) {
        SendClick();
        return 0;
    }
    if (swallow)
        return 0;
    // Default runs first; then the hover look is cleared so the button does not stay lit after
    // losing focus.
    if (message == WM_KILLFOCUS) {
        Default();
        m_Hover = 0;
        Redraw();
        return 0;
    }
    return CControlBase::WindowProc(message, wParam, lParam);
}
