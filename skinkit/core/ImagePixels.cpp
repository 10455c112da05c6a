#include "ImagePixels.h"

#include <algorithm>

namespace {

PixelRun EmptyBounds()
{
    return PixelRun{INT32_MAX, INT32_MAX, 0, 0};
}

bool IsWhite(const uint8_t* pixel)
{
    return pixel[0] == 255 && pixel[1] == 255 && pixel[2] == 255;
}

}  // namespace

void PremultiplyBgra(uint8_t* pixels, size_t pixelCount)
{
    for (size_t i = 0; i < pixelCount; ++i) {
        uint8_t* p = pixels + 4 * i;
        const unsigned alpha = p[3];
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<uint8_t>(p[c] * alpha / 255);
    }
}

std::vector<RunBatch> ScanOpaqueRuns(const uint8_t* bits, int32_t width, int32_t height,
                                     size_t rowBytes, bool bottomUp, size_t batchSize)
{
    std::vector<RunBatch> batches(1);
    batches.back().Bounds = EmptyBounds();
    if (bits == nullptr || width <= 0 || height <= 0 || batchSize == 0)
        return batches;
    for (int32_t y = 0; y < height; ++y) {
        const size_t memoryRow = static_cast<size_t>(bottomUp ? height - 1 - y : y);
        const uint8_t* row = bits + memoryRow * rowBytes;
        int32_t x = 0;
        while (x < width) {
            const int32_t start = x;
            while (x < width && !IsWhite(row + 4 * static_cast<size_t>(x)))
                ++x;
            if (x > start) {
                if (batches.back().Runs.size() == batchSize) {
                    batches.emplace_back();
                    batches.back().Bounds = EmptyBounds();
                }
                RunBatch& batch = batches.back();
                const PixelRun run{start, y, x, y + 1};
                batch.Runs.push_back(run);
                batch.Bounds.Left = std::min(batch.Bounds.Left, run.Left);
                batch.Bounds.Top = std::min(batch.Bounds.Top, run.Top);
                batch.Bounds.Right = std::max(batch.Bounds.Right, run.Right);
                batch.Bounds.Bottom = std::max(batch.Bounds.Bottom, run.Bottom);
            }
            ++x;  // past the white pixel
        }
    }
    return batches;
}
