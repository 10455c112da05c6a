#include "SwatchTint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct TintCase {
    uint8_t Red, Green, Blue;
    uint8_t Mask[4];  // only the first byte counts
    uint8_t Out[4];   // blue, green, red, alpha
};

TEST(SwatchTintTest, MaskLevelScalesTheColourAndBecomesTheAlpha)
{
    const TintCase cases[] = {
        {255, 0, 0, {128, 128, 128, 255}, {0, 0, 128, 128}},      // pure red, half mask
        {255, 0, 0, {0, 0, 0, 255}, {0, 0, 0, 0}},                // no mask: transparent
        {255, 255, 255, {77, 77, 77, 255}, {77, 77, 77, 77}},     // white: all the mask
        {255, 255, 255, {255, 0, 0, 0}, {255, 255, 255, 255}},    // only blue is read
        {0, 0, 0, {200, 200, 200, 255}, {0, 0, 0, 200}},          // black keeps the shape
        {100, 150, 200, {200, 9, 9, 9}, {156, 117, 78, 200}},     // truncated, not rounded
        {1, 254, 128, {255, 255, 255, 255}, {128, 254, 1, 255}},  // full mask: the colour
        {254, 1, 3, {1, 1, 1, 1}, {0, 0, 0, 1}},                  // faint mask: below one
    };
    for (const TintCase& c : cases) {
        uint8_t out[4] = {1, 2, 3, 4};
        TintMaskBgra(c.Mask, out, 4, MakeTintFactors(c.Red, c.Green, c.Blue));
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(c.Out[k], out[k])
                << "colour (" << int(c.Red) << ", " << int(c.Green) << ", " << int(c.Blue)
                << ") mask " << int(c.Mask[0]) << " byte " << k;
    }
}

TEST(SwatchTintTest, FactorsAreTheChannelsOverTwoHundredFiftyFive)
{
    const TintFactors f = MakeTintFactors(255, 0, 51);
    EXPECT_EQ(1.0f, f.Red);
    EXPECT_EQ(0.0f, f.Green);
    EXPECT_EQ(static_cast<float>(51 / 255.0), f.Blue);
}

TEST(SwatchTintTest, WorksInPlaceAndLeavesAPartialPixel)
{
    std::vector<uint8_t> pixels = {128, 0, 0, 0, 255, 0, 0, 0, 9, 9};
    TintMaskBgra(pixels.data(), pixels.data(), pixels.size(), MakeTintFactors(0, 255, 0));
    const std::vector<uint8_t> expected = {0, 128, 0, 128, 0, 255, 0, 255, 9, 9};
    EXPECT_EQ(expected, pixels);
    TintMaskBgra(nullptr, nullptr, 0, MakeTintFactors(1, 2, 3));  // nothing to do
}

}  // namespace
