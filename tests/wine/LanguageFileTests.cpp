// The language files of the install image, as the programs read them: through the platform's
// profile reader (the tray menu) and through the portable reader, which must agree with it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "IniTextStore.h"
#include "WinTestKit.h"

namespace {

struct LanguageFile {
    const wchar_t* File;
    const wchar_t* Open;  // TRAY_STRING 1
    const wchar_t* Exit;  // TRAY_STRING 2
};

const LanguageFile kLanguageFiles[] = {
    {L"Lan\\skin_En.ini", L"Open Lumora Lighting Control", L"Exit"},
    // 打开 Lumora Lighting Control / 退出
    {L"Lan\\skin_Cs.ini", L"\u6253\u5F00 Lumora Lighting Control", L"\u9000\u51FA"},
    // 開啟 Lumora Lighting Control / 結束
    {L"Lan\\skin_Ct.ini", L"\u958B\u555F Lumora Lighting Control", L"\u7D50\u675F"},
    // Lumora Lighting Control öffnen / Beenden
    {L"Lan\\skin_De.ini", L"Lumora Lighting Control \u00F6ffnen", L"Beenden"},
};

// What the service's menu gets: the platform reader, empty text when missing.
std::wstring PlatformText(const std::wstring& path, const wchar_t* key)
{
    wchar_t buffer[4096] = {};
    ::GetPrivateProfileStringW(L"TRAY_STRING", key, L"", buffer, 4096, path.c_str());
    return buffer;
}

std::wstring PortableText(const std::wstring& path, const wchar_t* key)
{
    std::wstring value;
    CIniTextStore(path).ReadText(L"TRAY_STRING", key, value);
    return value;
}

TEST(LanguageFiles, TrayTextsReadAlikeThroughBothReaders)
{
    for (const LanguageFile& lan : kLanguageFiles) {
        const std::wstring path = wtk::DistPath(lan.File);
        SCOPED_TRACE(::testing::PrintToString(path));
        ASSERT_TRUE(wtk::PathExists(path));
        const struct {
            const wchar_t* Key;
            const wchar_t* Expected;
        } items[] = {{L"1", lan.Open}, {L"2", lan.Exit}};
        for (const auto& item : items) {
            SCOPED_TRACE(::testing::PrintToString(std::wstring(item.Key)));
            const std::wstring platform = PlatformText(path, item.Key);
            EXPECT_FALSE(platform.empty());
            EXPECT_EQ(platform, PortableText(path, item.Key));
            EXPECT_EQ(platform, std::wstring(item.Expected));
        }
    }
}

// Without the mark the platform would read the text in the local code page. CRLF is the line
// end of the platform's own rewrites and of the editors translators use there.
TEST(LanguageFiles, AreUtf16LeWithMarkAndCrlfLineEnds)
{
    for (const LanguageFile& lan : kLanguageFiles) {
        const std::wstring path = wtk::DistPath(lan.File);
        SCOPED_TRACE(::testing::PrintToString(path));
        const std::string bytes = wtk::ReadFileBytes(path);
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
        ASSERT_EQ(bytes.size() % 2, 0u);
        int loneLineFeeds = 0;
        for (size_t i = 2; i < bytes.size(); i += 2) {
            const unsigned unit = static_cast<unsigned char>(bytes[i]) |
                                  static_cast<unsigned char>(bytes[i + 1]) << 8;
            if (unit == L'\n' && (i < 4 || bytes.compare(i - 2, 2, "\r\0", 2) != 0))
                ++loneLineFeeds;
        }
        EXPECT_EQ(loneLineFeeds, 0);
    }
}

}  // namespace
