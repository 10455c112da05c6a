// TEMPORARY STUB, replaced by the real conversion on merge: just enough to read the formats a
// shared-mode engine hands out while the capture side is built and tested.
#include "SampleConversion.h"

#include <cstring>

namespace {

// Reads one little-endian sample. Integers scale by 2^15 or 2^31, so they land in -1..1. The
// 24-bit case shifts its three bytes into the top of an int32, so the sign carries and it shares
// the 32-bit divisor: bytes 00 00 80 give 0x80000000, which is -1.0. The memcpy reads a float from
// a byte pointer that may be unaligned.
float ReadValue(const uint8_t* p, const CaptureFormat& format)
{
    if (format.IsFloat) {
        float value;
        std::memcpy(&value, p, sizeof value);
        return value;
    }
    switch (format.BitsPerSample) {
        case 16:
            return static_cast<int16_t>(p[0] | p[1] << 8) / 32768.0f;
        case 24:
            return static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 |
                                        static_cast<uint32_t>(p[1]) << 16 |
                                        static_cast<uint32_t>(p[2]) << 24) /
                   2147483648.0f;
        // ConvertPacket checks IsSupportedFormat first, so only 32-bit integers reach here.
        default:
            return static_cast<int32_t>(
                       static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                       static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24) /
                   2147483648.0f;
    }
}

}  // namespace

bool IsSupportedFormat(const CaptureFormat& format)
{
    if (format.Channels == 0)
        return false;
    const bool sizeOk = format.IsFloat ? format.BitsPerSample == 32
                                       : (format.BitsPerSample == 16 ||
                                          format.BitsPerSample == 24 || format.BitsPerSample == 32);
    // The frame size must match exactly. For example, 2 channels of 24 bits need BlockAlign 6, so
    // each value sits bytesPerValue after the previous one.
    return sizeOk && format.BlockAlign == format.Channels * format.BitsPerSample / 8;
}

size_t ConvertPacket(const uint8_t* data, uint32_t frames, const CaptureFormat& format, bool silent,
                     float* out, size_t capacity)
{
    if (!IsSupportedFormat(format))
        return 0;
    size_t count = static_cast<size_t>(frames) * format.Channels;
    // Example: 5 frames x 2 channels is 10 values, rounded up to 12. With capacity 10 this drops
    // to 8.
    count = (count + 3) / 4 * 4;
    if (count > capacity)
        count = capacity / 4 * 4;
    const size_t bytesPerValue = format.BitsPerSample / 8;
    const size_t available = static_cast<size_t>(frames) * format.Channels;
    // Values past `available` come only from the rounding up and are written as zero padding,
    // never read from `data`.
    for (size_t i = 0; i < count; ++i)
        out[i] = (silent || data == nullptr || i >= available)
                     ? 0.0f
                     : ReadValue(data + i * bytesPerValue, format);
    return count;
}
