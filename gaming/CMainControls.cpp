#include "CMainControls.h"

#include <algorithm>

#include "CheckOneOf.h"
#include "CSkinPictureCache.h"
#include "SkinFontFace.h"
#include "SkinMessages.h"

namespace {

const int kTextHeight = 15;
const int kKindTabStep = 85;  // pixels between shown device-kind tabs

// The text colours of a button group: normal, hover, pressed, disabled (0x00BBGGRR).
struct GroupColours {
    COLORREF Normal;
    COLORREF Hover;
    COLORREF Pressed;
    COLORREF Disabled;
};
const GroupColours kDefaultColours = {0x999999, 0xFFFFFF, 0x999999, 0x464646};
const GroupColours kSwitchColours = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x464646};
const GroupColours kProfileColours = {0x646464, 0x646464, 0xFFFFFF, 0x464646};
const GroupColours kEffectColours = {0x8A8A88, 0x8A8A88, 0xFFFFFF, 0x464646};
const GroupColours kTabColours = {0x000000, 0x000000, 0xFFFFFF, 0x646464};

void SetColours(CPngListBtn& button, const GroupColours& colours)
{
    button.SetTextColors(colours.Normal, colours.Hover, colours.Pressed, colours.Disabled);
}

RECT RectOf(const SkinEntry& entry)
{
    return RECT{entry.Left, entry.Top, entry.Right, entry.Bottom};
}

void MoveTo(HWND hWnd, const RECT& rect)
{
    ::MoveWindow(hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

// By the window's own style: while the main window is still hidden (its first build) every
// child counts as invisible.
void Show(HWND hWnd, bool shown)
{
    if (hWnd == nullptr)
        return;
    const bool visible = (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
    if (visible != shown)
        ::ShowWindow(hWnd, shown ? SW_SHOW : SW_HIDE);
}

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
    wchar_t current[16] = {};
    ::GetWindowTextW(hEdit, current, 16);
    if (text != current)
        ::SetWindowTextW(hEdit, text.c_str());
}

std::wstring Key(int number)
{
    return std::to_wstring(number);
}

}  // namespace

void CMainControls::Build(const CLanguageReader& language, const std::wstring& programFolder,
                          const CBitmapOwner& background, HWND hParent, const int* kinds,
                          int kindCount, int currentKind, CSkinPictureCache::PictureMap decoded)
{
    CSkinPictureCache cache(programFolder, std::move(decoded));
    m_cache = &cache;
    m_background = &background;

    BuildMainButtons(language, hParent);
    for (int i = 0; i < kProfileCount; ++i) {
        BuildButton(m_profiles[i], language, L"MAIN", Key(21 + i).c_str(), hParent, true,
                    MainCommand::Profile, i);
        SetColours(m_profiles[i], kProfileColours);
    }
    if (!m_built)
        m_profiles[0].SetChecked(1);
    m_main[kMinimiseButton].SetClickOnRelease();
    m_main[kCloseButton].SetClickOnRelease();

    BuildKindTabs(language, hParent, kinds, kindCount, currentKind);

    for (int e = 0; e < kEffectIdCount; ++e) {
        BuildButton(m_effects[e], language, L"LED", Key(1 + e).c_str(), hParent, true,
                    MainCommand::Effect, e);
        SetColours(m_effects[e], kEffectColours);
    }
    const SkinEntry first = language.GetEntry(L"LED", L"2");
    m_firstEffectSlot = ViewRect{first.Left, first.Top, first.Right, first.Bottom};
    if (!m_built)
        m_effects[1].SetChecked(1);

    BuildScrollBar(language, hParent);
    LayOutEffectList(1);
    BuildColourControls(language, hParent);

    BuildButton(m_allSlots, language, L"LED", L"63", hParent, true, MainCommand::AllSlots);
    BuildButton(m_directions[0], language, L"LED", L"61", hParent, true, MainCommand::Direction,
                0);
    BuildButton(m_directions[1], language, L"LED", L"62", hParent, true, MainCommand::Direction,
                1);
    for (CPngListBtn* button : {&m_allSlots, &m_directions[0], &m_directions[1]})
        SetColours(*button, kSwitchColours);
    if (!m_built)
        m_directions[0].SetChecked(1);

    m_cache = nullptr;
    m_built = true;
}

void CMainControls::BuildMainButtons(const CLanguageReader& language, HWND hParent)
{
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
        BuildButton(button, language, L"MAIN", kOrder[i].Key, hParent, true, kOrder[i].Command);
        if (kOrder[i].Button >= kMusicButton)
            SetColours(button, kSwitchColours);
    }
    // Its clicks open and close the language menu: a quick second click is one too.
    m_main[kLanguageButton].SetDoubleClickIsClick();
}

void CMainControls::BuildColourControls(const CLanguageReader& language, HWND hParent)
{
    BuildBar(m_red, language, L"22", hParent, kRedSliderId, 0, 255);
    BuildBar(m_green, language, L"23", hParent, kGreenSliderId, 0, 255);
    BuildBar(m_blue, language, L"24", hParent, kBlueSliderId, 0, 255);
    BuildBar(m_saturation, language, L"25", hParent, kSaturationSliderId, 0, 100);
    BuildBar(m_brightness, language, L"26", hParent, kBrightnessSliderId, 0, 255);
    BuildBar(m_speed, language, L"27", hParent, kSpeedSliderId, 0, kSpeedSteps - 1);
    BuildHueWheel(language, hParent);
    BuildBar(m_musicLevel, language, L"29", hParent, kMusicLevelSliderId, 1, 50);
    if (!m_built)
        m_red.SetPos(255);

    for (int i = 0; i < 3; ++i)
        BuildEdit(m_numberEdits[i], language, Key(31 + i).c_str(), hParent, false,
                  MainCommand::NumberEdit, i);
    BuildEdit(m_hexEdit, language, L"34", hParent, true, MainCommand::HexEdit, 0);
    if (!m_built) {
        ::SetWindowTextW(m_numberEdits[0].Hwnd(), L"255");
        ::SetWindowTextW(m_numberEdits[1].Hwnd(), L"0");
        ::SetWindowTextW(m_numberEdits[2].Hwnd(), L"0");
        ::SetWindowTextW(m_hexEdit.Hwnd(), L"FF0000");
    }

    for (int i = 0; i < kColorSlots; ++i) {
        BuildSwatch(m_slots[i], language, Key(41 + i).c_str(), hParent, MainCommand::Slot, i);
        if (!m_built)
            m_slots[i].SetColor(255, 0, 0);
    }
    if (!m_built)
        m_slots[0].SetChecked(1);
    for (int i = 0; i < kPresetCount; ++i) {
        BuildSwatch(m_presets[i], language, Key(51 + i).c_str(), hParent, MainCommand::Preset, i);
        const ColorRef colour = DefaultPalette[i];
        m_presets[i].SetColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    }
}

void CMainControls::BuildButton(CPngListBtn& button, const CLanguageReader& language,
                                const wchar_t* section, const wchar_t* key, HWND hParent,
                                bool visible, MainCommand command, int index)
{
    const SkinEntry entry = language.GetEntry(section, key);
    const CSkinImages images = m_cache->ImagesOf(entry, SkinControlKind::Button);
    const RECT rect = RectOf(entry);
    if (button.Hwnd() == nullptr) {
        button.Create(L"", visible ? WS_VISIBLE : 0, rect, hParent, 0);
        m_commands.Add(button.Hwnd(), command, index);
    }
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    button.SetBackground(rect.left, rect.top, rect.right, rect.bottom, *m_background);
    button.SetStateImages(0, 0, width, height, images.Face.Normal, images.Face.Over,
                          images.Face.Down, images.Face.Disable);
    if (!images.Icon.IsEmpty()) {
        const SIZE icon = images.Icon.Size();
        button.SetIcons(images.Icon.Normal.get(), images.Icon.Over.get(), images.Icon.Down.get(), 0,
                        0, icon.cx, icon.cy);
    }
    MoveTo(button.Hwnd(), rect);
    button.SetFontHeight(kTextHeight);
    SetColours(button, kDefaultColours);
    button.SetText(entry.Text, 0, -1);
}

void CMainControls::BuildKindTabs(const CLanguageReader& language, HWND hParent, const int* kinds,
                                  int kindCount, int currentKind)
{
    RECT rects[kKindTabCount];
    for (int k = 0; k < kKindTabCount; ++k) {
        BuildButton(m_kindTabs[k], language, L"MAIN", Key(11 + k).c_str(), hParent, false,
                    MainCommand::KindTab, k);
        SetColours(m_kindTabs[k], kTabColours);
        m_kindTabs[k].SetDoubleClickIsClick();  // the device menu, as the language button
        ::GetWindowRect(m_kindTabs[k].Hwnd(), &rects[k]);
        ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rects[k]), 2);
        Show(m_kindTabs[k].Hwnd(), false);
    }
    int shown = 0;
    for (int k = 0; k < kKindTabCount; ++k) {
        bool offered = false;
        for (int i = 0; i < kindCount; ++i)
            offered = offered || kinds[i] == k;
        if (!offered)
            continue;
        RECT place = rects[0];
        ::OffsetRect(&place, 0, kKindTabStep * shown++);
        m_kindTabs[k].SetBackground(place.left, place.top, place.right, place.bottom,
                                    *m_background);
        MoveTo(m_kindTabs[k].Hwnd(), place);
        Show(m_kindTabs[k].Hwnd(), true);
    }
    for (int k = 0; k < kKindTabCount; ++k)
        m_kindTabs[k].SetChecked(k == currentKind ? 1 : 0);
}

void CMainControls::BuildScrollBar(const CLanguageReader& language, HWND hParent)
{
    const SkinEntry entry = language.GetEntry(L"LED", L"21");
    const RECT rect = RectOf(entry);
    if (m_effectScroll.Hwnd() == nullptr)
        m_effectScroll.CreateSlider(rect.left, rect.top, rect.right, rect.bottom, hParent);
    SkinBar(m_effectScroll, entry, 0, kEffectListLastScroll);
}

void CMainControls::BuildBar(CPngHSliderBar& bar, const CLanguageReader& language,
                             const wchar_t* key, HWND hParent, int32_t identifier, int32_t minimum,
                             int32_t maximum)
{
    const SkinEntry entry = language.GetEntry(L"LED", key);
    const RECT rect = RectOf(entry);
    if (bar.Hwnd() == nullptr)
        bar.CreateSlider(rect.left, rect.top, rect.right, rect.bottom, hParent, identifier);
    SkinBar(bar, entry, minimum, maximum);
}

void CMainControls::SkinBar(CSliderBarBase& bar, const SkinEntry& entry, int32_t minimum,
                            int32_t maximum)
{
    const CSkinImages images = m_cache->ImagesOf(entry, SkinControlKind::Slider);
    const RECT rect = RectOf(entry);
    MoveTo(bar.Hwnd(), rect);
    bar.SetBackground(rect.left, rect.top, rect.right, rect.bottom, *m_background);
    // Horizontally the first track lies right of the thumb and the second (the filled part)
    // left of it; vertically the first lies above.
    bar.SetTrackImages(0, 0, rect.right - rect.left, rect.bottom - rect.top,
                       images.Face.Normal.get(), images.Face.Down.get(), images.Face.Disable.get());
    bar.SetThumbImages(images.Bar.Normal.get(), images.Bar.Over.get(), images.Bar.Down.get(),
                       images.Bar.Disable.get(), false);
    bar.SetRange(minimum, maximum);
}

void CMainControls::BuildHueWheel(const CLanguageReader& language, HWND hParent)
{
    const SkinEntry entry = language.GetEntry(L"LED", L"28");
    const CSkinImages images = m_cache->ImagesOf(entry, SkinControlKind::Slider);
    const RECT rect = RectOf(entry);
    if (m_hueWheel.Hwnd() == nullptr)
        m_hueWheel.CreateSlider(rect.left, rect.top, rect.right, rect.bottom, hParent);
    MoveTo(m_hueWheel.Hwnd(), rect);
    m_hueWheel.SetTrackImages(0, 0, rect.right - rect.left, rect.bottom - rect.top,
                              images.Face.Normal.get(), nullptr);
    m_hueWheel.SetThumbImages(images.Bar.Normal.get(), nullptr, false);
    if (*images.Mask)
        m_hueWheel.SetShape(*images.Mask,
                            language.GetMessageText(MessageText::HueWheelShapeFailed).c_str());
    m_hueWheel.SetRange(0, 359);
}

void CMainControls::BuildEdit(CClrEdit& edit, const CLanguageReader& language, const wchar_t* key,
                              HWND hParent, bool hex, MainCommand command, int index)
{
    const SkinEntry entry = language.GetEntry(L"LED", key);
    const CSkinImages images = m_cache->ImagesOf(entry, SkinControlKind::Button);
    const RECT rect = RectOf(entry);
    if (edit.Hwnd() == nullptr) {
        const DWORD style = WS_VISIBLE | ES_CENTER | ES_AUTOHSCROLL | (hex ? 0 : ES_NUMBER);
        edit.Create(style, rect, hParent, 0);
        m_commands.Add(edit.Hwnd(), command, index);
        ::SendMessageW(edit.Hwnd(), EM_LIMITTEXT, hex ? 6 : 3, 0);
        if (hex)
            edit.SetHexOnly();
        edit.SetTextColor(RGB(255, 255, 255));
    }
    MoveTo(edit.Hwnd(), rect);
    edit.SetStateImages(0, 0, rect.right - rect.left, rect.bottom - rect.top, *images.Face.Normal,
                        *images.Face.Over, *images.Face.Down, *images.Face.Disable);
    edit.SetEditFont(kTextHeight, g_SkinFontFace.c_str());
}

void CMainControls::BuildSwatch(CColorBtn2& swatch, const CLanguageReader& language,
                                const wchar_t* key, HWND hParent, MainCommand command, int index)
{
    const SkinEntry entry = language.GetEntry(L"LED", key);
    const CSkinImages images = m_cache->ImagesOf(entry, SkinControlKind::ColorSlot);
    const RECT rect = RectOf(entry);
    if (swatch.Hwnd() == nullptr) {
        swatch.Create(L"", WS_VISIBLE, rect, hParent, 0);
        m_commands.Add(swatch.Hwnd(), command, index);
    }
    MoveTo(swatch.Hwnd(), rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    swatch.SetStateImages(0, 0, width, height, *images.Face.Normal, *images.Face.Over,
                          *images.Face.Down, *images.Face.Disable);
    const CBitmapOwner& colour = *images.Normal2 ? *images.Normal2 : *images.Face.Normal;
    swatch.SetColorImages(0, 0, width, height, colour, colour);
    swatch.SetBackground(rect.left, rect.top, rect.right, rect.bottom, *m_background);
    swatch.SetFontFace(g_SkinFontFace.c_str());
    swatch.SetText(entry.Text, 0);
    // A new tint from the new pictures, in the colour the swatch already stands for.
    const COLORREF current = swatch.GetColor();
    swatch.SetColor(GetRValue(current), GetGValue(current), GetBValue(current));
}

void CMainControls::LayOutEffectList(int scroll)
{
    for (int e = 0; e < kEffectIdCount; ++e) {
        const EffectListPlace place = EffectListPlaceOf(e, scroll, m_firstEffectSlot);
        HWND hButton = m_effects[e].Hwnd();
        if (hButton == nullptr)
            continue;
        const RECT rect = {place.Rect.Left, place.Rect.Top, place.Rect.Right, place.Rect.Bottom};
        if (place.Shown && m_background != nullptr)
            m_effects[e].SetBackground(rect.left, rect.top, rect.right, rect.bottom, *m_background);
        MoveTo(hButton, rect);
        Show(hButton, place.Shown);
    }
}

void CMainControls::ScrollEffectList(int position)
{
    m_effectScroll.SetPos(position);
    LayOutEffectList(position);
}

void CMainControls::ShowView(const ViewVisibility& view)
{
    Show(m_main[kChromaButton].Hwnd(), view.ChromaSwitch);
    Show(m_musicLevel.Hwnd(), view.MusicLevel);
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
        Show(hWnd, view.ColourControls);
    for (CColorBtn2& preset : m_presets)
        Show(preset.Hwnd(), view.ColourControls);
    Show(m_allSlots.Hwnd(), view.AllSlotsToggle);
    Show(m_speed.Hwnd(), view.Speed);
    Show(m_directions[0].Hwnd(), view.Direction);
    Show(m_directions[1].Hwnd(), view.Direction);
    for (int i = 0; i < kColorSlots; ++i)
        Show(m_slots[i].Hwnd(), view.Slots[i]);
}

void CMainControls::ShowLanguageName(const std::wstring& name)
{
    m_main[kLanguageButton].SetText(name, 0, -1);
}

void CMainControls::CheckSwitch(MainSwitch which, bool checked)
{
    static const MainButton kButtons[] = {kLedButton, kMusicButton, kSyncButton, kChromaButton};
    m_main[kButtons[static_cast<int>(which)]].SetChecked(checked ? 1 : 0);
}

void CMainControls::CheckProfile(int index)
{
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
    m_kindTabs[kind].SetText(text, 0, -1);
}

void CMainControls::LockEffectsAndTabs(bool locked)
{
    for (CPngListBtn& button : m_effects)
        ::EnableWindow(button.Hwnd(), !locked);
    for (CPngListBtn& tab : m_kindTabs)
        ::EnableWindow(tab.Hwnd(), !locked);
}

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
    if (swatch.GetColor() != colour)
        swatch.SetColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

void CMainControls::LabelSlot(int slot, const std::wstring& text, bool enabled)
{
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
