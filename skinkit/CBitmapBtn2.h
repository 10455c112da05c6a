// The root of the colour swatches: an owner-drawn push button (a window of the kit's button
// class, see SkinButtonClass, subclassed by the object) that keeps its state pictures, tracks
// hover itself, and reports a release as a click only when more than 500 ms passed since the
// last reported one, so that the second release of a quick double click is not a second click.
// It never changes its checked state by itself. Drawing is left to CColorBtn2; no window of the
// plain root is made.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "ButtonSpeech.h"
#include "CAccessibleObject.h"
#include "CControlBase.h"
#include "DisplayScale.h"
#include "GdiOwners.h"
#include "SwatchClickTiming.h"

class CBitmapBtn2 : public CControlBase, public CAccessibleFacts {
public:
    // Where the click timing reads the time: GetTickCount, or a test's clock.
    typedef uint32_t (*TickSource)();

    CBitmapBtn2();
    ~CBitmapBtn2() override;

    // Subclasses a push button (or makes one of the kit's button class) and turns it into an
    // owner-drawn button without tab stop. These hide CControlBase's versions so that the
    // set-up always runs.
    BOOL Attach(HWND hButton);
    BOOL AttachDlgItem(HWND hDialog, int id);
    BOOL Create(const wchar_t* text, DWORD style, const RECT& rect, HWND hParent, int id);

    // Cuts [left, right) x [top, bottom) of the normal and down skin pictures into the normal
    // and down pictures (what the drawing reads), drops the border and tab-stop styles and
    // forgets hover. The over and disable pictures are not used. Nothing happens before the
    // window exists.
    void SetStateImages(int left, int top, int right, int bottom, const CBitmapOwner& normal,
                        const CBitmapOwner& over, const CBitmapOwner& down,
                        const CBitmapOwner& disable);
    // The text drawn over the picture and a value stored with it (not drawn); repaints.
    void SetText(const wchar_t* text, int flag);
    const std::wstring& GetText() const { return m_text; }
    int GetTextFlag() const { return m_textFlag; }
    // Repaints only when the state changes; hover stays as it is.
    void SetChecked(int checked);
    int GetChecked() const { return m_checked; }
    bool IsHovering() const { return m_hover != 0; }

    // What a screen reader hears (see ButtonSpeech); a name only for a swatch without text.
    void SetAccessibleRole(long role) { m_speech.Role = role; }
    void SetAccessibleName(const std::wstring& name);
    std::wstring AccessibleName() const override;
    long AccessibleRole() const override { return m_speech.Role; }
    long AccessibleState() const override;

    void SetTickSource(TickSource source) { m_tickSource = source; }
    // The display scale of the text's font and margin (100 % lengths); takes effect at the
    // next paint.
    void SetScale(DisplayScale scale) { m_scale = scale; }
    DisplayScale Scale() const { return m_scale; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void PaintInto(HDC dc) override { DrawOwnerDrawnButton(dc); }
    void DrawFocusCue(HDC dc, const RECT& client) override;
    CAccessibleFacts* AccessibleFacts() override { return this; }
    BOOL OnEraseBackground(HDC dc) override;
    void OnMouseMove(UINT keys, POINT point) override;
    void OnLButtonUp(UINT keys, POINT point) override;
    void OnLButtonDblClk(UINT keys, POINT point) override;
    void OnMouseLeave() override;
    void OnCaptureChanged(HWND hNewCapture) override;

    // Told when the text or the pictures change, so that a drawing kept from before is made
    // again.
    virtual void OnContentChanged() {}
    // The text colour of a drawing: pressed or checked, else hover, else normal.
    COLORREF TextColour(bool selected) const;
    // The font of the text in the skin font face (g_SkinFontFace), made again only when the
    // height or the face changed.
    HFONT TextFont();

    const CBitmapOwner& NormalPicture() const { return m_normal; }
    const CBitmapOwner& DownPicture() const { return m_down; }

private:
    void SetUp();
    void SendCommand(UINT notifyCode);

    int m_checked;
    int m_hover;
    CSwatchClickTiming m_clickTiming;
    TickSource m_tickSource;
    int m_fontHeight;  // at 100 %
    DisplayScale m_scale;
    COLORREF m_normalTextColour;
    COLORREF m_hoverTextColour;
    COLORREF m_pressedTextColour;
    CBitmapOwner m_normal;
    CBitmapOwner m_down;
    std::wstring m_text;
    ButtonSpeech m_speech;
    int m_textFlag;
    CFontOwner m_font;
    int m_fontMadeHeight;
    std::wstring m_fontMadeFace;
};
