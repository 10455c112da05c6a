/*
 * Drives SetLedColor against recording devices and checks what each device is sent. The LedEngine
 * fixture fills every effect record, the Chroma colours and the music palette with values that
 * show their source. Run passes these to SetLedColor along with a sync table and its count, which
 * persist across runs within a test. Parameterised suites cover which output wins, how the first
 * device's capabilities gate speed, direction and synchronisation, how many devices are driven,
 * and the colour layouts of the Chroma and music outputs.
 */
#include "LedEngine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "RecordingDevice.h"
#include "ServiceLiveValues.h"

namespace {

// Failure messages name a table case instead of dumping its bytes.
template <typename Case>
auto operator<<(std::ostream& os, const Case& c) -> decltype(c.Name, os)
{
    // This overload takes part only for types with a Name member, because the decltype fails
    // otherwise. The comma expression makes std::ostream& the return type.
    return os << c.Name;
}

// Five Chroma colours are set, but the layouts below only use the first four.
const ColorRef kChroma[kChromaColors] = {0x000000C0, 0x0000C100, 0x00C20000, 0x00C3C3C3,
                                         0x00C4C4C4};
const ColorRef kMusic[kColorSlots] = {0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11};

// Records 0, 1, 2, ... carry effect 2, 3, 4, ... (wrapping below 14) and colours that name
// the record, so every call shows which record drove it.
class LedEngine : public ::testing::Test {
protected:
    LedEngine() : m_SyncTable(kSyncTableSize)
    {
        m_Live.SetAudioMode(0);
        for (int r = 0; r < kEffectRecords; ++r) {
            // Effect ids run from 2 to 13. Speed -1 and direction 1 stand apart from the zeros
            // sent when a capability is missing.
            m_Records[r] = DefaultEffectInfo(2 + r % 12);
            m_Records[r].Speed = -1;
            m_Records[r].Direction = 1;
            // Colour k of record r is 0x100 * (r + 1) + k; for example, record 1 slot 3 is 0x203.
            for (int k = 0; k < kColorSlots; ++k)
                m_Records[r].Colors[k] = static_cast<ColorRef>(0x100 * (r + 1) + k);
        }
        for (int c = 0; c < kChromaColors; ++c)
            m_Live.SetChromaColor(c, kChroma[c]);
        m_Music = DefaultMusicInfo();
        for (int k = 0; k < kColorSlots; ++k)
            m_Music.Colors[k] = kMusic[k];
    }

    // The sync count is passed by reference and grows with each synchronised device, so a test
    // that runs twice either resets it or expects it to accumulate.
    void Run(int32_t devNum, int32_t synchronize, int32_t ledSw = 1, int32_t kind = DeviceKindDram)
    {
        SetLedColor(kind, m_Rig.m_Devices, m_Records, devNum, synchronize, ledSw,
                    m_SyncTable.data(), m_SyncCount, m_Live, m_Music);
    }
    const std::vector<DeviceCall>& Calls() const { return m_Rig.m_Log.m_Calls; }
    // The record's eight colours as a vector, for comparison with what a call received.
    std::vector<ColorRef> RecordColors(int r) const
    {
        return std::vector<ColorRef>(m_Records[r].Colors, m_Records[r].Colors + kColorSlots);
    }

    CDeviceRig m_Rig;
    CServiceLiveValues m_Live;
    EffectInfo m_Records[kEffectRecords];
    MusicInfo m_Music;
    // Exactly the table's size on the heap, so that a write beyond it trips the sanitizer.
    std::vector<SyncEntry> m_SyncTable;
    // How many sync table entries are in use. SetLedColor appends after them.
    int32_t m_SyncCount = 0;
};

// --- which output wins ---

enum class Output { Dark, Chroma, Music, AllDevices, PerDevice };

struct ModeCase {
    const char* Name;
    int32_t Sleeping, LedSw, SyncMode, RazerMode, AudioMode, Synchronize, Devices;
    Output Expected;
};

class LedEngineMode : public LedEngine, public ::testing::WithParamInterface<ModeCase> {
protected:
    // Tells the outputs apart by what device 0 received.
    Output Classify(const DeviceCall& call) const
    {
        // Record 0 drives all devices together and record 1 is device 0's own, so a match on both
        // effect and colours identifies those two outputs.
        if (call.Effect == m_Records[0].EffectId && call.Colors == RecordColors(0))
            return Output::AllDevices;
        if (call.Effect == m_Records[1].EffectId && call.Colors == RecordColors(1))
            return Output::PerDevice;
        // Every other output sends effect 1 and is told apart by its first colour: Chroma group 0,
        // palette slot 0 at full level, or black.
        EXPECT_EQ(call.Effect, 1);
        if (call.Colors[0] == kChroma[0])
            return Output::Chroma;
        if (call.Colors[0] == kMusic[0])
            return Output::Music;
        EXPECT_EQ(call.Colors, std::vector<ColorRef>(kColorSlots, 0));
        return Output::Dark;
    }
};

TEST_P(LedEngineMode, ChoosesTheOutputInOrderOfPrecedence)
{
    const ModeCase& c = GetParam();
    // Each device reports 8 LEDs.
    for (int i = 0; i < c.Devices; ++i)
        m_Rig.Add(DeviceKindDram, 8);
    m_Live.SetSleeping(c.Sleeping);
    m_Live.SetSyncMode(c.SyncMode);
    m_Live.SetRazerMode(c.RazerMode);
    m_Live.SetAudioMode(c.AudioMode);
    // Full level lights every position, and the flag is raised so the run shows whether it stays
    // at 1 (music) or is cleared (anything else).
    m_Live.SetMusicLevel(1.0f);
    m_Live.SetMusicUpdateFlag(1);

    Run(c.Devices, c.Synchronize, c.LedSw);

    // Every output drives each present device once.
    ASSERT_EQ(Calls().size(), static_cast<size_t>(c.Devices));
    EXPECT_EQ(Classify(Calls()[0]), c.Expected);
    // The analyser is told to update only while the meter is shown.
    EXPECT_EQ(m_Live.MusicUpdateFlag(), c.Expected == Output::Music ? 1 : 0);
}

// The cases give this order. Sleeping, then a switched-off LED switch, mean dark. Sync mode means
// Chroma with Razer mode and dark without it, ahead of audio. Audio means music. Otherwise
// synchronize with several devices sends record 0, and one device, or no synchronisation, gets its
// own record.
INSTANTIATE_TEST_SUITE_P(
    Modes, LedEngineMode,
    ::testing::Values(
        // name, sleeping, led_sw, sync, razer, audio, synchronize, devices
        ModeCase{"SleepingBeatsEverything", 1, 1, 1, 1, 1, 1, 2, Output::Dark},
        ModeCase{"LedSwOffBeatsEverything", 0, 0, 1, 1, 1, 1, 2, Output::Dark},
        ModeCase{"SyncWithoutRazerIsDark", 0, 1, 1, 0, 0, 1, 2, Output::Dark},
        ModeCase{"SyncWithoutRazerIsDarkNotMusic", 0, 1, 1, 0, 1, 1, 2, Output::Dark},
        ModeCase{"SyncAndAudioIsChroma", 0, 1, 1, 1, 1, 1, 2, Output::Chroma},
        ModeCase{"Audio", 0, 1, 0, 1, 1, 1, 2, Output::Music},
        ModeCase{"SynchronizedSeveral", 0, 1, 0, 1, 0, 1, 2, Output::AllDevices},
        ModeCase{"SynchronizedSingleUsesItsOwnRecord", 0, 1, 0, 0, 0, 1, 1, Output::PerDevice},
        ModeCase{"NotSynchronized", 0, 1, 0, 0, 0, 0, 2, Output::PerDevice}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return info.param.Name; });

TEST_F(LedEngine, DarkSendsEffectOneInBlackWithEachDevicesOwnCount)
{
    m_Rig.Add(DeviceKindDram, 5);
    m_Rig.Add(DeviceKindDram, 8);
    m_Rig.Add(DeviceKindDram, 12);  // more than eight: passed on as reported
    m_Live.SetSleeping(1);

    // Dark ignores the records. It sends effect 1 in black with speed and direction 0 and each
    // device's reported count, and adds no sync entries even with synchronize set.
    Run(3, 1);

    ASSERT_EQ(Calls().size(), 3u);
    const int32_t counts[] = {5, 8, 12};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Calls()[i].Device, i);
        EXPECT_EQ(Calls()[i].Effect, 1);
        EXPECT_EQ(Calls()[i].Colors, std::vector<ColorRef>(kColorSlots, 0));
        EXPECT_EQ(Calls()[i].LedCount, counts[i]);
        EXPECT_EQ(Calls()[i].Speed, 0);
        EXPECT_EQ(Calls()[i].Direction, 0);
    }
    EXPECT_EQ(m_SyncCount, 0);
}

// --- the effect modes: records, capabilities, synchronisation table ---

TEST_F(LedEngine, AllDevicesSendRecordZeroWithEachDevicesDescribedCount)
{
    m_Rig.Add(DeviceKindDram, 8);
    m_Rig.Add(DeviceKindDram, 5);
    m_Records[0].EffectId = 9;  // speed and direction offered

    // Both devices get record 0's effect, colours, speed and direction, but each gets its own
    // reported LED count rather than record 0's.
    Run(2, 1);

    ASSERT_EQ(Calls().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Calls()[i].Effect, 9);
        EXPECT_EQ(Calls()[i].Colors, RecordColors(0));
        EXPECT_EQ(Calls()[i].LedCount, i == 0 ? 8 : 5);
        EXPECT_EQ(Calls()[i].Speed, -1);
        EXPECT_EQ(Calls()[i].Direction, 1);
    }
}

TEST_F(LedEngine, PerDeviceSendsEachDeviceItsRecordAndRecordedCount)
{
    m_Rig.Add(DeviceKindDram, 8);
    m_Rig.Add(DeviceKindDram, 8);
    // Device i takes record i + 1, including that record's LED count, so device 1 is sent 5 while
    // it reports 8.
    m_Records[2].LedCount = 5;

    Run(2, 0);

    ASSERT_EQ(Calls().size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Calls()[i].Effect, m_Records[i + 1].EffectId);
        EXPECT_EQ(Calls()[i].Colors, RecordColors(i + 1));
    }
    EXPECT_EQ(Calls()[0].LedCount, 8);
    EXPECT_EQ(Calls()[1].LedCount, 5);
}

// With FirstHasEntry false, the first device's description has no device entry at all.
struct CapabilityCase {
    const char* Name;
    std::vector<EffectCapability> FirstDevice;  // capabilities of the kind's first device
    bool FirstHasEntry;
    int32_t Speed, Direction;  // expected as sent
    bool Synchronized;
};

class LedEngineCapability
    : public LedEngine,
      public ::testing::WithParamInterface<std::tuple<CapabilityCase, int32_t>> {};

TEST_P(LedEngineCapability, GatesSpeedDirectionAndSynchronisation)
{
    const CapabilityCase& c = std::get<0>(GetParam());
    const int32_t synchronize = std::get<1>(GetParam());
    // The first device's capabilities decide for both devices.
    if (c.FirstHasEntry) {
        m_Rig.Add(DeviceKindDram, 8, c.FirstDevice);
    } else {
        DeviceDescription empty;
        empty.HasType = true;
        empty.Type = kDramTypeValue;
        m_Rig.AddDescribed(DeviceKindDram, empty);
    }
    m_Rig.Add(DeviceKindDram, 8);  // offers everything, but only the first device counts
    // Every record uses effect 9 with speed -2 and direction 1, so a 0 in the call shows that the
    // capability withheld the value.
    for (EffectInfo& record : m_Records) {
        record.EffectId = 9;
        record.Speed = -2;
        record.Direction = 1;
    }

    Run(2, synchronize);

    ASSERT_EQ(Calls().size(), 2u);
    for (const DeviceCall& call : Calls()) {
        EXPECT_EQ(call.Effect, 9);
        EXPECT_EQ(call.Speed, c.Speed);
        EXPECT_EQ(call.Direction, c.Direction);
    }
    // Sync entries are written only when the first device lists the effect as synchronisable, in
    // either mode. Each entry holds the speed and direction as sent.
    ASSERT_EQ(m_SyncCount, c.Synchronized ? 2 : 0);
    for (int32_t i = 0; i < m_SyncCount; ++i) {
        const SyncEntry& e = m_SyncTable[i];
        EXPECT_EQ(e.DeviceIndex, i);
        EXPECT_EQ(e.Effect, 9);
        EXPECT_EQ(e.Speed, c.Speed);
        EXPECT_EQ(e.Direction, c.Direction);
        EXPECT_EQ(e.Kind, DeviceKindDram);
    }
}

// Capability takes effect, synchronised, speed and direction, as the NoSpeed and NoDirection cases
// show. An unlisted effect, an empty list and a missing entry all send speed and direction 0 and
// add no sync entries. Each case runs with synchronize 1 and 0.
INSTANTIATE_TEST_SUITE_P(
    Capabilities, LedEngineCapability,
    ::testing::Combine(
        ::testing::Values(
            CapabilityCase{"Everything", {Capability(9, 1, 1, 1)}, true, -2, 1, true},
            CapabilityCase{"NoSpeed", {Capability(9, 1, 0, 1)}, true, 0, 1, true},
            CapabilityCase{"NoDirection", {Capability(9, 1, 1, 0)}, true, -2, 0, true},
            CapabilityCase{"NotSynchronizable", {Capability(9, 0, 1, 1)}, true, -2, 1, false},
            // Another effect's flags never stand in, not even the last entry's.
            CapabilityCase{"EffectNotListed",
                           {Capability(3, 0, 0, 0), Capability(8, 1, 1, 1)},
                           true,
                           0,
                           0,
                           false},
            CapabilityCase{"EmptyList", {}, true, 0, 0, false},
            CapabilityCase{"FirstDescriptionWithoutEntry", {}, false, 0, 0, false}),
        ::testing::Values(1, 0)),
    [](const ::testing::TestParamInfo<std::tuple<CapabilityCase, int32_t>>& info) {
        // Names each combination after the case and the mode, e.g. NoSpeed_AllDevices.
        return std::string(std::get<0>(info.param).Name) +
               (std::get<1>(info.param) != 0 ? "_AllDevices" : "_PerDevice");
    });

TEST_F(LedEngine, EffectFourteenTravelsAndIsLookedUpAs255)
{
    // Only 255 offers anything; a lookup under 14 would send speed 0 and no entry.
    m_Rig.Add(DeviceKindDram, 8, {Capability(14, 0, 0, 0), Capability(255, 1, 1, 1)});
    m_Rig.Add(DeviceKindDram, 8);
    // Records 0, 1 and 2 cover the all-devices path and both devices' own records.
    m_Records[0].EffectId = 14;
    m_Records[1].EffectId = 14;
    m_Records[2].EffectId = 14;

    for (int32_t synchronize : {1, 0}) {
        // Calls and the sync count are reset so each mode is checked on its own.
        m_Rig.m_Log.m_Calls.clear();
        m_SyncCount = 0;
        Run(2, synchronize);
        ASSERT_EQ(Calls().size(), 2u);
        for (const DeviceCall& call : Calls()) {
            // Effect 14 goes out as 255 and is gated by 255's flags. The record's speed -1 is
            // therefore sent, and both devices get sync entries.
            EXPECT_EQ(call.Effect, 255);
            EXPECT_EQ(call.Speed, -1);
        }
        ASSERT_EQ(m_SyncCount, 2);
        EXPECT_EQ(m_SyncTable[0].Effect, 255);
    }
}

TEST_F(LedEngine, SsdDevicesAreDrivenAsKindOneAndOtherKindsNotAtAll)
{
    m_Rig.Add(DeviceKindDram, 8);
    m_Rig.Add(DeviceKindSsd, 8);

    // With the SSD kind only the SSD device is driven, and its sync entry records that kind.
    Run(1, 0, 1, DeviceKindSsd);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].Kind, DeviceKindSsd);
    ASSERT_EQ(m_SyncCount, 1);
    EXPECT_EQ(m_SyncTable[0].Kind, DeviceKindSsd);

    m_Live.SetMusicUpdateFlag(1);
    // Kind 2 drives nothing: the log keeps its one earlier call and the music update flag stays as
    // set.
    Run(1, 0, 1, 2);
    EXPECT_EQ(Calls().size(), 1u);
    EXPECT_EQ(m_Live.MusicUpdateFlag(), 1);
}

// --- how many devices are driven ---

struct CountCase {
    const char* Name;
    int32_t DevNum, Synchronize, LedSw, Present, Driven;
};

class LedEngineCount : public LedEngine, public ::testing::WithParamInterface<CountCase> {};

TEST_P(LedEngineCount, DrivesOnlyDevicesThatAreCountedAndPresent)
{
    const CountCase& c = GetParam();
    // Every present device reports 8 LEDs.
    for (int i = 0; i < c.Present; ++i)
        m_Rig.Add(DeviceKindDram, 8);

    Run(c.DevNum, c.Synchronize, c.LedSw);

    // In every mode the number driven is the smaller of DevNum and the devices present, and 0 for
    // a negative count.
    ASSERT_EQ(Calls().size(), static_cast<size_t>(c.Driven));
    for (int i = 0; i < c.Driven; ++i)
        EXPECT_EQ(Calls()[i].Device, i);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, LedEngineCount,
    ::testing::Values(CountCase{"MoreCountedThanPresentAll", 40, 1, 1, 3, 3},
                      CountCase{"MoreCountedThanPresentPerDevice", 40, 0, 1, 3, 3},
                      CountCase{"MoreCountedThanPresentDark", 40, 1, 0, 3, 3},
                      CountCase{"FewerCountedThanPresent", 2, 1, 1, 3, 2},
                      CountCase{"NoneCounted", 0, 1, 1, 3, 0},
                      CountCase{"NegativeCountAll", -1, 1, 1, 3, 0},
                      CountCase{"NegativeCountPerDevice", -1, 0, 1, 3, 0},
                      CountCase{"NegativeCountDark", -5, 1, 0, 3, 0},
                      CountCase{"NonePresent", 2, 1, 1, 0, 0}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return info.param.Name; });

// Twenty devices: the last four have no record of their own.
struct ManyCase {
    const char* Name;
    int32_t Sleeping, SyncMode, AudioMode, Synchronize;
    int32_t Driven;
    int32_t CountBelow16, CountFrom16;  // LED counts sent
};

class LedEngineMany : public LedEngine, public ::testing::WithParamInterface<ManyCase> {};

TEST_P(LedEngineMany, DevicesWithoutRecordAreHandledPerMode)
{
    const ManyCase& c = GetParam();
    for (int i = 0; i < 20; ++i)
        m_Rig.Add(DeviceKindDram, 5);  // records say 8
    m_Live.SetSleeping(c.Sleeping);
    m_Live.SetSyncMode(c.SyncMode);
    m_Live.SetRazerMode(1);
    m_Live.SetAudioMode(c.AudioMode);
    m_Live.SetMusicLevel(1.0f);

    // All twenty devices are counted, more than there are records for.
    Run(20, c.Synchronize);

    ASSERT_EQ(Calls().size(), static_cast<size_t>(c.Driven));
    for (int i = 0; i < c.Driven; ++i) {
        EXPECT_EQ(Calls()[i].Device, i);
        EXPECT_EQ(Calls()[i].LedCount, i < 16 ? c.CountBelow16 : c.CountFrom16) << "device " << i;
    }
}

// Dark and all-devices send every device its reported 5. Chroma and music send the records' 8 to
// the first sixteen devices and the reported 5 to the four without a record. Per device drives
// only the sixteen devices that have a record.
INSTANTIATE_TEST_SUITE_P(TwentyDevices, LedEngineMany,
                         ::testing::Values(ManyCase{"Dark", 1, 0, 0, 1, 20, 5, 5},
                                           ManyCase{"Chroma", 0, 1, 0, 1, 20, 8, 5},
                                           ManyCase{"Music", 0, 0, 1, 1, 20, 8, 5},
                                           ManyCase{"AllDevices", 0, 0, 0, 1, 20, 5, 5},
                                           ManyCase{"PerDevice", 0, 0, 0, 0, 16, 8, 8}),
                         [](const ::testing::TestParamInfo<ManyCase>& info) {
                             return info.param.Name;
                         });

TEST_F(LedEngine, SyncTableNeverGrowsBeyondItsSize)
{
    for (int i = 0; i < 20; ++i)
        m_Rig.Add(DeviceKindDram, 8);
    m_Records[0].EffectId = 9;

    // Twenty synchronised devices take twenty entries.
    Run(20, 1);
    EXPECT_EQ(m_SyncCount, 20);
    Run(20, 1);  // a second pass: only the room that is left is used

    EXPECT_EQ(Calls().size(), 40u);
    EXPECT_EQ(m_SyncCount, kSyncTableSize);
    // The last entry holds device 13, so the second pass added devices 0 to 13 until the table was
    // full, while all twenty devices were still driven.
    EXPECT_EQ(m_SyncTable[kSyncTableSize - 1].DeviceIndex, 13);
}

// --- Chroma ---

struct ChromaCase {
    int32_t LedCount;
    std::vector<int> Groups;  // Chroma colour per position, -1 for black
};

class LedEngineChroma : public LedEngine, public ::testing::WithParamInterface<ChromaCase> {};

TEST_P(LedEngineChroma, SpreadsFourColoursOverTheRecordedCount)
{
    const ChromaCase& c = GetParam();
    m_Rig.Add(DeviceKindDram, 8);
    m_Records[1].LedCount = c.LedCount;
    m_Live.SetSyncMode(1);
    m_Live.SetRazerMode(1);

    // A single unsynchronised device takes record 1, whose LED count sets the layout.
    Run(1, 0);

    ASSERT_EQ(Calls().size(), 1u);
    std::vector<ColorRef> expected;
    for (int group : c.Groups)
        expected.push_back(group < 0 ? 0 : kChroma[group]);
    EXPECT_EQ(Calls()[0].Colors, expected);
    EXPECT_EQ(Calls()[0].LedCount, c.LedCount);
    EXPECT_EQ(Calls()[0].Effect, 1);
}

// The layouts fit group = i * 4 / count for positions below both the count and eight; for count 5
// that gives 0, 0, 1, 2, 3. Positions at or past the count stay black, and counts of 0 or below
// give all black.
INSTANTIATE_TEST_SUITE_P(Groups, LedEngineChroma,
                         ::testing::Values(ChromaCase{8, {0, 0, 1, 1, 2, 2, 3, 3}},
                                           ChromaCase{5, {0, 0, 1, 2, 3, -1, -1, -1}},
                                           ChromaCase{3, {0, 1, 2, -1, -1, -1, -1, -1}},
                                           ChromaCase{1, {0, -1, -1, -1, -1, -1, -1, -1}},
                                           ChromaCase{0, {-1, -1, -1, -1, -1, -1, -1, -1}},
                                           ChromaCase{-3, {-1, -1, -1, -1, -1, -1, -1, -1}},
                                           ChromaCase{12, {0, 0, 0, 1, 1, 1, 2, 2}}));

TEST_F(LedEngine, ChromaPositionsBeyondACountKeepTheEarlierDevicesColours)
{
    m_Rig.Add(DeviceKindDram, 8);
    m_Rig.Add(DeviceKindDram, 3);
    m_Records[2].LedCount = 3;
    m_Live.SetSyncMode(1);
    m_Live.SetRazerMode(1);

    // Both devices are written into one colour array. Device 1, with count 3, overwrites positions
    // 0 to 2 and keeps positions 3 to 7 from device 0's count-8 layout.
    Run(2, 0);

    ASSERT_EQ(Calls().size(), 2u);
    const std::vector<ColorRef> expected = {kChroma[0], kChroma[1], kChroma[2], kChroma[1],
                                            kChroma[2], kChroma[2], kChroma[3], kChroma[3]};
    EXPECT_EQ(Calls()[1].Colors, expected);
}

// --- music ---

struct MusicCase {
    const char* Name;
    float Level;
    int32_t LedCount;
    int32_t Direction;
    std::vector<int> Palette;  // palette colour per position, -1 for black
};

class LedEngineMusic : public LedEngine, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(LedEngineMusic, ShowsALevelMeter)
{
    const MusicCase& c = GetParam();
    m_Rig.Add(DeviceKindDram, 8);
    m_Records[1].LedCount = c.LedCount;
    // The music info's direction, not the record's, reverses the meter and is sent as the call's
    // direction.
    m_Music.Direction = c.Direction;
    m_Live.SetAudioMode(1);
    m_Live.SetMusicLevel(c.Level);

    Run(1, 0);

    ASSERT_EQ(Calls().size(), 1u);
    std::vector<ColorRef> expected;
    for (int slot : c.Palette)
        expected.push_back(slot < 0 ? 0 : kMusic[slot]);
    EXPECT_EQ(Calls()[0].Colors, expected);
    EXPECT_EQ(Calls()[0].Effect, 1);
    EXPECT_EQ(Calls()[0].LedCount, c.LedCount);
    // The meter sends effect 1 with speed 0 and the record's LED count.
    EXPECT_EQ(Calls()[0].Speed, 0);
    EXPECT_EQ(Calls()[0].Direction, c.Direction);
}

// The cases fit a step of 128 / count in integer arithmetic, with positions at step / 2 + i *
// step, each lit when the level exceeds 0.05 + position / 128. For five LEDs the step is 25 and
// the third position, 62, needs more than 0.534, so 0.55 lights three. A reversed meter mirrors
// within the count. With twelve LEDs reversed, array slots 0 to 3 show meter positions 11 to 8,
// which have no palette slot and stay black.
INSTANTIATE_TEST_SUITE_P(
    Meter, LedEngineMusic,
    ::testing::Values(MusicCase{"Silent", 0.0f, 8, 0, {-1, -1, -1, -1, -1, -1, -1, -1}},
                      MusicCase{"AtTheFloor", 0.05f, 8, 0, {-1, -1, -1, -1, -1, -1, -1, -1}},
                      MusicCase{"Full", 1.0f, 8, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
                      MusicCase{"FullReversed", 1.0f, 8, 1, {7, 6, 5, 4, 3, 2, 1, 0}},
                      // positions 8, 24, 40, ...: 0.05 + 40/128 = 0.3625 lights three
                      MusicCase{"JustAboveThird", 0.3626f, 8, 0, {0, 1, 2, -1, -1, -1, -1, -1}},
                      MusicCase{"JustBelowThird", 0.3624f, 8, 0, {0, 1, -1, -1, -1, -1, -1, -1}},
                      MusicCase{"ThirdReversed", 0.3626f, 8, 1, {-1, -1, -1, -1, -1, 2, 1, 0}},
                      // the first and the last position: 0.05 + 8/128 and 0.05 + 120/128
                      MusicCase{"JustAboveFirst", 0.1126f, 8, 0, {0, -1, -1, -1, -1, -1, -1, -1}},
                      MusicCase{"JustBelowFirst", 0.1124f, 8, 0, {-1, -1, -1, -1, -1, -1, -1, -1}},
                      MusicCase{"JustBelowLast", 0.9874f, 8, 1, {-1, 6, 5, 4, 3, 2, 1, 0}},
                      MusicCase{"JustAboveLast", 0.9876f, 8, 1, {7, 6, 5, 4, 3, 2, 1, 0}},
                      // five LEDs: positions 12, 37, 62, 87, 112
                      MusicCase{"FiveLeds", 0.55f, 5, 0, {0, 1, 2, -1, -1, -1, -1, -1}},
                      MusicCase{"FiveLedsReversed", 1.0f, 5, 1, {4, 3, 2, 1, 0, -1, -1, -1}},
                      MusicCase{"NoLeds", 1.0f, 0, 0, {-1, -1, -1, -1, -1, -1, -1, -1}},
                      MusicCase{"NegativeCount", 1.0f, -4, 0, {-1, -1, -1, -1, -1, -1, -1, -1}},
                      // twelve LEDs: only the first eight positions exist in the array
                      MusicCase{"TwelveLeds", 1.0f, 12, 0, {0, 1, 2, 3, 4, 5, 6, 7}},
                      MusicCase{"TwelveLedsReversed", 1.0f, 12, 1, {-1, -1, -1, -1, 7, 6, 5, 4}}),
    [](const ::testing::TestParamInfo<MusicCase>& info) { return info.param.Name; });

}  // namespace
