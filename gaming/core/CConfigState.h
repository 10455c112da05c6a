// What the main window edits, in one place: the working settings record and the last saved
// one, the devices found and the device kinds offered, where the user is (kind, entry, effect,
// colour slot, direction), the views the last refresh took from the record, and which edit box
// holds typed text not yet taken over. Every change goes through a named operation; the
// controls only show what this holds.
#pragma once

#include <string>

#include "ConfigCommands.h"
#include "DeviceModel.h"
#include "LightingModel.h"

class CConfigState {
public:
    static const int kMaxDeviceKinds = 4;

    // The edit box whose typed text waits to be taken over.
    enum class ActiveEdit { None, Red, Green, Blue, Hex };

    CConfigState();

    // At start: the devices discovery found (`found`: any memory module), and the settings
    // read, which become the working and the last saved record.
    void TakeDevices(DeviceList devices, bool found);
    void StartFrom(const Settings& saved, std::wstring settingsPath);
    // Where the record is saved; empty when there is no place for it.
    const std::wstring& SettingsPath() const { return m_settingsPath; }

    const Settings& Working() const { return m_working; }
    const Settings& LastSaved() const { return m_lastSaved; }
    // Whether a profile switch would drop a change the user has not applied.
    bool SwitchWouldDropChanges() const;
    // The working record reached the file: it is the last saved one from now on.
    void MarkSaved() { m_lastSaved = m_working; }

    int Kind() const { return m_kind; }
    int Entry() const { return m_entry; }
    int Effect() const { return m_effect; }
    const std::wstring& EffectName() const { return m_effectName; }
    int SelectedSlot() const { return m_selectedSlot; }
    int Direction() const { return m_direction; }
    bool MusicView() const { return m_musicView; }
    bool SyncView() const { return m_syncView; }
    // 16 in the sync view, 15 in the music view, else the current effect.
    int ViewIndex() const;
    ActiveEdit ActiveEditBox() const { return m_activeEdit; }

    const int* OfferedKinds() const { return m_kindList; }
    int OfferedKindCount() const { return m_kindCount; }
    // Devices of a kind found at start (none for kinds without a list).
    int DeviceCount(int kind) const;
    int DeviceLedCount(int kind, int device) const;  // device 1..n
    // The current profile's part for the current kind; none for kinds 2 and 3.
    const KindProfile* CurrentPart() const;
    // The entry being edited; none without a part.
    const EffectInfo* CurrentEntry() const;
    // The colours the window edits: the music record's in the music view, else the entry's.
    const ColorRef* StoredColours() const;
    bool SingleColour() const;
    // The direction that record holds, as it is (the window knows only 0 and 1).
    int32_t StoredDirection() const;

    // What a refresh reads from the record: the LED switch and the views; the devices' counts
    // into the current part; the entry's effect (an unknown one counts as the default) and
    // the direction of the record the window edits.
    void TakeSwitchesFromRecord();
    void CountDevices();
    void TakeEffectFromRecord();
    // The effect's name as the effect list shows it.
    void NameEffect(std::wstring name) { m_effectName = std::move(name); }

    // The user's changes. Each goes into the working record at once, so that a refresh shows
    // it again and a profile switch knows of it.
    void SetLanguage(int language);
    void SetLighting(bool on);
    // Music and sync never hold together: switching one on switches the other off.
    void SetMusic(bool on);
    void SetSync(bool on);
    void SetChroma(bool on);
    void SelectEffect(int effect, std::wstring name);
    void SelectSlot(int slot) { m_selectedSlot = slot; }
    void SetDirection(int direction);
    void SetSpeedPosition(int position);  // 0..4
    void SetMusicLevel(int32_t level);
    // One colour for all slots or one each; the first slot is the selected one after it.
    void SetSingleColour(bool single);
    // `colour` into the selected slot (every slot when one colour serves all) of the stored
    // colours and of `shown`, the slots' colours as the window shows them; false when there
    // are no stored colours (no entry).
    bool StoreColour(ColorRef colour, ColorRef shown[kColorSlots]);
    void SetActiveEdit(ActiveEdit edit) { m_activeEdit = edit; }

    // Apply's copy of the controls into the record; false (nothing changed) without an entry.
    bool TakeControls(const ApplyInput& input);
    // Default: the music record's reset in the music view, else the entry's defaults; false
    // (nothing changed) without an entry.
    bool DefaultCurrent();
    // The record side of a switch to `profile`, from the last saved record.
    void SwitchProfile(int profile);
    // A device-kind tab: true when the kind has more than one device, so that the device
    // menu decides the entry; else the entry is the first device's.
    bool SelectKind(int kind);
    // A device menu choice; false (nothing changed) for an item that is none.
    bool ChooseDevice(int item);
    // The entry the window starts on: all devices for a synchronised part of several.
    void StartOnEntry();

private:
    KindProfile* Part();
    EffectInfo* EntryRecord();

    Settings m_working = {};
    Settings m_lastSaved = {};
    std::wstring m_settingsPath;
    DeviceList m_devices;
    int m_kindList[kMaxDeviceKinds] = {0, 0, 0, 0};
    int m_kindCount = 0;
    int m_kind = 0;
    int m_entry = 1;
    int m_effect = kDefaultEffectId;
    std::wstring m_effectName;
    int m_selectedSlot = 0;
    int m_direction = 0;
    int32_t m_ledSwitch = 1;  // as the last refresh found it: a profile switch keeps it
    bool m_musicView = false;
    bool m_syncView = false;
    ActiveEdit m_activeEdit = ActiveEdit::None;
};
