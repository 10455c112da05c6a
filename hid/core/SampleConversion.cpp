#include "SampleConversion.h"

#include <cmath>
#include <cstring>

namespace {

// Little-endian signed integers of the PCM containers.
int32_t ReadInt16(const uint8_t* p)
{
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

int32_t ReadInt24(const uint8_t* p)
{
    const uint32_t u = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                       (static_cast<uint32_t>(p[2]) << 16);
    return static_cast<int32_t>(u << 8) >> 8;  // sign-extend bit 23
}

int32_t ReadInt32(const uint8_t* p)
{
    const uint32_t u = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                       (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    return static_cast<int32_t>(u);
}

float ReadFloat(const uint8_t* p)
{
    const uint32_t u = static_cast<uint32_t>(ReadInt32(p));
    float f;
    std::memcpy(&f, &u, sizeof f);
    return std::isfinite(f) ? f : 0.0f;
}

float ReadSample(const uint8_t* p, const CaptureFormat& format)
{
    if (format.IsFloat)
        return ReadFloat(p);
    switch (format.BitsPerSample) {
        case 16:
            return static_cast<float>(ReadInt16(p) / 32768.0);
        case 24:
            return static_cast<float>(ReadInt24(p) / 8388608.0);
        default:
            return static_cast<float>(ReadInt32(p) / 2147483648.0);
    }
}

}  // namespace

bool IsSupportedFormat(const CaptureFormat& format)
{
    const bool container = format.IsFloat
                               ? format.BitsPerSample == 32
                               : (format.BitsPerSample == 16 || format.BitsPerSample == 24 ||
                                  format.BitsPerSample == 32);
    return container && format.Channels > 0 &&
           format.BlockAlign == format.Channels * (format.BitsPerSample / 8);
}

size_t ConvertPacket(const uint8_t* data, uint32_t frames, const CaptureFormat& format, bool silent,
                     float* out, size_t capacity)
{
    if (!out)
        return 0;
    // 64 bits: frames x channels can pass 32 bits.
    const uint64_t values = static_cast<uint64_t>(frames) * format.Channels;
    const uint64_t padded = (values + 3) / 4 * 4;
    const uint64_t room = capacity / 4 * 4;
    const size_t written = static_cast<size_t>(padded < room ? padded : room);
    const size_t converted = static_cast<size_t>(values < written ? values : written);

    size_t i = 0;
    if (data && !silent && IsSupportedFormat(format)) {
        const size_t bytes = format.BitsPerSample / 8;
        for (; i < converted; ++i)
            out[i] = ReadSample(data + i * bytes, format);
    }
    for (; i < written; ++i)
        out[i] = 0.0f;
    return written;
}
