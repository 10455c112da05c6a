// How the main window's colour controls keep each other and the record in step: red, green
// and blue sliders, the hue knob with the saturation and brightness sliders, the numbers and
// the hexadecimal text. The conversions run in floating point; every value handed to a
// control, written into an edit or stored as a colour byte is truncated toward zero.
#pragma once

#include <cstdint>
#include <string>

#include "LightingModel.h"

// The positions of the three colour pickers' controls.
struct RgbPositions {
    int32_t Red;    // 0..255
    int32_t Green;  // 0..255
    int32_t Blue;   // 0..255
};
struct HsvPositions {
    int32_t Hue;         // the knob, 0..359
    int32_t Saturation;  // per cent, 0..100
    int32_t Brightness;  // 0..255
};

// The knob, saturation (times 100, limited to 0..100) and brightness for a red/green/blue.
HsvPositions HsvPositionsFromRgb(const RgbPositions& rgb);
// Red, green and blue for the knob, saturation / 100 and brightness.
RgbPositions RgbPositionsFromHsv(const HsvPositions& hsv);

// 0x00BBGGRR of the three positions (each byte the position truncated into a byte).
ColorRef ColorFromPositions(const RgbPositions& rgb);
RgbPositions PositionsFromColor(ColorRef color);

// Stores `color` for the selected slot: every slot and stored colour when `singleColor` is
// set, else only the selected one. `shown` and `stored` are eight colours each.
void StoreSlotColour(ColorRef color, int selectedSlot, bool singleColor, ColorRef* shown,
                     ColorRef* stored);

// "%d" of a number, as the number edits show it.
std::wstring NumberText(int32_t value);
