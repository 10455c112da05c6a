// The service lighting virtual modules, end to end: a real hid.exe under Wine discovers the
// registered virtual DRAM plug-in, reads the settings file and drives the modules; what the
// modules receive is read back from the plug-in's journal.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "../core/SettingsFileText.h"
#include "CHidServiceTest.h"
#include "Journal.h"
#include "InterProgram.h"
#include "SettingsFile.h"
#include "WinTestKit.h"

namespace {

// Copies each UTF-16 unit into one char, keeping only its low byte. Used only to splice the raw
// descriptor's path into the configuration text.
std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());  // paths and keys here are ASCII
}

// Adds nothing to CHidServiceTest; it names the suite and is the base of the parameterised suites
// below.
class HidLighting : public CHidServiceTest {};

// What the worker sends for an elapsed time: single precision first, then double.
int64_t ExpectedPhase(int64_t elapsedMs, float period)
{
    // The cast to float rounds the elapsed time once it passes 2^24 ms, and the final cast
    // truncates. Example with period 23.125: 1000 ms gives 30000 / 23.125 = 1297.3, so 1297; 2000
    // ms gives 2594; 4000 ms gives 5189. The steps are 1297 and 1298.
    return static_cast<int64_t>(static_cast<double>(static_cast<float>(elapsedMs)) * 30.0 /
                                static_cast<double>(period));
}

TEST_F(HidLighting, FirstStartWritesDefaultsAndLightsEveryModuleOnce)
{
    Configure("modules=2\r\nleds=8\r\n");
    Register();
    StartHid();

    ASSERT_TRUE(WaitForCalls(2, IsSetEffect));
    ::Sleep(2500);  // the worker has ended: nothing is kept in step for effect 1
    const std::vector<wtk::JournalCall> calls = Calls();
    // Exactly two calls: one set-effect per module and no phases, because effect 1 is not kept in
    // step.
    ASSERT_EQ(2u, calls.size());
    for (int module = 0; module < 2; ++module) {
        const wtk::JournalCall& c = calls[module];
        EXPECT_FALSE(c.IsPhase);
        EXPECT_EQ(m_hid.Pid(), c.Pid);
        EXPECT_EQ(1, c.Effect);
        EXPECT_EQ(8, c.LedCount);
        EXPECT_EQ(0, c.Speed);
        EXPECT_EQ(0, c.Direction);
        for (int k = 0; k < kColorSlots; ++k)
            EXPECT_EQ(DefaultPalette[k], c.Colors[k]) << k;
    }
    // The journal lists module 0's call before module 1's.
    EXPECT_EQ(0, calls[0].Module);
    EXPECT_EQ(1, calls[1].Module);
    // Discovery, 150 ms, the 1000 ms pause of apply, the worker's first 50 ms.
    EXPECT_GE(calls[0].TimeMs - m_startMs, 1150);
    // The upper bound leaves room for a slow Wine start.
    EXPECT_LE(calls[0].TimeMs - m_startMs, 8000);

    // On first start the service writes the default file text byte for byte, line endings
    // included.
    EXPECT_EQ(DefaultFileText(0), wtk::ReadFileBytes(SettingsPath()));
}

TEST_F(HidLighting, SynchronisableEffectGetsTheSamePhaseEverySecond)
{
    Configure("modules=2\r\nleds=8\r\n");
    Register();
    Settings settings = DefaultSettings();
    // Row 12 has a fractional period: the steps between phases vary.
    settings.Profiles[0].Kinds[DeviceKindDram].Effects[0] = DefaultEffectInfo(12);
    StoreSettings(settings);
    StartHid();

    ASSERT_TRUE(WaitForCalls(2, IsSetEffect));
    const int seconds = wtk::SoakLength(10, 4);
    ::Sleep(seconds * 1000 + 500);
    StopHid();

    std::map<int, std::vector<wtk::JournalCall>> phases;
    for (const wtk::JournalCall& c : Calls()) {
        if (c.IsPhase)
            phases[c.Module].push_back(c);
    }
    ASSERT_EQ(2u, phases.size());
    // One phase fewer than the seconds slept is allowed, since the first boundary may fall after
    // the first second.
    ASSERT_GE(phases[0].size(), static_cast<size_t>(seconds - 1));
    // Both modules receive every phase, so their lists have the same length and the same index
    // means the same second.
    ASSERT_EQ(phases[0].size(), phases[1].size());
    // Find the first boundary's second from the first phase, then every line follows by one.
    int64_t first = -1;
    // The worker's start is not known to the test, so the first phase is matched against each
    // whole second from 1 to 59. For example, a first phase of 1297 gives first = 1 for period
    // 23.125.
    for (int64_t k = 1; k < 60 && first < 0; ++k) {
        if (ExpectedPhase(k * 1000, 23.125f) == phases[0][0].Phase)
            first = k;
    }
    ASSERT_GT(first, 0) << "phase " << phases[0][0].Phase << " is no whole second";
    for (size_t i = 0; i < phases[0].size(); ++i) {
        const int64_t expected = ExpectedPhase((first + static_cast<int64_t>(i)) * 1000, 23.125f);
        EXPECT_EQ(12, phases[0][i].Effect);
        EXPECT_EQ(expected, phases[0][i].Phase) << "second " << first + i;
        EXPECT_EQ(expected, phases[1][i].Phase) << "second " << first + i;
        // Consecutive phases must be about a second apart, which catches both a repeat and a skip.
        if (i > 0) {
            const int64_t gap = phases[0][i].TimeMs - phases[0][i - 1].TimeMs;
            EXPECT_GT(gap, 500) << "a second sent twice";
            EXPECT_LT(gap, 1500) << "a second missed";
        }
    }
}

TEST_F(HidLighting, PerDeviceRecordsEffect14AndTheFiveLedPeriod)
{
    // Modules 0 and 1 have eight LEDs and module 2 has five, which sets the longer period checked
    // below.
    Configure("modules=3\r\nleds0=8\r\nleds1=8\r\nleds2=5\r\n");
    Register();
    Settings settings = DefaultSettings();
    KindProfile& dram = settings.Profiles[0].Kinds[DeviceKindDram];
    // With Synchronize off, record k drives module k - 1: record 1 goes to module 0, record 2 to
    // module 1, record 3 to module 2.
    dram.Synchronize = 0;
    dram.Effects[1] = DefaultEffectInfo(3);
    dram.Effects[1].Speed = -1;
    dram.Effects[2] = DefaultEffectInfo(14);
    dram.Effects[3] = DefaultEffectInfo(5);
    dram.Effects[3].Colors[0] = 0x00123456;
    StoreSettings(settings);
    StartHid();

    ASSERT_TRUE(WaitForCalls(3, IsSetEffect));
    ::Sleep(8500);  // two periods of 3750 ms on the five-LED module
    StopHid();

    std::map<int, std::vector<wtk::JournalCall>> effects, phases;
    for (const wtk::JournalCall& c : Calls())
        (c.IsPhase ? phases : effects)[c.Module].push_back(c);

    ASSERT_EQ(1u, effects[0].size());
    EXPECT_EQ(3, effects[0][0].Effect);
    EXPECT_EQ(-1, effects[0][0].Speed);
    EXPECT_GE(phases[0].size(), 7u);  // effect 3 is kept in step every second

    ASSERT_EQ(1u, effects[1].size());
    // Record 14 reaches the module as effect 255 and is never kept in step.
    EXPECT_EQ(255, effects[1][0].Effect);
    EXPECT_TRUE(phases[1].empty());

    // Effect 5 is sent again each period. Only the first call carries the stored colour; later
    // calls send colour 0.
    ASSERT_GE(effects[2].size(), 3u);
    EXPECT_EQ(5, effects[2][0].Effect);
    EXPECT_EQ(5, effects[2][0].LedCount);
    EXPECT_EQ(0x00123456u, effects[2][0].Colors[0]);
    for (size_t i = 1; i < effects[2].size(); ++i) {
        EXPECT_EQ(5, effects[2][i].Effect);
        EXPECT_EQ(5, effects[2][i].LedCount);
        EXPECT_EQ(0u, effects[2][i].Colors[0]);
        // The gap from the first call to the second is not a full period, so checking starts at
        // the third call. Each later gap must be 3750 ms within 500.
        if (i > 1) {
            const int64_t gap = effects[2][i].TimeMs - effects[2][i - 1].TimeMs;
            EXPECT_NEAR(3750, gap, 500);
        }
    }
    EXPECT_TRUE(phases[2].empty());
}

TEST_F(HidLighting, ApplyMessageReloadsTheSettingsAndRestartsTheWorker)
{
    Configure("modules=2\r\nleds=8\r\n");
    Register();
    StartHid();
    ASSERT_TRUE(WaitForCalls(2, IsSetEffect));

    Settings settings = DefaultSettings();
    settings.Profiles[0].Kinds[DeviceKindDram].Effects[0] = DefaultEffectInfo(3);
    StoreSettings(settings);
    // The apply is posted to the window found by its title; the service then rereads the file just
    // stored.
    ASSERT_TRUE(wtk::PostToWindow(kHidWindowTitle, kApplySettingsMessage, 0, 0));
    ASSERT_TRUE(
        WaitForCalls(2, [](const wtk::JournalCall& c) { return !c.IsPhase && c.Effect == 3; }));
    // Effect 3 is synchronisable: the new worker keeps the modules in step.
    ASSERT_TRUE(WaitForCalls(
        2, [](const wtk::JournalCall& c) { return c.IsPhase && c.Effect == 3; }, 5000));

    // The stop wakes the worker at once: closing does not wait for its next second. (Under
    // Xvfb, Wine itself spends about 2 s removing the tray icon.)
    const DWORD closing = ::GetTickCount();
    ASSERT_TRUE(wtk::PostToWindow(kHidWindowTitle, WM_CLOSE, 0, 0));
    ASSERT_TRUE(m_hid.WaitForExit(kEndTimeoutMs));
    // The 4000 ms bound covers Wine's roughly 2 s of tray-icon removal plus the worker's wake.
    EXPECT_LT(::GetTickCount() - closing, 4000u);
}

struct NothingCase {
    const char* Name;
    bool Register;
    const char* Config;
};

class HidWithoutModules : public HidLighting, public ::testing::WithParamInterface<NothingCase> {};

TEST_P(HidWithoutModules, SendsNothingAndWritesNoSettings)
{
    const NothingCase& c = GetParam();
    std::string config = c.Config;
    // The unreadable descriptor is written in every case, but only the Unparsable configuration
    // points to it, through the RAW placeholder.
    const std::wstring rawdesc = m_folder + L"\\raw.xml";
    ASSERT_TRUE(wtk::WriteFileBytes(rawdesc, "<<<not a document"));
    const size_t at = config.find("RAW");
    if (at != std::string::npos)
        config.replace(at, 3, Narrow(rawdesc));
    Configure(config);
    if (c.Register)
        Register();
    StartHid();
    ::Sleep(2500);

    // With nothing to drive, the service must still be running after 2.5 s.
    EXPECT_NE(nullptr, wtk::FindWindowByTitle(kHidWindowTitle)) << "the service ended";
    EXPECT_TRUE(Calls().empty());
    // No settings file is written when no module is found.
    EXPECT_FALSE(wtk::PathExists(SettingsPath()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HidWithoutModules,
    ::testing::Values(NothingCase{"NotRegistered", false, "modules=2\r\n"},
                      NothingCase{"NoModules", true, "modules=0\r\n"},
                      NothingCase{"WrongType", true, "modules=2\r\ntype=393216\r\n"},
                      NothingCase{"Unparsable", true, "modules=1\r\nrawdesc0=RAW\r\n"}),
    [](const ::testing::TestParamInfo<NothingCase>& info) { return info.param.Name; });

enum class ManyMode { AllDevices, PerDevice, Dark, Chroma };

struct ManyCase {
    const char* Name;
    int Modules;
    ManyMode Mode;
};

class HidManyModules : public HidLighting, public ::testing::WithParamInterface<ManyCase> {};

TEST_P(HidManyModules, DrivesWhatHasARecordAndNothingOverflows)
{
    const ManyCase& c = GetParam();
    // Every module gets six LEDs, and the first call on each must report six.
    Configure("modules=" + std::to_string(c.Modules) + "\r\nleds=6\r\n");
    Register();
    Settings settings = DefaultSettings();
    KindProfile& dram = settings.Profiles[0].Kinds[DeviceKindDram];
    switch (c.Mode) {
        case ManyMode::AllDevices:
            dram.Effects[0] = DefaultEffectInfo(7);
            break;
        case ManyMode::PerDevice:
            dram.Synchronize = 0;
            // Records 1 onward each get effect k % 14, so module m expects (m + 1) % 14.
            for (int k = 1; k < kEffectRecords; ++k)
                dram.Effects[k] = DefaultEffectInfo(k % 14);
            break;
        case ManyMode::Dark:
            settings.led_sw = 0;
            break;
        case ManyMode::Chroma:
            settings.sync_sw = 1;
            settings.razer_sw = 1;
            break;
    }
    StoreSettings(settings);
    StartHid();

    // In per-device mode only the first 16 modules have records, so with 20 modules only modules 0
    // to 15 are driven. The other modes drive all of them.
    const size_t driven = c.Mode == ManyMode::PerDevice ? std::min(c.Modules, 16) : c.Modules;
    ASSERT_TRUE(WaitForCalls(driven, IsSetEffect));
    ::Sleep(c.Mode == ManyMode::AllDevices ? 2500 : 500);
    StopHid();

    std::map<int, std::vector<wtk::JournalCall>> effects;
    for (const wtk::JournalCall& c2 : Calls()) {
        if (!c2.IsPhase)
            effects[c2.Module].push_back(c2);
    }
    EXPECT_EQ(driven, effects.size());
    for (const auto& module : effects) {
        // Any module index at or above the driven count means a module without a record was
        // driven.
        ASSERT_LT(module.first, static_cast<int>(driven)) << "a module without a record was driven";
        const wtk::JournalCall& first = module.second.front();
        EXPECT_EQ(6, first.LedCount) << module.first;
        switch (c.Mode) {
            case ManyMode::AllDevices:
                EXPECT_EQ(7, first.Effect);
                // After the first call, effect 7 on a module arrives only as phases, never as a
                // second set-effect.
                EXPECT_EQ(1u, module.second.size());
                break;
            case ManyMode::PerDevice:
                EXPECT_EQ((module.first + 1) % 14, first.Effect);
                break;
            case ManyMode::Dark:
            case ManyMode::Chroma:  // no Chroma broadcast here: its colours are black
                // Lights off and Chroma both send effect 1 with every colour slot black.
                EXPECT_EQ(1, first.Effect);
                for (uint32_t color : first.Colors)
                    EXPECT_EQ(0u, color);
                break;
        }
    }
    // Effect 7 is kept in step on every module: phases, one per module and second.
    if (c.Mode == ManyMode::AllDevices) {
        std::map<int, int> phaseCount;
        for (const wtk::JournalCall& c2 : Calls()) {
            if (c2.IsPhase)
                ++phaseCount[c2.Module];
        }
        // Every module received at least one phase, which shows that all of them are kept in step.
        EXPECT_EQ(static_cast<size_t>(c.Modules), phaseCount.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, HidManyModules,
                         ::testing::Values(ManyCase{"All16", 16, ManyMode::AllDevices},
                                           ManyCase{"All20", 20, ManyMode::AllDevices},
                                           ManyCase{"PerDevice20", 20, ManyMode::PerDevice},
                                           ManyCase{"Dark20", 20, ManyMode::Dark},
                                           ManyCase{"Chroma20", 20, ManyMode::Chroma}),
                         [](const ::testing::TestParamInfo<ManyCase>& info) {
                             return info.param.Name;
                         });

}  // namespace
