#include "ButtonLook.h"

#include <gtest/gtest.h>

namespace {

// A cell of the state table: the state must be off, on, or either.
enum Cell { Off, On, Any };

bool Matches(Cell cell, bool value)
{
    return cell == Any || (cell == On) == value;
}

struct LookRow {
    Cell Alt, Disabled, Checked, Selected, Hover;
    ButtonPicture Picture;
    ButtonTextColor Color;
    ButtonIcon Icon;
};

// The look table as the button's behaviour is defined, first matching row wins.
const LookRow kLookTable[] = {
    {Any, On, Any, Any, Any, ButtonPicture::Disable, ButtonTextColor::Disabled, ButtonIcon::Normal},
    {Any, Off, On, Any, Any, ButtonPicture::Down, ButtonTextColor::Pressed, ButtonIcon::Down},
    {Off, Off, Off, On, Any, ButtonPicture::Down, ButtonTextColor::Pressed, ButtonIcon::Down},
    {Off, Off, Off, Off, On, ButtonPicture::Over, ButtonTextColor::Hover, ButtonIcon::Over},
    {Off, Off, Off, Off, Off, ButtonPicture::Normal, ButtonTextColor::Normal, ButtonIcon::Normal},
    {On, Off, Off, On, Any, ButtonPicture::Normal, ButtonTextColor::Hover, ButtonIcon::Normal},
    {On, Off, Off, Off, On, ButtonPicture::Over, ButtonTextColor::Normal, ButtonIcon::Over},
    {On, Off, Off, Off, Off, ButtonPicture::Normal, ButtonTextColor::Normal, ButtonIcon::Normal},
};

TEST(ButtonLook, EveryStateTakesItsFirstMatchingRow)
{
    for (int bits = 0; bits < 32; ++bits) {
        const ButtonState state = {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0,
                                   (bits & 8) != 0, (bits & 16) != 0};
        const LookRow* row = nullptr;
        for (const LookRow& candidate : kLookTable) {
            if (Matches(candidate.Alt, state.AltPressLook) &&
                Matches(candidate.Disabled, state.Disabled) &&
                Matches(candidate.Checked, state.Checked) &&
                Matches(candidate.Selected, state.Selected) &&
                Matches(candidate.Hover, state.Hover)) {
                row = &candidate;
                break;
            }
        }
        ASSERT_NE(nullptr, row) << "state bits " << bits;
        const ButtonLook look = ChooseButtonLook(state);
        EXPECT_EQ(row->Picture, look.Picture) << "state bits " << bits;
        EXPECT_EQ(row->Color, look.TextColor) << "state bits " << bits;
        EXPECT_EQ(row->Icon, look.Icon) << "state bits " << bits;
    }
}

TEST(ButtonLook, AlternateLookKeepsTheNormalPictureWhilePressed)
{
    const ButtonLook plain = ChooseButtonLook({false, false, false, true, true});
    const ButtonLook alt = ChooseButtonLook({true, false, false, true, true});
    EXPECT_EQ(ButtonPicture::Down, plain.Picture);
    EXPECT_EQ(ButtonPicture::Normal, alt.Picture);
    EXPECT_EQ(ButtonTextColor::Hover, alt.TextColor);
}

struct TextCase {
    const char* Name;
    ButtonRect Client;
    int32_t TextHeight, Margin, IconWidth, Index, Mode;
    ButtonRect Expected;
    TextHAlign Horizontal;
    TextVAlign Vertical;
};

const TextCase kTextCases[] = {
    {"left",
     {0, 0, 100, 30},
     14,
     0,
     -1,
     -1,
     0,
     {0, 8, 100, 22},
     TextHAlign::Left,
     TextVAlign::Center},
    {"centred",
     {0, 0, 100, 30},
     14,
     0,
     -1,
     -1,
     1,
     {0, 8, 100, 22},
     TextHAlign::Center,
     TextVAlign::Center},
    {"odd height rounds down",
     {0, 0, 100, 31},
     14,
     0,
     -1,
     -1,
     1,
     {0, 8, 100, 22},
     TextHAlign::Center,
     TextVAlign::Center},
    {"bottom",
     {0, 0, 100, 30},
     14,
     0,
     -1,
     -1,
     8,
     {0, 14, 100, 28},
     TextHAlign::Center,
     TextVAlign::Bottom},
    {"right (2)",
     {0, 0, 100, 30},
     14,
     0,
     -1,
     -1,
     2,
     {0, 8, 100, 22},
     TextHAlign::Right,
     TextVAlign::Center},
    {"right (any other)",
     {0, 0, 100, 30},
     14,
     0,
     -1,
     -1,
     7,
     {0, 8, 100, 22},
     TextHAlign::Right,
     TextVAlign::Center},
    {"margin",
     {0, 0, 100, 30},
     14,
     6,
     -1,
     -1,
     0,
     {6, 8, 100, 22},
     TextHAlign::Left,
     TextVAlign::Center},
    {"icon and margin",
     {0, 0, 100, 30},
     14,
     6,
     16,
     -1,
     0,
     {22, 8, 100, 22},
     TextHAlign::Left,
     TextVAlign::Center},
    {"icon of width 0",
     {0, 0, 100, 30},
     14,
     2,
     0,
     -1,
     0,
     {2, 8, 100, 22},
     TextHAlign::Left,
     TextVAlign::Center},
    {"index moves both edges",
     {0, 0, 100, 30},
     14,
     6,
     -1,
     5,
     0,
     {46, 8, 140, 22},
     TextHAlign::Left,
     TextVAlign::Center},
    {"index 0 counts",
     {0, 0, 100, 30},
     14,
     0,
     -1,
     0,
     1,
     {40, 8, 140, 22},
     TextHAlign::Center,
     TextVAlign::Center},
    {"index with bottom",
     {0, 0, 100, 30},
     14,
     0,
     16,
     3,
     8,
     {56, 14, 140, 28},
     TextHAlign::Center,
     TextVAlign::Bottom},
    {"text taller than client",
     {0, 0, 100, 10},
     14,
     0,
     -1,
     -1,
     1,
     {0, -2, 100, 12},
     TextHAlign::Center,
     TextVAlign::Center},
};

TEST(ButtonLook, TextPlacement)
{
    for (const TextCase& c : kTextCases) {
        const ButtonTextPlace place =
            PlaceButtonText(c.Client, c.TextHeight, c.Margin, c.IconWidth, c.Index, c.Mode);
        EXPECT_EQ(c.Expected.Left, place.Rect.Left) << c.Name;
        EXPECT_EQ(c.Expected.Top, place.Rect.Top) << c.Name;
        EXPECT_EQ(c.Expected.Right, place.Rect.Right) << c.Name;
        EXPECT_EQ(c.Expected.Bottom, place.Rect.Bottom) << c.Name;
        EXPECT_EQ(c.Horizontal, place.Horizontal) << c.Name;
        EXPECT_EQ(c.Vertical, place.Vertical) << c.Name;
    }
}

struct IconCase {
    const char* Name;
    int32_t Width, Height, TextWidth, Mode;
    ButtonRect Expected;
};

TEST(ButtonLook, IconPlacement)
{
    const ButtonRect client = {0, 0, 100, 30};
    const IconCase cases[] = {
        {"left edge", 16, 16, 40, 0, {0, 7, 16, 23}},
        {"leads centred text", 16, 16, 40, 1, {19, 7, 35, 23}},
        {"odd widths round down", 15, 11, 40, 1, {19, 9, 34, 20}},
        {"bottom mode stays left", 16, 16, 40, 8, {0, 7, 16, 23}},
        {"too wide goes left of 0", 16, 16, 120, 1, {-21, 7, -5, 23}},
    };
    for (const IconCase& c : cases) {
        const ButtonRect r = PlaceButtonIcon(client, c.Width, c.Height, c.TextWidth, c.Mode);
        EXPECT_EQ(c.Expected.Left, r.Left) << c.Name;
        EXPECT_EQ(c.Expected.Top, r.Top) << c.Name;
        EXPECT_EQ(c.Expected.Right, r.Right) << c.Name;
        EXPECT_EQ(c.Expected.Bottom, r.Bottom) << c.Name;
    }
}

TEST(ButtonLook, MarginsAndGapsFollowTheDisplayScale)
{
    // A client of 150 x 51 (the 100 x 34 button at 150 %), a 22-pixel text, margin 5.
    const ButtonRect client = {0, 0, 150, 51};
    const struct {
        int32_t Dpi;
        int32_t Left, IndexedLeft, BottomTop, IconLeft;
    } cases[] = {
        {96, 5, 45, 27, 40},
        {144, 8, 68, 26, 38},
        {192, 10, 90, 25, 37},
    };
    for (const auto& c : cases) {
        const DisplayScale scale = ScaleForDpi(c.Dpi);
        EXPECT_EQ(c.Left, PlaceButtonText(client, 22, 5, -1, -1, 0, scale).Rect.Left) << c.Dpi;
        EXPECT_EQ(c.IndexedLeft, PlaceButtonText(client, 22, 5, -1, 0, 0, scale).Rect.Left)
            << c.Dpi;
        EXPECT_EQ(c.BottomTop, PlaceButtonText(client, 22, 5, -1, -1, 8, scale).Rect.Top) << c.Dpi;
        EXPECT_EQ(c.IconLeft, PlaceButtonIcon(client, 24, 24, 40, 1, scale).Left) << c.Dpi;
    }
}

}  // namespace
