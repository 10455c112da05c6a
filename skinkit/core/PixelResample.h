// Resizing a picture's pixels once at load, where no set was rendered at the wanted size: each
// new pixel is the average of the old pixels it covers, weighted by how much of each it covers
// (up and down alike). Premultiplied pixels average correctly as they are.
#pragma once

#include <cstddef>
#include <cstdint>

// `channels` bytes a pixel (3 or 4), top row first in both; `src` is srcWidth x srcHeight with
// rows `srcRowBytes` apart, `dest` destWidth x destHeight with rows `destRowBytes` apart. Every
// size at least 1.
void ResampleByArea(const uint8_t* src, int32_t srcWidth, int32_t srcHeight, size_t srcRowBytes,
                    uint8_t* dest, int32_t destWidth, int32_t destHeight, size_t destRowBytes,
                    int32_t channels);
