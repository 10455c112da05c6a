#include "ImagePixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct PremultiplyCase {
    uint8_t In[4];
    uint8_t Out[4];
};

TEST(ImagePixelsTest, PremultipliesColoursByAlphaTruncating)
{
    const PremultiplyCase cases[] = {
        {{10, 200, 255, 0}, {0, 0, 0, 0}},             // fully transparent: black
        {{255, 255, 255, 128}, {128, 128, 128, 128}},  // half-transparent white
        {{255, 255, 255, 255}, {255, 255, 255, 255}},  // opaque: unchanged
        {{100, 1, 254, 254}, {99, 0, 253, 254}},       // truncated, not rounded
        {{3, 128, 77, 1}, {0, 0, 0, 1}},
    };
    std::vector<uint8_t> pixels;
    for (const PremultiplyCase& c : cases)
        pixels.insert(pixels.end(), c.In, c.In + 4);
    PremultiplyBgra(pixels.data(), sizeof(cases) / sizeof(cases[0]));
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(cases[i].Out[k], pixels[4 * i + k]) << "pixel " << i << " byte " << k;
    }
}

// A picture from rows of characters: '.' white (with any alpha), '#' opaque black, 'a' white
// with alpha 0 (still white: alpha is not looked at), 'g' almost white (254).
class CPicture {
public:
    CPicture(const std::vector<std::string>& rows, bool bottomUp, size_t padding = 0)
        : m_width(static_cast<int32_t>(rows[0].size())),
          m_height(static_cast<int32_t>(rows.size())),
          m_rowBytes(4 * rows[0].size() + padding),
          m_bits(m_rowBytes * rows.size(), 0xAB)
    {
        for (size_t y = 0; y < rows.size(); ++y) {
            uint8_t* row = m_bits.data() + (bottomUp ? rows.size() - 1 - y : y) * m_rowBytes;
            for (size_t x = 0; x < rows[y].size(); ++x) {
                uint8_t* p = row + 4 * x;
                const char c = rows[y][x];
                const uint8_t value = c == '#' ? 0 : c == 'g' ? 254 : 255;
                p[0] = p[1] = p[2] = value;
                p[3] = c == 'a' ? 0 : 255;
            }
        }
    }
    std::vector<RunBatch> Scan(bool bottomUp, size_t batchSize = 2000) const
    {
        return ScanOpaqueRuns(m_bits.data(), m_width, m_height, m_rowBytes, bottomUp, batchSize);
    }

private:
    int32_t m_width;
    int32_t m_height;
    size_t m_rowBytes;
    std::vector<uint8_t> m_bits;
};

std::vector<std::vector<int32_t>> Rects(const RunBatch& batch)
{
    std::vector<std::vector<int32_t>> rects;
    for (const PixelRun& r : batch.Runs)
        rects.push_back({r.Left, r.Top, r.Right, r.Bottom});
    return rects;
}

TEST(ImagePixelsTest, CopiesARectangleOfA24BitPictureIntoA32BitOneWithNoAlpha)
{
    // A 3 x 2 source with padded rows (12 bytes) into a 4 x 3 destination filled with 0xEE.
    const std::vector<uint8_t> src = {1,  2,  3,  4,  5,  6,  7,  8,  9,  0xAA, 0xAA, 0xAA,
                                      11, 12, 13, 14, 15, 16, 17, 18, 19, 0xAA, 0xAA, 0xAA};
    std::vector<uint8_t> dest(4 * 4 * 3, 0xEE);
    // The 2 x 2 block at (1, 0) of the source lands at (2, 1).
    CopyBgrToBgrx(src.data(), 12, 1, 0, dest.data(), 16, 2, 1, 2, 2);
    std::vector<uint8_t> expected(4 * 4 * 3, 0xEE);
    const uint8_t copied[2][8] = {{4, 5, 6, 0, 7, 8, 9, 0}, {14, 15, 16, 0, 17, 18, 19, 0}};
    for (int row = 0; row < 2; ++row)
        std::copy(copied[row], copied[row] + 8, expected.begin() + (1 + row) * 16 + 8);
    EXPECT_EQ(expected, dest);

    // Seven pixels in a row: four at a time and the three left, each byte in its place.
    std::vector<uint8_t> wide(21);
    for (size_t i = 0; i < wide.size(); ++i)
        wide[i] = static_cast<uint8_t>(i + 1);
    std::vector<uint8_t> row(28, 0xEE);
    CopyBgrToBgrx(wide.data(), 21, 0, 0, row.data(), 28, 0, 0, 7, 1);
    for (size_t p = 0; p < 7; ++p) {
        EXPECT_EQ(std::vector<uint8_t>({wide[3 * p], wide[3 * p + 1], wide[3 * p + 2], 0}),
                  std::vector<uint8_t>(row.begin() + 4 * p, row.begin() + 4 * p + 4))
            << "pixel " << p;
    }
}

TEST(ImagePixelsTest, AllWhitePictureGivesOneEmptyBatch)
{
    const CPicture picture({"....", ".a..", "...."}, true);
    const std::vector<RunBatch> batches = picture.Scan(true);
    ASSERT_EQ(1u, batches.size());
    EXPECT_TRUE(batches[0].Runs.empty());
    EXPECT_EQ(INT32_MAX, batches[0].Bounds.Left);
    EXPECT_EQ(INT32_MAX, batches[0].Bounds.Top);
    EXPECT_EQ(0, batches[0].Bounds.Right);
    EXPECT_EQ(0, batches[0].Bounds.Bottom);
}

TEST(ImagePixelsTest, OneRectanglePerRunTopRowFirstInEitherRowOrder)
{
    const std::vector<std::string> rows = {"##..#", ".g.##", "....."};
    for (bool bottomUp : {true, false}) {
        // Padding after each row: only `rowBytes` says where the next one starts.
        const CPicture picture(rows, bottomUp, 8);
        const std::vector<RunBatch> batches = picture.Scan(bottomUp);
        ASSERT_EQ(1u, batches.size());
        // The last run of a row that ends opaque ends at the width.
        EXPECT_EQ((std::vector<std::vector<int32_t>>{
                      {0, 0, 2, 1}, {4, 0, 5, 1}, {1, 1, 2, 2}, {3, 1, 5, 2}}),
                  Rects(batches[0]))
            << (bottomUp ? "bottom-up" : "top-down");
        EXPECT_EQ(0, batches[0].Bounds.Left);
        EXPECT_EQ(0, batches[0].Bounds.Top);
        EXPECT_EQ(5, batches[0].Bounds.Right);
        EXPECT_EQ(2, batches[0].Bounds.Bottom);
    }
}

TEST(ImagePixelsTest, RunsComeInBatchesWithTheirOwnBounds)
{
    // Three runs per row, seven rows: 21 runs in batches of 10, 10 and 1.
    const CPicture picture(std::vector<std::string>(7, "#.#.#"), true);
    const std::vector<RunBatch> batches = picture.Scan(true, 10);
    ASSERT_EQ(3u, batches.size());
    EXPECT_EQ(10u, batches[0].Runs.size());
    EXPECT_EQ(10u, batches[1].Runs.size());
    ASSERT_EQ(1u, batches[2].Runs.size());
    // Runs 10 to 19: the second of row 3 to the last of row 6.
    EXPECT_EQ(0, batches[1].Bounds.Left);
    EXPECT_EQ(3, batches[1].Bounds.Top);
    EXPECT_EQ(5, batches[1].Bounds.Right);
    EXPECT_EQ(7, batches[1].Bounds.Bottom);
    EXPECT_EQ((std::vector<std::vector<int32_t>>{{4, 6, 5, 7}}), Rects(batches[2]));
}

TEST(ImagePixelsTest, NothingToScanGivesOneEmptyBatch)
{
    EXPECT_TRUE(ScanOpaqueRuns(nullptr, 4, 4, 16, true, 2000)[0].Runs.empty());
    const uint8_t black[4] = {0, 0, 0, 255};
    EXPECT_TRUE(ScanOpaqueRuns(black, 0, 1, 4, true, 2000)[0].Runs.empty());
    EXPECT_TRUE(ScanOpaqueRuns(black, 1, 0, 4, true, 2000)[0].Runs.empty());
}

}  // namespace
