#include <gtest/gtest.h>

#include <string>

#include "BmpMenuInfo.h"

TEST(BmpMenuInfo, KeepsFieldsAndClearsTheSubmenuFlags)
{
    const BMPMENUINFO entry = MakeMenuEntry(L"Deutsch", 17, -4, false);
    EXPECT_EQ(std::wstring(L"Deutsch"), entry.Text);
    EXPECT_EQ(17, entry.Identifier);
    EXPECT_EQ(-4, entry.Value);
    EXPECT_EQ(0, entry.Enabled);
    EXPECT_EQ(0, entry.HasSubmenu);
    EXPECT_EQ(0, entry.SubmenuOpen);
    EXPECT_EQ(1, MakeMenuEntry(L"", 0, 0, true).Enabled);
    EXPECT_EQ(std::wstring(), MakeMenuEntry(nullptr, 0, 0, true).Text);
}

TEST(BmpMenuInfo, LongTextsAreCutAndStayTerminated)
{
    struct Case {
        std::wstring Text;
        size_t Kept;
    };
    const std::wstring pair = {wchar_t(0xD83D), wchar_t(0xDE00)};
    const Case cases[] = {
        {std::wstring(258, L'a'), 258},
        {std::wstring(259, L'a'), 259},
        {std::wstring(260, L'a'), 259},
        {std::wstring(1000, L'a'), 259},
        // A pair across the cut goes whole; one ending right at it stays.
        {std::wstring(258, L'a') + pair, 258},
        {std::wstring(257, L'a') + pair + L"b", 259},
        {std::wstring(257, L'a') + pair, 259},
    };
    for (const Case& c : cases) {
        const BMPMENUINFO entry = MakeMenuEntry(c.Text.c_str(), 1, 0, true);
        EXPECT_EQ(c.Text.substr(0, c.Kept), entry.Text) << c.Text.size();
        EXPECT_EQ(0, entry.Text[259]) << c.Text.size();
    }
}
