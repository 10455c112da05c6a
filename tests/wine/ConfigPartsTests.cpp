// Parts of the configuration program on the real platform: the language-file reader over the
// system's profile reader.
#include <gtest/gtest.h>

#include <string>

#include "CLanguageReader.h"
#include "CSkinPictureSet.h"
#include "CUiApartment.h"
#include "ScreenPixels.h"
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

    // At 150 % every rectangle comes scaled, edge by edge; the file's own stays at hand.
    reader.SetScale(ScaleForDpi(144));
    const SkinEntry scaled = reader.GetEntry(L"LED", L"2");
    EXPECT_EQ(15, scaled.Left);
    EXPECT_EQ(30, scaled.Top);
    EXPECT_EQ(135, scaled.Right);
    EXPECT_EQ(66, scaled.Bottom);
    EXPECT_STREQ(L"Übernehmen", scaled.Text);
    EXPECT_EQ(44, reader.GetDesignEntry(L"LED", L"2").Bottom);
    reader.SetScale(DisplayScale());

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

// A picture comes from the set of the window's scale step; one the set lacks comes from the
// 100 % pictures, resized once as it loads (a shape mask pixel by pixel, so that it stays
// black and white).
TEST(SkinPictureSet, TakesTheStepsSetAndResizesWhatItLacks)
{
    CUiApartment apartment;  // the PNG decoder is a component
    ASSERT_TRUE(apartment.Enter());
    const std::wstring folder = wtk::MakeTempDir() + L"\\";
    ::CreateDirectoryW((folder + L"skins").c_str(), nullptr);
    ::CreateDirectoryW((folder + L"skins@150").c_str(), nullptr);
    ASSERT_TRUE(::CopyFileW(wtk::DistPath(L"skins\\Btn_Min_normal.png").c_str(),
                            (folder + L"skins\\Btn_Min_normal.png").c_str(), FALSE));
    ASSERT_TRUE(::CopyFileW(wtk::DistPath(L"skins\\HueWheel_mask.bmp").c_str(),
                            (folder + L"skins\\HueWheel_mask.bmp").c_str(), FALSE));
    ASSERT_TRUE(::CopyFileW(wtk::DistPath(L"skins@150\\Btn_Close_normal.png").c_str(),
                            (folder + L"skins@150\\Btn_Close_normal.png").c_str(), FALSE));

    const CSkinPictureSet pictures(folder, ScaleForDpi(144));
    CBitmapOwner picture;
    SIZE size = {};
    ASSERT_TRUE(pictures.LoadPng(L"skins\\Btn_Close_normal.png", picture, &size));
    EXPECT_EQ(48, size.cx);  // the set's own, 32 x 32 at 100 %
    EXPECT_EQ(folder + L"skins@150\\Btn_Close_normal.png",
              pictures.FileOf(L"skins\\Btn_Close_normal.png"));

    ASSERT_TRUE(pictures.LoadPng(L"skins\\Btn_Min_normal.png", picture, &size));
    EXPECT_EQ(48, size.cx);
    EXPECT_EQ(48, size.cy);
    BITMAP info = {};
    ASSERT_EQ(static_cast<int>(sizeof info), ::GetObjectW(picture.Get(), sizeof info, &info));
    EXPECT_EQ(32, info.bmBitsPixel);  // premultiplied alpha kept for the blends

    ASSERT_TRUE(pictures.LoadPicture(L"skins\\HueWheel_mask.bmp", picture, &size));
    EXPECT_EQ(252, size.cx);
    EXPECT_EQ(252, size.cy);
    const wtk::Picture mask = wtk::ReadBitmap(picture.Get());
    size_t black = 0;
    for (uint32_t pixel : mask.Pixels) {
        const uint32_t colour = pixel & 0xFFFFFF;
        EXPECT_TRUE(colour == 0 || colour == 0xFFFFFF) << std::hex << colour;
        black += colour == 0;
        if (colour != 0 && colour != 0xFFFFFF)
            break;
    }
    EXPECT_GT(black, mask.Pixels.size() / 2);  // the round dial fills most of its square

    EXPECT_FALSE(pictures.Exists(L"skins\\none.png"));
    EXPECT_FALSE(pictures.LoadPng(L"skins\\none.png", picture, &size));
    EXPECT_EQ(0, size.cx);
    wtk::RemoveTree(folder);
}
