#include "CViewSync.h"

#include <algorithm>

#include "ColorConvert.h"
#include "ColourSync.h"
#include "MainViewRules.h"

namespace {

const uint32_t kLanguageNameText = 16;  // + lan_id
const uint32_t kAllDevicesText = 48;
const uint32_t kFirstKindText = 49;  // + kind

void CheckOne(CPngListBtn* buttons, int count, int checked)
{
    for (int i = 0; i < count; ++i)
        buttons[i].SetChecked(i == checked ? 1 : 0);
}

void Tint(CColorBtn2& swatch, ColorRef colour)
{
    if (swatch.GetColor() != colour)
        swatch.SetColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Only a changed text: each change repaints the box and the window under it.
void SetEditText(HWND hEdit, const std::wstring& text)
{
    wchar_t current[16] = {};
    ::GetWindowTextW(hEdit, current, 16);
    if (text != current)
        ::SetWindowTextW(hEdit, text.c_str());
}

void SetNumber(const CClrEdit& edit, int32_t value)
{
    SetEditText(edit.Hwnd(), NumberText(value));
}

int ClampEffect(int32_t effect)
{
    return effect >= 0 && effect < kEffectIdCount ? effect : kDefaultEffectId;
}

int32_t Limited(const CSliderWindow& slider, int32_t value)
{
    return std::clamp(value, slider.Minimum(), slider.Maximum());
}

}  // namespace

CViewSync::CViewSync(CConfigState& state, CMainControls& controls, const CLanguageReader& language)
    : m_state(state), m_controls(controls), m_language(language)
{
}

void CViewSync::Attach(HWND hWindow, const RECT& repaintArea)
{
    m_hWindow = hWindow;
    m_repaintArea = repaintArea;
}

void CViewSync::Refresh(bool scroll)
{
    RefreshSwitches();
    RefreshDevices();
    RefreshColours();
    RefreshEffect(scroll);
    SwitchView();
}

void CViewSync::RefreshSwitches()
{
    // The profile buttons are checked with the effect, which knows the views.
    Settings& s = m_state.m_Setting;
    m_controls.m_Main[kLanguageButton].SetText(
        m_language.GetNumberedText(kLanguageNameText + static_cast<uint32_t>(s.lan_id)), 0, -1);

    m_state.m_LedSwitch = s.led_sw;
    m_controls.m_Main[kLedButton].SetChecked(s.led_sw == 0 ? 1 : 0);
    m_state.m_MusicView = s.audio_sw != 0;
    m_controls.m_Main[kMusicButton].SetChecked(m_state.m_MusicView ? 1 : 0);
    m_state.m_SyncView = s.sync_sw != 0;
    m_controls.m_Main[kSyncButton].SetChecked(m_state.m_SyncView ? 1 : 0);
    m_state.m_Chroma = s.razer_sw != 0;
    m_controls.m_Main[kChromaButton].SetChecked(m_state.m_Chroma ? 1 : 0);
    m_controls.m_MusicLevel.SetPos(s.music.Level);
}

void CViewSync::RefreshDevices()
{
    const int kind = m_state.m_CurrentKind;
    const int count = m_state.DeviceCount(kind);
    if (KindProfile* part = m_state.CurrentPart()) {
        part->DevNum = count;
        for (int n = 1; n <= kDevicesWithRecord; ++n)
            part->Effects[n].LedCount = n <= count ? m_state.DeviceLedCount(kind, n) : 0;
        part->Effects[0].LedCount = part->Effects[1].LedCount;
    }
    m_controls.m_KindTabs[0].SetText(m_language.GetNumberedText(kFirstKindText), 0, -1);
    m_controls.m_KindTabs[1].SetText(m_language.GetNumberedText(kFirstKindText + 1), 0, -1);
    if (kind >= 0 && kind < kKindTabCount) {
        const std::wstring label = DeviceTabLabel(
            m_language.GetNumberedText(kFirstKindText + static_cast<uint32_t>(kind)),
            m_language.GetNumberedText(kAllDevicesText), count, m_state.m_CurrentEntry);
        m_controls.m_KindTabs[kind].SetText(label, 0, -1);
    }
}

ColorRef* CViewSync::StoredColours()
{
    if (m_state.m_MusicView)
        return m_state.m_Setting.music.Colors;
    EffectInfo* entry = m_state.CurrentEntry();
    return entry != nullptr ? entry->Colors : nullptr;
}

bool CViewSync::SingleColour()
{
    if (m_state.m_MusicView)
        return m_state.m_Setting.music.SingleColor != 0;
    const EffectInfo* entry = m_state.CurrentEntry();
    return entry != nullptr && entry->SingleColor != 0;
}

void CViewSync::RefreshColours()
{
    const ColorRef* stored = StoredColours();
    if (stored == nullptr)
        return;
    const bool music = m_state.m_MusicView;
    const bool single = SingleColour();
    m_controls.m_AllSlots.SetChecked(single ? 1 : 0);
    const std::wstring slotText = m_language.GetText(L"LED_STRING", music ? L"4" : L"2");
    for (int i = 0; i < kColorSlots; ++i) {
        CColorBtn2& slot = m_controls.m_Slots[i];
        Tint(slot, single ? stored[0] : stored[i]);
        slot.SetText(SlotCaption(slotText, i + 1).c_str(), 0);
        ::EnableWindow(slot.Hwnd(), music || !single);
    }
    m_controls.m_AllSlots.SetText(m_language.GetText(L"LED_STRING", music ? L"5" : L"3"), 0, -1);

    const int slot = m_state.m_SelectedSlot >= 0 && m_state.m_SelectedSlot < kColorSlots
                         ? m_state.m_SelectedSlot
                         : 0;
    ShowRgb(PositionsFromColor(stored[slot]));
}

void CViewSync::RefreshEffect(bool scroll)
{
    const EffectInfo* entry = m_state.CurrentEntry();
    if (entry != nullptr)
        m_state.m_CurrentEffect = ClampEffect(entry->EffectId);
    const int effect = m_state.m_CurrentEffect;
    m_state.m_EffectName = m_controls.m_Effects[effect].GetText();
    CheckOne(m_controls.m_Effects, kEffectIdCount, effect);

    const bool locked = m_state.m_MusicView || m_state.m_SyncView;
    for (CPngListBtn& button : m_controls.m_Effects)
        ::EnableWindow(button.Hwnd(), !locked);
    for (CPngListBtn& tab : m_controls.m_KindTabs)
        ::EnableWindow(tab.Hwnd(), !locked);
    CheckOne(m_controls.m_Profiles, kProfileCount, locked ? -1 : m_state.m_Setting.CurrentProfile);

    if (scroll) {
        const int position = EffectListScrollFor(effect);
        m_controls.m_EffectScroll.SetPos(position);
        m_controls.LayOutEffectList(position);
    }

    const int direction = m_state.m_MusicView ? m_state.m_Setting.music.Direction
                                              : (entry != nullptr ? entry->Direction : 0);
    m_state.m_Direction = direction == 1 ? 1 : 0;
    CheckOne(m_controls.m_Directions, 2, direction);
    m_controls.m_Speed.SetPos(SpeedPosition(entry != nullptr ? entry->Speed : 0));
}

int CViewSync::ViewIndex() const
{
    return ::ViewIndex(m_state.m_SyncView, m_state.m_MusicView, m_state.m_CurrentEffect);
}

void CViewSync::SwitchView()
{
    const EffectInfo* entry = m_state.CurrentEntry();
    const ViewVisibility view = ViewVisibilityFor(ViewIndex(), entry != nullptr ? entry->LedCount : 0);
    m_controls.ShowView(view);
    const int slot = ShownSelectedSlot(view, m_state.m_SelectedSlot);
    if (slot != m_state.m_SelectedSlot)
        SelectSlot(slot);
    if (m_hWindow != nullptr)
        ::InvalidateRect(m_hWindow, &m_repaintArea, TRUE);
}

void CViewSync::SelectSlot(int slot)
{
    m_state.m_SelectedSlot = slot;
    CheckOneOfSwatches(m_controls.m_Slots, kColorSlots, m_controls.m_Slots[slot].Hwnd());
    ShowRgb(PositionsFromColor(m_controls.m_Slots[slot].GetColor()));
}

void CViewSync::OnSliderChanged(int32_t value, int32_t identifier)
{
    CMainControls& c = m_controls;
    switch (identifier) {
        case kScrollSliderId:
            value = Limited(c.m_EffectScroll, value);
            c.m_EffectScroll.SetPos(value);
            c.LayOutEffectList(value);
            break;
        case kRedSliderId:
        case kGreenSliderId:
        case kBlueSliderId: {
            RgbPositions rgb = m_picker.Rgb();
            int32_t* components[] = {&rgb.Red, &rgb.Green, &rgb.Blue};
            *components[identifier - kRedSliderId] = value;
            ShowRgb(rgb);
            break;
        }
        case kSaturationSliderId:
            m_picker.SetSaturation(value);
            ShowColour();
            break;
        case kHueWheelId:
            m_picker.SetHue(value);
            ShowColour();
            break;
        case kBrightnessSliderId:
            m_picker.SetBrightness(value);
            ShowColour();
            break;
        case kSpeedSliderId:
            value = Limited(c.m_Speed, value);
            c.m_Speed.SetPos(value);
            if (EffectInfo* entry = m_state.CurrentEntry())
                entry->Speed = SpeedSteps[value];
            break;
        case kMusicLevelSliderId:
            value = Limited(c.m_MusicLevel, value);
            c.m_MusicLevel.SetPos(value);
            m_state.m_Setting.music.Level = value;
            break;
        default:
            break;
    }
}

void CViewSync::ShowRgb(const RgbPositions& rgb)
{
    m_picker.SetRgb(rgb);
    ShowColour();
}

void CViewSync::ShowColour()
{
    const RgbPositions& rgb = m_picker.Rgb();
    const HsvPositions& hsv = m_picker.Hsv();
    m_controls.m_Red.SetPos(rgb.Red);
    m_controls.m_Green.SetPos(rgb.Green);
    m_controls.m_Blue.SetPos(rgb.Blue);
    m_controls.m_HueWheel.SetPos(hsv.Hue);
    m_controls.m_Saturation.SetPos(hsv.Saturation);
    m_controls.m_Brightness.SetPos(hsv.Brightness);
    SetNumber(m_controls.m_NumberEdits[0], rgb.Red);
    SetNumber(m_controls.m_NumberEdits[1], rgb.Green);
    SetNumber(m_controls.m_NumberEdits[2], rgb.Blue);

    if (ColorRef* stored = StoredColours()) {
        ColorRef shown[kColorSlots];
        for (int i = 0; i < kColorSlots; ++i)
            shown[i] = m_controls.m_Slots[i].GetColor();
        StoreSlotColour(ColorFromPositions(rgb), m_state.m_SelectedSlot, SingleColour(), shown,
                        stored);
        for (int i = 0; i < kColorSlots; ++i)
            Tint(m_controls.m_Slots[i], shown[i]);
    }
    const std::wstring hex = RgbToHexText(
        static_cast<float>(rgb.Red), static_cast<float>(rgb.Green), static_cast<float>(rgb.Blue));
    SetEditText(m_controls.m_HexEdit.Hwnd(), hex);
}
