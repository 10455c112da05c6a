/*
 * Tests set a colour on the RGB bars, replay a list of hue, saturation and brightness moves in
 * order, and check the resulting RGB and hue. Each step acts on the state the earlier steps left.
 * The cases check that changing saturation or brightness keeps the hue, even when the colour
 * reaches black. They also check that values outside a control's range snap to the nearer end. A
 * separate test checks the limits on the RGB bars themselves.
 */
#include "CColourPicker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

enum class Control { Hue, Saturation, Brightness };

struct Step {
    Control Which;
    int32_t Value;
};

// A colour chosen on the bars, then the knob or the saturation and brightness bars moved.
struct PickCase {
    const char* Name;
    RgbPositions Start;
    std::vector<Step> Steps;
    RgbPositions Expected;
    // The hue is checked on its own because black, as in BrightnessBelowRange, has no hue in RGB;
    // the picker must keep hue 0 from the red start.
    int32_t ExpectedHue;
};

class ColourPickerHue : public ::testing::TestWithParam<PickCase> {};

TEST_P(ColourPickerHue, KeepsTheHueTheColourHas)
{
    const PickCase& c = GetParam();
    CColourPicker picker;
    picker.SetRgb(c.Start);
    for (const Step& step : c.Steps) {
        switch (step.Which) {
            case Control::Hue: picker.SetHue(step.Value); break;
            case Control::Saturation: picker.SetSaturation(step.Value); break;
            case Control::Brightness: picker.SetBrightness(step.Value); break;
        }
    }
    EXPECT_EQ(c.Expected.Red, picker.Rgb().Red);
    EXPECT_EQ(c.Expected.Green, picker.Rgb().Green);
    EXPECT_EQ(c.Expected.Blue, picker.Rgb().Blue);
    EXPECT_EQ(c.ExpectedHue, picker.Hsv().Hue);
}

// In RedHalfSaturation, 255 × 0.5 = 127.5 is expected as 127. In Hue1ThenSaturation, 1/60 × 255 =
// 4.25 gives green 4, and HueAboveRange clamps 400 to 359, giving blue 4.
INSTANTIATE_TEST_SUITE_P(
    Primaries, ColourPickerHue,
    ::testing::Values(
        PickCase{"RedBrightness", {255, 0, 0}, {{Control::Brightness, 200}}, {200, 0, 0}, 0},
        PickCase{"RedSaturationUnchanged", {255, 0, 0}, {{Control::Saturation, 100}}, {255, 0, 0}, 0},
        PickCase{"RedHalfSaturation", {255, 0, 0}, {{Control::Saturation, 50}}, {255, 127, 127}, 0},
        PickCase{"GreenBrightness", {0, 255, 0}, {{Control::Brightness, 200}}, {0, 200, 0}, 120},
        PickCase{"BlueBrightness", {0, 0, 255}, {{Control::Brightness, 200}}, {0, 0, 200}, 240},
        PickCase{"Hue0ThenBrightness", {0, 255, 0},
                 {{Control::Hue, 0}, {Control::Brightness, 200}}, {200, 0, 0}, 0},
        PickCase{"Hue1ThenSaturation", {0, 0, 255},
                 {{Control::Hue, 1}, {Control::Saturation, 100}}, {255, 4, 0}, 1},
        PickCase{"Hue359ThenBrightness", {255, 0, 0},
                 {{Control::Hue, 359}, {Control::Brightness, 255}}, {255, 0, 4}, 359},
        // Beyond the controls' ranges: the nearer end.
        PickCase{"HueAboveRange", {0, 255, 0}, {{Control::Hue, 400}}, {255, 0, 4}, 359},
        PickCase{"BrightnessBelowRange", {255, 0, 0}, {{Control::Brightness, -3}}, {0, 0, 0}, 0},
        PickCase{"SaturationAboveRange", {255, 0, 0},
                 {{Control::Saturation, 300}, {Control::Brightness, 200}}, {200, 0, 0}, 0}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return info.param.Name; });

TEST(ColourPicker, BarsOutsideTheirRangeAreLimited)
{
    CColourPicker picker;
    // 300 and -4 clamp to 255 and 0; with a maximum of 255 and a minimum of 0, saturation is 100
    // and brightness is 255.
    picker.SetRgb(RgbPositions{300, -4, 16});
    EXPECT_EQ(255, picker.Rgb().Red);
    EXPECT_EQ(0, picker.Rgb().Green);
    EXPECT_EQ(16, picker.Rgb().Blue);
    EXPECT_EQ(100, picker.Hsv().Saturation);
    EXPECT_EQ(255, picker.Hsv().Brightness);
}

}  // namespace
