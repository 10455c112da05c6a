/*
 * Converts between the red/green/blue and hue/saturation/brightness control positions, packs and
 * unpacks 0x00BBGGRR colours, and writes a chosen colour into the shown and stored slot arrays.
 * Every floating-point conversion result passes through TruncatedInto, so each position lands
 * inside its control's range.
 */
#include "ColourSync.h"

#include "ColorConvert.h"

// Truncates toward zero and keeps the result inside a control's range; NaN gives `low`.
static int32_t TruncatedInto(float value, int32_t low, int32_t high)
{
    // Written as a negated greater-than so that NaN, which fails every comparison, falls to low;
    // -0.5 also gives low.
    if (!(value > static_cast<float>(low)))
        return low;
    if (value >= static_cast<float>(high))
        return high;
    return static_cast<int32_t>(value);
}

HsvPositions HsvPositionsFromRgb(const RgbPositions& rgb)
{
    const HsvColor hsv = RgbToHsv(static_cast<float>(rgb.Red), static_cast<float>(rgb.Green),
                                  static_cast<float>(rgb.Blue));
    // Saturation arrives as a fraction and is scaled to per cent, so 0.456 becomes 45.6 and is
    // truncated to 45.
    return HsvPositions{TruncatedInto(hsv.Hue, 0, 359),
                        TruncatedInto(hsv.Saturation * 100.0f, 0, 100),
                        TruncatedInto(hsv.Value, 0, 255)};
}

RgbPositions RgbPositionsFromHsv(const HsvPositions& hsv)
{
    const RgbColor rgb =
        HsvToRgb(static_cast<float>(hsv.Hue), static_cast<float>(hsv.Saturation) / 100.0f,
                 static_cast<float>(hsv.Brightness));
    return RgbPositions{TruncatedInto(rgb.Red, 0, 255), TruncatedInto(rgb.Green, 0, 255),
                        TruncatedInto(rgb.Blue, 0, 255)};
}

ColorRef ColorFromPositions(const RgbPositions& rgb)
{
    // The uint8_t cast keeps only the low byte, so 256 gives 0; red 0x12, green 0x34 and blue 0x56
    // give 0x00563412.
    const ColorRef red = static_cast<uint8_t>(rgb.Red);
    const ColorRef green = static_cast<uint8_t>(rgb.Green);
    const ColorRef blue = static_cast<uint8_t>(rgb.Blue);
    return red | (green << 8) | (blue << 16);
}

RgbPositions PositionsFromColor(ColorRef color)
{
    return RgbPositions{static_cast<int32_t>(color & 0xFF),
                        static_cast<int32_t>((color >> 8) & 0xFF),
                        static_cast<int32_t>((color >> 16) & 0xFF)};
}

void StoreSlotColour(ColorRef color, int selectedSlot, bool singleColor, ColorRef* shown,
                     ColorRef* stored)
{
    if (singleColor) {
        for (int i = 0; i < kColorSlots; ++i) {
            shown[i] = color;
            stored[i] = color;
        }
        return;
    }
    // In per-slot mode a slot index outside 0..7 leaves both arrays untouched.
    if (selectedSlot < 0 || selectedSlot >= kColorSlots)
        return;
    shown[selectedSlot] = color;
    stored[selectedSlot] = color;
}

std::wstring NumberText(int32_t value)
{
    return std::to_wstring(value);
}
