// The selection menu's arithmetic: how many rows it shows and how tall it is, where each row
// lies, how a face picture made for a few rows is stretched to the menu's height, which
// entries the rows show while it scrolls, which row carries the highlight, and how a click
// is packed for the owner.
#pragma once

#include <cstdint>
#include <vector>

// One band of rows copied from the face picture into the stretched one.
struct MenuRowCopy {
    int32_t SourceTop;
    int32_t Rows;
    int32_t TargetTop;
};

// The copies that stretch a face of `height` rows to `total` rows, keeping `cap` rows at the
// top and bottom and repeating the band between them; each copy is clipped to the target.
// Empty when no band is left to repeat (a face not taller than two caps): scale it instead.
std::vector<MenuRowCopy> MenuStretchPlan(int32_t height, int32_t total, int32_t cap);

// Visible rows: all entries when `stored` is -1 or exceeds a non-empty list.
int32_t MenuVisibleRows(int32_t stored, int32_t entries);
int32_t MenuTotalHeight(int32_t visibleRows, int32_t rowHeight, int32_t verticalMargin);

struct MenuRect {
    int32_t Left;
    int32_t Top;
    int32_t Right;
    int32_t Bottom;
};
// Row `row` of a menu whose rows are `rowWidth` wide (the face less both horizontal margins):
// its right edge is the row width itself, without the left margin added.
MenuRect MenuRowRect(int32_t row, int32_t rowWidth, int32_t rowHeight, int32_t horizontalMargin,
                     int32_t verticalMargin);

// The first shown entry limited to [0, max(0, entries - visible)].
int32_t MenuClampFirstShown(int32_t first, int32_t entries, int32_t visibleRows);

// The first shown entry after a scroll request (SB_LINEUP 0 ... SB_BOTTOM 7, `position` for
// the thumb codes), before the limit above.
int32_t MenuScrollTarget(int32_t code, int32_t position, int32_t first, int32_t visibleRows,
                         int32_t entries);

// The row that shows entry `entry`, or -1 when it is -1, beyond the list or not shown.
int32_t MenuHighlightRow(int32_t entry, int32_t entries, int32_t first, int32_t visibleRows);

// The owner's click message: wParam low word the menu level (0xFFFF for -1), high word the
// entry's index; lParam high word the entry's identifier.
uint32_t MenuClickWParam(int32_t level, int32_t index);
uint32_t MenuClickLParam(int32_t identifier);
