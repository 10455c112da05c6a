#include "ImagePixels.h"

#include <algorithm>
#include <cstring>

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

void CopyBgrToBgrx(const uint8_t* src, size_t srcRowBytes, int32_t srcX, int32_t srcY,
                   uint8_t* dest, size_t destRowBytes, int32_t destX, int32_t destY,
                   int32_t width, int32_t height)
{
    static const bool littleEndian = [] {
        const uint16_t one = 1;
        uint8_t first = 0;
        std::memcpy(&first, &one, 1);
        return first == 1;
    }();
    for (int32_t row = 0; row < height; ++row) {
        const uint8_t* in =
            src + static_cast<size_t>(srcY + row) * srcRowBytes + 3 * static_cast<size_t>(srcX);
        uint8_t* out =
            dest + static_cast<size_t>(destY + row) * destRowBytes + 4 * static_cast<size_t>(destX);
        int32_t x = 0;
        // Four pixels from three words at a time: the window repaints these rows every frame
        // of a drag.
        for (; littleEndian && x + 4 <= width; x += 4, in += 12, out += 16) {
            uint32_t a = 0;
            uint32_t b = 0;
            uint32_t c = 0;
            std::memcpy(&a, in, 4);
            std::memcpy(&b, in + 4, 4);
            std::memcpy(&c, in + 8, 4);
            const uint32_t words[4] = {a & 0xFFFFFFu, a >> 24 | (b & 0xFFFFu) << 8,
                                       b >> 16 | (c & 0xFFu) << 16, c >> 8};
            std::memcpy(out, words, sizeof words);
        }
        for (; x < width; ++x, in += 3, out += 4) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = 0;
        }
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
