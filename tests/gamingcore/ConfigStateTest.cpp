/*
 * Drives CConfigState in the order the window uses: TakeDevices, then StartFrom with a saved
 * record, then StartOnEntry, then TakeSwitchesFromRecord, all before any edit. The checks cover
 * where it starts, how it counts devices and LEDs, when changes count as unsaved, how the music
 * and sync switches exclude each other, and where a colour is stored.
 */
#include "CConfigState.h"

#include <gtest/gtest.h>

#include "SettingsFile.h"

namespace {

// Builds count memory-module slots, each describing one device with ledCount LEDs.
DeviceList Modules(int count, int32_t ledCount)
{
    DeviceList list;
    for (int i = 0; i < count; ++i) {
        DeviceSlot slot;
        DeviceEntry entry;
        entry.LedCount = ledCount;
        slot.Description.Devices.push_back(entry);
        list.Kinds[DeviceKindDram].push_back(slot);
    }
    return list;
}

Settings Defaults()
{
    Settings settings;
    // Cleared first and then filled by ApplyDefaults, so the record holds nothing but the
    // defaults.
    ClearSettings(settings);
    ApplyDefaults(settings, 0x0409);
    return settings;
}

// One module of `ledCount` LEDs, the defaults read, the first refresh done.
void StartWithOneModule(CConfigState& state, int32_t ledCount)
{
    state.TakeDevices(Modules(1, ledCount), true);
    state.StartFrom(Defaults(), L"config");
    state.StartOnEntry();
    state.TakeSwitchesFromRecord();
}

}  // namespace

TEST(ConfigState, StartsOnAllDevicesOfASynchronisedPartAndCountsTheirLeds)
{
    Settings saved = Defaults();
    saved.Profiles[saved.CurrentProfile].Kinds[DeviceKindDram].Synchronize = 1;
    CConfigState state;
    // Two synchronised modules of six LEDs each: the state starts on entry 0, and CountDevices
    // then sets DevNum to 2 and the first effect's LED count to 6.
    state.TakeDevices(Modules(2, 6), true);
    state.StartFrom(saved, L"config");
    state.StartOnEntry();
    EXPECT_EQ(0, state.Entry());
    state.CountDevices();
    ASSERT_NE(nullptr, state.CurrentPart());
    EXPECT_EQ(2, state.CurrentPart()->DevNum);
    EXPECT_EQ(6, state.CurrentPart()->Effects[0].LedCount);
    EXPECT_EQ(0, state.CurrentPart()->Effects[3].LedCount) << "no third module";

    // No module found: memory modules are offered all the same, with one entry per device.
    CConfigState none;
    // With no devices and an empty path, DRAM is still the one kind offered and the state starts
    // on entry 1, but selecting that kind opens no device menu.
    none.TakeDevices(DeviceList(), false);
    none.StartFrom(saved, L"");
    none.StartOnEntry();
    ASSERT_EQ(1, none.OfferedKindCount());
    EXPECT_EQ(DeviceKindDram, none.OfferedKinds()[0]);
    EXPECT_EQ(1, none.Entry());
    EXPECT_FALSE(none.SelectKind(DeviceKindDram)) << "no device menu without devices";
}

TEST(ConfigState, ChangesCountAsUnsavedUntilMarkedSavedAndMusicAndSyncExcludeEachOther)
{
    CConfigState state;
    StartWithOneModule(state, 8);
    EXPECT_FALSE(state.SwitchWouldDropChanges());

    state.SetMusic(true);
    // Music is switched on and read back into the switches before the level changes, so the change
    // lands in the music record and a switch would drop it.
    state.TakeSwitchesFromRecord();
    state.SetMusicLevel(state.Working().music.Level + 1);
    EXPECT_TRUE(state.SwitchWouldDropChanges());
    // MarkSaved takes the working record as the saved one, so the same record no longer counts as
    // changed.
    state.MarkSaved();
    EXPECT_FALSE(state.SwitchWouldDropChanges());

    // Turning sync on clears audio_sw, turning music on clears sync_sw, and turning music off
    // turns neither of them back on.
    state.SetSync(true);
    EXPECT_EQ(0, state.Working().audio_sw);
    state.SetMusic(true);
    EXPECT_EQ(0, state.Working().sync_sw);
    state.SetMusic(false);
    EXPECT_EQ(0, state.Working().audio_sw);
    EXPECT_EQ(0, state.Working().sync_sw) << "switching one off leaves the other off";

    // In the music view the direction goes to the music record, not the entry.
    state.SetMusic(true);
    state.TakeSwitchesFromRecord();
    const int32_t entryDirection = state.CurrentEntry()->Direction;
    state.SetDirection(entryDirection == 1 ? 0 : 1);
    EXPECT_EQ(entryDirection == 1 ? 0 : 1, state.Working().music.Direction);
    EXPECT_EQ(entryDirection, state.CurrentEntry()->Direction);
}

TEST(ConfigState, AColourGoesIntoTheSelectedSlotOrEverySlotAndNowhereWithoutAnEntry)
{
    CConfigState state;
    StartWithOneModule(state, 8);

    ColorRef shown[kColorSlots] = {};
    state.SetSingleColour(false);
    state.SelectSlot(3);
    ASSERT_TRUE(state.StoreColour(0x00FF00, shown));
    EXPECT_EQ(0x00FF00u, state.StoredColours()[3]);
    EXPECT_EQ(0x00FF00u, shown[3]);
    EXPECT_NE(0x00FF00u, shown[2]);

    // Single-colour mode moves the selection to slot 0, and a stored colour then fills every shown
    // slot.
    state.SetSingleColour(true);
    EXPECT_EQ(0, state.SelectedSlot());
    ASSERT_TRUE(state.StoreColour(0x0000FF, shown));
    for (int i = 0; i < kColorSlots; ++i)
        EXPECT_EQ(0x0000FFu, shown[i]) << "slot " << i;

    // A profile switch that names no profile leaves no entry to edit.
    state.SwitchProfile(7);
    EXPECT_EQ(nullptr, state.CurrentEntry());
    // Without a current entry, StoreColour and DefaultCurrent both refuse and return false.
    EXPECT_FALSE(state.StoreColour(0xFFFFFF, shown));
    EXPECT_FALSE(state.DefaultCurrent());
}
