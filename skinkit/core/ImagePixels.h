// The pixel work of the skin pictures, apart from the platform: premultiplying a decoded PNG
// for per-pixel alpha blending, and finding the runs of opaque pixels that make a window's
// shape. The Win32 layer only moves pixels in and out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Blue, green and red of each 4-byte pixel (B, G, R, A) become c * a / 255, truncated.
void PremultiplyBgra(uint8_t* pixels, size_t pixelCount);

// A rectangle of a 24-bit picture (B, G, R per pixel) copied into a 32-bit one (B, G, R, 0), as
// a copy between the two formats gives: `width` x `height` pixels from (srcX, srcY) to
// (destX, destY), the rows `srcRowBytes` and `destRowBytes` apart, top row first in both. The
// caller keeps both rectangles within their pictures.
void CopyBgrToBgrx(const uint8_t* src, size_t srcRowBytes, int32_t srcX, int32_t srcY,
                   uint8_t* dest, size_t destRowBytes, int32_t destX, int32_t destY,
                   int32_t width, int32_t height);

// One rectangle of a region, one pixel high: [Left, Right) x [Top, Bottom).
struct PixelRun {
    int32_t Left;
    int32_t Top;
    int32_t Right;
    int32_t Bottom;
};

// A batch of runs as a region's data holds them, with the bounding box that covers them
// (empty: left and top 2147483647, right and bottom 0).
struct RunBatch {
    std::vector<PixelRun> Runs;
    PixelRun Bounds;
};

// Every run of pixels that are not pure white (blue, green and red all 255; alpha is not
// looked at) in a 32-bit picture, the top row first and left to right within a row, in
// batches of at most `batchSize` runs. `rowBytes` is the distance between rows in memory;
// `bottomUp` says that the first row in memory is the picture's bottom row. A picture without
// such pixels gives one empty batch.
std::vector<RunBatch> ScanOpaqueRuns(const uint8_t* bits, int32_t width, int32_t height,
                                     size_t rowBytes, bool bottomUp, size_t batchSize);
