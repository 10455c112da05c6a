#include "SwatchTint.h"

TintFactors MakeTintFactors(uint32_t red, uint32_t green, uint32_t blue)
{
    return TintFactors{static_cast<float>(red / 255.0), static_cast<float>(green / 255.0),
                       static_cast<float>(blue / 255.0)};
}

void TintMaskBgra(const uint8_t* mask, uint8_t* tinted, size_t byteCount,
                  const TintFactors& factors)
{
    // The product of a byte and a single-precision factor truncates to the same whole number
    // whether it is rounded to single precision or kept exact (x87), for every factor c / 255:
    // the bytes do not depend on the compiler's floating-point model.
    for (size_t i = 0; i + 4 <= byteCount; i += 4) {
        const uint8_t g = mask[i];
        tinted[i] = static_cast<uint8_t>(g * factors.Blue);
        tinted[i + 1] = static_cast<uint8_t>(g * factors.Green);
        tinted[i + 2] = static_cast<uint8_t>(g * factors.Red);
        tinted[i + 3] = g;
    }
}
