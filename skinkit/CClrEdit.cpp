#include "CClrEdit.h"

#include <utility>

#include "BitmapCopy.h"
#include "CClientDc.h"
#include "CGdiSelection.h"
#include "CRepaintBatch.h"
#include "EditCharacters.h"
#include "EditLinePlace.h"

namespace {

// The background colour the box leaves in the context; its text is drawn transparently.
const COLORREF kBackColour = RGB(0, 0, 0);

// The height of one line of the edit control in `font`: what it advances a line by.
int LineHeightOf(HWND hWnd, HFONT font)
{
    CClientDc dc(hWnd);
    if (!dc)
        return 0;
    CGdiSelection selection(dc.Get(), font);
    TEXTMETRICW metrics = {};
    if (!::GetTextMetricsW(dc.Get(), &metrics))
        return 0;
    return metrics.tmHeight;
}

}  // namespace

CClrEdit::~CClrEdit()
{
    // The window goes first (see CWindowBase); the brush and font it may still name go after.
    // Safe here only because the class is final: its own part still exists while this runs.
    DestroyWindow();
}

BOOL CClrEdit::Create(DWORD style, const RECT& rect, HWND hParent, int id, DWORD exStyle)
{
    return CControlBase::Create(L"EDIT", L"", style | WS_CHILD, rect, hParent, id, exStyle);
}

void CClrEdit::SetStateImages(int left, int top, int right, int bottom, const CBitmapOwner& normal,
                              const CBitmapOwner&, const CBitmapOwner&, const CBitmapOwner&)
{
    {
        CClientDc dc(Hwnd());
        CopyBitmapRect(dc.Get(), m_skinSlice, normal, left, top, right, bottom);
    }
    if (Hwnd() != nullptr) {
        const LONG_PTR style = ::GetWindowLongPtrW(Hwnd(), GWL_STYLE);
        ::SetWindowLongPtrW(Hwnd(), GWL_STYLE,
                            style & ~static_cast<LONG_PTR>(WS_BORDER | WS_TABSTOP));
    }
}

void CClrEdit::SetEditFont(int height, const wchar_t* face)
{
    CFontOwner font(::CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                  DEFAULT_PITCH | FF_SWISS, face));
    if (!font)
        return;
    if (Hwnd() == nullptr) {
        m_font = std::move(font);
        return;
    }
    m_lineHeight = LineHeightOf(Hwnd(), font.Get());
    // The box takes the new font before m_font deletes the one it replaces.
    ::SendMessageW(Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
    m_font = std::move(font);
    // The line's band follows the font (WM_NCCALCSIZE); the whole box is drawn again.
    ::SetWindowPos(Hwnd(), nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOCOPYBITS | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER |
                       SWP_NOACTIVATE);
}

LRESULT CClrEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_CHAR:
            if (!EditTakesCharacter(m_hexOnly != FALSE, static_cast<uint32_t>(wParam)))
                return 0;
            return Default();
        case WM_VSCROLL:  // the box's own scroll bar: its lines move over the parent's skin
            InvalidateParentUnder();
            return Default();
        case WM_RBUTTONDOWN:
            ::InvalidateRect(Hwnd(), nullptr, TRUE);
            return Default();
        case WM_NCCALCSIZE: {
            // The first rectangle is the window's on the way in, its client area on the way out.
            auto* rect = reinterpret_cast<RECT*>(lParam);
            const RECT window = *rect;
            const LRESULT result = Default();
            CentreLine(window, *rect);
            return result;
        }
        case WM_NCPAINT:
            if (IsPaintedByParent())
                break;  // the parent draws the strips
            Default();
            PaintStrips();
            return 0;
        case WM_SETFOCUS:
            // The caret and the selection are drawn into the box's own window.
            if (IsPaintedByParent()) {
                m_bParentPaintsUnfocused = true;
                SetPaintedByParent(false);
                ::RedrawWindow(Hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
            }
            break;
        case WM_KILLFOCUS:
            if (m_bParentPaintsUnfocused) {
                m_bParentPaintsUnfocused = false;
                SetPaintedByParent(true);
                Repaint();
            }
            break;
        case WM_NCHITTEST: {
            // A press on the strips is a press in the box.
            const LRESULT hit = Default();
            return hit == HTNOWHERE ? HTCLIENT : hit;
        }
        default:
            break;
    }
    return CControlBase::WindowProc(message, wParam, lParam);
}

HBRUSH CClrEdit::OnCtlColor(HDC dc, UINT)
{
    // The edit control asks before every paint and paints with the brush it is given: the
    // brush of the request before is out of use.
    m_background.Reset(::CreatePatternBrush(m_skinSlice.Get()));
    AlignPattern(dc);
    ::SetTextColor(dc, m_textColor);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetBkColor(dc, kBackColour);
    return m_background.Get();
}

BOOL CClrEdit::OnCommandReflect(UINT notifyCode)
{
    if (notifyCode == EN_CHANGE)
        InvalidateParentUnder();
    return FALSE;  // the parent sees its commands too (the activation command among them)
}

BOOL CClrEdit::OnEraseBackground(HDC)
{
    return TRUE;  // the colour request's brush paints the background
}

void CClrEdit::OnLButtonDown(UINT, POINT)
{
    // Before the edit control takes the press, so the owner hears of it first.
    ::SendMessageW(::GetParent(Hwnd()), WM_COMMAND, 0, reinterpret_cast<LPARAM>(Hwnd()));
    Default();
}

void CClrEdit::InvalidateParentUnder()
{
    HWND hParent = ::GetParent(Hwnd());
    if (hParent == nullptr)
        return;
    const RECT rect = RectIn(hParent);
    // A parent that draws its children gathers repaints while it handles a message; the box has
    // invalidated itself already.
    if (!CRepaintBatch::Gather(hParent, rect))
        ::InvalidateRect(hParent, &rect, TRUE);
}

void CClrEdit::CentreLine(const RECT& window, RECT& client) const
{
    const EditLineBand band =
        CentredEditLine(window.top, window.bottom, client.top, client.bottom, m_lineHeight);
    client.top = band.Top;
    client.bottom = band.Bottom;
}

POINT CClrEdit::ClientOffset() const
{
    RECT window = {};
    ::GetWindowRect(Hwnd(), &window);
    POINT client = {0, 0};
    ::MapWindowPoints(Hwnd(), nullptr, &client, 1);
    return POINT{client.x - window.left, client.y - window.top};
}

void CClrEdit::AlignPattern(HDC dc) const
{
    // The pattern starts at the window's top, above the client area; a brush origin is in
    // device coordinates, and the parent's canvas has the box elsewhere.
    const POINT offset = ClientOffset();
    POINT origin = {-offset.x, -offset.y};
    ::LPtoDP(dc, &origin, 1);
    ::SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
}

void CClrEdit::PaintInto(HDC dc)
{
    // The whole window from the slice (the strips, and the line's background), then the edit
    // control's own paint of the line into the same context.
    if (m_skinSlice) {
        RECT window = {};
        ::GetWindowRect(Hwnd(), &window);
        const POINT offset = ClientOffset();
        const RECT whole = {-offset.x, -offset.y, window.right - window.left - offset.x,
                            window.bottom - window.top - offset.y};
        CBrushOwner pattern(::CreatePatternBrush(m_skinSlice.Get()));
        AlignPattern(dc);
        ::FillRect(dc, &whole, pattern.Get());
    }
    ::SendMessageW(Hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
}

void CClrEdit::PaintStrips()
{
    RECT window = {};
    ::GetWindowRect(Hwnd(), &window);
    RECT client = {};
    ::GetClientRect(Hwnd(), &client);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    const int top = ClientOffset().y;
    const int bottom = top + client.bottom;
    if (!m_skinSlice || (top <= 0 && bottom >= height))
        return;
    CClientDc windowDc(Hwnd(), true);
    CBrushOwner pattern(::CreatePatternBrush(m_skinSlice.Get()));
    if (!windowDc || !pattern)
        return;
    // The line is the edit control's to paint: a window DC reaches it too.
    ::ExcludeClipRect(windowDc.Get(), 0, top, width, bottom);
    const RECT strips[] = {{0, 0, width, top}, {0, bottom, width, height}};
    for (const RECT& strip : strips) {
        if (strip.bottom > strip.top)
            ::FillRect(windowDc.Get(), &strip, pattern.Get());
    }
}

std::wstring CClrEdit::AccessibleValue() const
{
    const int length = ::GetWindowTextLengthW(Hwnd());
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(Hwnd(), &text[0], length + 1)));
    return text;
}
