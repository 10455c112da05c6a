// The shipped language files and skin pictures as the configuration program will meet them:
// each file read through the platform's profile reader has every key the program reads, every
// layout entry parses into a usable rectangle, and every picture it names is in the install
// image (found by the platform, which ignores case as the program's "Skins\Menu\" needs).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "SkinEntry.h"
#include "SkinLanguageKeys.h"
#include "SkinPictures.h"
#include "WinTestKit.h"

namespace {

struct LanguageFile {
    const wchar_t* File;
    const wchar_t* Font;
};

const LanguageFile kLanguageFiles[] = {
    {L"Lan\\skin_En.ini", L"Segoe UI"},
    {L"Lan\\skin_Cs.ini", L"Microsoft YaHei"},
    {L"Lan\\skin_Ct.ini", L"Microsoft JhengHei"},
    {L"Lan\\skin_De.ini", L"Segoe UI"},
};

const wchar_t kMissing[] = L"\x01missing";

std::wstring ReadValue(const std::wstring& path, const std::wstring& section,
                       const std::wstring& key)
{
    wchar_t buffer[4096] = {};
    ::GetPrivateProfileStringW(section.c_str(), key.c_str(), kMissing, buffer, 4096, path.c_str());
    return buffer;
}

bool InDist(const std::wstring& relative)
{
    const DWORD attributes = ::GetFileAttributesW(wtk::DistPath(relative.c_str()).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The pictures a control's entry names that the program cannot do without.
void ExpectControlPictures(const SkinEntry& entry, SkinKeyUse use)
{
    const SkinControlKind kind = use == SkinKeyUse::ColorSlot ? SkinControlKind::ColorSlot
                                 : use == SkinKeyUse::Slider || use == SkinKeyUse::Knob
                                     ? SkinControlKind::Slider
                                     : SkinControlKind::Button;
    const SkinPictureFiles candidates = SkinPictureCandidates(entry.Name, entry.Flag != 0, kind);
    const SkinPictureFiles files = ResolveSkinPictures(candidates, InDist);
    EXPECT_TRUE(InDist(files.Face.Normal)) << ::testing::PrintToString(files.Face.Normal);
    for (const std::wstring& path : {files.Face.Over, files.Face.Down, files.Face.Disable})
        EXPECT_TRUE(InDist(path)) << ::testing::PrintToString(path);
    if (!candidates.Icon.Normal.empty()) {
        EXPECT_TRUE(InDist(files.Icon.Normal)) << ::testing::PrintToString(files.Icon.Normal);
    }
    if (kind == SkinControlKind::Slider) {
        EXPECT_TRUE(InDist(files.Bar.Normal)) << ::testing::PrintToString(files.Bar.Normal);
    }
    if (kind == SkinControlKind::ColorSlot) {
        EXPECT_FALSE(files.Normal2.empty()) << ::testing::PrintToString(candidates.Normal2);
    }
    if (use == SkinKeyUse::Knob) {
        EXPECT_FALSE(files.Mask.empty()) << ::testing::PrintToString(candidates.Mask);
    }
}

TEST(SkinFiles, EveryKeyIsThereAndEveryLayoutEntryParses)
{
    for (const LanguageFile& lan : kLanguageFiles) {
        const std::wstring path = wtk::DistPath(lan.File);
        SCOPED_TRACE(::testing::PrintToString(path));
        ASSERT_TRUE(wtk::PathExists(path));
        for (const SkinLanguageKey& key : SkinLanguageKeys()) {
            SCOPED_TRACE(::testing::PrintToString(key.Section + L" " + key.Key));
            const std::wstring value = ReadValue(path, key.Section, key.Key);
            ASSERT_NE(value, kMissing);
            ASSERT_FALSE(value.empty());
            if (!IsLayoutUse(key.Use))
                continue;
            SkinEntry entry;
            ParseSkinEntry(value, entry);
            // Seven fields, so that field 6 is the text; a rectangle inside the window.
            EXPECT_EQ(std::count(value.begin(), value.end(), L','), 6);
            EXPECT_GE(entry.Left, 0);
            EXPECT_GE(entry.Top, 0);
            EXPECT_GT(entry.Right, entry.Left);
            EXPECT_GT(entry.Bottom, entry.Top);
            EXPECT_LE(entry.Right, 900);
            EXPECT_LE(entry.Bottom, 560);
            EXPECT_EQ(entry.Flag, 0);
        }
    }
}

TEST(SkinFiles, EveryNamedPictureIsInTheInstallImage)
{
    for (const LanguageFile& lan : kLanguageFiles) {
        const std::wstring path = wtk::DistPath(lan.File);
        SCOPED_TRACE(::testing::PrintToString(path));
        EXPECT_TRUE(InDist(L"skins\\" + ReadValue(path, L"MAINSCREENNEW", L"Main")));
        for (const SkinLanguageKey& key : SkinLanguageKeys()) {
            if (!IsLayoutUse(key.Use) || key.Use == SkinKeyUse::Caption)
                continue;
            SCOPED_TRACE(::testing::PrintToString(key.Section + L" " + key.Key));
            SkinEntry entry;
            ParseSkinEntry(ReadValue(path, key.Section, key.Key), entry);
            if (key.Use == SkinKeyUse::Picture) {
                EXPECT_TRUE(InDist(L"skins\\Pic\\" + std::wstring(entry.Text)));
            } else {
                ExpectControlPictures(entry, key.Use);
            }
        }
    }
    for (const wchar_t* menu : {L"Len", L"Device"}) {
        EXPECT_TRUE(InDist(MenuFacePicture(menu, false))) << menu;
        EXPECT_TRUE(InDist(MenuFacePicture(menu, true))) << menu;
    }
}

TEST(SkinFiles, EachLanguageHasItsFontAndItsOwnWords)
{
    std::set<std::wstring> firstEffectNames;
    for (const LanguageFile& lan : kLanguageFiles) {
        const std::wstring path = wtk::DistPath(lan.File);
        SCOPED_TRACE(::testing::PrintToString(path));
        EXPECT_EQ(ReadValue(path, L"GLOBAL", L"FONT"), lan.Font);
        // The effect names of one file differ from each other.
        std::set<std::wstring> names;
        for (int effect = 0; effect < 15; ++effect) {
            SkinEntry entry;
            ParseSkinEntry(ReadValue(path, L"LED", std::to_wstring(effect + 1)), entry);
            EXPECT_TRUE(names.insert(entry.Text).second) << ::testing::PrintToString(entry.Text);
        }
        SkinEntry first;
        ParseSkinEntry(ReadValue(path, L"LED", L"2"), first);
        firstEffectNames.insert(first.Text);
        // Every file names the four languages alike, each in its own language.
        EXPECT_EQ(ReadValue(path, L"FUNC_STRING", NumberedTextKey(16)), L"English");
        EXPECT_EQ(ReadValue(path, L"FUNC_STRING", NumberedTextKey(17)),
                  L"\u7B80\u4F53\u4E2D\u6587");
        EXPECT_EQ(ReadValue(path, L"FUNC_STRING", NumberedTextKey(18)),
                  L"\u7E41\u9AD4\u4E2D\u6587");
        EXPECT_EQ(ReadValue(path, L"FUNC_STRING", NumberedTextKey(19)), L"Deutsch");
    }
    // The words are translated: the four files name effect 1 four ways.
    EXPECT_EQ(firstEffectNames.size(), 4u);
}

}  // namespace

// Both programs' icons hold an image for the small- and large-icon sizes of every common
// display scale, so that the system never stretches one (the tray icon takes the small size
// at the display's scale).
TEST(ProgramIcons, HoldAnImageForEverySizeOfTheCommonScales)
{
    const struct {
        const wchar_t* Program;
        int IconId;
    } programs[] = {{L"hid.exe", 137}, {L"Gaming.exe", 220}};
    for (const auto& program : programs) {
        HMODULE image = ::LoadLibraryExW(wtk::DistPath(program.Program).c_str(), nullptr,
                                         LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(nullptr, image);
        HRSRC found = ::FindResourceW(image, MAKEINTRESOURCEW(program.IconId), RT_GROUP_ICON);
        ASSERT_NE(nullptr, found);
        const BYTE* group = static_cast<const BYTE*>(::LockResource(::LoadResource(image, found)));
        ASSERT_NE(nullptr, group);
        // The group's header (reserved, type, count), then 14-byte entries led by the width.
        const WORD count = *reinterpret_cast<const WORD*>(group + 4);
        std::set<int> widths;
        for (WORD i = 0; i < count; ++i)
            widths.insert(group[6 + 14 * i] == 0 ? 256 : group[6 + 14 * i]);
        EXPECT_EQ((std::set<int>{16, 20, 24, 32, 40, 48}), widths)
            << std::string(program.Program, program.Program + wcslen(program.Program));
        ::FreeLibrary(image);
    }
}
