/*
 * Checks the two log lines the LED engine writes. FormatColorLogLine gives direction, speed and up
 * to eight colours in lowercase hex. FormatEffectLogLine names a device, its effect and its
 * capability flags, converting the name from UTF-8. The last test runs SetLedColor with the log
 * switch on and captures what it writes.
 */
#include "LedEngineLog.h"

#include <gtest/gtest.h>

#include "DiagLog.h"
#include "LedEngine.h"
#include "RecordingDevice.h"
#include "ServiceLiveValues.h"

namespace {

// Eight distinct colours, so each LedN entry can be matched to its slot.
const ColorRef kColors[kColorSlots] = {0xFF, 0xFF00, 0xFF0000, 0x1, 0x20, 0x300, 0x4000, 0x7D007D};

struct ColorLineCase {
    int32_t LedCount;
    const wchar_t* Line;
};

class ColorLogLine : public ::testing::TestWithParam<ColorLineCase> {};

TEST_P(ColorLogLine, ListsTheColoursSentButNeverMoreThanExist)
{
    // Colours are listed up to the smaller of the LED count and the eight slots. Zero and negative
    // counts list none.
    EXPECT_EQ(FormatColorLogLine(1, -2, kColors, GetParam().LedCount), GetParam().Line);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ColorLogLine,
    ::testing::Values(
        ColorLineCase{0, L"iDirection:1, iSpeed:-2"}, ColorLineCase{-3, L"iDirection:1, iSpeed:-2"},
        ColorLineCase{2, L"iDirection:1, iSpeed:-2, Led0:ff, Led1:ff00"},
        ColorLineCase{8,
                      L"iDirection:1, iSpeed:-2, Led0:ff, Led1:ff00, Led2:ff0000, Led3:1, "
                      L"Led4:20, Led5:300, Led6:4000, Led7:7d007d"},
        ColorLineCase{12,
                      L"iDirection:1, iSpeed:-2, Led0:ff, Led1:ff00, Led2:ff0000, Led3:1, "
                      L"Led4:20, Led5:300, Led6:4000, Led7:7d007d"}));

struct NameCase {
    const char* Utf8;
    const wchar_t* Wide;
};

class EffectLogLine : public ::testing::TestWithParam<NameCase> {};

TEST_P(EffectLogLine, NamesTheDeviceAndItsCapability)
{
    // The name is copied as text, so a printf directive inside it stays literal.
    const std::wstring expected = std::wstring(L"3 Name: ") + GetParam().Wide +
                                  L", EffectId:255, bSynchronized:1, bDirection:0, bSpeed:1, "
                                  L"bColor:1";
    EXPECT_EQ(FormatEffectLogLine(3, GetParam().Utf8, 255, Capability(255, 1, 1, 0)), expected);
}

// Well-formed names convert to the matching wide characters, one of them outside the basic plane.
// The last two cases expect one question mark per byte that is not part of a complete character.
INSTANTIATE_TEST_SUITE_P(Names, EffectLogLine,
                         ::testing::Values(NameCase{"DRAM 100%s", L"DRAM 100%s"}, NameCase{"", L""},
                                           NameCase{"M\xC3\xBC"
                                                    "dul \xE2\x82\xAC",
                                                    L"M\u00FCdul \u20AC"},
                                           NameCase{"\xF0\x9F\x92\xA1", L"\U0001F4A1"},
                                           NameCase{"a\xFF"
                                                    "b\xC3",
                                                    L"a?b?"},
                                           NameCase{"\xE2\x82"
                                                    "x",
                                                    L"??x"}));

#ifndef _WIN32
// The native log goes to the error stream.
TEST(LedEngineLog, EffectModesWriteTwoLinesPerDeviceWhileTheLogIsOn)
{
    // One DRAM module of 12 LEDs whose effect 9 is synchronisable, with speed but no direction.
    CDeviceRig rig;
    rig.Add(DeviceKindDram, 12, {Capability(9, 1, 1, 0)});
    CServiceLiveValues live;
    live.SetAudioMode(0);
    EffectInfo records[kEffectRecords];
    for (EffectInfo& record : records)
        record = DefaultEffectInfo(9);
    std::vector<SyncEntry> table(kSyncTableSize);
    int32_t count = 0;
    const MusicInfo music = DefaultMusicInfo();

    // The log switch is global and is reset right after the capture, so the rest of the run has
    // logging off.
    g_nLogSwitch = 1;
    ::testing::internal::CaptureStderr();
    SetLedColor(DeviceKindDram, rig.m_Devices, records, 1, 1, 1, table.data(), count, live, music);
    const std::string written = ::testing::internal::GetCapturedStderr();
    g_nLogSwitch = 0;

    // Each device gets one line naming it and its capability, and one listing the colours sent.
    EXPECT_NE(written.find("0 Name: Module 0, EffectId:9, bSynchronized:1, bDirection:0, "
                           "bSpeed:1, bColor:1\n"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("iDirection:0, iSpeed:0, Led0:ff, Led1:ffff, Led2:ff00, Led3:ffff00, "
                           "Led4:ff0000, Led5:ff00ff, Led6:ffffff, Led7:7d007d\n"),
              std::string::npos)
        << written;

    ::testing::internal::CaptureStderr();
    // With the switch off, a second run writes nothing.
    SetLedColor(DeviceKindDram, rig.m_Devices, records, 1, 1, 1, table.data(), count, live, music);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}
#endif

}  // namespace
