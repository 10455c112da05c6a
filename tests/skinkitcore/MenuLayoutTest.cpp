#include <gtest/gtest.h>

#include <vector>

#include "MenuLayout.h"

namespace {

// Which source row ends up on each target row (-1: none), applying the copies in order.
std::vector<int> Stretch(int height, int total, int cap)
{
    std::vector<int> target(static_cast<size_t>(total), -1);
    for (const MenuRowCopy& copy : MenuStretchPlan(height, total, cap)) {
        for (int r = 0; r < copy.Rows; ++r) {
            EXPECT_LT(copy.SourceTop + r, height);
            target[static_cast<size_t>(copy.TargetTop + r)] = copy.SourceTop + r;
        }
    }
    return target;
}

std::vector<int> Rows(std::initializer_list<std::pair<int, int>> bands)
{
    std::vector<int> rows;
    for (const auto& band : bands) {
        for (int r = band.first; r < band.second; ++r)
            rows.push_back(r);
    }
    return rows;
}

}  // namespace

TEST(MenuLayout, FaceStretchKeepsTopAndBottomAndRepeatsTheBand)
{
    // Five 20-pixel rows over a 60-pixel face: top 20 and bottom 40 rows as they are, the
    // middle band repeated between them.
    EXPECT_EQ(Rows({{0, 20}, {20, 40}, {20, 40}, {20, 60}}), Stretch(60, 100, 20));
    // Exactly the face's height: the plan copies it whole.
    EXPECT_EQ(Rows({{0, 60}}), Stretch(60, 60, 20));
    // A band that does not divide the extra rows: the bottom still ends on the last row.
    EXPECT_EQ(Rows({{0, 24}, {24, 48}, {24, 34}, {24, 72}}), Stretch(72, 106, 24));
}

TEST(MenuLayout, FaceShrinksWithItsBottomKept)
{
    // Two 20-pixel rows from a 60-pixel face: the top row, then the face's last 20 rows.
    EXPECT_EQ(Rows({{0, 20}, {40, 60}}), Stretch(60, 40, 20));
    // Rows taller than the menu: the top half, then the face's last half-height rows.
    EXPECT_EQ(Rows({{0, 15}, {45, 60}}), Stretch(60, 30, 40));
    // No band to repeat: the plan is empty and the caller scales instead.
    EXPECT_TRUE(MenuStretchPlan(40, 100, 20).empty());
}

TEST(MenuLayout, RowsHeightAndRectangles)
{
    EXPECT_EQ(3, MenuVisibleRows(-1, 3));
    EXPECT_EQ(3, MenuVisibleRows(8, 3));
    EXPECT_EQ(2, MenuVisibleRows(2, 3));
    EXPECT_EQ(8, MenuVisibleRows(8, 0));
    EXPECT_EQ(60, MenuTotalHeight(3, 20, 0));
    EXPECT_EQ(124, MenuTotalHeight(5, 24, 4));
    const MenuRect second = MenuRowRect(1, 140, 24, 0, 0);
    EXPECT_EQ(0, second.Left);
    EXPECT_EQ(24, second.Top);
    EXPECT_EQ(140, second.Right);
    EXPECT_EQ(48, second.Bottom);
    const MenuRect margined = MenuRowRect(2, 100, 20, 5, 3);
    EXPECT_EQ(5, margined.Left);
    EXPECT_EQ(43, margined.Top);
    EXPECT_EQ(100, margined.Right);  // the row width, not margin plus width
}

TEST(MenuLayout, ScrollingAndHighlight)
{
    // Ten entries, four rows shown.
    struct Case {
        int32_t Code, Position, First, Target, Clamped;
    } cases[] = {
        {0, 0, 3, 2, 2},  {0, 0, 0, 0, 0},   // line up, not below 0
        {1, 0, 3, 4, 4},  {1, 0, 6, 6, 6},   // line down while entries remain below
        {2, 0, 3, -1, 0}, {3, 0, 3, 7, 6},   // pages, then limited
        {4, 5, 0, 5, 5},  {5, 9, 0, 9, 6},   // thumb position and track
        {6, 0, 5, 0, 0},  {7, 0, 0, 10, 6},  // top, bottom
    };
    for (const Case& c : cases) {
        const int32_t target = MenuScrollTarget(c.Code, c.Position, c.First, 4, 10);
        EXPECT_EQ(c.Target, target) << c.Code;
        EXPECT_EQ(c.Clamped, MenuClampFirstShown(target, 10, 4)) << c.Code;
    }
    // With every entry shown, scrolling changes nothing.
    EXPECT_EQ(0, MenuClampFirstShown(MenuScrollTarget(1, 0, 0, 3, 3), 3, 3));

    EXPECT_EQ(1, MenuHighlightRow(1, 3, 0, 3));
    EXPECT_EQ(-1, MenuHighlightRow(-1, 3, 0, 3));
    EXPECT_EQ(-1, MenuHighlightRow(3, 3, 0, 3));
    EXPECT_EQ(-1, MenuHighlightRow(2, 10, 4, 4));  // scrolled out of view
    EXPECT_EQ(2, MenuHighlightRow(6, 10, 4, 4));
}

TEST(MenuLayout, ClickIsPackedWithLevelIndexAndIdentifier)
{
    EXPECT_EQ(0x0001FFFFu, MenuClickWParam(-1, 1));  // the owner's menu, second entry
    EXPECT_EQ(0x00030002u, MenuClickWParam(2, 3));
    EXPECT_EQ(0x00110000u, MenuClickLParam(17));  // language 1
    EXPECT_EQ(0x00300000u, MenuClickLParam(48));  // all devices
}
