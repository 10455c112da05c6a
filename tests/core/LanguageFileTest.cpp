#include <gtest/gtest.h>

#include <string>

#include "LanguageFile.h"

TEST(LanguageFile, ChosenByLanguageIndexWithEnglishForAnyOtherValue)
{
    const struct {
        int32_t lanId;
        const wchar_t* suffix;
    } cases[] = {
        {0, L"\\Lan\\skin_En.ini"},          {1, L"\\Lan\\skin_Cs.ini"},
        {2, L"\\Lan\\skin_Ct.ini"},          {3, L"\\Lan\\skin_De.ini"},
        {4, L"\\Lan\\skin_En.ini"},          {-1, L"\\Lan\\skin_En.ini"},
        {0x7FFFFFFF, L"\\Lan\\skin_En.ini"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(c.suffix), LanguageFileSuffix(c.lanId)) << c.lanId;
}

TEST(LanguageFile, HelpFileFollowsTheLanguageWithEnglishForAnyOtherValue)
{
    const struct {
        int32_t lanId;
        const wchar_t* file;
    } cases[] = {
        {0, L"Help\\Help.pdf"},    {1, L"Help\\Help_Cs.pdf"}, {2, L"Help\\Help_Ct.pdf"},
        {3, L"Help\\Help_De.pdf"}, {4, L"Help\\Help.pdf"},    {-1, L"Help\\Help.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(c.file), HelpFileOf(c.lanId)) << c.lanId;
    EXPECT_EQ(std::wstring(L"Help\\Help.pdf"), kEnglishHelpFile);
}
