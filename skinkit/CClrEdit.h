// A plain EDIT control dressed in the skin: its background is a slice of a skin picture
// (given as a pattern brush on every colour request), its text is drawn transparently in a
// chosen colour and font, and it can be limited to hexadecimal digits. It only edits; the
// owner reads and validates the text. In particular a hexadecimal-only box still takes
// Ctrl+V, so pasted text may hold anything and the owner must check it.
//
// Its line of text sits in the middle of the box: the client area is one line of the font high,
// centred in the window, and the strips above and below it are the non-client area, painted
// from the same skin slice. The edit control itself places a single line at the top of its
// client area and takes no formatting rectangle unless it is multi-line; this way single-line
// and multi-line boxes alike centre their text, whatever the font.
//
// A rich edit would not do: it sends no WM_CTLCOLOREDIT, and the brush is the whole skinning.
// The parent must reflect WM_CTLCOLOR* and WM_COMMAND to the box (any CWindowBase does).
//
// A parent that draws its children (CComposedChildren) draws the box too while it has no
// focus, through the edit control's own WM_PRINTCLIENT; with the focus (caret, selection) the
// box paints itself.
//
// To the parent, sent: WM_COMMAND with wParam 0 and lParam = the box's window on every
// left-button press, before the edit control sees the press (so before the caret moves): the
// sign that this box became the active one. The box's own change notifications (EN_CHANGE
// and the rest) go on to the parent as usual.
#pragma once

#include <windows.h>

#include <string>

#include "CAccessibleObject.h"
#include "CControlBase.h"
#include "GdiOwners.h"

class CClrEdit final : public CControlBase, public CAccessibleFacts {
public:
    CClrEdit() = default;
    // Ends the window if it is still there, before the brush and font it uses are deleted.
    ~CClrEdit() override;

    // The edit control itself, a child of `hParent` (an EDIT window with `style`, e.g.
    // ES_CENTER, ES_MULTILINE).
    BOOL Create(DWORD style, const RECT& rect, HWND hParent, int id = 0, DWORD exStyle = 0);

    // Cuts [left, right) x [top, bottom) of the normal skin picture into the box's background,
    // and takes the border and tab-stop styles away. An empty picture leaves the background as
    // it was. The box looks the same in every state, so the other pictures are not used. The
    // edit control remembers a border it was created with (it keeps drawing it and insets its
    // text for it), so boxes that show the skin are made without one.
    void SetStateImages(int left, int top, int right, int bottom, const CBitmapOwner& normal,
                        const CBitmapOwner& over, const CBitmapOwner& down,
                        const CBitmapOwner& disable);
    // A font of `height`, weight 400, Swiss family, face `face`, given to the box with a redraw;
    // the text's line is centred again for the font's real height.
    void SetEditFont(int height, const wchar_t* face);
    void SetHexOnly() { m_hexOnly = TRUE; }
    BOOL IsHexOnly() const { return m_hexOnly; }
    // The owner sets it once after creation; it is used from the next paint on.
    void SetTextColor(COLORREF colour) { m_textColor = colour; }
    COLORREF GetTextColor() const { return m_textColor; }

    // For tests and measurements: the brush given at the last colour request, owned by the box.
    HBRUSH CurrentBrush() const { return m_background.Get(); }  // not owned by the caller
    HFONT CurrentFont() const { return m_font.Get(); }          // not owned by the caller

    void PaintInto(HDC dc) override;

    // What a screen reader hears: the caption beside the box as its name, its text as its
    // value.
    void SetAccessibleName(const std::wstring& name) { m_accessibleName = name; }
    std::wstring AccessibleName() const override { return m_accessibleName; }
    long AccessibleRole() const override { return ROLE_SYSTEM_TEXT; }
    std::wstring AccessibleValue() const override;

protected:
    CAccessibleFacts* AccessibleFacts() override { return this; }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(HDC dc, UINT message) override;
    BOOL OnCommandReflect(UINT notifyCode) override;
    BOOL OnEraseBackground(HDC dc) override;
    void OnLButtonDown(UINT keys, POINT point) override;

private:
    // Makes the parent paint the skin under the box again.
    void InvalidateParentUnder();
    // The client area made the middle band of `window` (the window's rectangle, in whatever
    // coordinates `client` has): `client` is what the edit control itself leaves for it.
    void CentreLine(const RECT& window, RECT& client) const;
    // Where the client area's top-left corner lies in the window.
    POINT ClientOffset() const;
    // The strips above and below the line, from the skin slice.
    void PaintStrips();
    // The skin slice's pattern aligned with the window's top-left corner, in `dc`'s client
    // coordinates.
    void AlignPattern(HDC dc) const;

    BOOL m_hexOnly = FALSE;
    COLORREF m_textColor = RGB(255, 255, 255);
    CBrushOwner m_background;  // rebuilt on every colour request
    CFontOwner m_font;
    int m_lineHeight = 0;      // of m_font, 0 while the box has none of its own
    CBitmapOwner m_skinSlice;  // the background, cut from the normal picture
    bool m_bParentPaintsUnfocused = false;  // painted by its parent but for the focus
    std::wstring m_accessibleName;
};
