#include "EditCharacters.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct CharacterCase {
    uint32_t Code;
    bool TakenWhenHexOnly;
};

TEST(EditCharactersTest, HexOnlyTakesDigitsBackspaceAndClipboardKeysAndNothingElse)
{
    const CharacterCase cases[] = {
        {'0', true},      {'9', true},     {'a', true},  {'f', true},  {'A', true},  {'F', true},
        {'g', false},     {'G', false},    {'z', false}, {'/', false}, {':', false}, {'@', false},
        {'`', false},     {' ', false},    {'-', false}, {'x', false}, {3, true},    {22, true},
        {24, true},       {8, true},       {1, false},  // Ctrl+A
        {26, false},                                    // Ctrl+Z
        {13, false},                                    // Enter
        {27, false},                                    // Escape
        {9, false},                                     // Tab
        {127, false},                                   // Ctrl+Backspace
        {0, false},       {0xFF10, false},  // a full-width digit is not a hexadecimal digit
        {0x10041, false},                   // no truncation to 16 bits makes 'A' of it
    };
    for (const CharacterCase& c : cases) {
        EXPECT_EQ(c.TakenWhenHexOnly, EditTakesCharacter(true, c.Code)) << "code " << c.Code;
        EXPECT_TRUE(EditTakesCharacter(false, c.Code)) << "code " << c.Code;
    }
}

TEST(EditCharactersTest, HexOnlyTakesEveryHexadecimalDigitAndNoNeighbour)
{
    int taken = 0;
    for (uint32_t code = 0; code < 0x10000; ++code) {
        if (EditTakesCharacter(true, code) && code >= ' ')
            ++taken;
    }
    EXPECT_EQ(22, taken);  // 10 digits, 6 lower-case and 6 upper-case letters
}

}  // namespace
