// Tiny picture files for the skin tests, made in memory: a PNG header, a JPEG frame header,
// an uncompressed BMP of given pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace skintest {

inline void PutBig32(std::string& b, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        b.push_back(static_cast<char>(v >> shift));
}

inline void PutLittle(std::string& b, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        b.push_back(static_cast<char>(v >> (8 * i)));
}

// Signature and IHDR; the decoder-side checks here read no further.
inline std::string PngHeader(uint32_t width, uint32_t height, int depth = 8, int colorType = 6)
{
    std::string b("\x89PNG\r\n\x1A\n", 8);
    PutBig32(b, 13);
    b += "IHDR";
    PutBig32(b, width);
    PutBig32(b, height);
    b.push_back(static_cast<char>(depth));
    b.push_back(static_cast<char>(colorType));
    b.append(3, '\0');
    PutBig32(b, 0);  // CRC, not examined
    return b;
}

// Start of image, an application segment, a table segment, then a baseline frame header.
inline std::string JpegHeader(uint32_t width, uint32_t height)
{
    std::string b("\xFF\xD8", 2);
    b += std::string("\xFF\xE0\x00\x04JF", 6);
    b += std::string("\xFF\xC4\x00\x04\x00\x00", 6);
    b += std::string("\xFF\xC0\x00\x11\x08", 5);
    b.push_back(static_cast<char>(height >> 8));
    b.push_back(static_cast<char>(height));
    b.push_back(static_cast<char>(width >> 8));
    b.push_back(static_cast<char>(width));
    b.append(12, '\0');
    return b;
}

// 24-bit bottom-up BMP; `pixels` are 0xRRGGBB, row by row from the top.
inline std::string Bmp24(int32_t width, int32_t height, const std::vector<uint32_t>& pixels,
                         uint32_t compression = 0)
{
    const uint32_t stride = (static_cast<uint32_t>(width) * 3 + 3) / 4 * 4;
    std::string b("BM");
    PutLittle(b, 54 + stride * static_cast<uint32_t>(height), 4);
    PutLittle(b, 0, 4);
    PutLittle(b, 54, 4);
    PutLittle(b, 40, 4);
    PutLittle(b, static_cast<uint32_t>(width), 4);
    PutLittle(b, static_cast<uint32_t>(height), 4);
    PutLittle(b, 1, 2);
    PutLittle(b, 24, 2);
    PutLittle(b, compression, 4);
    b.append(20, '\0');
    for (int32_t y = height - 1; y >= 0; --y) {
        std::string row;
        for (int32_t x = 0; x < width; ++x)
            PutLittle(row, pixels[static_cast<size_t>(y * width + x)], 3);
        row.resize(stride, '\0');
        b += row;
    }
    return b;
}

// A square BMP shape: black, white outside a one-pixel border.
inline std::string MaskBmp(int32_t size, uint32_t inside = 0x000000)
{
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            const bool edge = x == 0 || y == 0 || x == size - 1 || y == size - 1;
            pixels.push_back(edge ? 0xFFFFFF : inside);
        }
    }
    return Bmp24(size, size, pixels);
}

}  // namespace skintest
