// The root of the skinned push buttons: a push button (of the kit's button class, see
// SkinButtonClass) subclassed and made owner-drawn, holding four state pictures cut from the
// skin, its text settings and colours, a tooltip, and the mouse tracking that gives it a hover
// look. It reports clicks to its parent as WM_COMMAND with
// lParam = the button window, either when the left button goes down (the default) or when it
// is released. The drawing is the subclasses' (see CPngListBtn).
#pragma once

#include <windows.h>

#include <string>

#include "ButtonSpeech.h"
#include "CAccessibleObject.h"
#include "CControlBase.h"
#include "CToolTip.h"
#include "DisplayScale.h"
#include "GdiOwners.h"
#include "SharedBitmap.h"

class CBitmapBtn : public CControlBase, public CAccessibleFacts {
public:
    CBitmapBtn();
    ~CBitmapBtn() override;

    // A new child of the kit's button class, or an existing push button taken over; either way
    // it becomes owner-drawn and leaves the tab order.
    BOOL Create(const wchar_t* text, DWORD style, const RECT& rect, HWND hParent, int id = 0);
    BOOL Attach(HWND hButton);

    // The same rectangle of each skin picture becomes the normal, over, down and disabled
    // picture; the button loses its border and tab stop.
    void SetStateImages(int left, int top, int right, int bottom, const CBitmapOwner& normal,
                        const CBitmapOwner& over, const CBitmapOwner& down,
                        const CBitmapOwner& disable);
    // The same, drawing from the pictures themselves where each one is exactly the rectangle
    // (at 0, 0); otherwise cut as above.
    void SetStateImages(int left, int top, int right, int bottom, const CSharedBitmap& normal,
                        const CSharedBitmap& over, const CSharedBitmap& down,
                        const CSharedBitmap& disable);
    std::wstring GetText() const { return m_Text; }
    void SetTextColors(COLORREF normal, COLORREF hover, COLORREF pressed, COLORREF disabled);
    // The pressed and checked text turns grey.
    void DimPressedText();
    // Takes effect at the next paint: the font's height in device pixels, and the display
    // scale of the text's margins and gaps (100 % lengths).
    void SetFontHeight(int height) { m_FontHeight = height; }
    void SetScale(DisplayScale scale) { m_Scale = scale; }
    // 0 left, 1 centred, 8 centred at the bottom, other values right.
    void SetTextAlign(int mode) { m_TextAlign = mode; }
    void SetChecked(int checked);
    int IsChecked() const { return m_Checked; }
    // Pressing keeps the normal picture and only changes the text colour.
    void SetAltPressLook();
    // Clicks are reported on release instead of on press.
    void SetClickOnRelease() { m_ClickMode = 2; }
    void SetTooltipText(const wchar_t* text, BOOL activate);

    // What a screen reader hears (see ButtonSpeech); a name only for a button without text.
    void SetAccessibleRole(long role) { m_Speech.Role = role; }
    void SetAccessibleName(const std::wstring& name);
    std::wstring AccessibleName() const override;
    long AccessibleRole() const override { return m_Speech.Role; }
    long AccessibleState() const override;

    BOOL IsHover() const { return m_Hover != 0; }
    HWND TooltipWindow() const { return m_ToolTip.Hwnd(); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void PaintInto(HDC dc) override { DrawOwnerDrawnButton(dc); }
    void DrawFocusCue(HDC dc, const RECT& client) override;
    CAccessibleFacts* AccessibleFacts() override { return this; }

    void OnMouseMove(UINT keys, POINT point) override;
    void OnMouseLeave() override;
    void OnCaptureChanged(HWND hNewCapture) override;
    void OnLButtonDown(UINT keys, POINT point) override;
    void OnLButtonUp(UINT keys, POINT point) override;
    BOOL OnEraseBackground(HDC dc) override;
    void OnDestroy() override;

    void Redraw();
    // Skinned: no border, no tab stop.
    void DropFrame();
    // WM_COMMAND (clicked) to the parent, as a click of this button.
    void SendClick();

    CToolTip m_ToolTip;
    int m_ClickMode;
    int m_Checked;
    int m_AltPressLook;
    int m_Hover;
    int m_TextAlign;
    CSharedBitmap m_Normal;  // a cut of its own or a skin picture shared with others
    CSharedBitmap m_Over;
    CSharedBitmap m_Down;
    CSharedBitmap m_Disable;
    int m_TextMargin;
    int m_FontWeight;
    int m_FontHeight;
    DisplayScale m_Scale;
    COLORREF m_NormalColor;
    COLORREF m_HoverColor;
    COLORREF m_DisabledColor;
    COLORREF m_PressedColor;
    std::wstring m_Text;
    ButtonSpeech m_Speech;

private:
    void PrepareButton();
    void ReleaseOwnCapture();
};
