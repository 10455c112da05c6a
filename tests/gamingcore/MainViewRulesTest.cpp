/*
 * Checks the main window's layout and visibility rules: how the effect list scrolls and places its
 * eight rows, how rows and kind tabs are laid out at 100 % and scaled for a display, which view
 * index the switches select, what each view shows, and how tab captions, slot captions and a union
 * of rectangles are formed. Each function takes plain values and returns a value, so no window is
 * needed.
 */
#include "MainViewRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The first list row at scroll 0; every shown effect is this rectangle moved down by whole rows.
const ViewRect kFirstSlot = {91, 100, 240, 130};

// A selected effect scrolls the list so that it is in view; the list then shows exactly the
// eight effects from `first`, one row apart, and hides every other one at the zero rectangle.
struct ListCase {
    int Selected;
    int Scroll;
    int First;
};

class EffectList : public ::testing::TestWithParam<ListCase> {};

TEST_P(EffectList, ScrollsToTheSelectionAndShowsEightEffects)
{
    const ListCase& c = GetParam();
    // The cases fit scroll = selected - 8 for selections above 8, and 0 otherwise, with scroll + 1
    // as the first listed effect: selecting 12 scrolls by 4 and lists effects 5 to 12.
    const int scroll = EffectListScrollFor(c.Selected);
    EXPECT_EQ(c.Scroll, scroll);
    for (int effect = 0; effect < kEffectIdCount; ++effect) {
        SCOPED_TRACE(effect);
        const EffectListPlace place = EffectListPlaceOf(effect, scroll, kFirstSlot);
        const bool inView = effect >= c.First && effect < c.First + kEffectListSlots;
        EXPECT_EQ(inView, place.Shown);
        // Effect c.First sits at kFirstSlot, and each later effect sits one kEffectListRowStep
        // further down.
        const int32_t shift = (effect - c.First) * kEffectListRowStep;
        const ViewRect expected = inView ? ViewRect{kFirstSlot.Left, kFirstSlot.Top + shift,
                                                    kFirstSlot.Right, kFirstSlot.Bottom + shift}
                                         : ViewRect{0, 0, 0, 0};
        EXPECT_EQ(expected.Left, place.Rect.Left);
        EXPECT_EQ(expected.Top, place.Rect.Top);
        EXPECT_EQ(expected.Right, place.Rect.Right);
        EXPECT_EQ(expected.Bottom, place.Rect.Bottom);
    }
}

INSTANTIATE_TEST_SUITE_P(Selections, EffectList,
                         ::testing::Values(ListCase{0, 0, 1},  // effect 0 is never listed
                                           ListCase{3, 0, 1}, ListCase{8, 0, 1}, ListCase{9, 1, 2},
                                           ListCase{12, 4, 5}, ListCase{14, 6, 7}));

TEST(EffectList, KeepsAScrollOutsideTheBarsRangeAtItsEnds)
{
    // Scrolls of -1 and 9 are held at the ends: -1 acts as 0, with effect 1 on top; 9 acts as 6,
    // with effect 7 on top and effect 15 not shown.
    EXPECT_FALSE(EffectListPlaceOf(0, -1, kFirstSlot).Shown);
    EXPECT_EQ(kFirstSlot.Top, EffectListPlaceOf(1, -1, kFirstSlot).Rect.Top);
    EXPECT_EQ(kFirstSlot.Top, EffectListPlaceOf(7, 9, kFirstSlot).Rect.Top);
    EXPECT_FALSE(EffectListPlaceOf(15, 9, kFirstSlot).Shown);
}

TEST(EffectList, AndTheKindTabsAreLaidOutAt100PercentAndScaledEdgeByEdge)
{
    // The shipped first slot (91, 93, 146 x 34) and first tab (9, 93, 72 x 76).
    const ViewRect slot = {91, 93, 237, 127};
    const ViewRect tab = {9, 93, 81, 169};
    // Rectangles are laid out at 100 % and then each edge is scaled on its own. At 96 dpi effect 3
    // is two rows of 37 below the slot (93 + 74 = 167). At 144 dpi every edge is multiplied by 1.5
    // with .5 rounded up, so 167 becomes 251 and 91 becomes 137.
    const struct {
        int32_t Dpi;
        ViewRect ThirdEffect;  // effect 3 at scroll 0: two rows down
        ViewRect SecondTab;
    } cases[] = {
        {96, {91, 167, 237, 201}, {9, 178, 81, 254}},
        {144, {137, 251, 356, 302}, {14, 267, 122, 381}},
        {192, {182, 334, 474, 402}, {18, 356, 162, 508}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Dpi);
        const DisplayScale scale = ScaleForDpi(c.Dpi);
        const ViewRect effect = EffectListPlaceOf(3, 0, slot, scale).Rect;
        EXPECT_EQ(c.ThirdEffect.Left, effect.Left);
        EXPECT_EQ(c.ThirdEffect.Top, effect.Top);
        EXPECT_EQ(c.ThirdEffect.Right, effect.Right);
        EXPECT_EQ(c.ThirdEffect.Bottom, effect.Bottom);
        // Tab 1 lies 85 below tab 0 at 100 %, at 93 + 85 = 178, and is scaled the same way: 81 x
        // 1.5 = 121.5 gives 122.
        const ViewRect second = KindTabPlace(tab, 1, scale);
        EXPECT_EQ(c.SecondTab.Left, second.Left);
        EXPECT_EQ(c.SecondTab.Top, second.Top);
        EXPECT_EQ(c.SecondTab.Right, second.Right);
        EXPECT_EQ(c.SecondTab.Bottom, second.Bottom);
        // Hidden effects stay at the zero rectangle at every scale.
        EXPECT_EQ(0, EffectListPlaceOf(12, 0, slot, scale).Rect.Bottom);
    }
}

TEST(ViewIndex, SyncOutranksMusicWhichOutranksTheEffect)
{
    // Sync selects view 16 whatever the music switch says, music alone selects 15, and otherwise
    // the view is the effect id.
    EXPECT_EQ(16, ViewIndex(true, true, 3));
    EXPECT_EQ(16, ViewIndex(true, false, 3));
    EXPECT_EQ(15, ViewIndex(false, true, 3));
    EXPECT_EQ(3, ViewIndex(false, false, 3));
}

// Expected controls for one view and LED count; Slots names which of the eight colour slots show.
struct VisibilityCase {
    int View;
    int32_t LedCount;
    bool Chroma, Level, Colour, Toggle, Speed, Direction;
    const char* Slots;  // one character per slot, '1' shown
};

class ViewVisibilityTable : public ::testing::TestWithParam<VisibilityCase> {};

TEST_P(ViewVisibilityTable, ShowsWhatTheViewOffers)
{
    const VisibilityCase& c = GetParam();
    const ViewVisibility v = ViewVisibilityFor(c.View, c.LedCount);
    EXPECT_EQ(c.Chroma, v.ChromaSwitch);
    EXPECT_EQ(c.Level, v.MusicLevel);
    EXPECT_EQ(c.Colour, v.ColourControls);
    EXPECT_EQ(c.Toggle, v.AllSlotsToggle);
    EXPECT_EQ(c.Speed, v.Speed);
    EXPECT_EQ(c.Direction, v.Direction);
    std::string slots;
    for (bool shown : v.Slots)
        slots += shown ? '1' : '0';
    EXPECT_EQ(c.Slots, slots);
}

// Effect views show as many slots as the entry has LEDs, at most eight (three LEDs show 11100000),
// effects 7 and 9 show the first slot only, and views 14 and 17 show nothing.
INSTANTIATE_TEST_SUITE_P(
    Views, ViewVisibilityTable,
    ::testing::Values(
        // The sync view shows nothing but the Chroma switch, whatever the entry holds.
        VisibilityCase{16, 8, true, false, false, false, false, false, "00000000"},
        // The music view shows every slot, even for an entry without LEDs.
        VisibilityCase{15, 0, false, true, true, true, false, true, "11111111"},
        VisibilityCase{1, 3, false, false, true, true, false, false, "11100000"},
        VisibilityCase{2, 0, false, false, true, true, true, false, "00000000"},
        VisibilityCase{3, 12, false, false, true, true, true, false, "11111111"},
        VisibilityCase{7, 8, false, false, true, false, true, false, "10000000"},
        VisibilityCase{9, 8, false, false, true, false, true, true, "10000000"},
        // A kind without devices offers no slot, not even the single one of effect 7.
        VisibilityCase{7, 0, false, false, true, false, true, false, "00000000"},
        VisibilityCase{5, 8, false, false, false, false, true, true, "00000000"},
        VisibilityCase{14, 8, false, false, false, false, false, false, "00000000"},
        VisibilityCase{17, 8, false, false, false, false, false, false, "00000000"}));

TEST(ShownSelectedSlot, MovesOffAHiddenSlotToTheFirstShown)
{
    // A selected slot that is hidden, or -1, moves to slot 0; a shown slot stays, and with no slot
    // shown the selection is kept.
    const struct {
        int View;
        int32_t LedCount;
        int Selected;
        int Expected;
    } cases[] = {
        {7, 8, 3, 0},   // effects 7 and 9 show the first slot only
        {9, 8, 0, 0},
        {3, 3, 5, 0},   // an entry with three LEDs
        {3, 3, 2, 2},
        {3, 8, 7, 7},
        {15, 0, 6, 6},  // the music view shows every slot
        {16, 8, 4, 4},  // no slot shown: nothing to move to
        {3, 8, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.View << " slot " << c.Selected);
        EXPECT_EQ(c.Expected, ShownSelectedSlot(ViewVisibilityFor(c.View, c.LedCount), c.Selected));
    }
}

TEST(DeviceTabLabel, NamesTheKindTheDeviceOrAllDevices)
{
    // With a device count of one or less the tab shows the kind name; otherwise selection 0 shows
    // the all-devices label, and selection n shows the kind name followed by n.
    const std::wstring kind = L"DRAM", all = L"All Devices";
    EXPECT_EQ(L"DRAM", DeviceTabLabel(kind, all, 0, 1));
    EXPECT_EQ(L"DRAM", DeviceTabLabel(kind, all, 1, 0));
    EXPECT_EQ(L"All Devices", DeviceTabLabel(kind, all, 3, 0));
    EXPECT_EQ(L"DRAM2", DeviceTabLabel(kind, all, 3, 2));
    EXPECT_EQ(L"DRAM16", DeviceTabLabel(kind, all, 16, 16));
    EXPECT_EQ(L"Color 8", SlotCaption(L"Color", 8));
}

TEST(UnionOfRects, LeavesEmptyRectanglesOut)
{
    // Only the second and fourth rectangles have both width and height. The zero-width one, the
    // zero one and the inverted one are left out, so the union runs from 10,10 to 60,40.
    const ViewRect rects[] = {
        {5, 5, 5, 40}, {10, 20, 30, 40}, {0, 0, 0, 0}, {25, 10, 60, 35}, {-100, -100, -200, 500}};
    const ViewRect all = UnionOfRects(rects, 5);
    EXPECT_EQ(10, all.Left);
    EXPECT_EQ(10, all.Top);
    EXPECT_EQ(60, all.Right);
    EXPECT_EQ(40, all.Bottom);

    // With only the zero-width rectangle, or with none at all, the union is the zero rectangle.
    const ViewRect none = UnionOfRects(rects, 1);
    EXPECT_EQ(0, none.Left);
    EXPECT_EQ(0, none.Top);
    EXPECT_EQ(0, none.Right);
    EXPECT_EQ(0, none.Bottom);
    EXPECT_EQ(0, UnionOfRects(nullptr, 0).Right);
}

}  // namespace
