// Parts of the configuration program on the real platform: the language-file reader over the
// system's profile reader.
#include <gtest/gtest.h>

#include <string>

#include "CLanguageReader.h"
#include "WinTestKit.h"

namespace {

// A UTF-16LE language file with a byte-order mark, as shipped.
std::wstring WriteLanguageFile(const std::wstring& folder, const std::wstring& text)
{
    std::string bytes = "\xFF\xFE";
    for (wchar_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    const std::wstring path = folder + L"\\skin.ini";
    EXPECT_TRUE(wtk::WriteFileBytes(path, bytes));
    return path;
}

}  // namespace

TEST(LanguageReader, ChoosesTheFileByLanguageIndex)
{
    const std::wstring folder = L"C:\\Program Files\\Lumora\\";
    EXPECT_EQ(folder + L"Lan\\skin_En.ini", CLanguageReader::FileFor(folder, 0));
    EXPECT_EQ(folder + L"Lan\\skin_Cs.ini", CLanguageReader::FileFor(folder, 1));
    EXPECT_EQ(folder + L"Lan\\skin_Ct.ini", CLanguageReader::FileFor(folder, 2));
    EXPECT_EQ(folder + L"Lan\\skin_De.ini", CLanguageReader::FileFor(folder, 3));
    EXPECT_EQ(folder + L"Lan\\skin_En.ini", CLanguageReader::FileFor(folder, 7));
    EXPECT_EQ(folder + L"Lan\\skin_En.ini", CLanguageReader::FileFor(folder, -1));
}

TEST(LanguageReader, ReadsTextsEntriesAndNumberedTextsWithTheirDefaults)
{
    const std::wstring folder = wtk::MakeTempDir();
    const std::wstring longValue(5000, L'x');
    CLanguageReader reader;
    reader.SetFile(WriteLanguageFile(folder,
                                     L"[LED]\r\n"
                                     L"2=btnPng_Apply,10,20,80,24,Übernehmen,FALSE\r\n"
                                     L"3=Logo,0,0,100,50\r\n"
                                     L"[FUNC_STRING]\r\n"
                                     L"10=English\r\n"
                                     L"30=所有设备\r\n"
                                     L"[LONG]\r\n"
                                     L"1=" +
                                         longValue + L"\r\n"));

    EXPECT_EQ(L"English", reader.GetNumberedText(16));
    EXPECT_EQ(L"所有设备", reader.GetNumberedText(48));
    EXPECT_EQ(L"", reader.GetNumberedText(49));
    EXPECT_EQ(L"Segoe UI", reader.GetText(L"GLOBAL", L"FONT", L"Segoe UI"));
    EXPECT_EQ(std::wstring(4095, L'x'), reader.GetText(L"LONG", L"1"));

    const SkinEntry apply = reader.GetEntry(L"LED", L"2");
    EXPECT_STREQ(L"btnPng_Apply", apply.Name);
    EXPECT_EQ(10, apply.Left);
    EXPECT_EQ(44, apply.Bottom);
    EXPECT_STREQ(L"Übernehmen", apply.Text);
    EXPECT_EQ(0, apply.Flag);
    EXPECT_STREQ(L"100", reader.GetEntry(L"LED", L"3").Text);

    const SkinEntry missing = reader.GetEntry(L"LED", L"99");
    EXPECT_STREQ(L"", missing.Name);
    EXPECT_STREQ(L"", missing.Text);
    EXPECT_EQ(0, missing.Left | missing.Top | missing.Right | missing.Bottom | missing.Flag);

    // No file at all: every text is its default.
    reader.SetFile(folder + L"\\missing.ini");
    EXPECT_EQ(L"", reader.GetNumberedText(16));
    EXPECT_EQ(L"d", reader.GetText(L"LED", L"2", L"d"));
    wtk::RemoveTree(folder);
}

// The window reads its language file once and answers from memory: every entry of every
// shipped file must read as the system's profile reader reads it.
TEST(LanguageReader, ReadsEveryShippedEntryAsTheSystemReaderDoes)
{
    for (int lanId = 0; lanId <= 3; ++lanId) {
        std::wstring folder = wtk::DistPath(L"x");
        folder.pop_back();  // the dist folder, ending with its separator
        const std::wstring path = CLanguageReader::FileFor(folder, lanId);
        SCOPED_TRACE(::testing::PrintToString(path));
        ASSERT_TRUE(wtk::PathExists(path));
        CLanguageReader reader;
        reader.SetFile(path);
        std::wstring sections(65536, L'\0');
        sections.resize(::GetPrivateProfileSectionNamesW(&sections[0], 65536, path.c_str()));
        int entries = 0;
        for (const wchar_t* section = sections.c_str(); *section != L'\0';
             section += wcslen(section) + 1) {
            std::wstring keys(65536, L'\0');
            keys.resize(::GetPrivateProfileStringW(section, nullptr, L"", &keys[0], 65536,
                                                   path.c_str()));
            for (const wchar_t* key = keys.c_str(); *key != L'\0'; key += wcslen(key) + 1) {
                wchar_t platform[4096] = {};
                ::GetPrivateProfileStringW(section, key, L"-", platform, 4096, path.c_str());
                EXPECT_EQ(std::wstring(platform), reader.GetText(section, key, L"-"))
                    << "[" << ::testing::PrintToString(std::wstring(section)) << "] "
                    << ::testing::PrintToString(std::wstring(key));
                ++entries;
            }
        }
        EXPECT_GT(entries, 100);
    }
}
