// The skinned button of the configuration window and its menus: over a slice of the window's
// background it blends the state picture, then draws an optional text (with a margin and, for
// list entries, an index column 40 pixels wide that is left blank) and an optional state
// icon. The second click of a double click does nothing, unless the owner asks for it to
// count; the wheel scrolls the parent (WM_VSCROLL, line up or down).
#pragma once

#include <windows.h>

#include <string>

#include "CBitmapBtn.h"

class CPngListBtn : public CBitmapBtn {
public:
    CPngListBtn();
    ~CPngListBtn() override;

    // Repaints only when something changed. `index` -1: not a list entry.
    void SetText(const std::wstring& text, int margin, int index);
    // The rectangle of `picture` that lies under the button (its rectangle in the parent). A
    // button its parent draws (CComposedChildren) draws over the parent's own background and
    // keeps no copy.
    void SetBackground(int left, int top, int right, int bottom, const CBitmapOwner& picture);
    // The top-left (right - left) x (bottom - top) pixels of each picture given (null: none)
    // become the icon of that state; the box's left of -1 means no icon.
    void SetIcons(const CBitmapOwner* normal, const CBitmapOwner* over, const CBitmapOwner* down,
                  int left, int top, int right, int bottom);
    int Index() const { return m_Index; }
    // The second click of a double click counts as a click, as on the platform's push buttons:
    // for a button whose clicks open and close a menu, a quick close and reopen is two clicks.
    void SetDoubleClickIsClick() { m_DoubleClickIsClick = true; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnDrawItem(DRAWITEMSTRUCT* pDraw) override;
    void OnLButtonDown(UINT keys, POINT point) override;
    void OnLButtonDblClk(UINT keys, POINT point) override;

private:
    // Text and icon over the composed picture; `textColor` chosen by the state.
    // The whole look into `dc` (client coordinates), for `itemState` (ODS_*).
    void DrawLook(HDC dc, const RECT& client, UINT itemState) const;
    void DrawTextAndIcon(HDC dc, const RECT& client, COLORREF textColor, HBITMAP icon,
                         HDC pictureDc) const;

    int m_Index;
    CBitmapOwner m_Background;
    bool m_DrawStatePicture;
    CBitmapOwner m_IconNormal;
    CBitmapOwner m_IconOver;
    CBitmapOwner m_IconDown;
    RECT m_IconBox;
    bool m_DoubleClickIsClick = false;
};

// Checks the button of `buttons` whose window is `hButton` and unchecks all the others; its
// index, also in `*pIndex` when given. -1, and nothing changed, when none of them is it.
int CheckOneOfButtons(CPngListBtn* buttons, int count, HWND hButton, int* pIndex = nullptr);
