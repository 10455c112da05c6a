// What a skin picture file is, read from its bytes without decoding more than needed: the
// format and size of a PNG (its header), a JPEG (its frame header) or a BMP (its headers, and
// for uncompressed ones every pixel, to tell a pure black-and-white shape mask).
#pragma once

#include <cstdint>
#include <string>

enum class PictureFormat { Unknown, Png, Jpeg, Bmp };

struct PictureInfo {
    PictureFormat Format = PictureFormat::Unknown;
    int32_t Width = 0;
    int32_t Height = 0;
    int BitDepth = 0;   // PNG: bits per sample; BMP: bits per pixel
    int ColorType = 0;  // PNG colour type (6 = RGBA)
    // BMP: stored without compression (plain or bit-field pixels), and every pixel's colour
    // is black (0, 0, 0) or white (255, 255, 255).
    bool Uncompressed = false;
    bool BlackAndWhite = false;
};

// False when the bytes are no picture of these formats or are cut short.
bool ReadPictureInfo(const std::string& bytes, PictureInfo& info);

// PNG of 8-bit samples with alpha: what the controls blend.
bool IsRgba8Png(const PictureInfo& info);
// An uncompressed BMP of black and white only: what a window shape is made from.
bool IsShapeMask(const PictureInfo& info);
