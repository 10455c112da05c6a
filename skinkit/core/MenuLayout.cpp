#include "MenuLayout.h"

#include <algorithm>

namespace {
// Scroll request codes, as the rows post them.
const int32_t kLineUp = 0, kLineDown = 1, kPageUp = 2, kPageDown = 3, kThumbPosition = 4,
              kThumbTrack = 5, kTop = 6, kBottom = 7;

void AddClipped(std::vector<MenuRowCopy>& plan, int32_t sourceTop, int32_t rows, int32_t targetTop,
                int32_t total)
{
    rows = std::min(rows, total - targetTop);
    if (rows > 0)
        plan.push_back(MenuRowCopy{sourceTop, rows, targetTop});
}
}  // namespace

std::vector<MenuRowCopy> MenuStretchPlan(int32_t height, int32_t total, int32_t cap)
{
    std::vector<MenuRowCopy> plan;
    if (total < height) {
        AddClipped(plan, 0, total, 0, total);
        if (cap < total)
            AddClipped(plan, height - cap, cap, total - cap, total);
        else
            AddClipped(plan, height - total / 2, total / 2, total / 2, total);
        return plan;
    }
    const int32_t band = height - 2 * cap;
    if (band <= 0)
        return plan;
    AddClipped(plan, 0, height, 0, total);
    const int32_t extra = total - height + cap;
    for (int32_t k = 0; k <= extra / band; ++k)
        AddClipped(plan, cap, band, cap + k * band, total);
    AddClipped(plan, cap, height - cap, std::max(extra, cap), total);
    return plan;
}

int32_t MenuVisibleRows(int32_t stored, int32_t entries)
{
    if (stored == -1)
        return entries;
    if (stored > entries && entries != 0)
        return entries;
    return stored;
}

int32_t MenuTotalHeight(int32_t visibleRows, int32_t rowHeight, int32_t verticalMargin)
{
    return visibleRows * rowHeight + verticalMargin;
}

MenuRect MenuRowRect(int32_t row, int32_t rowWidth, int32_t rowHeight, int32_t horizontalMargin,
                     int32_t verticalMargin)
{
    const int32_t top = verticalMargin + row * rowHeight;
    return MenuRect{horizontalMargin, top, rowWidth, top + rowHeight};
}

int32_t MenuClampFirstShown(int32_t first, int32_t entries, int32_t visibleRows)
{
    const int32_t last = std::max(0, entries - visibleRows);
    return std::min(std::max(first, 0), last);
}

int32_t MenuScrollTarget(int32_t code, int32_t position, int32_t first, int32_t visibleRows,
                         int32_t entries)
{
    switch (code) {
        case kLineUp:
            return std::max(first - 1, 0);
        case kLineDown:
            return first + visibleRows < entries ? first + 1 : first;
        case kPageUp:
            return first - visibleRows;
        case kPageDown:
            return first + visibleRows;
        case kThumbPosition:
        case kThumbTrack:
            return position;
        case kTop:
            return 0;
        case kBottom:
            return entries;
        default:
            return first;
    }
}

int32_t MenuHighlightRow(int32_t entry, int32_t entries, int32_t first, int32_t visibleRows)
{
    if (entry < 0 || entry >= entries || entry < first || entry >= first + visibleRows)
        return -1;
    return entry - first;
}

uint32_t MenuClickWParam(int32_t level, int32_t index)
{
    return (static_cast<uint32_t>(level) & 0xFFFFu) | (static_cast<uint32_t>(index) << 16);
}

uint32_t MenuClickLParam(int32_t identifier)
{
    return static_cast<uint32_t>(identifier) << 16;
}
