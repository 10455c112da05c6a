/*
 * Checks the record edits behind the settings window's commands, each a free function over a
 * Settings record: applying the controls to an effect entry or the music record, restoring
 * defaults, switching profile, telling whether a switch would drop unsaved changes, and reading
 * menu items and the number and hex edit boxes. Most cases start from a record whose every byte
 * holds one mark. Any field a function leaves alone still reads as that mark, and any field it
 * writes shows as a different value.
 */
#include "ConfigCommands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A working record whose fields all differ from the defaults, so that a field left alone
// shows as such.
Settings MarkedSettings(uint8_t mark)
{
    Settings s;
    // memset fills every byte with the mark, so a 32-bit field built from mark 0x11 reads
    // 0x11111111 and one from 0x33 reads 0x33333333; the checks below compare against such values.
    std::memset(&s, mark, sizeof(s));
    return s;
}

ApplyInput SampleInput(int speedPosition)
{
    // Every field is zeroed first, so only the ones set below carry meaning.
    ApplyInput input = {};
    input.SpeedPosition = speedPosition;
    input.Effect = 9;
    input.Direction = 1;
    // Slot i gets i + 1 in each colour byte, 0x010101 for slot 0 up to 0x080808 for slot 7, so
    // every slot differs from the others and from a marked byte.
    for (int i = 0; i < kColorSlots; ++i)
        input.Colors[i] = 0x00010101u * static_cast<ColorRef>(i + 1);
    input.MusicLevel = 33;
    return input;
}

// One view for the apply check: the music switch, the speed bar position, the speed expected on
// the entry, and whether direction and colours should land in the music record instead of the
// entry.
struct ApplyCase {
    int32_t AudioSwitch;
    int SpeedPosition;
    int32_t Speed;
    bool IntoMusic;
};

class Apply : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(Apply, StoresDirectionAndColoursWhereTheUserEditedThem)
{
    const ApplyCase& c = GetParam();
    Settings settings = MarkedSettings(0x5A);
    // audio_sw picks the target: the cases with 1 expect direction and colours in settings.music,
    // those with 0 in the entry.
    settings.audio_sw = c.AudioSwitch;
    const Settings before = settings;
    // A copy of a marked entry, so the check can see which of its fields ApplyControlsToRecord
    // writes.
    EffectInfo entry = before.Profiles[0].Kinds[0].Effects[0];
    const ApplyInput input = SampleInput(c.SpeedPosition);

    ApplyControlsToRecord(input, settings, entry);

    // Speed, effect id, music level and the full colour count are written whatever the view.
    EXPECT_EQ(c.Speed, entry.Speed);
    EXPECT_EQ(9, entry.EffectId);
    EXPECT_EQ(33, settings.music.Level);
    EXPECT_EQ(kColorSlots, settings.music.ColorCount);
    // Picks where direction and colours should have gone and where they must not have, by the view
    // the case names.
    const int32_t* direction = c.IntoMusic ? &settings.music.Direction : &entry.Direction;
    const ColorRef* colors = c.IntoMusic ? settings.music.Colors : entry.Colors;
    const int32_t* untouchedDirection = c.IntoMusic ? &entry.Direction : &settings.music.Direction;
    const ColorRef* untouchedColors = c.IntoMusic ? entry.Colors : settings.music.Colors;
    EXPECT_EQ(1, *direction);
    EXPECT_EQ(0, std::memcmp(input.Colors, colors, sizeof(input.Colors)));
    // The music record and the entry both come from the same marked record, so before.music's
    // direction and colours equal what either side held before the call.
    EXPECT_EQ(before.music.Direction, *untouchedDirection);
    EXPECT_EQ(before.music.Colors[0], untouchedColors[0]);
    EXPECT_EQ(before.music.Colors[7], untouchedColors[7]);
    EXPECT_EQ(before.music.SingleColor, settings.music.SingleColor);
    // The entry's LED count is not among the controls and stays as it was.
    EXPECT_EQ(before.Profiles[0].Kinds[0].Effects[0].LedCount, entry.LedCount);
}

// The cases fit speed = 2 minus the bar position, held within -2..2: position 3 gives -1, position
// 9 would give -7 and is held at -2, and position -1 would give 3 and is held at 2.
INSTANTIATE_TEST_SUITE_P(Views, Apply,
                         ::testing::Values(ApplyCase{0, 0, 2, false}, ApplyCase{0, 3, -1, false},
                                           ApplyCase{1, 4, -2, true},
                                           ApplyCase{1, 9, -2, true},  // beyond the bar's end
                                           ApplyCase{0, -1, 2, false}));

TEST(Default, ResetsTheMusicRecordOrTheEntryKeepingTheEffect)
{
    Settings settings = MarkedSettings(0x33);
    EffectInfo entry = settings.Profiles[0].Kinds[0].Effects[2];
    const EffectInfo entryBefore = entry;
    // The colour count is the one music field DefaultCurrent keeps, so its marked value is
    // remembered for both halves.
    const int32_t colorCount = settings.music.ColorCount;

    // In the music view only the music record is reset; the entry must come back byte for byte.
    DefaultCurrent(true, 9, settings, entry);
    EXPECT_EQ(0, std::memcmp(&entryBefore, &entry, sizeof(entry)));
    MusicInfo expectedMusic = DefaultMusicInfo();
    expectedMusic.ColorCount = colorCount;
    EXPECT_EQ(0, std::memcmp(&expectedMusic, &settings.music, sizeof(MusicInfo)));

    // A fresh marked record, so the music record reset by the first half cannot hide what the
    // second half leaves alone.
    settings = MarkedSettings(0x33);
    DefaultCurrent(false, 9, settings, entry);
    const EffectInfo expectedEntry = DefaultEffectInfo(9);
    EXPECT_EQ(0, std::memcmp(&expectedEntry, &entry, sizeof(entry)));
    EXPECT_EQ(colorCount, settings.music.ColorCount);
    EXPECT_EQ(0x33333333u, settings.music.Colors[0]);
}

// Synchronize is the target part's flag in the saved record, DeviceCount the devices found for
// that kind, and Entry the entry index SwitchProfileRecord should return.
struct SwitchCase {
    int Kind;
    int32_t Synchronize;
    int DeviceCount;
    int Entry;
};

class ProfileSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(ProfileSwitch, DropsChangesButKeepsTheLanguage)
{
    const SwitchCase& c = GetParam();
    Settings saved = MarkedSettings(0x11);
    saved.lan_id = 0;
    saved.led_sw = 1;
    saved.audio_sw = 1;
    saved.sync_sw = 1;
    saved.CurrentProfile = 0;
    // Only profile 2, the target, gets the case's synchronise flag; every other field is marked or
    // set above.
    saved.Profiles[2].Kinds[c.Kind].Synchronize = c.Synchronize;
    Settings working = saved;
    working.lan_id = 2;
    // working now differs from saved in the language and in one colour of profile 0; the switch
    // keeps the first and drops the second.
    working.Profiles[0].Kinds[0].Effects[1].Colors[0] = 0x00ABCDEFu;  // an unsaved change

    // Profile 2 and the case's kind are the target; the returned entry index depends on the
    // synchronise flag and the device count.
    const int entry = SwitchProfileRecord(saved, 0, 2, c.Kind, c.DeviceCount, working);

    EXPECT_EQ(c.Entry, entry);
    // The switch reloads from saved but keeps the working language, and ends with the LED, music
    // and sync switches off and profile 2 current, although saved had those switches at 1.
    EXPECT_EQ(2, working.lan_id);
    EXPECT_EQ(0, working.led_sw);
    EXPECT_EQ(2, working.CurrentProfile);
    EXPECT_EQ(0, working.audio_sw);
    EXPECT_EQ(0, working.sync_sw);
    // Only the switched kind takes the new device count; the other kind keeps its saved count.
    EXPECT_EQ(c.DeviceCount, working.Profiles[2].Kinds[c.Kind].DevNum);
    EXPECT_EQ(saved.Profiles[2].Kinds[1 - c.Kind].DevNum,
              working.Profiles[2].Kinds[1 - c.Kind].DevNum);
    // The unsaved colour is gone: the field is back to the saved mark.
    EXPECT_EQ(0x11111111u, working.Profiles[0].Kinds[0].Effects[1].Colors[0]);
    EXPECT_EQ(0, std::memcmp(&saved.music, &working.music, sizeof(MusicInfo)));
}

// Entry 0 is expected for a synchronised part with three or with no devices; entry 1 for a
// synchronised part with one device, or for a part that is not synchronised.
INSTANTIATE_TEST_SUITE_P(Parts, ProfileSwitch,
                         ::testing::Values(SwitchCase{0, 1, 3, 0}, SwitchCase{0, 1, 1, 1},
                                           SwitchCase{0, 0, 3, 1}, SwitchCase{1, 1, 0, 0},
                                           SwitchCase{1, 0, 0, 1}));

TEST(ProfileSwitch, RefusesAProfileOrKindOutOfRange)
{
    const Settings saved = MarkedSettings(0x11);
    const Settings before = MarkedSettings(0x22);
    Settings working = before;
    // Profile 4 and kind 2 lie beyond the ranges; both calls return -1, and the memcmp shows that
    // neither wrote to working.
    EXPECT_EQ(-1, SwitchProfileRecord(saved, 1, 4, 0, 2, working));
    EXPECT_EQ(-1, SwitchProfileRecord(saved, 1, 0, 2, 2, working));
    EXPECT_EQ(0, std::memcmp(&before, &working, sizeof(Settings)));
}

// What a profile switch would drop, one change at a time to an otherwise saved record.
struct DropCase {
    const char* Name;
    void (*Change)(Settings&);
    bool Drops;
};

class SwitchDrops : public ::testing::TestWithParam<DropCase> {};

TEST_P(SwitchDrops, CountsWhatTheSwitchOverwrites)
{
    // Every part gets two devices and every entry eight LEDs; working starts as an exact copy, so
    // before any change the switch drops nothing.
    Settings saved = MarkedSettings(0x11);
    saved.CurrentProfile = 0;
    for (Profile& profile : saved.Profiles) {
        for (KindProfile& part : profile.Kinds) {
            part.DevNum = 2;
            for (EffectInfo& e : part.Effects)
                e.LedCount = 8;
        }
    }
    Settings working = saved;
    EXPECT_FALSE(SwitchDropsChanges(working, saved));
    // Applies the case's single change to working only.
    GetParam().Change(working);
    EXPECT_EQ(GetParam().Drops, SwitchDropsChanges(working, saved));
}

// Colours, speed, direction, the synchronise flag, every music field but the colour count, and the
// Chroma, music and sync switches count as dropped; each case is reported under its Name.
INSTANTIATE_TEST_SUITE_P(
    Changes, SwitchDrops,
    ::testing::Values(
        DropCase{"Colour", [](Settings& s) { s.Profiles[0].Kinds[0].Effects[1].Colors[3] ^= 1; },
                 true},
        DropCase{"Speed", [](Settings& s) { s.Profiles[0].Kinds[0].Effects[0].Speed = -2; }, true},
        DropCase{"Direction", [](Settings& s) { s.Profiles[0].Kinds[0].Effects[2].Direction ^= 1; },
                 true},
        DropCase{"Synchronize", [](Settings& s) { s.Profiles[0].Kinds[0].Synchronize ^= 1; }, true},
        DropCase{"MusicLevel", [](Settings& s) { s.music.Level = 3; }, true},
        DropCase{"MusicColour", [](Settings& s) { s.music.Colors[7] ^= 0x100; }, true},
        DropCase{"MusicDirection", [](Settings& s) { s.music.Direction ^= 1; }, true},
        DropCase{"MusicSingleColour", [](Settings& s) { s.music.SingleColor ^= 1; }, true},
        DropCase{"Chroma", [](Settings& s) { s.razer_sw ^= 1; }, true},
        DropCase{"Music", [](Settings& s) { s.audio_sw ^= 1; }, true},
        DropCase{"Sync", [](Settings& s) { s.sync_sw ^= 1; }, true},
        // Kept by the switch, the user's new choice, or what the devices found decide.
        DropCase{"Language", [](Settings& s) { s.lan_id = 3; }, false},
        DropCase{"LedSwitch", [](Settings& s) { s.led_sw ^= 1; }, false},
        DropCase{"Profile", [](Settings& s) { s.CurrentProfile = 2; }, false},
        DropCase{"DeviceCount", [](Settings& s) { s.Profiles[0].Kinds[0].DevNum = 1; }, false},
        DropCase{"LedCount", [](Settings& s) { s.Profiles[0].Kinds[0].Effects[1].LedCount = 3; },
                 false},
        DropCase{"ColourCount", [](Settings& s) { s.music.ColorCount = 5; }, false}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return info.param.Name; });

// Items 48 to 64 are the device menu: item 48 selects all devices and sets Synchronize to 1, and
// item 48 + n selects device n and sets it to 0. Items outside that range return -1 and leave the
// part alone.
struct ItemCase {
    int Item;
    int Answer;
    int32_t Synchronize;  // the part afterwards; 7 means untouched
};

class DeviceMenu : public ::testing::TestWithParam<ItemCase> {};

TEST_P(DeviceMenu, SelectsAllDevicesOrOne)
{
    const ItemCase& c = GetParam();
    KindProfile part = {};
    // Synchronize starts at 7, a value none of the items writes, and DevNum at 16, which
    // ChooseDeviceItem must not change.
    part.Synchronize = 7;
    part.DevNum = 16;
    EXPECT_EQ(c.Answer, ChooseDeviceItem(c.Item, part));
    EXPECT_EQ(c.Synchronize, part.Synchronize);
    EXPECT_EQ(16, part.DevNum);
}

INSTANTIATE_TEST_SUITE_P(Items, DeviceMenu,
                         ::testing::Values(ItemCase{47, -1, 7}, ItemCase{48, 0, 1},
                                           ItemCase{49, 1, 0}, ItemCase{63, 15, 0},
                                           ItemCase{64, 16, 0}, ItemCase{65, -1, 7},
                                           ItemCase{16, -1, 7}));

TEST(LanguageMenu, ItemsSixteenToNineteen)
{
    // Items 16 to 19 give languages 0 to 3; items 15 and 20 give -1, and so does item 48 from the
    // device menu.
    const int expected[] = {-1, 0, 1, 2, 3, -1};
    for (int item = 15; item <= 20; ++item)
        EXPECT_EQ(expected[item - 15], LanguageOfItem(item)) << item;
    EXPECT_EQ(-1, LanguageOfItem(48));
}

// For each text: what NumberEditRewrite puts into the box, if anything, and the value
// NumberEditTakeOver keeps.
struct NumberCase {
    const wchar_t* Text;
    const wchar_t* Rewritten;  // nullptr: the text stays
    int32_t TakenOver;
};

class NumberEdit : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberEdit, KeepsTheNumberWithinAByte)
{
    const NumberCase& c = GetParam();
    // The sentinel shows that NumberEditRewrite leaves the string alone when it returns false.
    std::wstring rewritten = L"unchanged";
    const bool rewrite = NumberEditRewrite(c.Text, rewritten);
    EXPECT_EQ(c.Rewritten != nullptr, rewrite);
    EXPECT_EQ(c.Rewritten != nullptr ? c.Rewritten : L"unchanged", rewritten);
    EXPECT_EQ(c.TakenOver, NumberEditTakeOver(c.Text));
}

// Only a number outside 0..255 is rewritten, to 255 or to 0. Text that holds no number, or only a
// leading one as in 12ab, stays and takes over as 0 or as that number. Twenty nines read as
// INT32_MAX and so become 255.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberEdit,
    ::testing::Values(NumberCase{L"300", L"255", 255}, NumberCase{L"999", L"255", 255},
                      NumberCase{L"-4", L"0", 0}, NumberCase{L"12", nullptr, 12},
                      NumberCase{L"255", nullptr, 255}, NumberCase{L"0", nullptr, 0},
                      NumberCase{L"abc", nullptr, 0}, NumberCase{L"", nullptr, 0},
                      NumberCase{L"12ab", nullptr, 12}, NumberCase{L" +7", nullptr, 7},
                      NumberCase{L"99999999999999999999", L"255", 255}));

TEST(NumberEdit, ReadsLikeTheCLibrary)
{
    // Leading spaces and a sign are accepted, the scan stops at the first non-digit, and an
    // overflow saturates at the int32 limits.
    EXPECT_EQ(-5, NumberEditValue(L"  -5x"));
    EXPECT_EQ(0, NumberEditValue(L"x5"));
    EXPECT_EQ(INT32_MAX, NumberEditValue(L"99999999999999999999"));
    EXPECT_EQ(INT32_MIN, NumberEditValue(L"-99999999999"));
}

// Normal is the six-digit text HexEditText makes; RewriteAtKey tells whether HexEditRewrite
// replaces the box while the user types.
struct HexCase {
    const wchar_t* Text;
    const wchar_t* Normal;
    bool RewriteAtKey;
};

class HexEdit : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexEdit, WritesSixUpperCaseDigits)
{
    const HexCase& c = GetParam();
    EXPECT_EQ(c.Normal, HexEditText(c.Text));
    std::wstring rewritten = L"unchanged";
    EXPECT_EQ(c.RewriteAtKey, HexEditRewrite(c.Text, rewritten));
    EXPECT_EQ(c.RewriteAtKey ? c.Normal : L"unchanged", rewritten);
}

// Lower-case digits are raised, a non-hex digit becomes 0 (zz0010 gives 000010), and a short text
// is padded with zeros on the right. A rewrite happens only for a six-character text whose normal
// form differs.
INSTANTIATE_TEST_SUITE_P(Texts, HexEdit,
                         ::testing::Values(HexCase{L"ff8000", L"FF8000", true},
                                           HexCase{L"FF8000", L"FF8000", false},
                                           HexCase{L"zz0010", L"000010", true},
                                           HexCase{L"FF80", L"FF8000", false},  // short: Enter only
                                           HexCase{L"", L"000000", false}));

}  // namespace
