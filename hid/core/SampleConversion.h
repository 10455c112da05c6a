// Capture packets in the formats a shared-mode audio engine hands out, turned into the
// 32-bit floats the music analysis reads. Free of any audio interface.
#pragma once

#include <cstddef>
#include <cstdint>

struct CaptureFormat {
    uint16_t Channels;
    uint16_t BitsPerSample;  // container size: 16, 24 or 32
    uint16_t BlockAlign;     // bytes per frame
    bool IsFloat;            // IEEE float (plain or extensible); otherwise PCM integers
};

// Whether the format is one ConvertPacket understands.
bool IsSupportedFormat(const CaptureFormat& format);

// Converts `frames` frames of `data` (all channels, interleaved) to floats in -1..1 and pads
// with zeros to a multiple of four values. A silent packet, or no data, gives zeros for every
// value. Returns the number of values written; never writes more than `capacity`.
size_t ConvertPacket(const uint8_t* data, uint32_t frames, const CaptureFormat& format,
                     bool silent, float* out, size_t capacity);
