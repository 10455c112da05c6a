/*
 * Tests the LED worker's run loop against a fake clock and a rig of recording devices, so each
 * device call is logged with the clock's time and checked against an expected schedule. The
 * fixture clears and defaults the settings, marks DRAM as found with audio mode off, and links the
 * call log to the clock. Each test then adds devices, shapes the DRAM part of profile 0 with
 * SetProfile, runs one worker, and reads back effect and phase calls as milliseconds since the
 * clock's start. Parameter tables cover how a run ends, live modes, profile selection, both
 * keep-in-step policies, wave periods, phase rows, late wake-ups, clock start values and stopping
 * at any wait.
 */
#include "LedWorkerCore.h"

#include <gtest/gtest.h>

#include <ostream>
#include <tuple>
#include <vector>

#include "FakeClock.h"
#include "RecordingDevice.h"
#include "ServiceLiveValues.h"
#include "SettingsFile.h"

namespace {

// Failure messages name a table case instead of dumping its bytes.
template <typename Case>
auto operator<<(std::ostream& os, const Case& c) -> decltype(c.Name, os)
{
    // The comma expression in the return type removes this overload for any type without a Name
    // member, so ProfileCase, WaveCase and the policy values keep gtest's own printing.
    return os << c.Name;
}

// Clock time at which every fixture run starts; expected times are offsets from it, e.g. a send
// logged at 7050 reads as 50.
const uint64_t kStart = 7000;

class LedWorker : public ::testing::Test {
protected:
    LedWorker() : m_Clock(kStart) { Prepare(); }

    void Prepare()
    {
        ClearSettings(m_Settings);
        ApplyDefaults(m_Settings, 0x0409);
        // Audio mode off and DRAM found, so a plain run drives DRAM devices from the stored
        // profile; tests override these through m_Live.
        m_Live.SetAudioMode(0);
        m_Live.SetDramFound(1);
        // The log stamps each call by reading the clock's current time through this pointer, so
        // AtMs follows every advance of the fake clock.
        m_Rig.m_Log.m_Now = &m_Clock.m_Now;
        // Lets the clock read how many calls are logged; the stop test compares the final count
        // with m_CallsAtStop.
        m_Clock.m_CallLogSize = [this] { return m_Rig.m_Log.m_Calls.size(); };
    }

    // Every device of the current profile's DRAM part shows `effect` at `speed`.
    void SetProfile(int32_t effect, int32_t speed, int32_t synchronize, int32_t direction = 0)
    {
        KindProfile& dram = m_Settings.Profiles[0].Kinds[DeviceKindDram];
        dram.Synchronize = synchronize;
        // DevNum is taken from the DRAM devices already added, so SetProfile must follow every
        // m_Rig.Add; calling it first would leave DevNum at 0.
        dram.DevNum = static_cast<int32_t>(m_Rig.m_Devices.Of(DeviceKindDram).size());
        // Every effect record gets the same values, so the outcome does not depend on which record
        // the worker picks for a device's LED count or speed.
        for (EffectInfo& record : dram.Effects) {
            record.EffectId = effect;
            record.Speed = speed;
            record.Direction = direction;
        }
    }

    int32_t Run(KeepInStepPolicy policy = KeepInStepPolicy::Boundaries)
    {
        // Built per call from the fixture's current state, so settings and live values changed by
        // a test before Run take effect.
        CLedWorkerCore worker(m_Live, m_Clock, m_Settings, m_Rig.m_Devices, policy);
        return worker.Run();
    }

    // (time since start, phase) of every phase call of a DRAM device.
    std::vector<std::pair<uint64_t, int64_t>> PhasesOf(int32_t device) const
    {
        std::vector<std::pair<uint64_t, int64_t>> phases;
        // Offsets use m_Clock.m_Start rather than kStart, so the clock-start test that moves
        // m_Start still gets times since the run began.
        for (const DeviceCall& call : m_Rig.m_Log.Phases(DeviceKindDram, device))
            phases.emplace_back(call.AtMs - m_Clock.m_Start, call.Phase);
        return phases;
    }
    std::vector<uint64_t> EffectTimesOf(int32_t device) const
    {
        std::vector<uint64_t> times;
        for (const DeviceCall& call : m_Rig.m_Log.Effects(DeviceKindDram, device))
            times.push_back(call.AtMs - m_Clock.m_Start);
        return times;
    }

    CFakeClock m_Clock;
    CDeviceRig m_Rig;
    CServiceLiveValues m_Live;
    Settings m_Settings;
};

// --- the pass loop ---

TEST_F(LedWorker, SendsANonSynchronisableProfileOnceAndEndsAfterASecond)
{
    // Only device 0 carries a capability entry; both devices still receive the profile.
    m_Rig.Add(DeviceKindDram, 8, {Capability(3, 0, 1, 0)});
    m_Rig.Add(DeviceKindDram, 8);
    SetProfile(3, 1, 1);

    // Synchronize is 1, yet effect 3 is not kept in step, so the worker sends once and ends with
    // kWorkerNothingInStep.
    EXPECT_EQ(Run(), kWorkerNothingInStep);

    EXPECT_EQ(EffectTimesOf(0), std::vector<uint64_t>{50});
    EXPECT_EQ(EffectTimesOf(1), std::vector<uint64_t>{50});
    EXPECT_EQ(m_Rig.m_Log.m_Calls.size(), 2u);
    // One 50 ms wait before the send, then a single 1000 ms wait before the run ends.
    EXPECT_EQ(m_Clock.m_Requested, (std::vector<uint32_t>{50, 1000}));
}

// Flags are the live SSD and DRAM found values, device counts are how many of each kind the rig
// holds, and KindsDriven lists the Kind of every logged call in order.
struct EndCase {
    const char* Name;
    int32_t SsdFound, DramFound, SsdDevices, DramDevices;
    int32_t Result;
    std::vector<int32_t> KindsDriven;
};

class LedWorkerEnd : public LedWorker, public ::testing::WithParamInterface<EndCase> {};

TEST_P(LedWorkerEnd, EndsAccordingToTheFlaggedKinds)
{
    const EndCase& c = GetParam();
    for (int i = 0; i < c.SsdDevices; ++i)
        m_Rig.Add(DeviceKindSsd, 8, {Capability(3, 0, 0, 0)});
    for (int i = 0; i < c.DramDevices; ++i)
        m_Rig.Add(DeviceKindDram, 8, {Capability(3, 0, 0, 0)});
    SetProfile(3, 0, 1);
    // SSD gets a copy of the DRAM settings and then its own DevNum, because SetProfile fills only
    // the DRAM part.
    m_Settings.Profiles[0].Kinds[DeviceKindSsd] = m_Settings.Profiles[0].Kinds[DeviceKindDram];
    m_Settings.Profiles[0].Kinds[DeviceKindSsd].DevNum = c.SsdDevices;
    m_Live.SetSsdFound(c.SsdFound);
    m_Live.SetDramFound(c.DramFound);

    EXPECT_EQ(Run(), c.Result);

    std::vector<int32_t> kinds;
    for (const DeviceCall& call : m_Rig.m_Log.m_Calls)
        kinds.push_back(call.Kind);
    EXPECT_EQ(kinds, c.KindsDriven);
}

// A flagged kind without devices ends the run with kWorkerNoDevices: "SsdFlaggedWithoutDevices"
// logs no call even though a DRAM device exists, while "SsdDrivenThenDramMissing" logs its SSD
// call first. With nothing flagged, no device is driven.
INSTANTIATE_TEST_SUITE_P(
    Ends, LedWorkerEnd,
    ::testing::Values(EndCase{"SsdFlaggedWithoutDevices", 1, 1, 0, 1, kWorkerNoDevices, {}},
                      EndCase{"DramFlaggedWithoutDevices", 0, 1, 0, 0, kWorkerNoDevices, {}},
                      EndCase{"NothingFlagged", 0, 0, 1, 1, kWorkerNothingInStep, {}},
                      EndCase{"SsdFirstThenDram", 1, 1, 1, 1, kWorkerNothingInStep, {1, 0}},
                      EndCase{"SsdDrivenThenDramMissing", 1, 1, 1, 0, kWorkerNoDevices, {1}}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.Name; });

struct LiveCase {
    const char* Name;
    int32_t AudioMode, SyncMode, RazerMode;
    ColorRef FirstColor;  // what LED 0 shows
};

class LedWorkerLive : public LedWorker, public ::testing::WithParamInterface<LiveCase> {};

TEST_P(LedWorkerLive, RepeatsTheLiveOutputEvery50MsWhileItRuns)
{
    const LiveCase& c = GetParam();
    m_Rig.Add(DeviceKindDram, 8);
    m_Rig.Add(DeviceKindDram, 8);
    SetProfile(12, 0, 1);  // synchronisable, yet never entered in these modes
    m_Live.SetAudioMode(c.AudioMode);
    m_Live.SetSyncMode(c.SyncMode);
    m_Live.SetRazerMode(c.RazerMode);
    m_Live.SetChromaColor(0, 0x123456);
    m_Live.SetMusicLevel(1.0f);
    // The run stops at 3000 ms, so sends land at 50, 100 … 2950, which gives 59 per device and
    // matches the loop below.
    m_Clock.m_StopAfterMs = 3000;

    EXPECT_EQ(Run(), kWorkerStopped);

    std::vector<uint64_t> expected;
    for (uint64_t t = 50; t < 3000; t += 50)
        expected.push_back(t);
    for (int32_t device = 0; device < 2; ++device) {
        EXPECT_EQ(EffectTimesOf(device), expected);
        EXPECT_TRUE(m_Rig.m_Log.Phases(DeviceKindDram, device).empty());
        for (const DeviceCall& call : m_Rig.m_Log.Of(DeviceKindDram, device)) {
            EXPECT_EQ(call.Effect, 1);
            EXPECT_EQ(call.Colors[0], c.FirstColor);
        }
    }
}

// Music shows the first default palette colour at full level. Sync with razer mode shows the
// chroma colour and wins over music. Sync without razer shows 0.
INSTANTIATE_TEST_SUITE_P(Modes, LedWorkerLive,
                         ::testing::Values(LiveCase{"Music", 1, 0, 0, DefaultPalette[0]},
                                           LiveCase{"Chroma", 0, 1, 1, 0x123456},
                                           LiveCase{"SyncDark", 0, 1, 0, 0},
                                           LiveCase{"SyncAndMusicIsChroma", 1, 1, 1, 0x123456}),
                         [](const ::testing::TestParamInfo<LiveCase>& info) {
                             return info.param.Name;
                         });

TEST_F(LedWorker, SendsTheProfileOnceMusicModeIsSwitchedOff)
{
    m_Rig.Add(DeviceKindDram, 8, {Capability(3, 0, 0, 0)});
    SetProfile(3, 0, 0);
    m_Live.SetAudioMode(1);
    // Runs after each wait with the elapsed time; from the wake-up at 500 ms the worker reads
    // audio mode 0.
    m_Clock.m_AfterWait = [this](uint64_t elapsed) {
        if (elapsed >= 500)
            m_Live.SetAudioMode(0);
    };

    EXPECT_EQ(Run(), kWorkerNothingInStep);

    const std::vector<DeviceCall> calls = m_Rig.m_Log.Of(DeviceKindDram, 0);
    ASSERT_EQ(calls.size(), 10u);  // nine meters, then the profile
    EXPECT_EQ(calls.back().Effect, 3);
    EXPECT_EQ(calls.back().AtMs - kStart, 500u);
    // 500 ms of meters, plus the one-second wait after sending the profile with Synchronize 0.
    EXPECT_EQ(m_Clock.Elapsed(), 1500u);
}

struct ProfileCase {
    int32_t CurrentProfile;
    int32_t Used;
};

class LedWorkerProfile : public LedWorker, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(LedWorkerProfile, DrivesTheCurrentProfileKeptWithinRange)
{
    m_Rig.Add(DeviceKindDram, 8);
    for (int p = 0; p < kProfileCount; ++p) {
        KindProfile& dram = m_Settings.Profiles[p].Kinds[DeviceKindDram];
        dram.DevNum = 1;
        // Only record 1 is marked, with an effect that differs per profile, so the single sent
        // effect tells which profile was read.
        dram.Effects[1].EffectId = 2 + p;
    }
    m_Settings.CurrentProfile = GetParam().CurrentProfile;
    // Stopping at 100 ms leaves room for exactly one send, at 50 ms.
    m_Clock.m_StopAfterMs = 100;

    Run();

    ASSERT_EQ(m_Rig.m_Log.m_Calls.size(), 1u);
    EXPECT_EQ(m_Rig.m_Log.m_Calls[0].Effect, 2 + GetParam().Used);
}

// Out-of-range indexes are held within range: 7 uses profile 3 and -1 uses profile 0.
INSTANTIATE_TEST_SUITE_P(Profiles, LedWorkerProfile,
                         ::testing::Values(ProfileCase{0, 0}, ProfileCase{2, 2}, ProfileCase{3, 3},
                                           ProfileCase{7, 3}, ProfileCase{-1, 0}));

// --- keeping in step ---

class LedWorkerPolicy : public LedWorker, public ::testing::WithParamInterface<KeepInStepPolicy> {};

TEST_P(LedWorkerPolicy, SynchronisedDevicesGetTheSamePhaseEverySecond)
{
    m_Rig.Add(DeviceKindDram, 8);
    m_Rig.Add(DeviceKindDram, 8);
    SetProfile(12, 0, 1);
    // Stopping at 10500 ms makes 10000 ms the last boundary; the first phase comes at 2000 ms, not
    // 1000.
    m_Clock.m_StopAfterMs = 10500;

    EXPECT_EQ(Run(GetParam()), kWorkerStopped);

    // 30 / 23.125 per millisecond, taken at each whole second.
    const std::vector<std::pair<uint64_t, int64_t>> expected = {
        {2000, 2594}, {3000, 3891},  {4000, 5189},  {5000, 6486},  {6000, 7783},
        {7000, 9081}, {8000, 10378}, {9000, 11675}, {10000, 12972}};
    // E.g. at 2000 ms, 2000 × 30 / 23.125 = 2594.6, logged as 2594, so the fraction is dropped.
    EXPECT_EQ(PhasesOf(0), expected);
    EXPECT_EQ(PhasesOf(1), expected);
    for (const DeviceCall& call : m_Rig.m_Log.Phases(DeviceKindDram, 0))
        EXPECT_EQ(call.Effect, 12);
    if (GetParam() == KeepInStepPolicy::Boundaries) {
        // Nine boundaries from 2000 to 10000 ms plus three other waits; Polling is exempt.
        EXPECT_LE(m_Clock.m_WaitCount, 2 + 9 + 1);  // one wake-up per boundary
    }
}

TEST_P(LedWorkerPolicy, FiveLedWaveIsRestartedEachPeriodAndNeverPhased)
{
    m_Rig.Add(DeviceKindDram, 5);
    SetProfile(5, 0, 0, 1);
    // The 3750 ms period gives restarts at 3750, 7500, 11250 and 15000 after the first send at 50;
    // stopping at 16000 ends the list there.
    m_Clock.m_StopAfterMs = 16000;

    EXPECT_EQ(Run(GetParam()), kWorkerStopped);

    EXPECT_EQ(EffectTimesOf(0), (std::vector<uint64_t>{50, 3750, 7500, 11250, 15000}));
    const std::vector<DeviceCall> calls = m_Rig.m_Log.Effects(DeviceKindDram, 0);
    // Starts at 1 because call 0 is the profile send; each restart carries effect 5 with every
    // colour slot zero, five LEDs, speed 0 and direction 1 as stored.
    for (size_t i = 1; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].Effect, 5);
        EXPECT_EQ(calls[i].Colors, std::vector<ColorRef>(kColorSlots, 0));
        EXPECT_EQ(calls[i].LedCount, 5);
        EXPECT_EQ(calls[i].Speed, 0);
        EXPECT_EQ(calls[i].Direction, 1);
    }
    EXPECT_TRUE(PhasesOf(0).empty());
}

INSTANTIATE_TEST_SUITE_P(Policies, LedWorkerPolicy,
                         ::testing::Values(KeepInStepPolicy::Boundaries, KeepInStepPolicy::Polling),
                         [](const ::testing::TestParamInfo<KeepInStepPolicy>& info) {
                             // Names the instances so a failure shows which policy ran.
                             return info.param == KeepInStepPolicy::Boundaries ? "Boundaries"
                                                                               : "Polling";
                         });

struct WaveCase {
    int32_t Speed;
    uint64_t PeriodMs;
};

class LedWorkerWave : public LedWorker, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(LedWorkerWave, WavePeriodFollowsTheSpeed)
{
    m_Rig.Add(DeviceKindDram, 5);
    SetProfile(5, GetParam().Speed, 0);
    m_Clock.m_StopAfterMs = 20500;

    Run();

    std::vector<uint64_t> expected = {50};
    // E.g. speed 1 gives restarts at 4375, 8750, 13125 and 17500; stopping at 20500 keeps a 20000
    // ms boundary in range.
    for (uint64_t t = GetParam().PeriodMs; t <= 20000; t += GetParam().PeriodMs)
        expected.push_back(t);
    EXPECT_EQ(EffectTimesOf(0), expected);
}

// Each speed step adds 625 ms to the period, 3750 + 625 × speed, from 2500 at -2 to 5000 at 2.
INSTANTIATE_TEST_SUITE_P(Speeds, LedWorkerWave,
                         ::testing::Values(WaveCase{-2, 2500}, WaveCase{-1, 3125},
                                           WaveCase{0, 3750}, WaveCase{1, 4375},
                                           WaveCase{2, 5000}));

struct RowCase {
    const char* Name;
    int32_t Effect, Speed, LedCount;
    int32_t Sent;
    // Phase values expected at the 2000 and 3000 ms boundaries.
    int64_t PhaseAt2000, PhaseAt3000;
};

class LedWorkerRow : public LedWorker, public ::testing::WithParamInterface<RowCase> {};

TEST_P(LedWorkerRow, PhaseComesFromTheEffectsRow)
{
    const RowCase& c = GetParam();
    m_Rig.Add(DeviceKindDram, c.LedCount);
    // Synchronize is 0, yet every row case expects phase calls; stopping at 3500 ms leaves the
    // 2000 and 3000 ms boundaries.
    SetProfile(c.Effect, c.Speed, 0);
    m_Clock.m_StopAfterMs = 3500;

    Run();

    const std::vector<DeviceCall> effects = m_Rig.m_Log.Effects(DeviceKindDram, 0);
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].Effect, c.Sent);
    EXPECT_EQ(effects[0].Speed, c.Speed);  // sent as stored, whatever row it reads
    const std::vector<DeviceCall> phases = m_Rig.m_Log.Phases(DeviceKindDram, 0);
    ASSERT_EQ(phases.size(), 2u);
    EXPECT_EQ(phases[0].Effect, c.Sent);
    EXPECT_EQ(phases[0].Phase, c.PhaseAt2000);
    EXPECT_EQ(phases[1].Phase, c.PhaseAt3000);
}

// Sent can differ from the stored effect (14 goes out as 255). Five LEDs change the row for effect
// 12 (1621 instead of 2594 at 2000 ms). Effect 5 on eight LEDs gives twice the elapsed
// milliseconds, and speed 9 matches speed 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, LedWorkerRow,
    ::testing::Values(RowCase{"Effect14ReadsRow14", 14, 1, 8, 255, 3428, 5142},
                      RowCase{"Effect12OnEightLeds", 12, 0, 8, 12, 2594, 3891},
                      RowCase{"Effect12OnFiveLedsReadsRow15", 12, 0, 5, 12, 1621, 2432},
                      RowCase{"Effect5OnEightLedsIsPhased", 5, 0, 8, 5, 4000, 6000},
                      RowCase{"UnknownSpeedReadsSpeedZero", 12, 9, 8, 12, 2594, 3891}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return info.param.Name; });

// Device 0 has five LEDs (effect 5 restarts every 3750 ms), device 1 eight (phases of row 5:
// twice the elapsed milliseconds).
class LedWorkerTiming : public LedWorker {
protected:
    LedWorkerTiming()
    {
        m_Rig.Add(DeviceKindDram, 5);
        m_Rig.Add(DeviceKindDram, 8);
        SetProfile(5, 0, 1);
    }
};

TEST_F(LedWorkerTiming, AfterAnOversleepSendsOnceForTheLatestBoundary)
{
    // The wait after the 3000 ms boundary wakes 5600 ms late, at 9350 ms.
    m_Clock.m_Overshoot = [](uint64_t elapsed, uint32_t) -> uint64_t {
        // The wait starting at 3000 ms aims at the 3750 ms restart, so 5600 ms late puts the
        // wake-up at 3750 + 5600 = 9350.
        return elapsed == 3000 ? 5600 : 0;
    };
    m_Clock.m_StopAfterMs = 12500;

    EXPECT_EQ(Run(), kWorkerStopped);

    // At 9350 the phase is that of the 9000 ms boundary (2 × 9000 = 18000); the boundaries from
    // 4000 to 8000 are skipped, not replayed.
    const std::vector<std::pair<uint64_t, int64_t>> phases = {
        {2000, 4000}, {3000, 6000}, {9350, 18000}, {10000, 20000}, {11000, 22000}, {12000, 24000}};
    EXPECT_EQ(PhasesOf(1), phases);
    // The overdue 3750 and 7500 ms restarts give a single send at 9350, and 11250 then comes on
    // time.
    EXPECT_EQ(EffectTimesOf(0), (std::vector<uint64_t>{50, 9350, 11250}));
}

class LedWorkerJitter : public LedWorkerTiming, public ::testing::WithParamInterface<unsigned> {};

TEST_P(LedWorkerJitter, NoBoundaryIsMissedOrDoubledWhenWaitsRunLate)
{
    // Each wait wakes up to 30 ms late, by amounts drawn from the seeded generator.
    m_Clock.m_JitterMs = 30;
    m_Clock.m_Random.seed(GetParam());
    m_Clock.m_StopAfterMs = 20000;

    EXPECT_EQ(Run(), kWorkerStopped);

    const std::vector<std::pair<uint64_t, int64_t>> phases = PhasesOf(1);
    ASSERT_EQ(phases.size(), 18u);  // 2000 .. 19000
    for (size_t i = 0; i < phases.size(); ++i) {
        const uint64_t boundary = 2000 + 1000 * i;
        // The phase value comes from the boundary, not from the late wake time, while the call
        // itself may land up to 30 ms after it.
        EXPECT_EQ(phases[i].second, static_cast<int64_t>(2 * boundary));
        EXPECT_GE(phases[i].first, boundary);
        EXPECT_LE(phases[i].first, boundary + 30);
    }
    const std::vector<uint64_t> restarts = EffectTimesOf(0);
    ASSERT_EQ(restarts.size(), 6u);  // the profile, then 3750 .. 18750
    for (size_t i = 1; i < restarts.size(); ++i) {
        // Restart i belongs to the boundary at i × 3750 ms.
        EXPECT_GE(restarts[i], 3750 * i);
        EXPECT_LE(restarts[i], 3750 * i + 30);
    }
}

// Six seeds give six different sequences of lateness.
INSTANTIATE_TEST_SUITE_P(Seeds, LedWorkerJitter, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

class LedWorkerClockStart
    : public LedWorker,
      public ::testing::WithParamInterface<std::tuple<uint64_t, KeepInStepPolicy>> {};

TEST_P(LedWorkerClockStart, TimeCountsFromTheStartWhereverTheClockStands)
{
    // Moving m_Start together with m_Now keeps PhasesOf and EffectTimesOf measuring from the run's
    // start.
    m_Clock.m_Now = m_Clock.m_Start = std::get<0>(GetParam());
    m_Rig.Add(DeviceKindDram, 5);
    m_Rig.Add(DeviceKindDram, 8);
    SetProfile(5, 0, 1);
    m_Clock.m_StopAfterMs = 8000;

    EXPECT_EQ(Run(std::get<1>(GetParam())), kWorkerStopped);

    EXPECT_EQ(PhasesOf(1), (std::vector<std::pair<uint64_t, int64_t>>{{2000, 4000},
                                                                      {3000, 6000},
                                                                      {4000, 8000},
                                                                      {5000, 10000},
                                                                      {6000, 12000},
                                                                      {7000, 14000}}));
    EXPECT_EQ(EffectTimesOf(0), (std::vector<uint64_t>{50, 3750, 7500}));
}

// Starts are 0, a value where the clock passes the 32-bit maximum 1500 ms into the run, that
// maximum itself, and 2^40. Each runs under both policies and must give the same schedule.
INSTANTIATE_TEST_SUITE_P(
    Starts, LedWorkerClockStart,
    ::testing::Combine(::testing::Values(uint64_t{0}, uint64_t{0xFFFFFFFFu} - 1500,
                                         uint64_t{0xFFFFFFFFu}, uint64_t{1} << 40),
                       ::testing::Values(KeepInStepPolicy::Boundaries, KeepInStepPolicy::Polling)));

// --- stopping ---

struct StopCase {
    const char* Name;
    KeepInStepPolicy Policy;
    int32_t AudioMode;
    std::vector<int> Waits;  // the waits at which a stop is requested
};

// Uses its own objects rather than the LedWorker fixture, so each wait in the list starts from a
// fresh clock, rig and settings.
class LedWorkerStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(LedWorkerStop, MakesNoDeviceCallAfterAStopAtAnyWait)
{
    const StopCase& c = GetParam();
    for (int wait : c.Waits) {
        SCOPED_TRACE(wait);
        CFakeClock clock(kStart);
        CDeviceRig rig;
        CServiceLiveValues live;
        rig.m_Log.m_Now = &clock.m_Now;
        clock.m_CallLogSize = [&rig] { return rig.m_Log.m_Calls.size(); };
        // The clock requests a stop at this wait; the checks below require that no later wait
        // happens and no device call is logged after it.
        clock.m_StopAtWait = wait;
        rig.Add(DeviceKindDram, 5);
        rig.Add(DeviceKindDram, 8);
        Settings settings;
        ClearSettings(settings);
        ApplyDefaults(settings, 0x0409);
        // Only EffectId is set; Synchronize and DevNum stay as ApplyDefaults leaves them.
        for (EffectInfo& record : settings.Profiles[0].Kinds[DeviceKindDram].Effects)
            record.EffectId = 5;
        live.SetDramFound(1);
        live.SetAudioMode(c.AudioMode);

        CLedWorkerCore worker(live, clock, settings, rig.m_Devices, c.Policy);
        EXPECT_EQ(worker.Run(), kWorkerStopped);

        EXPECT_TRUE(clock.Stopped());
        EXPECT_EQ(clock.m_WaitsAfterStop, 0);
        EXPECT_EQ(rig.m_Log.m_Calls.size(), clock.m_CallsAtStop);
    }
}

// Includes both ends; the result is empty when first exceeds last.
std::vector<int> Range(int first, int last)
{
    std::vector<int> values;
    for (int v = first; v <= last; ++v)
        values.push_back(v);
    return values;
}

std::vector<int> PollingWaits()
{
    // The first waits, and those around the 2000 ms and 3750 ms boundaries (a wait per ms
    // from 1050 ms on).
    std::vector<int> waits = Range(1, 4);
    // 2706 − 956 = 1750 = 3750 − 2000, one wait per millisecond between the two windows.
    for (int w : Range(948, 956))
        waits.push_back(w);
    for (int w : Range(2698, 2706))
        waits.push_back(w);
    return waits;
}

// Boundaries is stopped at each of waits 1 to 30, Polling at the listed waits, and music mode at
// waits 1 to 12.
INSTANTIATE_TEST_SUITE_P(
    Stops, LedWorkerStop,
    ::testing::Values(StopCase{"Boundaries", KeepInStepPolicy::Boundaries, 0, Range(1, 30)},
                      StopCase{"Polling", KeepInStepPolicy::Polling, 0, PollingWaits()},
                      StopCase{"Music", KeepInStepPolicy::Boundaries, 1, Range(1, 12)}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.Name; });

}  // namespace
