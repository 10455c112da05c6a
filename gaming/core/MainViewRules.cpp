/*
 * Computes from plain numbers what the main window shows. This covers where each effect button
 * sits in the scrolled list, which controls a view index reveals, which colour slot stays
 * editable, the device-kind tab text and the repaint area. Places are laid out at 100 % and scaled
 * edge by edge through ScaleRectEdges.
 */
#include "MainViewRules.h"

#include <algorithm>

EffectListPlace EffectListPlaceOf(int effect, int scroll, const ViewRect& firstSlot,
                                  DisplayScale scale)
{
    EffectListPlace place = {false, {0, 0, 0, 0}};
    // The scroll bar's range is 0..6; anything else would show effects that do not exist.
    const int top = std::clamp(scroll, 0, kEffectListLastScroll);
    // The row is the button's slot counted from the top; scroll 2 with effect 5 gives row 2, which
    // is 74 pixels below the first slot.
    const int row = effect - top - 1;
    // Effect 0, ids at or beyond kEffectIdCount, and effects scrolled above or below the eight
    // slots stay hidden at the zero rectangle.
    if (effect < 1 || effect >= kEffectIdCount || row < 0 || row >= kEffectListSlots)
        return place;
    const int32_t shift = row * kEffectListRowStep;
    place.Shown = true;
    place.Rect = ScaleRectEdges(
        ViewRect{firstSlot.Left, firstSlot.Top + shift, firstSlot.Right, firstSlot.Bottom + shift},
        scale);
    return place;
}

ViewRect KindTabPlace(const ViewRect& firstTab, int shownBefore, DisplayScale scale)
{
    const int32_t shift = shownBefore * kKindTabStep;
    return ScaleRectEdges(
        ViewRect{firstTab.Left, firstTab.Top + shift, firstTab.Right, firstTab.Bottom + shift},
        scale);
}

int EffectListScrollFor(int effect)
{
    // Effect 12 gives scroll 4, which shows effects 5..12; effect 20 would give 12 and is held at
    // 6.
    if (effect <= kEffectListSlots)
        return 0;
    return std::clamp(effect - kEffectListSlots, 0, kEffectListLastScroll);
}

int ViewIndex(bool syncView, bool musicView, int currentEffect)
{
    if (syncView)
        return kSyncViewIndex;
    if (musicView)
        return kMusicViewIndex;
    return currentEffect;
}

ViewVisibility ViewVisibilityFor(int viewIndex, int32_t ledCount)
{
    ViewVisibility shown = {};
    // An index outside the table returns every flag false, so the view shows no control.
    if (viewIndex < 0 || viewIndex >= kEffectParamRows)
        return shown;
    const EffectParams& row = EffectParamTable[viewIndex];
    shown.ChromaSwitch = viewIndex == kSyncViewIndex;
    shown.MusicLevel = viewIndex == kMusicViewIndex;
    shown.ColourControls = row.Colors != 0;
    shown.Speed = row.Speed != 0;
    shown.Direction = row.Direction != 0;
    // These two effects take a single colour from the first slot only.
    const bool firstSlotOnly = viewIndex == 7 || viewIndex == 9;
    shown.AllSlotsToggle = shown.ColourControls && !firstSlotOnly;
    for (int i = 0; i < kColorSlots; ++i) {
        // The music view shows all eight slots whatever the LED count; other views hide slots at
        // or beyond ledCount, so an LED count of 0 shows none.
        if (viewIndex == kMusicViewIndex)
            shown.Slots[i] = true;
        else if (firstSlotOnly)
            shown.Slots[i] = shown.ColourControls && i == 0 && i < ledCount;
        else
            shown.Slots[i] = shown.ColourControls && i < ledCount;
    }
    return shown;
}

int ShownSelectedSlot(const ViewVisibility& view, int selected)
{
    if (selected >= 0 && selected < kColorSlots && view.Slots[selected])
        return selected;
    for (int i = 0; i < kColorSlots; ++i) {
        if (view.Slots[i])
            return i;
    }
    // When no slot is shown, the selection comes back as given, even if it lies outside 0..7.
    return selected;
}

std::wstring DeviceTabLabel(const std::wstring& kindName, const std::wstring& allDevicesText,
                            int deviceCount, int entry)
{
    // Three devices with entry 2 give the kind name followed by "2"; a single device gives the
    // name alone.
    if (deviceCount <= 1)
        return kindName;
    if (entry == 0)
        return allDevicesText;
    return kindName + std::to_wstring(entry);
}

std::wstring SlotCaption(const std::wstring& slotText, int slotNumber)
{
    return slotText + L" " + std::to_wstring(slotNumber);
}

static bool IsEmptyRect(const ViewRect& r)
{
    return r.Right <= r.Left || r.Bottom <= r.Top;
}

ViewRect UnionOfRects(const ViewRect* rects, int count)
{
    ViewRect all = {0, 0, 0, 0};
    bool any = false;
    for (int i = 0; i < count; ++i) {
        const ViewRect& r = rects[i];
        if (IsEmptyRect(r))
            continue;
        // The first non-empty rectangle seeds the union, so the zero starting rectangle is never
        // stretched to meet it; with no non-empty rectangle, the zero rectangle is returned.
        if (!any) {
            all = r;
            any = true;
            continue;
        }
        all.Left = r.Left < all.Left ? r.Left : all.Left;
        all.Top = r.Top < all.Top ? r.Top : all.Top;
        all.Right = r.Right > all.Right ? r.Right : all.Right;
        all.Bottom = r.Bottom > all.Bottom ? r.Bottom : all.Bottom;
    }
    return all;
}
