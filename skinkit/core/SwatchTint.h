// Tinting a colour swatch: the swatch's face is a grey mask whose level says how much of the
// colour shows, so one mask serves every colour of the palette.
#pragma once

#include <cstddef>
#include <cstdint>

// The colour factors of a tint: each channel / 255, worked out in double precision and kept
// in single precision.
struct TintFactors {
    float Red;
    float Green;
    float Blue;
};

TintFactors MakeTintFactors(uint32_t red, uint32_t green, uint32_t blue);

// For each 4-byte pixel of `mask` (blue, green, red, alpha) its first byte g becomes the
// premultiplied pixel (g x blue, g x green, g x red, g) in `tinted`, each colour truncated
// toward zero. `byteCount` counts bytes of both buffers; a trailing partial pixel is left.
// The two buffers may be the same.
void TintMaskBgra(const uint8_t* mask, uint8_t* tinted, size_t byteCount,
                  const TintFactors& factors);
