#include "CViewSync.h"

#include "ColorConvert.h"
#include "ColourSync.h"
#include "MainViewRules.h"
#include "SkinMessages.h"

namespace {

const uint32_t kLanguageNameText = 16;  // + lan_id
const uint32_t kAllDevicesText = 48;
const uint32_t kFirstKindText = 49;  // + kind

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
    const Settings& s = m_state.Working();
    m_controls.ShowLanguageName(
        m_language.GetNumberedText(kLanguageNameText + static_cast<uint32_t>(s.lan_id)));
    m_state.TakeSwitchesFromRecord();
    m_controls.CheckSwitch(MainSwitch::LightingOff, s.led_sw == 0);
    m_controls.CheckSwitch(MainSwitch::Music, m_state.MusicView());
    m_controls.CheckSwitch(MainSwitch::Sync, m_state.SyncView());
    m_controls.CheckSwitch(MainSwitch::Chroma, s.razer_sw != 0);
    m_controls.ShowMusicLevel(s.music.Level);
}

void CViewSync::RefreshDevices()
{
    const int kind = m_state.Kind();
    m_state.CountDevices();
    m_controls.LabelKindTab(0, m_language.GetNumberedText(kFirstKindText));
    m_controls.LabelKindTab(1, m_language.GetNumberedText(kFirstKindText + 1));
    if (kind >= 0 && kind < kKindTabCount) {
        const std::wstring label =
            DeviceTabLabel(m_language.GetNumberedText(kFirstKindText + static_cast<uint32_t>(kind)),
                           m_language.GetNumberedText(kAllDevicesText), m_state.DeviceCount(kind),
                           m_state.Entry());
        m_controls.LabelKindTab(kind, label);
    }
}

void CViewSync::RefreshColours()
{
    const ColorRef* stored = m_state.StoredColours();
    if (stored == nullptr)
        return;
    const bool music = m_state.MusicView();
    const bool single = m_state.SingleColour();
    const std::wstring slotText = m_language.GetText(L"LED_STRING", music ? L"4" : L"2");
    for (int i = 0; i < kColorSlots; ++i) {
        m_controls.TintSlot(i, single ? stored[0] : stored[i]);
        m_controls.LabelSlot(i, SlotCaption(slotText, i + 1), music || !single);
    }
    m_controls.ShowAllSlots(single, m_language.GetText(L"LED_STRING", music ? L"5" : L"3"));

    const int selected = m_state.SelectedSlot();
    const int slot = selected >= 0 && selected < kColorSlots ? selected : 0;
    ShowRgb(PositionsFromColor(stored[slot]));
}

void CViewSync::RefreshEffect(bool scroll)
{
    m_state.TakeEffectFromRecord();
    const int effect = m_state.Effect();
    m_state.NameEffect(m_controls.EffectName(effect));
    m_controls.CheckEffect(effect);

    const bool locked = m_state.MusicView() || m_state.SyncView();
    m_controls.LockEffectsAndTabs(locked);
    m_controls.CheckProfile(locked ? -1 : m_state.Working().CurrentProfile);

    if (scroll)
        m_controls.ScrollEffectList(EffectListScrollFor(effect));

    m_controls.CheckDirection(m_state.StoredDirection());
    const EffectInfo* entry = m_state.CurrentEntry();
    m_controls.ShowSpeed(SpeedPosition(entry != nullptr ? entry->Speed : 0));
}

void CViewSync::SwitchView()
{
    const EffectInfo* entry = m_state.CurrentEntry();
    const ViewVisibility view =
        ViewVisibilityFor(m_state.ViewIndex(), entry != nullptr ? entry->LedCount : 0);
    m_controls.ShowView(view);
    const int slot = ShownSelectedSlot(view, m_state.SelectedSlot());
    if (slot != m_state.SelectedSlot())
        SelectSlot(slot);
    if (m_hWindow != nullptr)
        ::InvalidateRect(m_hWindow, &m_repaintArea, FALSE);  // the paint covers it: no erase
}

void CViewSync::SelectSlot(int slot)
{
    m_state.SelectSlot(slot);
    m_controls.CheckSlot(slot);
    ShowRgb(PositionsFromColor(m_controls.SlotColour(slot)));
}

void CViewSync::OnSliderChanged(int32_t value, int32_t identifier)
{
    switch (identifier) {
        case kVSliderIdentifier:
            m_controls.ScrollEffectList(m_controls.Limited(identifier, value));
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
        case kKnobIdentifier:
            m_picker.SetHue(value);
            ShowColour();
            break;
        case kBrightnessSliderId:
            m_picker.SetBrightness(value);
            ShowColour();
            break;
        case kSpeedSliderId:
            value = m_controls.Limited(identifier, value);
            m_controls.ShowSpeed(value);
            m_state.SetSpeedPosition(value);
            break;
        case kMusicLevelSliderId:
            value = m_controls.Limited(identifier, value);
            m_controls.ShowMusicLevel(value);
            m_state.SetMusicLevel(value);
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
    m_controls.ShowColour(rgb, m_picker.Hsv());
    ColorRef shown[kColorSlots];
    for (int i = 0; i < kColorSlots; ++i)
        shown[i] = m_controls.SlotColour(i);
    if (m_state.StoreColour(ColorFromPositions(rgb), shown)) {
        for (int i = 0; i < kColorSlots; ++i)
            m_controls.TintSlot(i, shown[i]);
    }
    m_controls.ShowHexText(RgbToHexText(static_cast<float>(rgb.Red), static_cast<float>(rgb.Green),
                                        static_cast<float>(rgb.Blue)));
}
