// The face that a language file names ("GLOBAL" "FONT") must draw every character of that
// file, or its texts show as boxes. Under Wine the Windows faces are stand-ins set up by
// scripts/wine-env.sh; these tests check them as the configuration window will use them.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "CGdiSelection.h"
#include "GdiOwners.h"
#include "WinTestKit.h"

namespace {

// What a Windows face becomes under Wine, as scripts/wine-env.sh replaces it.
struct FaceReplacement {
    const wchar_t* Face;
    const wchar_t* Replacement;
};
const FaceReplacement kReplacements[] = {
    {L"Segoe UI", L"WenQuanYi Micro Hei"},
    {L"Microsoft YaHei", L"WenQuanYi Micro Hei"},
    {L"Microsoft JhengHei", L"WenQuanYi Micro Hei"},
};

// A Latin face without Chinese glyphs, as a Windows face becomes without its replacement.
const wchar_t kLatinFace[] = L"DejaVu Sans";

struct LanguageFile {
    const wchar_t* File;
    bool Chinese;
};
const LanguageFile kLanguageFiles[] = {
    {L"Lan\\skin_En.ini", false},
    {L"Lan\\skin_Cs.ini", true},
    {L"Lan\\skin_Ct.ini", true},
    {L"Lan\\skin_De.ini", false},
};

bool IsCjk(wchar_t c)
{
    return (c >= 0x3000 && c <= 0x303F) ||  // symbols and punctuation
           (c >= 0x3400 && c <= 0x4DBF) ||  // ideographs, extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||  // unified ideographs
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF);    // full- and half-width forms
}

// A list of zero-terminated strings, ended by an empty one, as the profile reader returns
// sections and section names. Read again with a larger buffer while it may have been cut.
template <typename Reader>
std::vector<std::wstring> ReadStringList(Reader read)
{
    std::vector<wchar_t> buffer(4096);
    DWORD length = 0;
    for (;;) {
        length = read(buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length + 2 < buffer.size() || buffer.size() >= (1u << 20))
            break;
        buffer.assign(buffer.size() * 2, L'\0');
    }
    std::vector<std::wstring> strings;
    for (DWORD at = 0; at < length && buffer[at] != L'\0';) {
        strings.emplace_back(&buffer[at]);
        at += static_cast<DWORD>(strings.back().size()) + 1;
    }
    return strings;
}

// Every character of every value in the file, once each, through the platform's reader.
std::wstring CharactersOfValues(const std::wstring& path)
{
    std::set<wchar_t> characters;
    const auto sections = ReadStringList([&](wchar_t* out, DWORD size) {
        return ::GetPrivateProfileSectionNamesW(out, size, path.c_str());
    });
    for (const std::wstring& section : sections) {
        const auto entries = ReadStringList([&](wchar_t* out, DWORD size) {
            return ::GetPrivateProfileSectionW(section.c_str(), out, size, path.c_str());
        });
        for (const std::wstring& entry : entries) {
            const size_t equals = entry.find(L'=');
            if (equals == std::wstring::npos)
                continue;
            for (wchar_t c : entry.substr(equals + 1))
                if (c >= L' ')
                    characters.insert(c);
        }
    }
    return std::wstring(characters.begin(), characters.end());
}

std::wstring NamedFace(const std::wstring& path)
{
    wchar_t face[LF_FACESIZE + 1] = {};
    ::GetPrivateProfileStringW(L"GLOBAL", L"FONT", L"", face, LF_FACESIZE + 1, path.c_str());
    return face;
}

struct GlyphCheck {
    std::wstring SelectedFace;  // what the font mapper chose for the face asked for
    std::wstring Missing;       // characters without a glyph in it
};

GlyphCheck CheckGlyphs(const std::wstring& face, const std::wstring& characters)
{
    GlyphCheck check;
    CMemoryDcOwner dc(::CreateCompatibleDC(nullptr));
    LOGFONTW logFont = {};
    logFont.lfHeight = -15;  // 15 px characters
    logFont.lfWeight = FW_NORMAL;
    logFont.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynW(logFont.lfFaceName, face.c_str(), LF_FACESIZE);
    CFontOwner font(::CreateFontIndirectW(&logFont));
    if (!dc || !font) {
        ADD_FAILURE() << "no memory DC or font for the face";
        return check;
    }
    CGdiSelection selection(dc.Get(), font.Get());
    wchar_t selected[LF_FACESIZE] = {};
    ::GetTextFaceW(dc.Get(), LF_FACESIZE, selected);
    check.SelectedFace = selected;
    std::vector<WORD> glyphs(characters.size());
    const DWORD done =
        ::GetGlyphIndicesW(dc.Get(), characters.c_str(), static_cast<int>(characters.size()),
                           glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
    if (done != characters.size()) {
        ADD_FAILURE() << "GetGlyphIndicesW failed";
        return check;
    }
    for (size_t i = 0; i < characters.size(); ++i)
        if (glyphs[i] == 0xFFFF)
            check.Missing += characters[i];
    return check;
}

// "U+4E2D U+6587 ..." for a failure message: readable whatever the console's code page.
std::string CodePoints(const std::wstring& characters)
{
    std::string text;
    for (wchar_t c : characters) {
        char point[16];
        std::snprintf(point, sizeof point, "%sU+%04X", text.empty() ? "" : " ",
                      static_cast<unsigned>(c));
        text += point;
    }
    return text;
}

// The named face itself, or the stand-in that Wine is told to use for it.
bool IsFaceOrItsReplacement(const std::wstring& selected, const std::wstring& named)
{
    if (::lstrcmpiW(selected.c_str(), named.c_str()) == 0)
        return true;
    for (const FaceReplacement& r : kReplacements)
        if (named == r.Face && ::lstrcmpiW(selected.c_str(), r.Replacement) == 0)
            return true;
    return false;
}

TEST(FontGlyphs, NamedFaceDrawsEveryCharacterOfItsLanguageFile)
{
    for (const LanguageFile& lan : kLanguageFiles) {
        const std::wstring path = wtk::DistPath(lan.File);
        SCOPED_TRACE(::testing::PrintToString(path));
        ASSERT_TRUE(wtk::PathExists(path));
        const std::wstring face = NamedFace(path);
        ASSERT_FALSE(face.empty())
            << "the file names no face under [GLOBAL] FONT=: its texts would be drawn in "
               "the default face, a Latin one";
        SCOPED_TRACE(::testing::PrintToString(face));

        const std::wstring characters = CharactersOfValues(path);
        ASSERT_FALSE(characters.empty());
        size_t cjk = 0;
        for (wchar_t c : characters)
            cjk += IsCjk(c) ? 1 : 0;
        if (lan.Chinese) {
            EXPECT_GT(cjk, 0u) << "a Chinese file without Chinese characters";
        }

        const GlyphCheck check = CheckGlyphs(face, characters);
        EXPECT_TRUE(IsFaceOrItsReplacement(check.SelectedFace, face))
            << "the font mapper fell back to " << ::testing::PrintToString(check.SelectedFace);
        EXPECT_EQ(check.Missing, L"") << check.Missing.size() << " of " << characters.size()
                                      << " characters have no glyph: " << CodePoints(check.Missing);
    }
}

// The check above sees boxes: a Latin face lacks the Chinese characters of the Chinese files,
// which is why the faces the files name are replaced by one that has them.
TEST(FontGlyphs, LatinFaceMissesTheChineseCharacters)
{
    for (const LanguageFile& lan : kLanguageFiles) {
        if (!lan.Chinese)
            continue;
        const std::wstring path = wtk::DistPath(lan.File);
        SCOPED_TRACE(::testing::PrintToString(path));
        std::wstring chinese;
        for (wchar_t c : CharactersOfValues(path))
            if (IsCjk(c))
                chinese += c;
        ASSERT_FALSE(chinese.empty());
        const GlyphCheck check = CheckGlyphs(kLatinFace, chinese);
        EXPECT_TRUE(IsFaceOrItsReplacement(check.SelectedFace, kLatinFace))
            << "the font mapper fell back to " << ::testing::PrintToString(check.SelectedFace);
        EXPECT_FALSE(check.Missing.empty())
            << "the Latin face has every one of " << CodePoints(chinese);
    }
}

}  // namespace
