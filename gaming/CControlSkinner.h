// How one control of the main window is made from its layout entry (a "MAIN" or "LED" key of
// the language file): created on the first build and entered in the command table with what
// it means, then at every build given its pictures, the part of the background behind it, its
// place, font and words. A language change re-skins, moves and re-labels the same windows.
#pragma once

#include <windows.h>

#include "CClrEdit.h"
#include "CColorBtn2.h"
#include "CComposedChildren.h"
#include "CLanguageReader.h"
#include "CPngHSliderBar.h"
#include "CPngListBtn.h"
#include "CPngRSliderBar2.h"
#include "CPngVSliderBar.h"
#include "CSkinPictureCache.h"
#include "GdiOwners.h"
#include "MainCommand.h"

// The text colours of a button group: normal, hover, pressed, disabled (0x00BBGGRR).
struct GroupColours {
    COLORREF Normal;
    COLORREF Hover;
    COLORREF Pressed;
    COLORREF Disabled;
};
void SetGroupColours(CPngListBtn& button, const GroupColours& colours);

void MoveControl(HWND hWnd, const RECT& rect);
// By the window's own style: while the main window is still hidden (its first build) every
// child counts as invisible.
void ShowControl(HWND hWnd, bool shown);

class CControlSkinner {
public:
    // All are the build's and outlive the skinner. Each control made is entered in `commands`
    // and, drawn by the window's own paint, in `composed`.
    CControlSkinner(const CLanguageReader& language, CSkinPictureCache& cache,
                    const CBitmapOwner& background, HWND hParent, CMainCommandTable& commands,
                    CComposedChildren& composed);

    void Button(CPngListBtn& button, const wchar_t* section, const wchar_t* key, bool visible,
                MainCommand command, int index = 0);
    void Bar(CPngHSliderBar& bar, const wchar_t* key, int32_t identifier, int32_t minimum,
             int32_t maximum);
    void ScrollBar(CPngVSliderBar& bar, const wchar_t* key, int32_t minimum, int32_t maximum);
    void HueWheel(CPngRSliderBar2& wheel, const wchar_t* key, int32_t minimum, int32_t maximum);
    void Edit(CClrEdit& edit, const wchar_t* key, bool hex, MainCommand command, int index);
    void Swatch(CColorBtn2& swatch, const wchar_t* key, MainCommand command, int index);

private:
    // Pictures, place, background and range of a bar made from `entry`.
    void SkinBar(CSliderBarBase& bar, const SkinEntry& entry, int32_t minimum, int32_t maximum);

    const CLanguageReader& m_language;
    CSkinPictureCache& m_cache;
    const CBitmapOwner& m_background;
    HWND m_hParent;  // not owned
    CMainCommandTable& m_commands;
    CComposedChildren& m_composed;
};
