// How the main window shows its record: the refresh that copies the working record into the
// controls, the view switch that shows what the current effect or mode offers, the sliders'
// notifications, and the colour update that keeps sliders, knob, numbers, hexadecimal text,
// colour slots and the stored colours in step.
#pragma once

#include <windows.h>

#include "CColourPicker.h"
#include "CConfigState.h"
#include "CLanguageReader.h"
#include "CMainControls.h"
#include "ColourSync.h"

class CViewSync {
public:
    CViewSync(CConfigState& state, CMainControls& controls, const CLanguageReader& language);

    // `hWindow` is the main window, `repaintArea` what a view change repaints in it.
    void Attach(HWND hWindow, const RECT& repaintArea);

    // `scroll`: bring the selected effect into the effect list.
    void Refresh(bool scroll);
    void SwitchView();
    // A slider's value (WM_SLIDER_CHANGED); the caller has closed menus and taken over edits.
    // A value outside the slider's range counts as the nearer end. Speed and music level go
    // into the working record at once, so that a refresh shows them and a profile switch
    // knows of them.
    void OnSliderChanged(int32_t value, int32_t identifier);

    // The red, green and blue bars at `rgb`, and everything else from them.
    void ShowRgb(const RgbPositions& rgb);

private:
    void RefreshSwitches();
    void RefreshDevices();
    void RefreshColours();
    void RefreshEffect(bool scroll);
    // The picker's colour into every colour control and the selected slot's stored colour.
    void ShowColour();
    // The colour controls edit slot `slot` (checked among the slots) from now on.
    void SelectSlot(int slot);

    CConfigState& m_state;
    CMainControls& m_controls;  // the controls show; the state holds
    const CLanguageReader& m_language;
    HWND m_hWindow = nullptr;  // not owned
    RECT m_repaintArea = {0, 0, 0, 0};
    CColourPicker m_picker;
};
