#include "SkinEntry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

struct EntryCase {
    const char* Name;
    const wchar_t* Value;
    const wchar_t* ExpectedName;
    int32_t Left, Top, Right, Bottom;
    const wchar_t* ExpectedText;
    int32_t Flag;
};

class SkinEntryParse : public ::testing::TestWithParam<EntryCase> {};

TEST_P(SkinEntryParse, ReadsNameRectangleTextAndFlag)
{
    const EntryCase& c = GetParam();
    SkinEntry entry;
    std::memset(&entry, 0x5A, sizeof(entry));  // nothing of an earlier value may stay
    ParseSkinEntry(c.Value, entry);
    EXPECT_EQ(std::wstring(c.ExpectedName), entry.Name);
    EXPECT_EQ(c.Left, entry.Left);
    EXPECT_EQ(c.Top, entry.Top);
    EXPECT_EQ(c.Right, entry.Right);
    EXPECT_EQ(c.Bottom, entry.Bottom);
    EXPECT_EQ(std::wstring(c.ExpectedText), entry.Text);
    EXPECT_EQ(c.Flag, entry.Flag);
}

INSTANTIATE_TEST_SUITE_P(
    Values, SkinEntryParse,
    ::testing::Values(
        EntryCase{"SevenFields", L"btnPng_Apply,10,20,80,24,Apply,FALSE", L"btnPng_Apply", 10, 20,
                  90, 44, L"Apply", 0},
        // Five fields: the text is the last field but one, the width.
        EntryCase{"FiveFields", L"Logo,0,0,100,50", L"Logo", 0, 0, 100, 50, L"100", 0},
        EntryCase{"FlagInField7", L"b,1,2,3,4,Go,TRUE", L"b", 1, 2, 4, 6, L"Go", 1},
        EntryCase{"FlagInField6", L"b,1,2,3,4,TRUE,x", L"b", 1, 2, 4, 6, L"TRUE", 1},
        // The name is not searched.
        EntryCase{"TrueOnlyInTheName", L"TRUE,1,2,3,4,Go,FALSE", L"TRUE", 1, 2, 4, 6, L"Go", 0},
        EntryCase{"Empty", L"", L"", 0, 0, 0, 0, L"", 0},
        EntryCase{"NoComma", L"Logo", L"", 0, 0, 0, 0, L"", 0},
        EntryCase{"NameOnly", L"Logo,", L"Logo", 0, 0, 0, 0, L"", 0},
        // One field after the name: nothing is left once the last field goes.
        EntryCase{"OneField", L"Logo,7", L"Logo", 7, 0, 7, 0, L"", 0},
        // Two: what remains has no comma and is the text.
        EntryCase{"TwoFields", L"Logo,7,8", L"Logo", 7, 8, 7, 8, L"7", 0},
        // Non-numbers read as 0 and end the scan; spaces before a number are allowed.
        EntryCase{"NonNumeric", L"n,5,x,30,40,T,F", L"n", 5, 0, 5, 0, L"T", 0},
        EntryCase{"Spaces", L"n, 5, 6, 7, 8,Caption text,", L"n", 5, 6, 12, 14, L"Caption text", 0},
        EntryCase{"Negative", L"n,-5,-6,10,10,t,f", L"n", -5, -6, 5, 4, L"t", 0},
        // Commas inside the text: the text is only what follows the last one.
        EntryCase{"CommaInText", L"n,1,1,1,1,a, b,f", L"n", 1, 1, 2, 2, L" b", 0},
        EntryCase{"CrLfEscapeKept", L"n,0,0,9,9,One\\r\\nTwo,", L"n", 0, 0, 9, 9, L"One\\r\\nTwo",
                  0}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return info.param.Name; });

TEST(SkinEntryTest, CutsNamesAndTextsTheRecordCannotHold)
{
    const std::wstring longName(60, L'N');
    const std::wstring longText(150, L'T');
    SkinEntry entry;
    ParseSkinEntry(longName + L",1,2,3,4," + longText + L",f", entry);
    EXPECT_EQ(longName.substr(0, 39), entry.Name);
    EXPECT_EQ(longText.substr(0, 99), entry.Text);
    EXPECT_EQ(4, entry.Right);
}

TEST(SkinEntryTest, HugeNumbersSaturateAndTheEdgesWrapWithoutOverflow)
{
    SkinEntry entry;
    ParseSkinEntry(L"n,2147483647,99999999999,1,-1,t,f", entry);
    EXPECT_EQ(INT32_MAX, entry.Left);
    EXPECT_EQ(INT32_MAX, entry.Top);
    EXPECT_EQ(INT32_MIN, entry.Right);
    EXPECT_EQ(INT32_MAX - 1, entry.Bottom);
}

TEST(SkinEntryTest, NumberedTextKeysAreUpperCaseHexadecimal)
{
    EXPECT_EQ(L"10", NumberedTextKey(16));
    EXPECT_EQ(L"13", NumberedTextKey(19));
    EXPECT_EQ(L"30", NumberedTextKey(48));
    EXPECT_EQ(L"3A", NumberedTextKey(58));
    EXPECT_EQ(L"0", NumberedTextKey(0));
}

}  // namespace
