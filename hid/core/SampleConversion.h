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

// Whether the format is one ConvertPacket understands: 16-, 24- or 32-bit integers or 32-bit
// floats, at least one channel, and frames of exactly one container per channel.
bool IsSupportedFormat(const CaptureFormat& format);

// Converts `frames` frames of `data` (all channels, interleaved) to floats in -1..1 and pads
// with zeros to a multiple of four values. A silent packet, or no data, gives zeros for every
// value. Returns the number of values written; never writes more than `capacity`.
//
// Details: the value count is frames x Channels rounded up to four; when that exceeds
// `capacity`, only the largest multiple of four that fits is written, so the result is always
// a multiple of four. Float samples pass through unscaled; NaN and infinities become 0 so the
// analysis only ever sees finite values. An unsupported format gives zeros like a silent packet.
//
// The capture side then hands the analysis the values the meter has always read, whatever the
// channel count: the first ceil(frames / 4) x 4 of them (no more than were written), i.e.
// AddValues(out, min(written, (frames + 3) / 4 * 4)).
size_t ConvertPacket(const uint8_t* data, uint32_t frames, const CaptureFormat& format, bool silent,
                     float* out, size_t capacity);
