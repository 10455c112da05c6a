#include "CClrEdit.h"

#include <utility>

#include "BitmapCopy.h"
#include "CClientDc.h"
#include "EditCharacters.h"

namespace {

// Moves the formatting rectangle up so that one line sits centred in the skin's box.
const int kFormatRectLift = 10;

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
                              const CBitmapOwner& over, const CBitmapOwner& down,
                              const CBitmapOwner& disable)
{
    const CBitmapOwner* sources[4] = {&normal, &over, &down, &disable};
    {
        CClientDc dc(Hwnd());
        for (int i = 0; i < 4; ++i)
            CopyBitmapRect(dc.Get(), m_stateImages[i], *sources[i], left, top, right, bottom);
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
    // The box lets go of the old font before it is deleted.
    if (Hwnd() != nullptr)
        ::SendMessageW(Hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
    m_font = std::move(font);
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
        default:
            return CControlBase::WindowProc(message, wParam, lParam);
    }
}

HBRUSH CClrEdit::OnCtlColor(HDC dc, UINT)
{
    // The previous brush is no longer in use: the edit control asks again before every paint.
    m_background.Reset(::CreatePatternBrush(m_stateImages[0].Get()));
    ::SetTextColor(dc, m_textColor);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetBkColor(dc, m_backColor);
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
    // The colour request's brush paints the background; the edit control only honours the
    // formatting rectangle when created multi-line.
    RECT rect;
    ::GetClientRect(Hwnd(), &rect);
    ::OffsetRect(&rect, 0, -kFormatRectLift);
    ::SendMessageW(Hwnd(), EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&rect));
    return TRUE;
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
    RECT rect;
    ::GetWindowRect(Hwnd(), &rect);
    ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rect), 2);
    ::InvalidateRect(hParent, &rect, TRUE);
}
