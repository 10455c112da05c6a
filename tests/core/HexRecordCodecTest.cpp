/*
 * Checks the text form of binary records: two upper-case hex digits per byte, followed by two
 * checksum digits for the low byte of the sum of the record's bytes. It also checks that decimal
 * integers are read and written as text, and that the default effect and music records match their
 * stored texts.
 */
#include "HexRecordCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "LightingModel.h"
#include "SettingsFileText.h"

namespace {

std::wstring Wide(const char* text)
{
    return std::wstring(text, text + std::strlen(text));
}

TEST(HexRecordCodec, DefaultRecordsHaveTheirStoredText)
{
    const EffectInfo effect = DefaultEffectInfo(1);
    const std::wstring effectText = EncodeHexRecord(&effect, sizeof effect);
    // Each byte takes two digits and the checksum adds two more, so 114 digits pin the effect
    // record at 56 bytes and 98 digits pin the music record at 48.
    EXPECT_EQ(effectText.size(), 114u);
    EXPECT_EQ(effectText, Wide(kDefaultEffectText));

    const MusicInfo music = DefaultMusicInfo();
    const std::wstring musicText = EncodeHexRecord(&music, sizeof music);
    EXPECT_EQ(musicText.size(), 98u);
    EXPECT_EQ(musicText, Wide(kDefaultMusicText));
}

TEST(HexRecordCodec, StoredDefaultsDecodeToTheDefaults)
{
    EffectInfo effect = {};
    ASSERT_TRUE(DecodeHexRecord(Wide(kDefaultEffectText), &effect, sizeof effect));
    const EffectInfo expected = DefaultEffectInfo(1);
    EXPECT_EQ(std::memcmp(&effect, &expected, sizeof effect), 0);
}

// The record {0x12, 0xAB, 0x00, 0xFF}: byte sum 0x1BC, checksum BC.
struct DecodeCase {
    const wchar_t* Text;
    bool Valid;
};

class HexRecordDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(HexRecordDecode, AcceptsOnlyWholeSoundValues)
{
    const uint8_t expected[4] = {0x12, 0xAB, 0x00, 0xFF};
    // Filled with 0x5A so that a rejected text which wrote anything would be caught: on failure
    // the record must still hold the fill.
    uint8_t record[4] = {0x5A, 0x5A, 0x5A, 0x5A};
    const uint8_t untouched[4] = {0x5A, 0x5A, 0x5A, 0x5A};
    EXPECT_EQ(DecodeHexRecord(GetParam().Text, record, sizeof record), GetParam().Valid);
    EXPECT_EQ(std::memcmp(record, GetParam().Valid ? expected : untouched, sizeof record), 0);
}

// "12AB00BD" shows that length is checked apart from the checksum: 0x12 + 0xAB + 0x00 is 0xBD, so
// it is a sound three-byte record but not the four bytes asked for. Only the upper-case,
// lower-case and mixed-case forms of the sound record are accepted.
INSTANTIATE_TEST_SUITE_P(
    Texts, HexRecordDecode,
    ::testing::Values(DecodeCase{L"12AB00FFBC", true},     // as written
                      DecodeCase{L"12ab00ffbc", true},     // lower-case digits
                      DecodeCase{L"12aB00fFBc", true},     // mixed
                      DecodeCase{L"12AB00FFBD", false},    // checksum changed
                      DecodeCase{L"22AB00FFBC", false},    // a data byte changed
                      DecodeCase{L"12AB00BD", false},      // one byte short (checksum of 3 bytes)
                      DecodeCase{L"12AB00FFBC0", false},   // an odd extra digit
                      DecodeCase{L"12AB00FFB", false},     // a digit missing
                      DecodeCase{L"12AB00FFBC00", false},  // a byte too many
                      DecodeCase{L"12AG00FFBC", false},    // not a digit
                      DecodeCase{L" 12AB00FFB", false},    // a blank in place of a digit
                      DecodeCase{L"0x12AB00FF", false},    // C prefix
                      DecodeCase{L"", false}));

TEST(HexRecordCodec, EncodesUpperCaseWithChecksum)
{
    const uint8_t record[4] = {0x12, 0xAB, 0x00, 0xFF};
    EXPECT_EQ(EncodeHexRecord(record, sizeof record), L"12AB00FFBC");
}

struct IntCase {
    const wchar_t* Text;
    int32_t Value;
};

class DecimalRead : public ::testing::TestWithParam<IntCase> {};

TEST_P(DecimalRead, ReadsLeadingDecimalDigits)
{
    EXPECT_EQ(ParseDecimalInt(GetParam().Text), GetParam().Value);
}

const int32_t kMax = std::numeric_limits<int32_t>::max();
const int32_t kMin = std::numeric_limits<int32_t>::min();

// Reads like atoi: leading blanks and one sign, then digits up to the first other character. It
// gives 0 when there are no digits, and it saturates at the signed 32-bit limits instead of
// wrapping.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalRead,
    ::testing::Values(IntCase{L"0", 0}, IntCase{L"42", 42}, IntCase{L"-42", -42},
                      IntCase{L"+42", 42}, IntCase{L"  7", 7}, IntCase{L"\t7", 7},
                      IntCase{L"007", 7}, IntCase{L"12abc", 12}, IntCase{L"1 2", 1},
                      IntCase{L"abc", 0}, IntCase{L"", 0}, IntCase{L"-", 0}, IntCase{L"--1", 0},
                      IntCase{L"- 1", 0}, IntCase{L"0x10", 0}, IntCase{L"1e3", 1},
                      IntCase{L"2147483647", kMax}, IntCase{L"2147483648", kMax},
                      IntCase{L"-2147483648", kMin}, IntCase{L"-2147483649", kMin},
                      IntCase{L"99999999999999999999999999", kMax},
                      IntCase{L"-99999999999999999999999999", kMin}));

TEST(HexRecordCodec, DecimalTextRoundTrips)
{
    for (int32_t value : {0, 1, -1, 10, kMax, kMin}) {
        EXPECT_EQ(ParseDecimalInt(FormatDecimalInt(value)), value);
    }
    // The lowest value is written as an expression because the literal 2147483648 does not fit an
    // int before it is negated.
    EXPECT_EQ(FormatDecimalInt(-2147483647 - 1), L"-2147483648");
}

}  // namespace
