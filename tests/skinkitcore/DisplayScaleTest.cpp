#include "DisplayScale.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct Rect {
    int32_t Left, Top, Right, Bottom;
};

TEST(DisplayScale, DpiIsKeptWithinTheScalesWindowsOffers)
{
    EXPECT_EQ(96, ScaleForDpi(0).Dpi);
    EXPECT_EQ(96, ScaleForDpi(72).Dpi);
    EXPECT_EQ(110, ScaleForDpi(110).Dpi);
    EXPECT_EQ(480, ScaleForDpi(960).Dpi);
}

TEST(DisplayScale, EdgesRoundToTheNearestAtEachScale)
{
    const struct {
        int32_t Dpi;
        int32_t Value;
        int32_t Scaled;
    } cases[] = {
        {96, 37, 37},   {96, -5, -5},    {144, 37, 56},  {144, 85, 128}, {144, -5, -8},
        {144, 1, 2},    {192, 37, 74},   {192, -5, -10}, {120, 93, 116}, {120, 127, 159},
        {120, 130, 163}, {168, 900, 1575}, {144, INT32_MAX, INT32_MAX}, {144, INT32_MIN, INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.Scaled, ScaleEdge(c.Value, ScaleForDpi(c.Dpi))) << c.Dpi << " " << c.Value;
}

TEST(DisplayScale, NeighboursStillMeetWhenTheirEdgesScale)
{
    // Two effect slots one below the other at 125 %: the sizes differ, the shared edge stays.
    const DisplayScale scale = ScaleForDpi(120);
    const Rect upper = ScaleRectEdges(Rect{91, 93, 237, 130}, scale);
    const Rect lower = ScaleRectEdges(Rect{91, 130, 237, 167}, scale);
    EXPECT_EQ(upper.Bottom, lower.Top);
    EXPECT_EQ(47, upper.Bottom - upper.Top);
    EXPECT_EQ(46, lower.Bottom - lower.Top);
    const Rect window = ScaleRectEdges(Rect{0, 0, 900, 560}, ScaleForDpi(144));
    EXPECT_EQ(1350, window.Right);
    EXPECT_EQ(840, window.Bottom);
}

TEST(DisplayScale, PicturesComeFromTheNearestStepsSet)
{
    const struct {
        int32_t Dpi;
        int32_t Step;
        const wchar_t* Folder;
    } cases[] = {
        {96, 100, L"skins"},      {107, 100, L"skins"},     {108, 125, L"skins@125"},
        {120, 125, L"skins@125"}, {144, 150, L"skins@150"}, {168, 175, L"skins@175"},
        {192, 200, L"skins@200"}, {288, 200, L"skins@200"},
    };
    for (const auto& c : cases) {
        const int32_t step = PictureStepPercent(ScaleForDpi(c.Dpi));
        EXPECT_EQ(c.Step, step) << c.Dpi;
        EXPECT_EQ(c.Folder, SkinSetFolder(step)) << c.Dpi;
    }
}

TEST(DisplayScale, PicturesAtAnotherScaleAreRoundedUpToCoverTheirControls)
{
    EXPECT_EQ(34, PictureLengthAtScale(34, 100, ScaleForDpi(96)));
    EXPECT_EQ(43, PictureLengthAtScale(34, 100, ScaleForDpi(120)));   // 42.5
    EXPECT_EQ(51, PictureLengthAtScale(34, 100, ScaleForDpi(144)));
    EXPECT_EQ(68, PictureLengthAtScale(51, 150, ScaleForDpi(192)));
    EXPECT_EQ(51, PictureLengthAtScale(51, 150, ScaleForDpi(144)));   // the set's own scale
    EXPECT_EQ(85, PictureLengthAtScale(68, 200, ScaleForDpi(240)));   // beyond the last set
    EXPECT_EQ(0, PictureLengthAtScale(0, 100, ScaleForDpi(144)));
}

}  // namespace
