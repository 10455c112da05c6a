#include "CMainCommands.h"

#include <string>

#include "ColorConvert.h"
#include "ColourSync.h"
#include "ConfigCommands.h"
#include "GamingGlobals.h"

namespace {

RgbPositions PositionsFromHex(const std::wstring& text)
{
    const RgbColor colour = HexTextToRgb(text);
    return RgbPositions{static_cast<int32_t>(colour.Red), static_cast<int32_t>(colour.Green),
                        static_cast<int32_t>(colour.Blue)};
}

}  // namespace

CMainCommands::CMainCommands(CMainWindowRequests& window, CConfigState& state,
                             CMainControls& controls, CViewSync& view, CMainMenus& menus,
                             const CServiceLink& service)
    : m_window(window),
      m_state(state),
      m_controls(controls),
      m_view(view),
      m_menus(menus),
      m_service(service)
{
}

CMainCommands::Handler CMainCommands::HandlerOf(MainCommand command)
{
    static const struct {
        MainCommand Command;
        Handler Act;
    } kMap[] = {
        {MainCommand::Minimise, &CMainCommands::OnMinimise},
        {MainCommand::Close, &CMainCommands::OnClose},
        {MainCommand::Language, &CMainCommands::OnLanguage},
        {MainCommand::Apply, &CMainCommands::OnApply},
        {MainCommand::Default, &CMainCommands::OnDefault},
        {MainCommand::Led, &CMainCommands::OnLed},
        {MainCommand::Music, &CMainCommands::OnMusic},
        {MainCommand::Sync, &CMainCommands::OnSync},
        {MainCommand::Chroma, &CMainCommands::OnChroma},
        {MainCommand::Profile, &CMainCommands::OnProfile},
        {MainCommand::KindTab, &CMainCommands::OnKindTab},
        {MainCommand::Effect, &CMainCommands::OnEffect},
        {MainCommand::Slot, &CMainCommands::OnSlot},
        {MainCommand::Preset, &CMainCommands::OnPreset},
        {MainCommand::AllSlots, &CMainCommands::OnAllSlots},
        {MainCommand::Direction, &CMainCommands::OnDirection},
    };
    for (const auto& row : kMap) {
        if (row.Command == command)
            return row.Act;
    }
    return nullptr;
}

void CMainCommands::OnCommand(UINT notifyCode, HWND hControl)
{
    const CMainCommandTable::Entry* entry = m_controls.CommandOf(hControl);
    if (entry != nullptr &&
        (entry->Command == MainCommand::NumberEdit || entry->Command == MainCommand::HexEdit)) {
        OnEditPressed(notifyCode, *entry);
        return;
    }
    const bool menuWasOpen = m_menus.Close();
    // A colour typed into a box and not yet taken over with Enter counts before the command
    // acts: apply must write it, a profile switch must see it, a slot click must not carry it
    // into the newly selected slot.
    TakeOverActiveEdit();
    const Handler handler = entry != nullptr ? HandlerOf(entry->Command) : nullptr;
    if (handler != nullptr)
        (this->*handler)(Click{entry->Index, menuWasOpen});
}

void CMainCommands::OnEditPressed(UINT notifyCode, const CMainCommandTable::Entry& edit)
{
    // Its own notifications (a change of text or of focus, as when a menu opening takes the
    // focus) change nothing, and leave an open menu open.
    if (notifyCode != 0)
        return;
    m_menus.Close();
    using ActiveEdit = CConfigState::ActiveEdit;
    static const ActiveEdit kNumbers[] = {ActiveEdit::Red, ActiveEdit::Green, ActiveEdit::Blue};
    const bool number = edit.Command == MainCommand::NumberEdit;
    const ActiveEdit pressed = number ? kNumbers[edit.Index] : ActiveEdit::Hex;
    // Text typed into another box counts before a number box takes over.
    const ActiveEdit active = m_state.ActiveEditBox();
    if (number && active != ActiveEdit::None && active != pressed)
        TakeOverActiveEdit();
    m_state.SetActiveEdit(pressed);
}

void CMainCommands::OnMinimise(const Click&)
{
    m_window.Minimise();
}

void CMainCommands::OnClose(const Click&)
{
    m_window.EndWindow(IDCANCEL);
}

void CMainCommands::OnLanguage(const Click& click)
{
    // A click while a menu was open only closes it.
    if (!click.MenuWasOpen)
        m_menus.Request(CMainMenus::kLanguageMenu, m_controls.LanguageButton());
}

void CMainCommands::OnApply(const Click&)
{
    ApplyInput input = {};
    input.SpeedPosition = m_controls.SpeedPosition();
    input.Effect = m_state.Effect();
    input.Direction = m_state.Direction();
    for (int i = 0; i < kColorSlots; ++i)
        input.Colors[i] = m_controls.SlotColour(i);
    input.MusicLevel = m_controls.MusicLevel();
    if (m_state.TakeControls(input))
        ApplySettings();
}

void CMainCommands::ApplySettings()
{
    // The waits answer messages sent from outside, a command among them.
    if (m_applying)
        return;
    m_applying = true;
    const CServiceLink::ApplyOutcome outcome = m_service.ApplySettings(
        m_state.Working(), m_state.SettingsPath(), m_controls.ApplyButton());
    m_applying = false;
    if (!outcome.Written) {
        // The last saved record stays: a profile switch still offers to save the change.
        m_window.TellFailure(MessageText::SettingsNotSaved, m_state.SettingsPath());
        return;
    }
    m_state.MarkSaved();
    if (!outcome.ServiceStarted)
        m_window.TellFailure(MessageText::ServiceNotStarted, g_ProgramFolder + L"hid.exe");
}

void CMainCommands::OnDefault(const Click&)
{
    if (m_state.DefaultCurrent())
        m_view.Refresh(false);
}

void CMainCommands::OnLed(const Click&)
{
    const bool on = m_state.Working().led_sw == 0;
    m_controls.CheckSwitch(MainSwitch::LightingOff, !on);
    m_state.SetLighting(on);
    m_view.Refresh(false);  // ends with the view switch
}

void CMainCommands::OnMusic(const Click&)
{
    m_state.SetMusic(m_state.Working().audio_sw == 0);
    // The refresh checks the switches, takes the entry's effect and its name and ends with the
    // view switch.
    m_view.Refresh(false);
}

void CMainCommands::OnSync(const Click&)
{
    m_state.SetSync(m_state.Working().sync_sw == 0);
    m_view.Refresh(false);
}

void CMainCommands::OnChroma(const Click&)
{
    const bool on = m_state.Working().razer_sw == 0;
    m_controls.CheckSwitch(MainSwitch::Chroma, on);
    m_state.SetChroma(on);
}

void CMainCommands::OnProfile(const Click& click)
{
    // Checked by the refresh once the switch goes ahead, not while the question is asked.
    if (m_state.SwitchWouldDropChanges() &&
        m_window.Ask(MessageText::SaveProfileQuestion, MessageText::SaveProfileCaption))
        ApplySettings();
    m_state.SwitchProfile(click.Index);
    // The refresh takes the views (now off) and the entry's effect from the record.
    m_view.Refresh(true);
}

void CMainCommands::OnKindTab(const Click& click)
{
    m_controls.CheckKindTab(click.Index);
    if (m_state.SelectKind(click.Index)) {
        m_menus.Request(CMainMenus::kDeviceMenu, m_controls.KindTab(click.Index));
        return;
    }
    m_view.Refresh(true);
}

void CMainCommands::OnEffect(const Click& click)
{
    m_controls.CheckEffect(click.Index);
    m_state.SelectEffect(click.Index, m_controls.EffectName(click.Index));
    m_view.SwitchView();
}

void CMainCommands::OnSlot(const Click& click)
{
    m_controls.CheckSlot(click.Index);
    m_state.SelectSlot(click.Index);
    m_view.ShowRgb(PositionsFromColor(m_controls.SlotColour(click.Index)));
}

void CMainCommands::OnPreset(const Click& click)
{
    m_controls.CheckPreset(click.Index);
    const ColorRef colour = m_controls.PresetColour(click.Index);
    m_controls.TintSlot(m_state.SelectedSlot(), colour);
    m_view.ShowRgb(PositionsFromColor(colour));
}

void CMainCommands::OnAllSlots(const Click&)
{
    const bool single = !m_controls.AllSlotsChecked();
    m_controls.CheckAllSlots(single);
    m_state.SetSingleColour(single);
    m_controls.CheckSlot(0);
    m_view.Refresh(true);
}

void CMainCommands::OnDirection(const Click& click)
{
    m_controls.CheckDirection(click.Index);
    m_state.SetDirection(click.Index);
}

void CMainCommands::OnMenuChoice(int item)
{
    m_menus.Close();
    const int language = LanguageOfItem(item);
    if (language >= 0) {
        m_state.SetLanguage(language);
        m_window.RebuildSkin();
        m_view.Refresh(true);
        return;
    }
    if (m_state.ChooseDevice(item))
        m_view.Refresh(true);
}

void CMainCommands::TakeOverActiveEdit()
{
    using ActiveEdit = CConfigState::ActiveEdit;
    const ActiveEdit active = m_state.ActiveEditBox();
    if (active == ActiveEdit::None)
        return;
    RgbPositions rgb = {};
    if (active == ActiveEdit::Hex) {
        rgb = PositionsFromHex(m_controls.HexText());
    } else {
        // Limited to a byte: pasted text may hold any number.
        rgb.Red = NumberEditTakeOver(m_controls.NumberText(0));
        rgb.Green = NumberEditTakeOver(m_controls.NumberText(1));
        rgb.Blue = NumberEditTakeOver(m_controls.NumberText(2));
    }
    m_view.ShowRgb(rgb);
    m_state.SetActiveEdit(ActiveEdit::None);
    m_controls.MoveFocusOffEdits();
}

void CMainCommands::OnKeyUp(HWND hFocus, WPARAM key)
{
    const CMainCommandTable::Entry* edit = m_controls.CommandOf(hFocus);
    std::wstring rewritten;
    if (edit != nullptr && edit->Command == MainCommand::HexEdit) {
        const std::wstring text = m_controls.HexText();
        if (key == VK_RETURN) {
            ::SetWindowTextW(hFocus, HexEditText(text).c_str());
            TakeOverActiveEdit();
        } else if (HexEditRewrite(text, rewritten)) {
            ::SetWindowTextW(hFocus, rewritten.c_str());
        }
    } else if (edit != nullptr && edit->Command == MainCommand::NumberEdit) {
        const std::wstring text = m_controls.NumberText(edit->Index);
        if (key == VK_RETURN) {
            ::SetWindowTextW(hFocus, NumberText(NumberEditTakeOver(text)).c_str());
            TakeOverActiveEdit();
        } else if (NumberEditRewrite(text, rewritten)) {
            ::SetWindowTextW(hFocus, rewritten.c_str());
        }
    }
}
