#include <gtest/gtest.h>

#include "SliderMath.h"

namespace {
const SliderAxis H = SliderAxis::Horizontal;
const SliderAxis V = SliderAxis::Vertical;
}  // namespace

TEST(SliderMath, ValueFromPointWithBothBarsQuirks)
{
    struct Case {
        SliderAxis Axis;
        int32_t Point, Thumb, Start, End, Min, Max, Value;
    } cases[] = {
        // A 300-pixel bar of 0..255 with a 20-pixel thumb: d = point - 10.
        {H, 10, 20, 0, 300, 0, 255, 0},     // d 0
        {H, 19, 20, 0, 300, 0, 255, 0},     // d 9: within half a thumb
        {H, 20, 20, 0, 300, 0, 255, 9},     // d 10 already gives 9: 1 to 8 only by wheel
        {H, 150, 20, 0, 300, 0, 255, 127},  // d 140: 127.49999 in single precision
        {H, 290, 20, 0, 300, 0, 255, 255},  // d 280, the whole travel
        {H, 291, 20, 0, 300, 0, 255, 255},  // beyond the end
        {H, -50, 20, 0, 300, 0, 255, 0},    // beyond the start
        {H, 120, 20, 100, 400, 0, 255, 9},  // the bar's own start counts
        {H, 150, 20, 0, 300, 1, 50, 26},    // the music level range: 1 + truncate(0.5 + 24.5)
        // The vertical bar compares the offset with the minimum value instead.
        {V, 12, 20, 0, 300, 0, 6, 0},   // d 2: 0.5 + 2 / 46.67
        {V, 9, 20, 0, 300, 0, 6, 0},    // d -1 below the minimum
        {V, 150, 20, 0, 300, 0, 6, 3},  // d 140: 0.5 + 3
        {V, 400, 20, 0, 300, 0, 6, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Value,
                  SliderValueFromPoint(c.Axis, c.Point, c.Thumb, c.Start, c.End, c.Min, c.Max))
            << "point " << c.Point << " range " << c.Min << ".." << c.Max;
    }
}

TEST(SliderMath, ThumbOffsetAndOutOfRangeValues)
{
    EXPECT_EQ(0, SliderThumbOffset(280, 0, 255, 0));
    EXPECT_EQ(280, SliderThumbOffset(280, 0, 255, 255));
    EXPECT_EQ(131, SliderThumbOffset(280, 0, 255, 120));  // 280 / 255 * 120 = 131.76
    EXPECT_EQ(245, SliderThumbOffset(280, 1, 50, 44));    // 280 / 49 * 43 = 245.7
    // A value outside the range is drawn beyond the track.
    EXPECT_EQ(285, SliderThumbOffset(280, 0, 255, 260));
    EXPECT_EQ(-5, SliderThumbOffset(280, 0, 255, -5));
}

TEST(SliderMath, WheelStepsByAxisAndStopsAtTheEnds)
{
    struct Case {
        SliderAxis Axis;
        int32_t Value, Delta, Min, Max, Result;
    } cases[] = {
        {H, 10, 120, 0, 255, 11},   {H, 10, -120, 0, 255, 9}, {H, 10, 0, 0, 255, 9},
        {H, 255, 120, 0, 255, 255},  // at the maximum: the maximum again
        {H, 0, -120, 0, 255, 0},    {V, 3, -120, 0, 6, 4},    {V, 3, 0, 0, 6, 4},
        {V, 3, 120, 0, 6, 2},       {V, 6, -120, 0, 6, 6},    {V, 0, 120, 0, 6, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Result, SliderWheelValue(c.Axis, c.Value, c.Delta, c.Min, c.Max))
            << c.Value << " " << c.Delta;
}

TEST(SliderMath, KnobPositionsRunClockwiseFromBelowAndAreReportedShifted)
{
    // Pointing down, left, up and right of the centre (100, 100) on the hue knob 0..359.
    struct Case {
        int32_t X, Y, Internal, Reported;
    } cases[] = {
        {100, 150, 0, 269},
        {50, 100, 89, 180},
        {100, 50, 179, 90},
        {150, 100, 269, 359},
    };
    for (const Case& c : cases) {
        int32_t internal = -1;
        ASSERT_TRUE(KnobInternalFromPoint(100, 100, c.X, c.Y, 0, 359, &internal));
        EXPECT_EQ(c.Internal, internal) << c.X << "," << c.Y;
        EXPECT_EQ(c.Reported, KnobValueFromInternal(internal, 0, 359));
    }
    // The centre itself has no angle: no position.
    int32_t internal = 42;
    EXPECT_FALSE(KnobInternalFromPoint(100, 100, 100, 100, 0, 359, &internal));
    EXPECT_EQ(42, internal);
}

TEST(SliderMath, KnobSetPosAndGetPosRoundTrip)
{
    // 269 is straight below (internal 359, a full turn); 0 shows where 359 does, and reads 359.
    EXPECT_EQ(359, KnobInternalFromValue(269, 0, 359));
    EXPECT_EQ(269, KnobValueFromInternal(359, 0, 359));
    EXPECT_EQ(269, KnobInternalFromValue(0, 0, 359));
    EXPECT_EQ(KnobInternalFromValue(0, 0, 359), KnobInternalFromValue(359, 0, 359));
    EXPECT_EQ(359, KnobValueFromInternal(KnobInternalFromValue(0, 0, 359), 0, 359));
    for (int32_t v = 1; v < 359; ++v)
        EXPECT_EQ(v, KnobValueFromInternal(KnobInternalFromValue(v, 0, 359), 0, 359)) << v;
    // The unsigned remainder of a negative value (never passed by the window) wraps as it does.
    EXPECT_EQ(static_cast<int32_t>(359u - static_cast<uint32_t>(90 - 100) % 359u),
              KnobInternalFromValue(-100, 0, 359));
}

TEST(SliderMath, KnobThumbCentreAndWheel)
{
    int32_t x = 0, y = 0;
    KnobThumbCentre(0, 359, 100, 100, 60, &x, &y);
    EXPECT_EQ(100, x);
    EXPECT_EQ(160, y);  // straight below
    KnobThumbCentre(179, 359, 100, 100, 60, &x, &y);
    EXPECT_EQ(100, x);
    EXPECT_EQ(41, y);  // almost straight up: cos rounds towards the centre
    KnobThumbCentre(89, 359, 100, 100, 60, &x, &y);
    EXPECT_EQ(41, x);  // left: clockwise from below
    EXPECT_EQ(100, y);

    EXPECT_EQ(179, KnobWheelValue(180, 120, 0, 359));
    EXPECT_EQ(181, KnobWheelValue(180, -120, 0, 359));
    EXPECT_EQ(1, KnobWheelValue(359, 0, 0, 359));   // 360 wraps to 1
    EXPECT_EQ(-1, KnobWheelValue(0, 120, 0, 359));  // the signed remainder keeps it negative
}

TEST(SliderMath, KeysStepBarsWithinTheirRangeAndTurnTheKnobRound)
{
    const struct {
        SliderKey Key;
        int32_t Value;
        int32_t Bar;   // on a bar of 0..255
        int32_t Knob;  // on the knob of 0..359
    } cases[] = {
        {SliderKey::More, 100, 101, 101},       {SliderKey::Less, 100, 99, 99},
        {SliderKey::PageMore, 100, 110, 110},   {SliderKey::PageLess, 100, 90, 90},
        {SliderKey::More, 255, 255, 256},       {SliderKey::PageMore, 250, 255, 260},
        {SliderKey::Less, 0, 0, 358},           {SliderKey::PageLess, 5, 0, 354},
        {SliderKey::More, 358, 255, 0},         {SliderKey::PageMore, 355, 255, 6},
        {SliderKey::First, 100, 0, 0},          {SliderKey::Last, 100, 255, 358},
        {SliderKey::More, 300, 255, 301},       // a bar's value beyond its range comes back
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.Bar, SliderKeyValue(c.Key, c.Value, 0, 255))
            << static_cast<int>(c.Key) << " " << c.Value;
        EXPECT_EQ(c.Knob, KnobKeyValue(c.Key, c.Value, 0, 359))
            << static_cast<int>(c.Key) << " " << c.Value;
    }
    EXPECT_EQ(1, SliderKeyValue(SliderKey::Less, 1, 1, 50));  // the music level's range
    // The knob's own end is its start: 359 reads as 0, -1 as 358.
    EXPECT_EQ(0, KnobWrappedValue(359, 0, 359));
    EXPECT_EQ(358, KnobWrappedValue(-1, 0, 359));
}

TEST(SliderMath, DragValuesGoAtMostOncePerFrame)
{
    const struct {
        uint64_t Last;
        uint64_t Now;
        uint32_t WaitMs;
    } cases[] = {
        {0, 5000, 0},              // the first value of a drag goes at once
        {1000000, 1016666, 0},     // a frame (16 666 us) after the last
        {1000000, 1016665, 1},     // a microsecond short: the smallest wait
        {1000000, 1000000, 17},    // just sent: a whole frame, rounded up
        {1000000, 1010000, 7},     // 6 666 us left
        {1000000, 1100000, 0},     // long ago
        {1000000, 999000, 0},      // a clock that went back never holds a value
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.WaitMs, DragValueWaitMs(c.Last, c.Now)) << c.Last << " " << c.Now;
}
