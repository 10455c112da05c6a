#include "LightingModel.h"

#include <gtest/gtest.h>

namespace {

// A record whose every field differs from the defaults, so that a forgotten
// comparison cannot pass by accident.
EffectInfo SampleEffect()
{
    EffectInfo e = DefaultEffectInfo(9);
    e.SingleColor = 1;
    e.Speed = -1;
    e.Direction = 1;
    for (int i = 0; i < kColorSlots; ++i)
        e.Colors[i] = 0x00102030u + static_cast<ColorRef>(i);
    return e;
}

enum class EffectChange {
    None,
    EffectId,
    SingleColor,
    Speed,
    Direction,
    Reserved,
    LedCountOfB,
    Color
};

struct EffectEqualCase {
    const char* Name;
    int32_t LedCountOfA;
    EffectChange Change;
    int ColorIndex;  // for EffectChange::Color
    bool Equal;
};

void Apply(EffectInfo& b, const EffectEqualCase& c)
{
    switch (c.Change) {
        case EffectChange::None:
            break;
        case EffectChange::EffectId:
            b.EffectId = 3;
            break;
        case EffectChange::SingleColor:
            b.SingleColor = 0;
            break;
        case EffectChange::Speed:
            b.Speed = 2;
            break;
        case EffectChange::Direction:
            b.Direction = 0;
            break;
        case EffectChange::Reserved:
            b.Reserved = 77;
            break;
        case EffectChange::LedCountOfB:
            b.LedCount = 2;
            break;
        case EffectChange::Color:
            b.Colors[c.ColorIndex] ^= 0x00FFFFFFu;
            break;
    }
}

const EffectEqualCase kEffectEqualCases[] = {
    {"identical", 8, EffectChange::None, 0, true},
    {"effect id differs", 8, EffectChange::EffectId, 0, false},
    {"single colour differs", 8, EffectChange::SingleColor, 0, false},
    {"speed differs", 8, EffectChange::Speed, 0, false},
    {"direction differs", 8, EffectChange::Direction, 0, false},
    {"reserved is not compared", 8, EffectChange::Reserved, 0, true},
    {"b's led count is not compared", 8, EffectChange::LedCountOfB, 0, true},
    {"no leds: colours ignored", 0, EffectChange::Color, 0, true},
    {"negative led count compares no colour", -5, EffectChange::Color, 0, true},
    {"last colour in use differs", 3, EffectChange::Color, 2, false},
    {"first colour past the leds differs", 3, EffectChange::Color, 3, true},
    {"eighth colour differs", 8, EffectChange::Color, 7, false},
    {"oversized led count still sees slot 7", 1000, EffectChange::Color, 7, false},
    {"oversized led count, fields differ", 1000, EffectChange::Speed, 0, false},
};

TEST(EffectInfoEqualTest, ComparesFieldsAndTheColoursInUse)
{
    for (const EffectEqualCase& c : kEffectEqualCases) {
        EffectInfo a = SampleEffect();
        a.LedCount = c.LedCountOfA;
        EffectInfo b = a;
        Apply(b, c);
        EXPECT_EQ(c.Equal, EffectInfoEqual(a, b)) << c.Name;
    }
}

TEST(EffectInfoEqualTest, ColourCountIsTakenFromTheFirstRecord)
{
    EffectInfo a = SampleEffect();
    a.LedCount = 0;
    EffectInfo b = SampleEffect();
    b.LedCount = 8;
    b.Colors[0] = 0;
    EXPECT_TRUE(EffectInfoEqual(a, b));
    EXPECT_FALSE(EffectInfoEqual(b, a));
}

TEST(EffectInfoEqualTest, OversizedLedCountNeverReadsTheNextRecord)
{
    // The stored count is not trusted: the record after `a` must not take part.
    EffectInfo a[2] = {SampleEffect(), SampleEffect()};
    EffectInfo b[2] = {SampleEffect(), DefaultEffectInfo(0)};
    a[0].LedCount = 20;
    EXPECT_TRUE(EffectInfoEqual(a[0], b[0]));
}

Profile SampleProfile()
{
    Profile p;
    for (KindProfile& kind : p.Kinds) {
        kind.Synchronize = 1;
        kind.DevNum = 2;
        for (int i = 0; i < kEffectRecords; ++i) {
            kind.Effects[i] = SampleEffect();
            kind.Effects[i].EffectId = i % kEffectIdCount;
        }
    }
    return p;
}

struct ProfileCase {
    const char* Name;
    int Kind;
    int32_t DevNumOfA;
    int ChangedRecord;  // -1: change Synchronize instead
    bool Equal;
};

const ProfileCase kProfileCases[] = {
    {"record 0 differs", DeviceKindDram, 2, 0, false},
    {"record DevNum differs (inclusive)", DeviceKindDram, 2, 2, false},
    {"record past DevNum differs", DeviceKindDram, 2, 3, true},
    {"ssd record differs", DeviceKindSsd, 2, 1, false},
    {"ssd record past DevNum differs", DeviceKindSsd, 2, 5, true},
    {"synchronize differs", DeviceKindDram, 2, -1, false},
    {"ssd synchronize differs", DeviceKindSsd, 0, -1, false},
    {"DevNum 0 still compares record 0", DeviceKindDram, 0, 0, false},
    {"DevNum 0 ignores record 1", DeviceKindDram, 0, 1, true},
    {"negative DevNum compares record 0 only", DeviceKindDram, -3, 0, false},
    {"negative DevNum ignores record 1", DeviceKindSsd, -3, 1, true},
    {"DevNum 16 reaches the last record", DeviceKindDram, 16, 16, false},
    {"huge DevNum reaches the last record", DeviceKindSsd, 99999, 16, false},
};

TEST(ProfilesEqualTest, ComparesRecordsUpToDevNumOfTheFirstProfile)
{
    for (const ProfileCase& c : kProfileCases) {
        Profile a = SampleProfile();
        a.Kinds[c.Kind].DevNum = c.DevNumOfA;
        Profile b = a;
        b.Kinds[c.Kind].DevNum = 5;  // b's DevNum never matters
        if (c.ChangedRecord < 0)
            b.Kinds[c.Kind].Synchronize = 0;
        else
            b.Kinds[c.Kind].Effects[c.ChangedRecord].Speed = 7;
        EXPECT_EQ(c.Equal, ProfilesEqual(a, b)) << c.Name;
    }
}

TEST(ProfilesEqualTest, HugeDevNumStopsAtTheSeventeenthRecord)
{
    // The profile after `a` differs in every record; a clamp failure would reach into it.
    Profile a[2] = {SampleProfile(), SampleProfile()};
    Profile b[2] = {SampleProfile(), SampleProfile()};
    b[1].Kinds[DeviceKindDram].Synchronize = 0;
    for (EffectInfo& e : a[1].Kinds[DeviceKindDram].Effects)
        e.Speed = 2;
    a[0].Kinds[DeviceKindSsd].DevNum = 40;
    EXPECT_TRUE(ProfilesEqual(a[0], b[0]));
}

TEST(DrivingRecordIndexTest, SynchronisedKindsShareRecordZeroUnlessThereIsOneDevice)
{
    struct Case {
        int32_t Synchronize;
        int32_t DevNum;
        int DeviceIndex;
        int Record;
    };
    const Case cases[] = {
        {1, 1, 0, 1},  // a single synchronised device uses its own record
        {1, 2, 0, 0}, {1, 2, 1, 0}, {1, 0, 0, 0},
        {5, 3, 2, 0},  // any non-zero switch synchronises
        {0, 2, 1, 2}, {0, 1, 0, 1}, {0, 16, 15, 16},
    };
    for (const Case& c : cases) {
        KindProfile kind = {};
        kind.Synchronize = c.Synchronize;
        kind.DevNum = c.DevNum;
        EXPECT_EQ(c.Record, DrivingRecordIndex(kind, c.DeviceIndex))
            << "Synchronize " << c.Synchronize << " DevNum " << c.DevNum << " device "
            << c.DeviceIndex;
    }
}

TEST(DeviceEffectIdTest, OnlyTheLastEffectIsRenumbered)
{
    EXPECT_EQ(255, DeviceEffectId(14));
    EXPECT_EQ(0, DeviceEffectId(0));
    EXPECT_EQ(13, DeviceEffectId(13));
    EXPECT_EQ(255, DeviceEffectId(255));

    EffectInfo e = DefaultEffectInfo(14);
    EXPECT_EQ(14, e.EffectId);  // stored as is
}

TEST(SpeedPositionTest, MapsStepsAndShowsUnknownSpeedsAtPositionZero)
{
    const struct {
        int32_t Speed;
        int Position;
    } cases[] = {{2, 0}, {1, 1}, {0, 2}, {-1, 3}, {-2, 4}, {5, 0}, {-3, 0}, {INT32_MIN, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.Position, SpeedPosition(c.Speed)) << "speed " << c.Speed;
}

TEST(DefaultsTest, EffectRecordDefaults)
{
    const EffectInfo e = DefaultEffectInfo(6);
    EXPECT_EQ(6, e.EffectId);
    EXPECT_EQ(1, e.Reserved);
    EXPECT_EQ(8, e.LedCount);
    EXPECT_EQ(0, e.SingleColor);
    EXPECT_EQ(0, e.Speed);
    EXPECT_EQ(0, e.Direction);
    for (int i = 0; i < kColorSlots; ++i)
        EXPECT_EQ(DefaultPalette[i], e.Colors[i]) << i;
}

TEST(DefaultsTest, LastPaletteColourIsPurpleOf125)
{
    const ColorRef c = DefaultPalette[7];
    EXPECT_EQ(0x007D007Du, c);
    EXPECT_EQ(125u, c & 0xFF);                  // red
    EXPECT_EQ(0u, (c >> 8) & 0xFF);             // green
    EXPECT_EQ(125u, (c >> 16) & 0xFF);          // blue
    EXPECT_EQ(0x000000FFu, DefaultPalette[0]);  // red first
}

TEST(DefaultsTest, MusicResetKeepsTheColourCount)
{
    const MusicInfo defaults = DefaultMusicInfo();
    EXPECT_EQ(10, defaults.Level);
    EXPECT_EQ(8, defaults.ColorCount);

    MusicInfo m = {};
    for (ColorRef& c : m.Colors)
        c = 0x00123456;
    m.Level = 3;
    m.SingleColor = 1;
    m.ColorCount = 5;
    m.Direction = 1;
    ResetMusicInfo(m);
    EXPECT_EQ(10, m.Level);
    EXPECT_EQ(0, m.SingleColor);
    EXPECT_EQ(0, m.Direction);
    EXPECT_EQ(5, m.ColorCount);
    for (int i = 0; i < kColorSlots; ++i)
        EXPECT_EQ(DefaultPalette[i], m.Colors[i]) << i;
}

}  // namespace
