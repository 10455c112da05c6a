// Every control of the main window, made from the layout file at the first build and re-skinned,
// moved and re-labelled in place at each later one (a language change). The controls are
// reached through what they mean: the window's commands learn which control sent a command
// from the table each control is entered in as it is built, and the view shows the record
// through the operations below.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "CClrEdit.h"
#include "CColorBtn2.h"
#include "CComposedChildren.h"
#include "CLanguageReader.h"
#include "CPngHSliderBar.h"
#include "CPngListBtn.h"
#include "CPngRSliderBar2.h"
#include "CPngVSliderBar.h"
#include "CSkinPictureCache.h"
#include "ColourSync.h"
#include "GdiOwners.h"
#include "LightingModel.h"
#include "MainCommand.h"
#include "MainViewRules.h"

// The switches that show a check: LED (checked while the lighting is off), music, sync and
// Chroma.
enum class MainSwitch { LightingOff, Music, Sync, Chroma };

const int kKindTabCount = 4;
const int kPresetCount = 5;

class CControlSkinner;

class CMainControls {
public:
    // `kinds` (the offered device kinds, `kindCount` of them) decides which tabs show; the
    // pictures are read as the build goes.
    void Build(const CLanguageReader& language, const std::wstring& programFolder,
               const CBitmapOwner& background, HWND hParent, const int* kinds, int kindCount,
               int currentKind);
    // What a command from `hControl` means; none for a window that is no control of ours.
    const CMainCommandTable::Entry* CommandOf(HWND hControl) const
    {
        return m_commands.Find(hControl);
    }

    // Shows and hides what a view shows.
    void ShowView(const ViewVisibility& view);

    // The window buttons.
    void ShowLanguageName(const std::wstring& name);
    void CheckSwitch(MainSwitch which, bool checked);
    HWND LanguageButton() const { return m_main[kLanguageButton].Hwnd(); }
    HWND ApplyButton() const { return m_main[kApplyButton].Hwnd(); }

    // The families: `index` checked, the others unchecked (-1: none).
    void CheckProfile(int index);
    void CheckEffect(int index);
    void CheckDirection(int index);
    void CheckSlot(int index);
    void CheckPreset(int index);
    void CheckKindTab(int index);

    void LabelKindTab(int kind, const std::wstring& text);
    HWND KindTab(int kind) const { return m_kindTabs[kind].Hwnd(); }
    // While the music or sync view holds, the effects and the tabs take no clicks.
    void LockEffectsAndTabs(bool locked);
    std::wstring EffectName(int effect) const { return m_effects[effect].GetText(); }
    // The scroll bar at `position` and the effect list laid out for it.
    void ScrollEffectList(int position);
    HWND EffectScrollBar() const { return m_effectScroll.Hwnd(); }

    // A value told by a slider (its identifier), limited to that slider's range.
    int32_t Limited(int32_t identifier, int32_t value) const;
    void ShowSpeed(int position) { m_speed.SetPos(position); }
    int SpeedPosition() const { return m_speed.GetPos(); }
    void ShowMusicLevel(int32_t level) { m_musicLevel.SetPos(level); }
    int32_t MusicLevel() const { return m_musicLevel.GetPos(); }

    // The colour controls: the six sliders, the three number boxes and the hexadecimal box.
    void ShowColour(const RgbPositions& rgb, const HsvPositions& hsv);
    void ShowHexText(const std::wstring& text);
    std::wstring HexText() const;
    std::wstring NumberText(int component) const;  // 0 red, 1 green, 2 blue
    // The focus off the edit boxes, onto the first profile button.
    void MoveFocusOffEdits();

    // The colour slots and the all-slots toggle.
    ColorRef SlotColour(int slot) const;
    // Only a changed colour: each tint repaints the slot.
    void TintSlot(int slot, ColorRef colour);
    void LabelSlot(int slot, const std::wstring& text, bool enabled);
    void ShowAllSlots(bool checked, const std::wstring& text);
    bool AllSlotsChecked() const { return m_allSlots.IsChecked() != 0; }
    void CheckAllSlots(bool checked) { m_allSlots.SetChecked(checked ? 1 : 0); }
    ColorRef PresetColour(int preset) const;

    // The controls the window's own paint draws, and the edit boxes it leaves out.
    const CComposedChildren& Composed() const { return m_composed; }

    // Every control the keyboard reaches, in reading order (the shown and enabled ones count;
    // the effect buttons stand together, in list order, for the effect list).
    std::vector<HWND> ReadingOrder() const;
    bool IsEffectButton(HWND hWnd) const { return EffectIndexOf(hWnd) >= 0; }
    // The effect button `steps` after (or before, below 0) `hEffect` in the list that takes a
    // click: shown or not, enabled; null at the list's ends.
    HWND EffectButtonBeside(HWND hEffect, int steps) const;
    HWND CheckedEffectButton() const;
    // Scrolls the effect list so that `hEffect` shows, when it does not.
    void BringEffectIntoView(HWND hEffect);

private:
    // The window buttons "MAIN" 1 to 9.
    enum MainButton {
        kMinimiseButton,
        kCloseButton,
        kLanguageButton,
        kApplyButton,
        kDefaultButton,
        kMusicButton,
        kLedButton,
        kSyncButton,
        kChromaButton,
        kMainButtonCount
    };

    // The effect whose button is `hWnd`; -1 for any other window.
    int EffectIndexOf(HWND hWnd) const;
    // Places the effect buttons of the scrolling list for scroll position `scroll`.
    void LayOutEffectList(int scroll);
    void BuildMainButtons(CControlSkinner& skinner);
    void BuildKindTabs(CControlSkinner& skinner, const CLanguageReader& language, const int* kinds,
                       int kindCount, int currentKind);
    void BuildColourControls(CControlSkinner& skinner);
    // What a screen reader hears of each control: roles, and names in the build's language
    // for the controls that show no words of their own.
    void NameControls(const CLanguageReader& language);

    CPngListBtn m_main[kMainButtonCount];
    CPngListBtn m_kindTabs[kKindTabCount];
    CPngListBtn m_profiles[kProfileCount];
    CPngListBtn m_effects[kEffectIdCount];
    CPngVSliderBar m_effectScroll;
    CPngHSliderBar m_red;
    CPngHSliderBar m_green;
    CPngHSliderBar m_blue;
    CPngHSliderBar m_saturation;
    CPngHSliderBar m_brightness;
    CPngHSliderBar m_speed;
    CPngRSliderBar2 m_hueWheel;
    CPngHSliderBar m_musicLevel;
    CClrEdit m_numberEdits[3];  // red, green, blue
    CClrEdit m_hexEdit;
    CColorBtn2 m_slots[kColorSlots];
    CColorBtn2 m_presets[kPresetCount];
    CPngListBtn m_allSlots;
    CPngListBtn m_directions[2];

    CMainCommandTable m_commands;
    CComposedChildren m_composed;
    ViewRect m_firstEffectSlot = {0, 0, 0, 0};  // at 100 %
    DisplayScale m_scale;
    const CBitmapOwner* m_background = nullptr;  // not owned: the window's, which outlives us
    bool m_built = false;
};
