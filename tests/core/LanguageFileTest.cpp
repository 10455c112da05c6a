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
