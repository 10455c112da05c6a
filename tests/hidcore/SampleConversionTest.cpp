/*
 * Checks ConvertPacket, which turns a captured packet of 16-, 24- or 32-bit integer or 32-bit
 * float samples into floats, and IsSupportedFormat. Each packet case fills an output buffer with a
 * marker value, converts, then checks the written count, the written values and that nothing past
 * them changed. The cases pin down the rules: integers are scaled by 1/2^(bits-1); the output is
 * zero-padded to a multiple of four; a silent flag, missing data or an unsupported format gives
 * zeros; and the count is cut to whole fours that fit the capacity.
 */
#include "SampleConversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <vector>

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
// A value no case expects, so any slot past the written count that changed shows up.
const float kUntouched = 99.0f;

// Block align is the frame size in bytes, e.g. stereo 24-bit gives 2 * 24 / 8 = 6.
CaptureFormat Pcm(uint16_t channels, uint16_t bits)
{
    return CaptureFormat{channels, bits, static_cast<uint16_t>(channels * bits / 8), false};
}

CaptureFormat Float32(uint16_t channels)
{
    return CaptureFormat{channels, 32, static_cast<uint16_t>(channels * 4), true};
}

// Little-endian packet bytes of integer samples of the given container size.
std::vector<uint8_t> Ints(int bytes, std::vector<int64_t> samples)
{
    std::vector<uint8_t> data;
    for (int64_t s : samples)
        for (int b = 0; b < bytes; ++b)
            data.push_back(static_cast<uint8_t>(static_cast<uint64_t>(s) >> (8 * b)));
    return data;
}

std::vector<uint8_t> Floats(std::vector<float> samples)
{
    std::vector<uint8_t> data(samples.size() * 4);
    // Copies the floats in host byte order.
    std::memcpy(data.data(), samples.data(), data.size());
    return data;
}

struct PacketCase {
    const char* Name;
    CaptureFormat Format;
    // Silent marks a packet flagged as silence; Capacity is the number of floats ConvertPacket may
    // write.
    std::vector<uint8_t> Data;  // empty: no data
    uint32_t Frames;
    bool Silent;
    size_t Capacity;
    std::vector<float> Expected;
};

void PrintTo(const PacketCase& c, std::ostream* os)
{
    *os << c.Name;
}

class ConvertPacketCase : public ::testing::TestWithParam<PacketCase> {};

TEST_P(ConvertPacketCase, WritesFloatsPaddedToFour)
{
    const PacketCase& c = GetParam();
    // Eight marker slots past the capacity catch any write beyond it.
    std::vector<float> out(c.Capacity + 8, kUntouched);
    // An empty Data vector is passed as a null pointer, which the NoData case relies on.
    const size_t written = ConvertPacket(c.Data.empty() ? nullptr : c.Data.data(), c.Frames,
                                         c.Format, c.Silent, out.data(), c.Capacity);
    // For example, three stereo 16-bit frames give six values, padded to 8.
    ASSERT_EQ(written, c.Expected.size());
    EXPECT_EQ(std::vector<float>(out.begin(), out.begin() + written), c.Expected);
    for (size_t i = written; i < out.size(); ++i)
        ASSERT_EQ(out[i], kUntouched) << "value " << i;
}

// Int32Mono expects 1.0f for kInt32Max because 2147483647/2147483648 has no exact float and the
// nearest float is 1.0f.
const int32_t kInt32Min = std::numeric_limits<int32_t>::min();
const int32_t kInt32Max = std::numeric_limits<int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Packets, ConvertPacketCase,
    ::testing::Values(
        PacketCase{"Int16Mono",
                   Pcm(1, 16),
                   Ints(2, {0, 16384, -32768, 32767}),
                   4,
                   false,
                   64,
                   {0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f}},
        PacketCase{"Int16StereoPadded",
                   Pcm(2, 16),
                   Ints(2, {8192, -8192, 1, -1, 0, 4096}),
                   3,
                   false,
                   64,
                   {0.25f, -0.25f, 1.0f / 32768, -1.0f / 32768, 0.0f, 0.125f, 0, 0}},
        PacketCase{"Int24Stereo",
                   Pcm(2, 24),
                   Ints(3, {0x7FFFFF, -0x800000, 0x400000, -1}),
                   2,
                   false,
                   64,
                   {8388607.0f / 8388608.0f, -1.0f, 0.5f, -1.0f / 8388608}},
        PacketCase{"Int32Mono",
                   Pcm(1, 32),
                   Ints(4, {kInt32Min, 0x40000000, kInt32Max}),
                   3,
                   false,
                   64,
                   {-1.0f, 0.5f, 1.0f, 0.0f}},
        // Float passes through as it is, beyond 1 included; only non-numbers become 0.
        PacketCase{"FloatStereo",
                   Float32(2),
                   Floats({0.25f, -0.75f, 1.5f, kNaN, kInf, -kInf}),
                   3,
                   false,
                   64,
                   {0.25f, -0.75f, 1.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}},
        PacketCase{"FloatSixChannels",
                   Float32(6),
                   Floats({1, 2, 3, 4, 5, 6}),
                   1,
                   false,
                   64,
                   {1, 2, 3, 4, 5, 6, 0, 0}},
        PacketCase{"SilentFlag", Pcm(2, 16), Ints(2, {100, 200, 300, 400, 500, 600}), 3, true, 64,
                   std::vector<float>(8, 0.0f)},
        PacketCase{"NoData", Float32(1), {}, 5, false, 64, std::vector<float>(8, 0.0f)},
        PacketCase{"Unsupported8Bit", Pcm(1, 8), Ints(1, {10, 20, 30}), 3, false, 64,
                   std::vector<float>(4, 0.0f)},
        PacketCase{"NoFrames", Pcm(2, 16), {}, 0, false, 64, {}},
        // Capacity: only whole groups of four that fit.
        PacketCase{"CapacityCutsToFour",
                   Pcm(1, 16),
                   Ints(2, {16384, 16384, 16384, 16384, 16384, 16384}),
                   6,
                   false,
                   7,
                   {0.5f, 0.5f, 0.5f, 0.5f}},
        PacketCase{"CapacityExact",
                   Pcm(1, 16),
                   Ints(2, {16384, 16384, 16384, 16384, 16384}),
                   5,
                   false,
                   8,
                   {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0, 0, 0}},
        PacketCase{"CapacityBelowFour", Float32(1), Floats({1, 1}), 2, true, 3, {}}),
    [](const ::testing::TestParamInfo<PacketCase>& info) { return info.param.Name; });

// One format and whether IsSupportedFormat should accept it.
struct FormatCase {
    CaptureFormat Format;
    bool Supported;
};

TEST(SampleConversion, TellsTheSupportedFormats)
{
    // The last case is 16-bit stereo whose block align of 8 is twice the 4 bytes its samples need.
    const FormatCase cases[] = {
        {Pcm(1, 16), true},
        {Pcm(2, 24), true},
        {Pcm(8, 32), true},
        {Float32(2), true},
        {Pcm(1, 8), false},                       // unsigned bytes
        {CaptureFormat{2, 64, 16, true}, false},  // double
        {CaptureFormat{2, 24, 6, true}, false},   // no such float
        {CaptureFormat{0, 16, 0, false}, false},  // no channel
        {CaptureFormat{2, 16, 8, false}, false},  // frames of a padded layout
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Format.Channels << " x " << c.Format.BitsPerSample
                                        << (c.Format.IsFloat ? " float" : " int") << ", block "
                                        << c.Format.BlockAlign);
        EXPECT_EQ(IsSupportedFormat(c.Format), c.Supported);
    }
}

}  // namespace
