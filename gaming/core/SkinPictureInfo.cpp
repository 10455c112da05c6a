/*
 * Identifies a picture by its leading bytes and fills a PictureInfo from that format's headers,
 * reading only the fields the skin checks need. ReadPictureInfo dispatches to one reader per
 * format, and each reader checks the buffer's size before it reads. Only the BMP reader goes over
 * pixel data, and only for layouts it can index, to settle BlackAndWhite; IsRgba8Png and
 * IsShapeMask then judge the filled info.
 */
#include "SkinPictureInfo.h"

#include <cstring>

namespace {

uint32_t Big32(const std::string& b, size_t at)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8 |
           static_cast<uint8_t>(b[at + 3]);
}

uint32_t Big16(const std::string& b, size_t at)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 8 |
           static_cast<uint8_t>(b[at + 1]);
}

uint32_t Little32(const std::string& b, size_t at)
{
    return static_cast<uint8_t>(b[at]) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint32_t Little16(const std::string& b, size_t at)
{
    return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1]))
                                             << 8;
}

bool ReadPng(const std::string& b, PictureInfo& info)
{
    // Signature, then the IHDR chunk: length, type, width, height, depth, colour type.
    if (b.size() < 8 + 8 + 13 || b.compare(12, 4, "IHDR") != 0)
        return false;
    info.Format = PictureFormat::Png;
    info.Width = static_cast<int32_t>(Big32(b, 16));
    info.Height = static_cast<int32_t>(Big32(b, 20));
    info.BitDepth = static_cast<uint8_t>(b[24]);
    info.ColorType = static_cast<uint8_t>(b[25]);
    return true;
}

bool ReadJpeg(const std::string& b, PictureInfo& info)
{
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (static_cast<uint8_t>(b[at]) != 0xFF)
            return false;
        const uint8_t marker = static_cast<uint8_t>(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // These markers stand alone, with no length field, so only their two bytes are skipped.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker's, so a segment at 2 with length
        // 16 puts the next marker at 20.
        const size_t length = Big16(b, at + 2);
        // Start of frame (any kind but the tables that share the marker range).
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) {
            if (at + 9 > b.size())
                return false;
            info.Format = PictureFormat::Jpeg;
            info.BitDepth = static_cast<uint8_t>(b[at + 4]);
            info.Height = static_cast<int32_t>(Big16(b, at + 5));
            info.Width = static_cast<int32_t>(Big16(b, at + 7));
            return true;
        }
        // A length below 2 could not even cover its own field, so the walk stops instead of
        // misreading.
        if (marker == 0xD9 || marker == 0xDA || length < 2)
            return false;  // image data or its end before any frame header
        at += 2 + length;
    }
    return false;
}

// Every pixel black or white; `bits` is the pixel data, rows padded to 4 bytes.
bool BmpBlackAndWhite(const std::string& b, size_t palette, uint32_t paletteCount, size_t bits,
                      int32_t width, int32_t height, int bpp)
{
    auto isBlackOrWhite = [](uint8_t blue, uint8_t green, uint8_t red) {
        return (blue == 0 && green == 0 && red == 0) || (blue == 255 && green == 255 && red == 255);
    };
    // Rows are padded to 4 bytes: 10 pixels take (10 + 31) / 32 * 4 = 4 bytes at 1 bpp, and (240 +
    // 31) / 32 * 4 = 32 bytes at 24 bpp.
    const uint64_t stride = (static_cast<uint64_t>(width) * bpp + 31) / 32 * 4;
    // The whole pixel array is bounds-checked once, in 64 bits so that a huge width or height
    // cannot wrap, which keeps every per-pixel read below in range.
    if (bits + stride * static_cast<uint64_t>(height) > b.size())
        return false;
    for (int32_t y = 0; y < height; ++y) {
        const size_t row = bits + static_cast<size_t>(stride * static_cast<uint64_t>(y));
        for (int32_t x = 0; x < width; ++x) {
            if (bpp >= 24) {
                // 24- and 32-bit pixels store blue, green and red in that order; a 32-bit pixel's
                // fourth byte is not examined.
                const size_t p = row + static_cast<size_t>(x) * (bpp / 8);
                if (!isBlackOrWhite(b[p], b[p + 1], b[p + 2]))
                    return false;
                continue;
            }
            const size_t bit = static_cast<size_t>(x) * bpp;
            const uint8_t byte = static_cast<uint8_t>(b[row + bit / 8]);
            // Indexed pixels pack from the high bit: at 4 bpp, x = 3 is bit 12, which is byte 1
            // shifted by 8 - 4 - 4 = 0, giving its low nibble.
            const uint32_t index = (byte >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
            const size_t entry = palette + index * 4;
            // Palette entries are four bytes (blue, green, red and a spare); an index past the
            // palette or past the buffer counts as not black-and-white.
            if (index >= paletteCount || entry + 3 > b.size() ||
                !isBlackOrWhite(b[entry], b[entry + 1], b[entry + 2]))
                return false;
        }
    }
    return true;
}

bool ReadBmp(const std::string& b, PictureInfo& info)
{
    if (b.size() < 14 + 40)
        return false;
    const uint32_t bitsAt = Little32(b, 10);
    const uint32_t headerSize = Little32(b, 14);
    if (headerSize < 40 || 14 + static_cast<uint64_t>(headerSize) > b.size())
        return false;
    const int32_t width = static_cast<int32_t>(Little32(b, 18));
    const int32_t height = static_cast<int32_t>(Little32(b, 22));
    const int bpp = static_cast<int>(Little16(b, 28));
    const uint32_t compression = Little32(b, 30);
    info.Format = PictureFormat::Bmp;
    info.Width = width;
    // A negative height marks rows stored top-down; the size is its magnitude, and the pixel check
    // does not depend on row order.
    info.Height = height < 0 ? -height : height;
    info.BitDepth = bpp;
    // Plain pixels, or 16/32-bit pixels with bit fields.
    info.Uncompressed = compression == 0 || (compression == 3 && (bpp == 16 || bpp == 32));
    const bool readable = bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32;
    // Other layouts still return true with BlackAndWhite left false, so they read as pictures but
    // are rejected as shape masks.
    if (info.Uncompressed && readable && width > 0 && info.Height > 0) {
        uint32_t paletteCount = Little32(b, 46);
        // A count of 0 means the full 2^bpp entries, which is 2 for a 1-bit mask.
        if (paletteCount == 0 && bpp <= 8)
            paletteCount = 1u << bpp;
        info.BlackAndWhite =
            BmpBlackAndWhite(b, 14 + headerSize, paletteCount, bitsAt, width, info.Height, bpp);
    }
    return true;
}

}  // namespace

bool ReadPictureInfo(const std::string& bytes, PictureInfo& info)
{
    info = PictureInfo();
    static const char kPngSignature[] = "\x89PNG\r\n\x1A\n";
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0)
        return ReadPng(bytes, info);
    if (bytes.size() >= 3 && static_cast<uint8_t>(bytes[0]) == 0xFF &&
        static_cast<uint8_t>(bytes[1]) == 0xD8 && static_cast<uint8_t>(bytes[2]) == 0xFF)
        return ReadJpeg(bytes, info);
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
        return ReadBmp(bytes, info);
    return false;
}

bool IsRgba8Png(const PictureInfo& info)
{
    return info.Format == PictureFormat::Png && info.BitDepth == 8 && info.ColorType == 6;
}

bool IsShapeMask(const PictureInfo& info)
{
    return info.Format == PictureFormat::Bmp && info.Uncompressed && info.BlackAndWhite;
}
