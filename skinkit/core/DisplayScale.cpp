#include "DisplayScale.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// numerator / denominator rounded to the nearest, halves away from zero; denominator > 0.
int32_t RoundedQuotient(int64_t numerator, int64_t denominator)
{
    const int64_t magnitude = (std::llabs(numerator) + denominator / 2) / denominator;
    const int64_t value = numerator < 0 ? -magnitude : magnitude;
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

DisplayScale ScaleForDpi(int32_t dpi)
{
    return DisplayScale{std::clamp(dpi, kBaseDpi, kLargestDpi)};
}

int32_t ScaleEdge(int32_t value, DisplayScale scale)
{
    if (scale.Dpi == kBaseDpi)
        return value;
    return RoundedQuotient(static_cast<int64_t>(value) * scale.Dpi, kBaseDpi);
}

int32_t PictureStepPercent(DisplayScale scale)
{
    // In 96ths of a percent, so that no rounding decides between two steps.
    const int64_t scaled = static_cast<int64_t>(scale.Dpi) * 100;
    int32_t best = kPictureSteps[0];
    for (int32_t step : kPictureSteps) {
        const int64_t distance = std::llabs(scaled - static_cast<int64_t>(step) * kBaseDpi);
        const int64_t bestDistance = std::llabs(scaled - static_cast<int64_t>(best) * kBaseDpi);
        if (distance <= bestDistance)
            best = step;
    }
    return best;
}

std::wstring SkinSetFolder(int32_t stepPercent)
{
    if (stepPercent == 100)
        return L"skins";
    return L"skins@" + std::to_wstring(stepPercent);
}

int32_t PictureLengthAtScale(int32_t length, int32_t fromPercent, DisplayScale scale)
{
    const int64_t denominator = static_cast<int64_t>(fromPercent) * kBaseDpi;
    const int64_t numerator = static_cast<int64_t>(length) * scale.Dpi * 100;
    if (fromPercent <= 0 || length <= 0 || denominator == int64_t{scale.Dpi} * 100)
        return length;
    return static_cast<int32_t>(
        std::min<int64_t>((numerator + denominator - 1) / denominator, INT32_MAX));
}
