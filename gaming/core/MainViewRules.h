// The main window's view decisions, free of the platform: which effects the scrolling list
// shows, which view the window is in and which controls that view shows, how the device-kind
// tab is labelled, and which part of the window a view change repaints.
#pragma once

#include <cstdint>
#include <string>

#include "DisplayScale.h"
#include "LightingModel.h"

const int kEffectListSlots = 8;       // effect buttons shown at a time
const int kEffectListRowStep = 37;    // pixels from one slot to the next
const int kEffectListLastScroll = 6;  // positions 0..6 show effects 1..8 to 7..14
const int kKindTabStep = 85;          // pixels between shown device-kind tabs
const int kSyncViewIndex = kSyncParamRow;
const int kMusicViewIndex = kMusicParamRow;

struct ViewRect {
    int32_t Left;
    int32_t Top;
    int32_t Right;
    int32_t Bottom;
};

// Where effect button `effect` (0..14) stands at scroll position `scroll` (0..6) with the
// first slot at `firstSlot` (both at 100 %): the eight effects scroll + 1 .. scroll + 8 one
// below the other, 37 pixels apart; any other effect (effect 0 always) is hidden, at the zero
// rectangle. A scroll position outside 0..6 counts as the nearer end. The place is given in
// the window's pixels at `scale`, each edge scaled from its 100 % place.
struct EffectListPlace {
    bool Shown;
    ViewRect Rect;
};
EffectListPlace EffectListPlaceOf(int effect, int scroll, const ViewRect& firstSlot,
                                  DisplayScale scale = DisplayScale());

// The place of a device-kind tab with `shownBefore` tabs shown above it: the first tab's place
// (at 100 %) moved down 85 pixels for each, in the window's pixels at `scale`.
ViewRect KindTabPlace(const ViewRect& firstTab, int shownBefore, DisplayScale scale);

// The scroll position that brings `effect` into view: effect - 8 above 8, else 0 (at most 6).
int EffectListScrollFor(int effect);

// 16 in the sync view, 15 in the music view, else the current effect.
int ViewIndex(bool syncView, bool musicView, int currentEffect);

// What a view shows.
struct ViewVisibility {
    bool ChromaSwitch;    // "MAIN" 9: the sync view only
    bool MusicLevel;      // the level slider: the music view only
    bool ColourControls;  // toggle, wheel, saturation, brightness, hex, red/green/blue, presets
    bool AllSlotsToggle;  // a colour control, hidden as well for effects 7 and 9
    bool Speed;
    bool Direction;  // both direction buttons
    bool Slots[kColorSlots];
};
// `ledCount` is the current entry's LedCount (slots beyond it are hidden outside the music
// view); effects 7 and 9 show the first slot only (when the entry has LEDs). A view index outside
// 0..16 shows nothing.
ViewVisibility ViewVisibilityFor(int viewIndex, int32_t ledCount);

// The colour slot the colour controls edit in `view`: `selected` while it is shown, else the
// first slot shown (effects 7 and 9, an entry with fewer LEDs), so that they never edit a
// slot the user cannot see. With no slot shown, `selected` stays.
int ShownSelectedSlot(const ViewVisibility& view, int selected);

// The current kind's tab text: the kind's name with at most one device; with more, the
// all-devices text for entry 0, else the name directly followed by the entry number.
std::wstring DeviceTabLabel(const std::wstring& kindName, const std::wstring& allDevicesText,
                            int deviceCount, int entry);

// A colour slot's caption: "%s %d" of the slot text and the slot number (1..8).
std::wstring SlotCaption(const std::wstring& slotText, int slotNumber);

// The union of the rectangles given (empty ones included as the system's union does: an
// empty rectangle adds nothing).
ViewRect UnionOfRects(const ViewRect* rects, int count);
