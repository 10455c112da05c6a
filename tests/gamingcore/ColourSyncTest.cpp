#include "ColourSync.h"

#include <gtest/gtest.h>

namespace {

// Red/green/blue sliders to the hue, saturation and brightness controls and back again, as a
// colour update from each side does. Every step truncates, so some colours come back changed.
struct RoundTripCase {
    RgbPositions Rgb;
    HsvPositions Hsv;
    RgbPositions Back;
};

class ColourRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ColourRoundTrip, TruncatesEveryPosition)
{
    const RoundTripCase& c = GetParam();
    const HsvPositions hsv = HsvPositionsFromRgb(c.Rgb);
    EXPECT_EQ(c.Hsv.Hue, hsv.Hue);
    EXPECT_EQ(c.Hsv.Saturation, hsv.Saturation);
    EXPECT_EQ(c.Hsv.Brightness, hsv.Brightness);
    const RgbPositions back = RgbPositionsFromHsv(hsv);
    EXPECT_EQ(c.Back.Red, back.Red);
    EXPECT_EQ(c.Back.Green, back.Green);
    EXPECT_EQ(c.Back.Blue, back.Blue);
}

INSTANTIATE_TEST_SUITE_P(
    Colours, ColourRoundTrip,
    ::testing::Values(RoundTripCase{{255, 0, 0}, {0, 100, 255}, {255, 0, 0}},
                      RoundTripCase{{0, 255, 0}, {120, 100, 255}, {0, 255, 0}},
                      RoundTripCase{{0, 0, 255}, {240, 100, 255}, {0, 0, 255}},
                      RoundTripCase{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
                      // Greys have no hue: the knob stands at 359.
                      RoundTripCase{{128, 128, 128}, {359, 0, 128}, {128, 128, 128}},
                      RoundTripCase{{255, 255, 255}, {359, 0, 255}, {255, 255, 255}},
                      RoundTripCase{{125, 0, 125}, {300, 100, 125}, {125, 0, 125}},
                      RoundTripCase{{1, 2, 3}, {210, 66, 3}, {1, 2, 3}},
                      // Hue 30.1 and saturation 95.0 lose their fractions.
                      RoundTripCase{{255, 128, 0}, {30, 100, 255}, {255, 127, 0}},
                      RoundTripCase{{10, 200, 30}, {126, 95, 200}, {10, 200, 28}},
                      // A raw hue of 359.76 is held at 359.
                      RoundTripCase{{255, 0, 1}, {359, 100, 255}, {255, 0, 4}}));

TEST(ColourPositions, ConvertToAndFromAColourValue)
{
    EXPECT_EQ(0x007D007Du, ColorFromPositions(RgbPositions{125, 0, 125}));
    EXPECT_EQ(0x00030201u, ColorFromPositions(RgbPositions{1, 2, 3}));
    const RgbPositions rgb = PositionsFromColor(0xFF3080F0u);  // the top byte is no colour
    EXPECT_EQ(0xF0, rgb.Red);
    EXPECT_EQ(0x80, rgb.Green);
    EXPECT_EQ(0x30, rgb.Blue);
    EXPECT_EQ(L"-7", NumberText(-7));
}

struct StoreCase {
    bool SingleColor;
    int Selected;
    const char* Changed;  // one character per slot, '1' when the slot took the colour
};

class StoreSlot : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreSlot, ChangesTheSelectedSlotOrAllOfThem)
{
    const StoreCase& c = GetParam();
    ColorRef shown[kColorSlots];
    ColorRef stored[kColorSlots];
    for (int i = 0; i < kColorSlots; ++i) {
        shown[i] = DefaultPalette[i];
        stored[i] = DefaultPalette[i];
    }
    StoreSlotColour(0x00123456u, c.Selected, c.SingleColor, shown, stored);
    for (int i = 0; i < kColorSlots; ++i) {
        SCOPED_TRACE(i);
        const ColorRef expected = c.Changed[i] == '1' ? 0x00123456u : DefaultPalette[i];
        EXPECT_EQ(expected, shown[i]);
        EXPECT_EQ(expected, stored[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Slots, StoreSlot,
                         ::testing::Values(StoreCase{true, 3, "11111111"},
                                           StoreCase{false, 3, "00010000"},
                                           StoreCase{false, 7, "00000001"},
                                           StoreCase{false, 8, "00000000"},
                                           StoreCase{false, -1, "00000000"}));

}  // namespace
