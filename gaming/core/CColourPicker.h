// The colour editor's one colour, as its two pickers show it: the red, green and blue bars,
// and the hue knob with the saturation and brightness bars. Changing one side recomputes the
// other (truncated, as the controls take whole numbers).
//
// The hue is kept here, not read back from the knob: the knob places 0 and 359 at the same
// angle and reads 359 back for both, so a brightness change on pure red would come out as
// FF0004. Each value is limited to its control's range before it is kept.
#pragma once

#include <cstdint>

#include "ColourSync.h"

class CColourPicker {
public:
    static constexpr int32_t kMaxComponent = 255;
    static constexpr int32_t kMaxHue = 359;
    static constexpr int32_t kMaxSaturation = 100;

    // Hue, saturation and brightness follow.
    void SetRgb(const RgbPositions& rgb);
    // Red, green and blue follow, from the kept hue and the other two.
    void SetHue(int32_t hue);
    void SetSaturation(int32_t saturation);
    void SetBrightness(int32_t brightness);

    const RgbPositions& Rgb() const { return m_rgb; }
    const HsvPositions& Hsv() const { return m_hsv; }

private:
    void RgbFromHsv();

    RgbPositions m_rgb = {0, 0, 0};
    HsvPositions m_hsv = {0, 0, 0};
};
