#include "PixelResample.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint8_t> Resample(const std::vector<uint8_t>& src, int32_t w, int32_t h, int32_t dw,
                              int32_t dh, int32_t channels)
{
    std::vector<uint8_t> dest(static_cast<size_t>(dw) * dh * channels, 0xEE);
    ResampleByArea(src.data(), w, h, static_cast<size_t>(w) * channels, dest.data(), dw, dh,
                   static_cast<size_t>(dw) * channels, channels);
    return dest;
}

TEST(PixelResample, EachNewPixelAveragesWhatItCovers)
{
    // One channel's worth in grey pixels of 3 bytes: a row of two, a block of two by two.
    const struct {
        const char* What;
        std::vector<uint8_t> Src;
        int32_t W, H, DW, DH;
        std::vector<uint8_t> Expected;
    } cases[] = {
        {"same size", {10, 20, 30, 40}, 2, 2, 2, 2, {10, 20, 30, 40}},
        {"halved", {10, 20, 30, 40}, 2, 2, 1, 1, {25}},
        {"two to three", {0, 255}, 2, 1, 3, 1, {0, 128, 255}},
        {"doubled", {0, 200}, 2, 1, 4, 1, {0, 0, 200, 200}},
        {"one to many", {77}, 1, 1, 3, 2, {77, 77, 77, 77, 77, 77}},
        {"four to three", {0, 90, 180, 240}, 4, 1, 3, 1, {23, 135, 225}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> src;
        for (uint8_t v : c.Src)
            src.insert(src.end(), {v, v, v});
        std::vector<uint8_t> expected;
        for (uint8_t v : c.Expected)
            expected.insert(expected.end(), {v, v, v});
        EXPECT_EQ(expected, Resample(src, c.W, c.H, c.DW, c.DH, 3)) << c.What;
    }
}

TEST(PixelResample, PremultipliedPixelsKeepTheirColourAndRowPaddingIsLeftAlone)
{
    // A half-transparent red beside transparency: the average stays a premultiplied red.
    const std::vector<uint8_t> src = {0, 0, 128, 128, 0, 0, 0, 0};
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 64, 64}), Resample(src, 2, 1, 1, 1, 4));

    // Rows padded to whole words on both sides.
    const uint8_t padded[] = {1, 2, 3, 4, 5, 6, 0xAA, 0xAA, 7, 8, 9, 10, 11, 12, 0xAA, 0xAA};
    uint8_t dest[2 * 8];
    std::fill(std::begin(dest), std::end(dest), 0xEE);
    ResampleByArea(padded, 2, 2, 8, dest, 2, 2, 8, 3);
    EXPECT_EQ(0xEE, dest[6]);
    EXPECT_EQ(7, dest[8]);
    EXPECT_EQ(12, dest[13]);
}

}  // namespace
