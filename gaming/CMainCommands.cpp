#include "CMainCommands.h"

#include <string>

#include "CConfigDlg.h"
#include "ColorConvert.h"
#include "ColourSync.h"
#include "ConfigCommands.h"

namespace {

std::wstring TextOf(HWND hWnd)
{
    const int length = ::GetWindowTextLengthW(hWnd);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(hWnd, &text[0], length + 1)));
    return text;
}

// The index of `hControl` among `count` controls, or -1; nothing is checked.
template <typename Control>
int IndexOfControl(const Control* controls, int count, HWND hControl)
{
    for (int i = 0; i < count && hControl != nullptr; ++i) {
        if (controls[i].Hwnd() == hControl)
            return i;
    }
    return -1;
}

RgbPositions PositionsFromHex(const std::wstring& text)
{
    const RgbColor colour = HexTextToRgb(text);
    return RgbPositions{static_cast<int32_t>(colour.Red), static_cast<int32_t>(colour.Green),
                        static_cast<int32_t>(colour.Blue)};
}

}  // namespace

CMainCommands::CMainCommands(CConfigDlg& window, CConfigState& state, CMainControls& controls,
                             CViewSync& view)
    : m_window(window), m_state(state), m_controls(controls), m_view(view)
{
}

void CMainCommands::OnCommand(UINT notifyCode, HWND hControl)
{
    CMainControls& c = m_controls;
    const int numberEdit = IndexOfControl(c.m_NumberEdits, 3, hControl);
    if (numberEdit >= 0 || (hControl != nullptr && hControl == c.m_HexEdit.Hwnd())) {
        // A press in a box makes it the active one; its own notifications (a change of text
        // or of focus, as when a menu opening takes the focus) change nothing, and leave an
        // open menu open.
        if (notifyCode != 0)
            return;
        m_window.CloseOpenMenu();
        CClrEdit* edit = numberEdit >= 0 ? &c.m_NumberEdits[numberEdit] : &c.m_HexEdit;
        if (numberEdit >= 0 && m_state.m_pActiveEdit != nullptr && m_state.m_pActiveEdit != edit)
            TakeOverActiveEdit();
        m_state.m_pActiveEdit = edit;
        return;
    }
    const bool menuWasOpen = m_window.CloseOpenMenu();
    // A colour typed into a box and not yet taken over with Enter counts before the command
    // acts: apply must write it, a profile switch must see it, a slot click must not carry it
    // into the newly selected slot.
    TakeOverActiveEdit();
    if (!OnWindowButton(hControl, menuWasOpen))
        OnEffectArea(hControl);
}

bool CMainCommands::OnWindowButton(HWND hControl, bool menuWasOpen)
{
    CMainControls& c = m_controls;
    if (hControl == nullptr)
        return false;
    int index = -1;
    if (hControl == c.m_Main[kCloseButton].Hwnd()) {
        m_window.EndWindow(IDCANCEL);
    } else if (hControl == c.m_Main[kMinimiseButton].Hwnd()) {
        ::ShowWindow(m_window.Hwnd(), SW_MINIMIZE);
    } else if (hControl == c.m_Main[kApplyButton].Hwnd()) {
        Apply();
    } else if (hControl == c.m_Main[kLanguageButton].Hwnd()) {
        // A click while a menu was open only closes it.
        if (!menuWasOpen)
            m_window.OpenLanguageMenu(hControl);
    } else if (hControl == c.m_Main[kDefaultButton].Hwnd()) {
        Default();
    } else if (hControl == c.m_Main[kLedButton].Hwnd()) {
        ToggleLed();
    } else if (hControl == c.m_Main[kMusicButton].Hwnd()) {
        ToggleMusicOrSync(true);
    } else if (hControl == c.m_Main[kSyncButton].Hwnd()) {
        ToggleMusicOrSync(false);
    } else if (hControl == c.m_Main[kChromaButton].Hwnd()) {
        CPngListBtn& chroma = c.m_Main[kChromaButton];
        chroma.SetChecked(chroma.IsChecked() ? 0 : 1);
        m_state.m_Setting.razer_sw = chroma.IsChecked();
    } else if ((index = IndexOfControl(c.m_Profiles, kProfileCount, hControl)) >= 0) {
        // Checked by the refresh once the switch goes ahead, not while the question is asked.
        SwitchProfile(index);
    } else if ((index = CheckOneOfButtons(c.m_KindTabs, kKindTabCount, hControl)) >= 0) {
        SelectKind(index);
    } else {
        return false;
    }
    return true;
}

bool CMainCommands::OnEffectArea(HWND hControl)
{
    CMainControls& c = m_controls;
    int index = -1;
    if ((index = CheckOneOfButtons(c.m_Effects, kEffectIdCount, hControl)) >= 0) {
        m_state.m_EffectName = c.m_Effects[index].GetText();
        m_state.m_CurrentEffect = index;
        if (EffectInfo* entry = m_state.CurrentEntry())
            entry->EffectId = index;
        m_view.SwitchView();
    } else if ((index = CheckOneOfSwatches(c.m_Slots, kColorSlots, hControl)) >= 0) {
        m_state.m_SelectedSlot = index;
        m_view.ShowRgb(PositionsFromColor(c.m_Slots[index].GetColor()));
    } else if ((index = CheckOneOfSwatches(c.m_Presets, kPresetCount, hControl)) >= 0) {
        const RgbPositions rgb = PositionsFromColor(c.m_Presets[index].GetColor());
        c.m_Slots[m_state.m_SelectedSlot].SetColor(rgb.Red, rgb.Green, rgb.Blue);
        m_view.ShowRgb(rgb);
    } else if (hControl != nullptr && hControl == c.m_AllSlots.Hwnd()) {
        const int single = c.m_AllSlots.IsChecked() ? 0 : 1;
        c.m_AllSlots.SetChecked(single);
        m_state.m_SelectedSlot = 0;
        CheckOneOfSwatches(c.m_Slots, kColorSlots, c.m_Slots[0].Hwnd());
        if (m_state.m_MusicView)
            m_state.m_Setting.music.SingleColor = single;
        else if (EffectInfo* entry = m_state.CurrentEntry())
            entry->SingleColor = single;
        m_view.Refresh(true);
    } else if ((index = CheckOneOfButtons(c.m_Directions, 2, hControl)) >= 0) {
        m_state.m_Direction = index;
        // Into the record at once: a refresh shows it again and a profile switch knows of it.
        if (m_state.m_MusicView)
            m_state.m_Setting.music.Direction = index;
        else if (EffectInfo* entry = m_state.CurrentEntry())
            entry->Direction = index;
    } else {
        return false;
    }
    return true;
}

void CMainCommands::Apply()
{
    EffectInfo* entry = m_state.CurrentEntry();
    if (entry == nullptr)
        return;
    ApplyInput input = {};
    input.SpeedPosition = m_controls.m_Speed.GetPos();
    input.Effect = m_state.m_CurrentEffect;
    input.Direction = m_state.m_Direction;
    for (int i = 0; i < kColorSlots; ++i)
        input.Colors[i] = m_controls.m_Slots[i].GetColor();
    input.MusicLevel = m_controls.m_MusicLevel.GetPos();
    ApplyControlsToRecord(input, m_state.m_Setting, *entry);
    m_window.ApplySettings();
}

void CMainCommands::Default()
{
    EffectInfo* entry = m_state.CurrentEntry();
    if (entry == nullptr)
        return;
    DefaultCurrent(m_state.m_MusicView, m_state.m_CurrentEffect, m_state.m_Setting, *entry);
    m_view.Refresh(false);
}

void CMainCommands::ToggleLed()
{
    CPngListBtn& button = m_controls.m_Main[kLedButton];
    const int wasChecked = button.IsChecked();
    button.SetChecked(wasChecked ? 0 : 1);
    // Checked means the lighting is off.
    m_state.m_Setting.led_sw = wasChecked ? 1 : 0;
    m_view.Refresh(false);  // ends with the view switch
}

void CMainCommands::ToggleMusicOrSync(bool music)
{
    Settings& s = m_state.m_Setting;
    CPngListBtn& own = m_controls.m_Main[music ? kMusicButton : kSyncButton];
    CPngListBtn& other = m_controls.m_Main[music ? kSyncButton : kMusicButton];
    int32_t& ownSwitch = music ? s.audio_sw : s.sync_sw;
    int32_t& otherSwitch = music ? s.sync_sw : s.audio_sw;
    own.SetChecked(own.IsChecked() ? 0 : 1);
    if (own.IsChecked()) {
        ownSwitch = 1;
        // Music and sync never hold together.
        if (other.IsChecked()) {
            other.SetChecked(0);
            otherSwitch = 0;
        }
    } else {
        ownSwitch = 0;
    }
    // The refresh takes the entry's effect and its name and ends with the view switch.
    m_view.Refresh(false);
}

void CMainCommands::SwitchProfile(int profile)
{
    if (SwitchDropsChanges(m_state.m_Setting, m_state.m_LastSaved)) {
        if (::MessageBoxW(m_window.Hwnd(), m_window.Text(MessageText::SaveProfileQuestion).c_str(),
                          m_window.Text(MessageText::SaveProfileCaption).c_str(),
                          MB_OKCANCEL | MB_ICONWARNING) == IDOK)
            m_window.ApplySettings();
    }
    const int kind = m_state.m_CurrentKind;
    m_state.m_CurrentEntry =
        SwitchProfileRecord(m_state.m_LastSaved, m_state.m_LedSwitch, profile, kind,
                            m_state.DeviceCount(kind), m_state.m_Setting);
    // The refresh takes the views (now off) and the entry's effect from the record.
    m_view.Refresh(true);
}

void CMainCommands::SelectKind(int kind)
{
    if (kind == DeviceKindDram || kind == DeviceKindSsd) {
        m_state.m_CurrentKind = kind;
        if (KindProfile* part = m_state.CurrentPart())
            part->DevNum = m_state.DeviceCount(kind);
    }
    const KindProfile* part = m_state.CurrentPart();
    if (part != nullptr && part->DevNum > 1) {
        m_window.OpenDeviceMenu(m_controls.m_KindTabs[kind].Hwnd());
        return;
    }
    m_state.m_CurrentEntry = 1;
    m_view.Refresh(true);
}

void CMainCommands::OnMenuChoice(int item)
{
    m_window.CloseOpenMenu();
    const int language = LanguageOfItem(item);
    if (language >= 0) {
        m_state.m_Setting.lan_id = language;
        m_window.RebuildSkin();
        m_view.Refresh(true);
        return;
    }
    KindProfile* part = m_state.CurrentPart();
    const int entry = part != nullptr ? ChooseDeviceItem(item, *part) : -1;
    if (entry < 0)
        return;
    m_state.m_CurrentEntry = entry;
    m_view.Refresh(true);
}

void CMainCommands::TakeOverActiveEdit()
{
    CClrEdit* active = m_state.m_pActiveEdit;
    if (active == nullptr)
        return;
    RgbPositions rgb = {};
    if (active == &m_controls.m_HexEdit) {
        rgb = PositionsFromHex(TextOf(active->Hwnd()));
    } else {
        // Limited to a byte: pasted text may hold any number.
        rgb.Red = NumberEditTakeOver(TextOf(m_controls.m_NumberEdits[0].Hwnd()));
        rgb.Green = NumberEditTakeOver(TextOf(m_controls.m_NumberEdits[1].Hwnd()));
        rgb.Blue = NumberEditTakeOver(TextOf(m_controls.m_NumberEdits[2].Hwnd()));
    }
    m_view.ShowRgb(rgb);
    m_state.m_pActiveEdit = nullptr;
    ::SetFocus(m_controls.m_Profiles[0].Hwnd());
}

void CMainCommands::OnKeyUp(HWND hFocus, WPARAM key)
{
    if (hFocus == nullptr)
        return;
    if (hFocus == m_controls.m_HexEdit.Hwnd()) {
        const std::wstring text = TextOf(hFocus);
        std::wstring rewritten;
        if (key == VK_RETURN) {
            ::SetWindowTextW(hFocus, HexEditText(text).c_str());
            TakeOverActiveEdit();
        } else if (HexEditRewrite(text, rewritten)) {
            ::SetWindowTextW(hFocus, rewritten.c_str());
        }
        return;
    }
    for (CClrEdit& edit : m_controls.m_NumberEdits) {
        if (hFocus != edit.Hwnd())
            continue;
        const std::wstring text = TextOf(hFocus);
        if (key == VK_RETURN) {
            ::SetWindowTextW(hFocus, NumberText(NumberEditTakeOver(text)).c_str());
            TakeOverActiveEdit();
        } else {
            std::wstring rewritten;
            if (NumberEditRewrite(text, rewritten))
                ::SetWindowTextW(hFocus, rewritten.c_str());
        }
        return;
    }
}
