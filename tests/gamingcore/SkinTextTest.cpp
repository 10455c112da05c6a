/*
 * Checks EntryDrawText and CentredTextTop. EntryDrawText prefers non-empty supplied text over the
 * entry and turns each literal backslash-r-backslash-n into a space and a line break.
 * CentredTextTop places a text block vertically.
 */
#include <gtest/gtest.h>

#include "SkinText.h"

TEST(SkinText, SuppliedTextWinsAndEscapesBecomeLineBreaks)
{
    struct Case {
        const wchar_t* Supplied;
        const wchar_t* Entry;
        const wchar_t* Drawn;
    } cases[] = {
        {L"v1.00.35", L"VER", L"v1.00.35"},
        {L"", L"Colour", L"Colour"},
        {L"", L"", L""},
        {L"", L"Line one\\r\\nline two", L"Line one \r\nline two"},
        {L"", L"\\r\\n\\r\\n", L" \r\n \r\n"},
        // Half an escape, or the two halves apart, stays as written.
        {L"", L"a\\r b\\n", L"a\\r b\\n"},
        {L"", L"end\\r\\", L"end\\r\\"},
        {L"x\\r\\ny", L"ignored", L"x \r\ny"},
    };
    // The supplied text gets the same escape conversion as an entry.
    for (const Case& c : cases)
        EXPECT_EQ(EntryDrawText(c.Supplied, c.Entry), c.Drawn) << c.Entry;
}

TEST(SkinText, BlocksAreCentredAndTallOnesStartAtTheTop)
{
    // The cases fit top + (bottom - top - block) / 2, with the second argument as the bottom edge:
    // 10 + (30 - 10) / 2 = 20. A block as tall as or taller than the space starts at the top.
    EXPECT_EQ(CentredTextTop(10, 40, 10), 20);
    EXPECT_EQ(CentredTextTop(10, 41, 10), 20);  // an odd spare pixel goes below
    EXPECT_EQ(CentredTextTop(10, 40, 30), 10);
    EXPECT_EQ(CentredTextTop(10, 40, 45), 10);
    EXPECT_EQ(CentredTextTop(0, 0, 15), 0);
}
