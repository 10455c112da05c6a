/*
 * Checks ReadPictureInfo, which reads the format and size from PNG, JPEG and BMP bytes built by
 * SkinPictureBytes.h and fails on short or unknown input. It also checks the two judgements made
 * on its result: IsRgba8Png for PNGs and IsShapeMask for BMPs.
 */
#include "SkinPictureInfo.h"

#include <gtest/gtest.h>

#include "SkinPictureBytes.h"

using namespace skintest;

TEST(SkinPictureInfo, PngHeaderGivesSizeAndOnlyEightBitRgbaPasses)
{
    // Only depth 8 with colour type 6 passes. Every other pairing still reads as a PNG of the same
    // size.
    const struct {
        int Depth;
        int ColorType;
        bool Rgba8;
    } cases[] = {{8, 6, true}, {8, 2, false}, {16, 6, false}, {8, 3, false}, {8, 4, false}};
    for (const auto& c : cases) {
        PictureInfo info;
        ASSERT_TRUE(ReadPictureInfo(PngHeader(120, 34, c.Depth, c.ColorType), info));
        EXPECT_EQ(info.Format, PictureFormat::Png);
        EXPECT_EQ(info.Width, 120);
        EXPECT_EQ(info.Height, 34);
        EXPECT_EQ(IsRgba8Png(info), c.Rgba8) << c.Depth << " " << c.ColorType;
        // A PNG is never a shape mask, whatever its depth and colour type.
        EXPECT_FALSE(IsShapeMask(info));
    }
}

TEST(SkinPictureInfo, JpegSizeComesFromTheFrameHeaderPastOtherSegments)
{
    PictureInfo info;
    // A short application segment and a table segment come before the frame header, so a reader
    // that stopped at the first segment would get no size here.
    ASSERT_TRUE(ReadPictureInfo(JpegHeader(900, 560), info));
    EXPECT_EQ(info.Format, PictureFormat::Jpeg);
    EXPECT_EQ(info.Width, 900);
    EXPECT_EQ(info.Height, 560);
}

TEST(SkinPictureInfo, CutShortOrUnknownBytesAreNoPicture)
{
    PictureInfo info;
    // Twenty PNG bytes end after the width, before the height. Sixteen JPEG bytes end just past
    // the frame marker, before its length and size. Thirty BMP bytes end inside the 54-byte
    // headers.
    EXPECT_FALSE(ReadPictureInfo(PngHeader(4, 4).substr(0, 20), info));
    EXPECT_FALSE(ReadPictureInfo(JpegHeader(4, 4).substr(0, 16), info));
    EXPECT_FALSE(ReadPictureInfo(MaskBmp(4).substr(0, 30), info));
    EXPECT_FALSE(ReadPictureInfo("GIF89a", info));
    EXPECT_FALSE(ReadPictureInfo("", info));
}

TEST(SkinPictureInfo, BmpIsAShapeMaskOnlyUncompressedAndPurelyBlackAndWhite)
{
    // The cut-off case keeps the headers plus 16 bytes, which is one padded row of the five-pixel
    // image ((5 * 3 + 3) / 4 * 4 = 16), so the pixel data is incomplete.
    const struct {
        const char* What;
        std::string Bytes;
        bool Mask;
    } cases[] = {
        {"black in white", MaskBmp(5), true},
        {"all white", MaskBmp(5, 0xFFFFFF), true},
        {"a grey pixel", MaskBmp(5, 0x808080), false},
        {"nearly black", MaskBmp(5, 0x000001), false},
        {"run-length coded", Bmp24(2, 1, {0, 0xFFFFFF}, 1), false},
        {"pixels cut off", MaskBmp(5).substr(0, 54 + 16), false},
    };
    for (const auto& c : cases) {
        PictureInfo info;
        // Every case, the run-length coded and the cut-off one included, must still read as a BMP.
        // Only the mask judgement differs.
        ASSERT_TRUE(ReadPictureInfo(c.Bytes, info)) << c.What;
        EXPECT_EQ(info.Format, PictureFormat::Bmp);
        EXPECT_EQ(IsShapeMask(info), c.Mask) << c.What;
    }
}

TEST(SkinPictureInfo, PalettedBmpIsJudgedByTheColoursItsPixelsUse)
{
    // 1 bit per pixel, 3 x 2, palette black and a second entry; rows padded to 4 bytes.
    auto make = [](uint32_t second) {
        // The header declares 1 bit per pixel, a negative height for top-down rows and two palette
        // entries. A three-bit row is padded to four bytes, so eight bytes of pixels follow the 62
        // bytes of headers and palette.
        std::string b("BM");
        PutLittle(b, 62 + 8, 4);
        PutLittle(b, 0, 4);
        PutLittle(b, 62, 4);
        PutLittle(b, 40, 4);
        PutLittle(b, 3, 4);
        PutLittle(b, static_cast<uint32_t>(-2), 4);  // top-down
        PutLittle(b, 1, 2);
        PutLittle(b, 1, 2);
        PutLittle(b, 0, 4);
        b.append(12, '\0');
        PutLittle(b, 2, 4);  // colours used
        PutLittle(b, 0, 4);
        PutLittle(b, 0x000000, 4);
        PutLittle(b, second, 4);
        b += std::string("\xA0\0\0\0\x40\0\0\0", 8);  // 1 0 1 / 0 1 0
        return b;
    };
    PictureInfo info;
    ASSERT_TRUE(ReadPictureInfo(make(0xFFFFFF), info));
    // The negative height comes back as a positive 2.
    EXPECT_EQ(info.Width, 3);
    EXPECT_EQ(info.Height, 2);
    // The pixels use both palette entries. With black and white the picture is a mask, and a red
    // second entry makes it not one.
    EXPECT_TRUE(IsShapeMask(info));
    ASSERT_TRUE(ReadPictureInfo(make(0xFF0000), info));
    EXPECT_FALSE(IsShapeMask(info));
}
