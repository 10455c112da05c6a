// The skinned drop-down list opened under a button: a borderless pop-up dialog whose face is a
// skin picture stretched to the number of entries, with one list button per row laid over it.
// A click on an enabled entry highlights it and posts WM_SKINMENU_CLICK to the owner, who
// decides what follows and destroys the menu; the menu never closes itself.
//
// The owner builds it in this order: construct it, give it the skin, row height, font, text
// layout, colours, origin and entries, then Create it (with the owner as parent) and ShowMenu.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "BmpMenuInfo.h"
#include "CDialogBase.h"
#include "CPngListBtn.h"
#include "DisplayScale.h"
#include "GdiOwners.h"
#include "SkinMessages.h"

class CPngBtnMenu : public CDialogBase {
public:
    // `hOwner` receives the clicks; without one, the menu's parent does.
    explicit CPngBtnMenu(HWND hOwner = nullptr);

    // The four face pictures (PNG files), one per row state.
    void SetMenuSkin(const wchar_t* normal, const wchar_t* over, const wchar_t* down,
                     const wchar_t* disable);
    // -1: the face picture's height.
    void SetRowHeight(int height) { m_RowHeight = height; }
    // The rows' font height in device pixels, and the display scale of their text margins.
    void SetMenuFontHeight(int height) { m_RowFontHeight = height; }
    void SetScale(DisplayScale scale) { m_Scale = scale; }
    // Alignment mode and text margin of the rows' texts (see CBitmapBtn::SetTextAlign).
    void SetItemTextLayout(int align, int margin);
    // Grey entries and disabled entries, white hover.
    void SetMenuColors();
    // Screen position of the top-left corner.
    void SetMenuOrigin(int x, int y);
    // Rows shown at once (-1: all entries); fewer than the entries makes the list scroll.
    void SetVisibleRows(int rows) { m_VisibleRows = rows; }
    void AddMenuItem(const wchar_t* text, int identifier, int value, bool enabled);

    // The window, from the dialog template that `hResources` holds.
    BOOL Create(HINSTANCE hResources, HWND hParent);
    void ShowMenu();

    int FirstShown() const { return m_FirstShown; }
    int Highlighted() const { return m_Highlighted; }
    // The row buttons, one per visible row (empty before creation and after destruction).
    size_t RowCount() const { return m_Rows.size(); }
    const CPngListBtn& Row(size_t i) const { return *m_Rows[i]; }
    // The keyboard's focus on `entry`'s row (limited to the entries), the list scrolled to
    // show it, with the focus ring shown.
    void FocusEntry(int entry);
    // The entry whose row has the focus; -1 when none has.
    int FocusedEntry() const;

    // The stretched normal face, as the menu paints it.
    const CBitmapOwner& Face() const { return m_Normal; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id, UINT notifyCode, HWND hControl) override;
    // Up, Down, Home and End move the focus from row to row; Enter and Space press a row as
    // every skinned button does.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Enter and Escape do not close it: only the owner does.
    void OnOK() override {}
    void OnCancel() override {}
    void OnPaint() override;
    BOOL OnEraseBackground(HDC dc) override;
    void OnDestroy() override;

private:
    void StretchFaces(int total);
    void CreateRows(int rowWidth);
    void FillRows(int first);
    void Highlight(int entry);
    void OnRowClicked(size_t row);
    void OnScroll(int code, int position);

    std::vector<BMPMENUINFO> m_Entries;
    HWND m_hOwner;  // not owned
    CBitmapOwner m_Normal;
    CBitmapOwner m_Over;
    CBitmapOwner m_Down;
    CBitmapOwner m_Disable;
    int m_VisibleRows;
    int m_FirstShown;
    int m_Highlighted;
    CPngListBtn* m_pHighlightedRow;  // not owned: one of m_Rows
    int m_RowHeight;
    DisplayScale m_Scale;
    int m_TextAlign;
    int m_TextMargin;
    int m_RowFontHeight;
    int m_X;
    int m_Y;
    COLORREF m_DisabledColor;
    COLORREF m_EntryColor;
    COLORREF m_HoverColor;
    std::vector<std::unique_ptr<CPngListBtn>> m_Rows;
};
