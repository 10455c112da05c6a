#include "CConfigState.h"

#include <utility>

#include "ColourSync.h"
#include "MainViewRules.h"
#include "SettingsFile.h"

CConfigState::CConfigState()
{
    ClearSettings(m_working);
    m_lastSaved = m_working;
}

void CConfigState::TakeDevices(DeviceList devices, bool found)
{
    m_devices = std::move(devices);
    // Only memory modules are looked for; the other kinds are never offered.
    const bool offered[kMaxDeviceKinds] = {found, false, false, false};
    m_kindCount = 0;
    for (int kind = 0; kind < kMaxDeviceKinds; ++kind) {
        if (offered[kind])
            m_kindList[m_kindCount++] = kind;
    }
    if (m_kindCount == 0) {
        m_kindList[0] = DeviceKindDram;
        m_kindCount = 1;
    }
    m_kind = m_kindList[0];
}

void CConfigState::StartFrom(const Settings& saved, std::wstring settingsPath)
{
    m_working = saved;
    m_lastSaved = saved;
    m_settingsPath = std::move(settingsPath);
}

void CConfigState::StartOnEntry()
{
    if (KindProfile* part = Part())
        part->DevNum = DeviceCount(m_kind);
    const KindProfile* part = CurrentPart();
    m_entry = (part != nullptr && part->DevNum > 1 && part->Synchronize) ? 0 : 1;
}

bool CConfigState::SwitchWouldDropChanges() const
{
    return SwitchDropsChanges(m_working, m_lastSaved);
}

int CConfigState::ViewIndex() const
{
    return ::ViewIndex(m_syncView, m_musicView, m_effect);
}

int CConfigState::DeviceCount(int kind) const
{
    if (kind < 0 || kind >= kDeviceKinds)
        return 0;
    return static_cast<int>(m_devices.Of(kind).size());
}

int CConfigState::DeviceLedCount(int kind, int device) const
{
    if (device < 1 || device > DeviceCount(kind))
        return 0;
    return m_devices.Of(kind)[device - 1].Description.LedCount();
}

KindProfile* CConfigState::Part()
{
    if (m_kind < 0 || m_kind >= kDeviceKinds || m_working.CurrentProfile < 0 ||
        m_working.CurrentProfile >= kProfileCount)
        return nullptr;
    return &m_working.Profiles[m_working.CurrentProfile].Kinds[m_kind];
}

EffectInfo* CConfigState::EntryRecord()
{
    KindProfile* part = Part();
    if (part == nullptr || m_entry < 0 || m_entry >= kEffectRecords)
        return nullptr;
    return &part->Effects[m_entry];
}

const KindProfile* CConfigState::CurrentPart() const
{
    return const_cast<CConfigState*>(this)->Part();
}

const EffectInfo* CConfigState::CurrentEntry() const
{
    return const_cast<CConfigState*>(this)->EntryRecord();
}

const ColorRef* CConfigState::StoredColours() const
{
    if (m_musicView)
        return m_working.music.Colors;
    const EffectInfo* entry = CurrentEntry();
    return entry != nullptr ? entry->Colors : nullptr;
}

bool CConfigState::SingleColour() const
{
    if (m_musicView)
        return m_working.music.SingleColor != 0;
    const EffectInfo* entry = CurrentEntry();
    return entry != nullptr && entry->SingleColor != 0;
}

int32_t CConfigState::StoredDirection() const
{
    if (m_musicView)
        return m_working.music.Direction;
    const EffectInfo* entry = CurrentEntry();
    return entry != nullptr ? entry->Direction : 0;
}

void CConfigState::TakeSwitchesFromRecord()
{
    m_ledSwitch = m_working.led_sw;
    m_musicView = m_working.audio_sw != 0;
    m_syncView = m_working.sync_sw != 0;
}

void CConfigState::CountDevices()
{
    const int count = DeviceCount(m_kind);
    if (KindProfile* part = Part()) {
        part->DevNum = count;
        for (int n = 1; n <= kDevicesWithRecord; ++n)
            part->Effects[n].LedCount = n <= count ? DeviceLedCount(m_kind, n) : 0;
        part->Effects[0].LedCount = part->Effects[1].LedCount;
    }
}

void CConfigState::TakeEffectFromRecord()
{
    if (const EffectInfo* entry = CurrentEntry()) {
        const int32_t effect = entry->EffectId;
        m_effect = effect >= 0 && effect < kEffectIdCount ? effect : kDefaultEffectId;
    }
    m_direction = StoredDirection() == 1 ? 1 : 0;
}

void CConfigState::SetLanguage(int language)
{
    m_working.lan_id = language;
}

void CConfigState::SetLighting(bool on)
{
    m_working.led_sw = on ? 1 : 0;
}

void CConfigState::SetMusic(bool on)
{
    m_working.audio_sw = on ? 1 : 0;
    if (on)
        m_working.sync_sw = 0;
}

void CConfigState::SetSync(bool on)
{
    m_working.sync_sw = on ? 1 : 0;
    if (on)
        m_working.audio_sw = 0;
}

void CConfigState::SetChroma(bool on)
{
    m_working.razer_sw = on ? 1 : 0;
}

void CConfigState::SelectEffect(int effect, std::wstring name)
{
    m_effectName = std::move(name);
    m_effect = effect;
    if (EffectInfo* entry = EntryRecord())
        entry->EffectId = effect;
}

void CConfigState::SetDirection(int direction)
{
    m_direction = direction;
    if (m_musicView)
        m_working.music.Direction = direction;
    else if (EffectInfo* entry = EntryRecord())
        entry->Direction = direction;
}

void CConfigState::SetSpeedPosition(int position)
{
    if (EffectInfo* entry = EntryRecord())
        entry->Speed = SpeedSteps[position];
}

void CConfigState::SetMusicLevel(int32_t level)
{
    m_working.music.Level = level;
}

void CConfigState::SetSingleColour(bool single)
{
    m_selectedSlot = 0;
    if (m_musicView)
        m_working.music.SingleColor = single ? 1 : 0;
    else if (EffectInfo* entry = EntryRecord())
        entry->SingleColor = single ? 1 : 0;
}

bool CConfigState::StoreColour(ColorRef colour, ColorRef shown[kColorSlots])
{
    // The colours of the working record the window edits, which this class owns.
    ColorRef* stored = const_cast<ColorRef*>(StoredColours());
    if (stored == nullptr)
        return false;
    StoreSlotColour(colour, m_selectedSlot, SingleColour(), shown, stored);
    return true;
}

bool CConfigState::TakeControls(const ApplyInput& input)
{
    EffectInfo* entry = EntryRecord();
    if (entry == nullptr)
        return false;
    ApplyControlsToRecord(input, m_working, *entry);
    return true;
}

bool CConfigState::DefaultCurrent()
{
    EffectInfo* entry = EntryRecord();
    if (entry == nullptr)
        return false;
    ::DefaultCurrent(m_musicView, m_effect, m_working, *entry);
    return true;
}

void CConfigState::SwitchProfile(int profile)
{
    m_entry = SwitchProfileRecord(m_lastSaved, m_ledSwitch, profile, m_kind, DeviceCount(m_kind),
                                  m_working);
}

bool CConfigState::SelectKind(int kind)
{
    if (kind == DeviceKindDram || kind == DeviceKindSsd) {
        m_kind = kind;
        if (KindProfile* part = Part())
            part->DevNum = DeviceCount(kind);
    }
    const KindProfile* part = CurrentPart();
    if (part != nullptr && part->DevNum > 1)
        return true;
    m_entry = 1;
    return false;
}

bool CConfigState::ChooseDevice(int item)
{
    KindProfile* part = Part();
    const int entry = part != nullptr ? ChooseDeviceItem(item, *part) : -1;
    if (entry < 0)
        return false;
    m_entry = entry;
    return true;
}
