/*
 * Shrinks or enlarges a pixel grid by area averaging in two separable passes. CoverageAlong works
 * out, once per axis, which source pixels each destination pixel overlaps and by what fraction.
 * ResampleByArea first blends along each source row into a double-precision buffer of the new
 * width, then blends those rows down into the destination, rounding to bytes only at the end.
 */
#include "PixelResample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The old pixels one new pixel covers along an axis, and how much of it each makes up.
struct Coverage {
    int32_t First;
    std::vector<double> Weights;
};

// Each destination index d covers the span [d*from/to, (d+1)*from/to), split over the source
// pixels it overlaps, each weight being overlap divided by span length: from 3 to 2 gives weights
// 2/3, 1/3 starting at pixel 0 and 1/3, 2/3 starting at pixel 1; from 2 to 3 gives the middle
// pixel 1/2, 1/2.
std::vector<Coverage> CoverageAlong(int32_t from, int32_t to)
{
    const double ratio = static_cast<double>(from) / to;
    std::vector<Coverage> all(static_cast<size_t>(to));
    for (int32_t d = 0; d < to; ++d) {
        const double start = d * ratio;
        const double end = std::min<double>((d + 1) * ratio, from);
        Coverage& c = all[static_cast<size_t>(d)];
        c.First = std::min(static_cast<int32_t>(std::floor(start)), from - 1);
        for (int32_t s = c.First; s < from && s < end; ++s) {
            const double covered = std::min<double>(end, s + 1) - std::max<double>(start, s);
            if (covered > 0 || c.Weights.empty())
                c.Weights.push_back(std::max(covered, 0.0) / (end - start));
        }
    }
    return all;
}

// Halves up: the weights are thirds and such, so a half may come out a hair below.
uint8_t ToByte(double value)
{
    // Example: 0 and 255 weighted 1/2 each give 127.5, rounded to 128; the 1e-6 lifts a sum such
    // as 127.4999999 to the same result.
    return static_cast<uint8_t>(std::clamp(std::lround(value + 1e-6), 0L, 255L));
}

}  // namespace

void ResampleByArea(const uint8_t* src, int32_t srcWidth, int32_t srcHeight, size_t srcRowBytes,
                    uint8_t* dest, int32_t destWidth, int32_t destHeight, size_t destRowBytes,
                    int32_t channels)
{
    const std::vector<Coverage> across = CoverageAlong(srcWidth, destWidth);
    const std::vector<Coverage> down = CoverageAlong(srcHeight, destHeight);
    // Across first, into a row of the new width for each old row.
    const size_t rowValues = static_cast<size_t>(destWidth) * channels;
    // Sums stay in doubles between the passes, so each destination value is rounded once; the
    // buffer holds srcHeight rows of destWidth * channels values.
    std::vector<double> wide(static_cast<size_t>(srcHeight) * rowValues, 0.0);
    for (int32_t y = 0; y < srcHeight; ++y) {
        const uint8_t* row = src + static_cast<size_t>(y) * srcRowBytes;
        double* out = &wide[static_cast<size_t>(y) * rowValues];
        for (int32_t x = 0; x < destWidth; ++x) {
            const Coverage& c = across[static_cast<size_t>(x)];
            for (size_t k = 0; k < c.Weights.size(); ++k) {
                const uint8_t* pixel = row + (static_cast<size_t>(c.First) + k) * channels;
                for (int32_t ch = 0; ch < channels; ++ch)
                    out[static_cast<size_t>(x) * channels + ch] += c.Weights[k] * pixel[ch];
            }
        }
    }
    for (int32_t y = 0; y < destHeight; ++y) {
        const Coverage& c = down[static_cast<size_t>(y)];
        uint8_t* out = dest + static_cast<size_t>(y) * destRowBytes;
        for (size_t v = 0; v < rowValues; ++v) {
            double sum = 0;
            for (size_t k = 0; k < c.Weights.size(); ++k)
                sum += c.Weights[k] * wide[(static_cast<size_t>(c.First) + k) * rowValues + v];
            out[v] = ToByte(sum);
        }
    }
}
