/*
 * Builds every control of the main window from the layout file and then drives those controls for
 * the rest of the window. Build can run more than once. Each run makes a skinner from the picture
 * set, the cache, the background and the parent, and the skinner enters each new control into
 * m_commands and m_composed. Defaults wrapped in `!m_built` (the checked profile, effect,
 * direction and slot, and the red colour texts) apply only on the first run, so a later run keeps
 * what the user chose. Build stores the background pointer, the first effect slot and the scale,
 * and later layout calls reuse them, so Build must come before ScrollEffectList or
 * BringEffectIntoView. The remaining methods map view state onto the controls: they show and hide
 * controls, check one member of a family, read and write the colour texts, and answer the
 * keyboard's questions about order and the effect list.
 */
#include "CMainControls.h"

#include <algorithm>

#include "CControlSkinner.h"
#include "CheckOneOf.h"
#include "CSkinPictureCache.h"
#include "SkinMessages.h"

namespace {

// One GroupColours set for each button family, handed to SetGroupColours as each family is built.
const GroupColours kSwitchColours = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x464646};
const GroupColours kProfileColours = {0x646464, 0x646464, 0xFFFFFF, 0x464646};
const GroupColours kEffectColours = {0x8A8A88, 0x8A8A88, 0xFFFFFF, 0x464646};
const GroupColours kTabColours = {0x000000, 0x000000, 0xFFFFFF, 0x646464};

// Reserves length + 1 characters so GetWindowTextW has room for its terminator. It then shrinks
// the string to the count the call actually copied, so no trailing nulls remain. For example,
// "FF0000" gives a buffer of 7 and a copied count of 6, so the result has size 6; a failed read
// gives an empty string.
std::wstring TextOf(HWND hWnd)
{
    const int length = ::GetWindowTextLengthW(hWnd);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(hWnd, &text[0], length + 1)));
    return text;
}

// Only a changed text: each change repaints the box and the window under it.
void SetEditText(HWND hEdit, const std::wstring& text)
{
    // Only the first 15 characters of the current text are read for the comparison.
    wchar_t current[16] = {};
    ::GetWindowTextW(hEdit, current, 16);
    if (text != current)
        ::SetWindowTextW(hEdit, text.c_str());
}

// Layout keys are decimal numbers written as text; for example, Key(21 + 2) gives L"23", the third
// profile's key.
std::wstring Key(int number)
{
    return std::to_wstring(number);
}

}  // namespace

void CMainControls::Build(const CLanguageReader& language, const std::wstring& programFolder,
                          const CBitmapOwner& background, HWND hParent, const int* kinds,
                          int kindCount, int currentKind)
{
    const CSkinPictureSet pictures(programFolder, language.Scale());
    CSkinPictureCache cache(pictures);
    CControlSkinner skinner(language, cache, background, hParent, m_commands, m_composed);
    // Set before BuildKindTabs, which dereferences it, and before LayOutEffectList, which skips
    // painting backgrounds while this pointer is null.
    m_background = &background;

    BuildMainButtons(skinner);
    for (int i = 0; i < kProfileCount; ++i) {
        skinner.Button(m_profiles[i], L"MAIN", Key(21 + i).c_str(), true, MainCommand::Profile, i);
        SetGroupColours(m_profiles[i], kProfileColours);
    }
    // A later build (a language change) keeps whichever profile was checked; only the first build
    // picks profile 0.
    if (!m_built)
        m_profiles[0].SetChecked(1);
    m_main[kMinimiseButton].SetClickOnRelease();
    m_main[kCloseButton].SetClickOnRelease();

    BuildKindTabs(skinner, language, kinds, kindCount, currentKind);

    for (int e = 0; e < kEffectIdCount; ++e) {
        // Effect e takes layout key 1 + e in the "LED" section, so effect 0 uses "1" and effect 1
        // uses "2".
        skinner.Button(m_effects[e], L"LED", Key(1 + e).c_str(), true, MainCommand::Effect, e);
        SetGroupColours(m_effects[e], kEffectColours);
    }
    // The rect of effect 1's slot (key "2") anchors every list position. It is stored with the
    // scale so later scrolls can lay out the list without the language reader.
    const SkinEntry first = language.GetDesignEntry(L"LED", L"2");
    m_firstEffectSlot = ViewRect{first.Left, first.Top, first.Right, first.Bottom};
    m_scale = language.Scale();
    if (!m_built)
        m_effects[1].SetChecked(1);

    skinner.ScrollBar(m_effectScroll, L"21", 0, kEffectListLastScroll);
    LayOutEffectList(1);
    BuildColourControls(skinner);

    skinner.Button(m_allSlots, L"LED", L"63", true, MainCommand::AllSlots);
    skinner.Button(m_directions[0], L"LED", L"61", true, MainCommand::Direction, 0);
    skinner.Button(m_directions[1], L"LED", L"62", true, MainCommand::Direction, 1);
    for (CPngListBtn* button : {&m_allSlots, &m_directions[0], &m_directions[1]})
        SetGroupColours(*button, kSwitchColours);
    if (!m_built)
        m_directions[0].SetChecked(1);

    // Naming runs after every control exists. m_built turns true only at the end, so each
    // `!m_built` default inside the helpers still sees the first build.
    NameControls(language);
    m_built = true;
}

void CMainControls::NameControls(const CLanguageReader& language)
{
    // caption reads a visible label from "LED_TEXT", and words reads a spoken-only text from
    // "ACCESS". The red slider and the red number box both use caption "7", so they share one
    // name.
    const auto caption = [&](const wchar_t* key) -> std::wstring {
        return language.GetEntry(L"LED_TEXT", key).Text;
    };
    const auto words = [&](const wchar_t* key) { return language.GetText(L"ACCESS", key); };

    m_main[kMinimiseButton].SetAccessibleName(words(L"1"));
    m_main[kCloseButton].SetAccessibleName(words(L"2"));
    // The four switches are check buttons. Profiles, tabs, effects, directions and slots are radio
    // groups, because the Check functions keep one member of each checked.
    for (MainButton b : {kMusicButton, kLedButton, kSyncButton, kChromaButton})
        m_main[b].SetAccessibleRole(ROLE_SYSTEM_CHECKBUTTON);
    m_allSlots.SetAccessibleRole(ROLE_SYSTEM_CHECKBUTTON);
    for (CPngListBtn& profile : m_profiles)
        profile.SetAccessibleRole(ROLE_SYSTEM_RADIOBUTTON);
    for (CPngListBtn& tab : m_kindTabs)
        tab.SetAccessibleRole(ROLE_SYSTEM_RADIOBUTTON);
    for (CPngListBtn& effect : m_effects)
        effect.SetAccessibleRole(ROLE_SYSTEM_RADIOBUTTON);
    for (int i = 0; i < 2; ++i) {
        m_directions[i].SetAccessibleRole(ROLE_SYSTEM_RADIOBUTTON);
        m_directions[i].SetAccessibleName(words(i == 0 ? L"4" : L"5"));
    }
    for (CColorBtn2& slot : m_slots)
        slot.SetAccessibleRole(ROLE_SYSTEM_RADIOBUTTON);
    // Each preset is named from one "ACCESS" text plus its 1-based number, e.g. "<text> 3" for
    // m_presets[2].
    for (int i = 0; i < kPresetCount; ++i)
        m_presets[i].SetAccessibleName(words(L"6") + L" " + std::to_wstring(i + 1));

    m_effectScroll.SetAccessibleRole(ROLE_SYSTEM_SCROLLBAR);
    m_effectScroll.SetAccessibleName(words(L"3"));
    m_red.SetAccessibleName(caption(L"7"));
    m_green.SetAccessibleName(caption(L"8"));
    m_blue.SetAccessibleName(caption(L"9"));
    m_saturation.SetAccessibleName(caption(L"5"));
    m_brightness.SetAccessibleName(caption(L"10"));
    m_speed.SetAccessibleName(caption(L"4"));
    m_hueWheel.SetAccessibleName(caption(L"16"));
    m_musicLevel.SetAccessibleName(caption(L"22"));
    for (int i = 0; i < 3; ++i)
        m_numberEdits[i].SetAccessibleName(caption(i == 0 ? L"7" : i == 1 ? L"8" : L"9"));
    m_hexEdit.SetAccessibleName(caption(L"12"));
}

// CMainKeyboard walks this list for Tab and sends the focus cues to each entry. Hidden and
// disabled controls stay in it; IsStop filters them out at the time of each key press.
std::vector<HWND> CMainControls::ReadingOrder() const
{
    // Row by row, as the window reads from its top left: the title bar, the tabs and effects
    // down the left, the view switches, then the colour area and the bottom row.
    std::vector<HWND> order;
    for (const CPngListBtn& profile : m_profiles)
        order.push_back(profile.Hwnd());
    for (MainButton b : {kLanguageButton, kMinimiseButton, kCloseButton})
        order.push_back(m_main[b].Hwnd());
    for (const CPngListBtn& tab : m_kindTabs)
        order.push_back(tab.Hwnd());
    for (const CPngListBtn& effect : m_effects)
        order.push_back(effect.Hwnd());
    for (MainButton b : {kMusicButton, kSyncButton, kLedButton})
        order.push_back(m_main[b].Hwnd());
    order.push_back(m_allSlots.Hwnd());
    for (const CColorBtn2& slot : m_slots)
        order.push_back(slot.Hwnd());
    order.push_back(m_hueWheel.Hwnd());
    order.push_back(m_saturation.Hwnd());
    order.push_back(m_brightness.Hwnd());
    // Each colour slider is followed by its own number box, so Tab goes red slider, red box, green
    // slider, green box, blue slider, blue box.
    for (int i = 0; i < 3; ++i) {
        order.push_back((i == 0 ? m_red : i == 1 ? m_green : m_blue).Hwnd());
        order.push_back(m_numberEdits[i].Hwnd());
    }
    for (const CColorBtn2& preset : m_presets)
        order.push_back(preset.Hwnd());
    order.push_back(m_main[kChromaButton].Hwnd());
    order.push_back(m_hexEdit.Hwnd());
    order.push_back(m_speed.Hwnd());
    order.push_back(m_musicLevel.Hwnd());
    order.push_back(m_directions[0].Hwnd());
    order.push_back(m_directions[1].Hwnd());
    order.push_back(m_main[kDefaultButton].Hwnd());
    order.push_back(m_main[kApplyButton].Hwnd());
    return order;
}

int CMainControls::EffectIndexOf(HWND hWnd) const
{
    // A linear scan; a null hWnd never matches, even against a button whose handle is still null.
    for (int e = 0; e < kEffectIdCount; ++e) {
        if (hWnd != nullptr && m_effects[e].Hwnd() == hWnd)
            return e;
    }
    return -1;
}

HWND CMainControls::EffectButtonBeside(HWND hEffect, int steps) const
{
    const int at = EffectIndexOf(hEffect);
    // Effect 0 is never in the list.
    const int target = at + steps;
    if (at < 0 || target < 1 || target >= kEffectIdCount)
        return nullptr;
    HWND hTarget = m_effects[target].Hwnd();
    return ::IsWindowEnabled(hTarget) ? hTarget : nullptr;
}

HWND CMainControls::CheckedEffectButton() const
{
    // The first checked effect wins; null when none is checked, e.g. after CheckEffect(-1).
    for (const CPngListBtn& effect : m_effects) {
        if (effect.IsChecked())
            return effect.Hwnd();
    }
    return nullptr;
}

void CMainControls::BuildMainButtons(CControlSkinner& skinner)
{
    // The table is in layout-key order, not enum order: key "7" is the LED button and key "6" is
    // music.
    static const struct {
        const wchar_t* Key;
        MainButton Button;
        MainCommand Command;
    } kOrder[kMainButtonCount] = {
        {L"1", kMinimiseButton, MainCommand::Minimise}, {L"2", kCloseButton, MainCommand::Close},
        {L"3", kLanguageButton, MainCommand::Language}, {L"4", kApplyButton, MainCommand::Apply},
        {L"5", kDefaultButton, MainCommand::Default},   {L"7", kLedButton, MainCommand::Led},
        {L"6", kMusicButton, MainCommand::Music},       {L"8", kSyncButton, MainCommand::Sync},
        {L"9", kChromaButton, MainCommand::Chroma}};
    for (int i = 0; i < kMainButtonCount; ++i) {
        CPngListBtn& button = m_main[kOrder[i].Button];
        skinner.Button(button, L"MAIN", kOrder[i].Key, true, kOrder[i].Command);
        // Depends on the enum order: kMusicButton through kChromaButton are the last four values,
        // so exactly the four switches get the switch colours.
        if (kOrder[i].Button >= kMusicButton)
            SetGroupColours(button, kSwitchColours);
    }
    // Its clicks open and close the language menu: a quick second click is one too.
    m_main[kLanguageButton].SetDoubleClickIsClick();
}

void CMainControls::BuildColourControls(CControlSkinner& skinner)
{
    // Ranges: red, green, blue and brightness 0–255, saturation 0–100, speed 0 to kSpeedSteps - 1,
    // hue 0–359, music level 1–50. Limited clamps the speed and music-level values to these
    // through each slider's Minimum and Maximum.
    skinner.Bar(m_red, L"22", kRedSliderId, 0, 255);
    skinner.Bar(m_green, L"23", kGreenSliderId, 0, 255);
    skinner.Bar(m_blue, L"24", kBlueSliderId, 0, 255);
    skinner.Bar(m_saturation, L"25", kSaturationSliderId, 0, 100);
    skinner.Bar(m_brightness, L"26", kBrightnessSliderId, 0, 255);
    skinner.Bar(m_speed, L"27", kSpeedSliderId, 0, kSpeedSteps - 1);
    skinner.HueWheel(m_hueWheel, L"28", 0, 359);
    skinner.Bar(m_musicLevel, L"29", kMusicLevelSliderId, 1, 50);
    // The first-build red of 255 matches the texts "255", "0", "0" and "FF0000" set below and the
    // (255, 0, 0) given to every slot.
    if (!m_built)
        m_red.SetPos(255);

    for (int i = 0; i < 3; ++i)
        skinner.Edit(m_numberEdits[i], Key(31 + i).c_str(), false, MainCommand::NumberEdit, i);
    skinner.Edit(m_hexEdit, L"34", true, MainCommand::HexEdit, 0);
    if (!m_built) {
        ::SetWindowTextW(m_numberEdits[0].Hwnd(), L"255");
        ::SetWindowTextW(m_numberEdits[1].Hwnd(), L"0");
        ::SetWindowTextW(m_numberEdits[2].Hwnd(), L"0");
        ::SetWindowTextW(m_hexEdit.Hwnd(), L"FF0000");
    }

    // Slots use keys 41 upward and presets use keys 51 upward, one per index.
    for (int i = 0; i < kColorSlots; ++i) {
        skinner.Swatch(m_slots[i], Key(41 + i).c_str(), MainCommand::Slot, i);
        if (!m_built)
            m_slots[i].SetColor(255, 0, 0);
    }
    if (!m_built)
        m_slots[0].SetChecked(1);
    for (int i = 0; i < kPresetCount; ++i) {
        skinner.Swatch(m_presets[i], Key(51 + i).c_str(), MainCommand::Preset, i);
        // ColorRef keeps red in the low byte, then green, then blue. A value 0x336699 therefore
        // splits into red 0x99, green 0x66 and blue 0x33. Presets take their colours at every
        // build, unlike the slots.
        const ColorRef colour = DefaultPalette[i];
        m_presets[i].SetColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    }
}

void CMainControls::BuildKindTabs(CControlSkinner& skinner, const CLanguageReader& language,
                                  const int* kinds, int kindCount, int currentKind)
{
    // Every tab starts hidden, so a later build offering fewer kinds leaves the dropped tabs
    // hidden.
    for (int k = 0; k < kKindTabCount; ++k) {
        skinner.Button(m_kindTabs[k], L"MAIN", Key(11 + k).c_str(), false, MainCommand::KindTab, k);
        SetGroupColours(m_kindTabs[k], kTabColours);
        m_kindTabs[k].SetDoubleClickIsClick();  // the device menu, as the language button
        ShowControl(m_kindTabs[k].Hwnd(), false);
    }
    // The shown tabs stack from the first tab's place.
    const SkinEntry first = language.GetDesignEntry(L"MAIN", L"11");
    const ViewRect firstTab = {first.Left, first.Top, first.Right, first.Bottom};
    int shown = 0;
    // A tab is shown only when its index appears in `kinds`. For example, with kinds {0, 2}, tab 0
    // takes place 0 (the first tab's rect), tab 2 takes place 1, and tabs 1 and 3 stay hidden.
    for (int k = 0; k < kKindTabCount; ++k) {
        bool offered = false;
        for (int i = 0; i < kindCount; ++i)
            offered = offered || kinds[i] == k;
        if (!offered)
            continue;
        const ViewRect at = KindTabPlace(firstTab, shown++, language.Scale());
        const RECT place = {at.Left, at.Top, at.Right, at.Bottom};
        m_kindTabs[k].SetBackground(place.left, place.top, place.right, place.bottom,
                                    *m_background);
        MoveControl(m_kindTabs[k].Hwnd(), place);
        ShowControl(m_kindTabs[k].Hwnd(), true);
    }
    CheckKindTab(currentKind);
}

void CMainControls::LayOutEffectList(int scroll)
{
    // EffectListPlaceOf gives each effect's rect and visibility for this scroll. Hidden buttons
    // are still moved but get no new background, and buttons not yet created are skipped.
    for (int e = 0; e < kEffectIdCount; ++e) {
        const EffectListPlace place = EffectListPlaceOf(e, scroll, m_firstEffectSlot, m_scale);
        HWND hButton = m_effects[e].Hwnd();
        if (hButton == nullptr)
            continue;
        const RECT rect = {place.Rect.Left, place.Rect.Top, place.Rect.Right, place.Rect.Bottom};
        if (place.Shown && m_background != nullptr)
            m_effects[e].SetBackground(rect.left, rect.top, rect.right, rect.bottom, *m_background);
        MoveControl(hButton, rect);
        ShowControl(hButton, place.Shown);
    }
}

// The position is used as given; Limited(kVSliderIdentifier, …) clamps a value to this bar's
// range.
void CMainControls::ScrollEffectList(int position)
{
    m_effectScroll.SetPos(position);
    LayOutEffectList(position);
}

// Controls not named here (profiles, tabs, effects and the main buttons other than Chroma) keep
// their current visibility.
void CMainControls::ShowView(const ViewVisibility& view)
{
    ShowControl(m_main[kChromaButton].Hwnd(), view.ChromaSwitch);
    ShowControl(m_musicLevel.Hwnd(), view.MusicLevel);
    const HWND colourControls[] = {m_hueWheel.Hwnd(),
                                   m_saturation.Hwnd(),
                                   m_brightness.Hwnd(),
                                   m_hexEdit.Hwnd(),
                                   m_red.Hwnd(),
                                   m_green.Hwnd(),
                                   m_blue.Hwnd(),
                                   m_numberEdits[0].Hwnd(),
                                   m_numberEdits[1].Hwnd(),
                                   m_numberEdits[2].Hwnd()};
    for (HWND hWnd : colourControls)
        ShowControl(hWnd, view.ColourControls);
    for (CColorBtn2& preset : m_presets)
        ShowControl(preset.Hwnd(), view.ColourControls);
    ShowControl(m_allSlots.Hwnd(), view.AllSlotsToggle);
    ShowControl(m_speed.Hwnd(), view.Speed);
    ShowControl(m_directions[0].Hwnd(), view.Direction);
    ShowControl(m_directions[1].Hwnd(), view.Direction);
    for (int i = 0; i < kColorSlots; ++i)
        ShowControl(m_slots[i].Hwnd(), view.Slots[i]);
}

void CMainControls::ShowLanguageName(const std::wstring& name)
{
    m_main[kLanguageButton].SetText(name, 0, -1);
}

void CMainControls::CheckSwitch(MainSwitch which, bool checked)
{
    // Indexed by MainSwitch's value, so this table must stay in that enum's order: LightingOff
    // maps to the LED button.
    static const MainButton kButtons[] = {kLedButton, kMusicButton, kSyncButton, kChromaButton};
    m_main[kButtons[static_cast<int>(which)]].SetChecked(checked ? 1 : 0);
}

void CMainControls::CheckProfile(int index)
{
    // Per the header, -1 unchecks every member of the family.
    CheckOnly(m_profiles, kProfileCount, index);
}

void CMainControls::CheckEffect(int index)
{
    CheckOnly(m_effects, kEffectIdCount, index);
}

void CMainControls::CheckDirection(int index)
{
    CheckOnly(m_directions, 2, index);
}

void CMainControls::CheckSlot(int index)
{
    CheckOnly(m_slots, kColorSlots, index);
}

void CMainControls::CheckPreset(int index)
{
    CheckOnly(m_presets, kPresetCount, index);
}

void CMainControls::CheckKindTab(int index)
{
    CheckOnly(m_kindTabs, kKindTabCount, index);
}

void CMainControls::LabelKindTab(int kind, const std::wstring& text)
{
    // `kind` is not range-checked and must be below kKindTabCount.
    m_kindTabs[kind].SetText(text, 0, -1);
}

void CMainControls::LockEffectsAndTabs(bool locked)
{
    // Disabled buttons also stop being keyboard stops, and EffectButtonBeside returns null for
    // them.
    for (CPngListBtn& button : m_effects)
        ::EnableWindow(button.Hwnd(), !locked);
    for (CPngListBtn& tab : m_kindTabs)
        ::EnableWindow(tab.Hwnd(), !locked);
}

// Only the effect scroll bar, speed and music level are clamped; any other identifier returns
// `value` unchanged. For example, a music level of 80 becomes 50 and 0 becomes 1.
int32_t CMainControls::Limited(int32_t identifier, int32_t value) const
{
    const CSliderWindow* slider = nullptr;
    switch (identifier) {
        case kVSliderIdentifier:
            slider = &m_effectScroll;
            break;
        case kSpeedSliderId:
            slider = &m_speed;
            break;
        case kMusicLevelSliderId:
            slider = &m_musicLevel;
            break;
        default:
            return value;
    }
    return std::clamp(value, slider->Minimum(), slider->Maximum());
}

void CMainControls::ShowColour(const RgbPositions& rgb, const HsvPositions& hsv)
{
    m_red.SetPos(rgb.Red);
    m_green.SetPos(rgb.Green);
    m_blue.SetPos(rgb.Blue);
    m_hueWheel.SetPos(hsv.Hue);
    m_saturation.SetPos(hsv.Saturation);
    m_brightness.SetPos(hsv.Brightness);
    // The leading :: picks the free NumberText function, not this class's member of the same name
    // that reads a box. The boxes go through SetEditText, so a box already showing its number is
    // left untouched.
    SetEditText(m_numberEdits[0].Hwnd(), ::NumberText(rgb.Red));
    SetEditText(m_numberEdits[1].Hwnd(), ::NumberText(rgb.Green));
    SetEditText(m_numberEdits[2].Hwnd(), ::NumberText(rgb.Blue));
}

void CMainControls::ShowHexText(const std::wstring& text)
{
    SetEditText(m_hexEdit.Hwnd(), text);
}

std::wstring CMainControls::HexText() const
{
    return TextOf(m_hexEdit.Hwnd());
}

std::wstring CMainControls::NumberText(int component) const
{
    // `component` is 0 red, 1 green or 2 blue, with no range check.
    return TextOf(m_numberEdits[component].Hwnd());
}

void CMainControls::MoveFocusOffEdits()
{
    ::SetFocus(m_profiles[0].Hwnd());
}

ColorRef CMainControls::SlotColour(int slot) const
{
    return m_slots[slot].GetColor();
}

void CMainControls::TintSlot(int slot, ColorRef colour)
{
    CColorBtn2& swatch = m_slots[slot];
    // Compares against GetColor with the same byte packing as the preset split above, so retinting
    // with an unchanged colour costs nothing.
    if (swatch.GetColor() != colour)
        swatch.SetColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

void CMainControls::LabelSlot(int slot, const std::wstring& text, bool enabled)
{
    // A disabled slot is also skipped by Tab.
    m_slots[slot].SetText(text.c_str(), 0);
    ::EnableWindow(m_slots[slot].Hwnd(), enabled);
}

void CMainControls::ShowAllSlots(bool checked, const std::wstring& text)
{
    m_allSlots.SetChecked(checked ? 1 : 0);
    m_allSlots.SetText(text, 0, -1);
}

ColorRef CMainControls::PresetColour(int preset) const
{
    return m_presets[preset].GetColor();
}

void CMainControls::BringEffectIntoView(HWND hEffect)
{
    const int effect = EffectIndexOf(hEffect);
    // Effect 0 never appears in the list, and a button that is already visible is left in place so
    // the list does not jump. Only a hidden one scrolls to the position EffectListScrollFor gives.
    if (effect > 0 && !::IsWindowVisible(hEffect))
        ScrollEffectList(EffectListScrollFor(effect));
}
