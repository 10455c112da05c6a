/*
 * Checks CSkinFileCheck against a whole skin held in memory. MemorySkin maps file paths to picture
 * bytes and "SECTION|key" to language-file values, and Check hands both maps to the checker
 * through lookup callbacks, runs the language-file and menu-face checks and returns the problems
 * found. A complete skin must give no problems. Each other check breaks one rule in a fresh copy
 * and looks for the matching problem text, at 100 % and at a 150 % display scale.
 */
#include "SkinFileCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "SkinPictureBytes.h"

using namespace skintest;

namespace {

// A complete small skin in memory: a 100 x 100 background and 10 x 10 controls.
struct MemorySkin {
    std::map<std::wstring, std::string> Files;
    std::map<std::wstring, std::wstring> Values;  // "SECTION|key"

    MemorySkin()
    {
        // Every key the checker lists gets a value that fits its use, and then the pictures are
        // made for 100 %.
        for (const SkinLanguageKey& key : SkinLanguageKeys())
            Values[key.Section + L"|" + key.Key] = ValueFor(key.Use);
        RenderAt(100);
    }

    // The pictures as the set for `percent` holds them: at 100 % a 100 x 100 background and
    // 10 x 10 controls.
    void RenderAt(int percent)
    {
        // The integer scaling truncates: at 150 % the 10-pixel controls become 15, the 4-pixel
        // picture becomes 6, and the 50 x 60 menu face becomes 75 x 90.
        const auto at = [percent](int length) { return length * percent / 100; };
        Files[L"skins\\bg.jpg"] = JpegHeader(at(100), at(100));
        Files[L"skins\\Pic\\p.png"] = PngHeader(at(4), at(4));
        for (const wchar_t* name :
             {L"Btn_normal.png", L"Btn_over.png", L"Sl_normal.png", L"Knob_normal.png",
              L"Clr_normal.png", L"Clr_down.png", L"Clr_normal2.png", L"btnPng_normal.png"})
            Files[std::wstring(L"skins\\") + name] = PngHeader(at(10), at(10));
        Files[L"skins\\Sl_bar_normal.png"] = PngHeader(at(4), at(10));
        Files[L"skins\\Knob_bar_normal.png"] = PngHeader(at(4), at(4));
        Files[L"skins\\Go_normal.png"] = PngHeader(at(6), at(6));
        Files[L"skins\\Knob_mask.bmp"] = MaskBmp(at(10));
        // The menu faces sit under Skins\Menu with a capital S; std::map::find compares keys
        // exactly, so each key must be spelt the way the checker builds the path.
        Files[L"Skins\\Menu\\Len_menu_normal.png"] = PngHeader(at(50), at(60));
        Files[L"Skins\\Menu\\Len_menu_over.png"] = PngHeader(at(50), at(60));
        Files[L"Skins\\Menu\\Device_menu_normal.png"] = PngHeader(at(50), at(72));
        Files[L"Skins\\Menu\\Device_menu_over.png"] = PngHeader(at(50), at(72));
    }

    // Builds an entry string for each use. Picture entries name p.png, which the checker looks for
    // under skins\Pic, and Button and EditBox leave the switch for the Btn entry below it.
    static std::wstring ValueFor(SkinKeyUse use)
    {
        switch (use) {
            case SkinKeyUse::Text:
                return L"words";
            case SkinKeyUse::Background:
                return L"bg.jpg";
            case SkinKeyUse::Caption:
                return L"Text,0,0,10,10,words,FALSE";
            case SkinKeyUse::Picture:
                return L"Pic,0,0,4,4,p.png,FALSE";
            case SkinKeyUse::Slider:
                return L"Sl,0,0,10,10,,FALSE";
            case SkinKeyUse::Knob:
                return L"Knob,0,0,10,10,,FALSE";
            case SkinKeyUse::ColorSlot:
                return L"Clr,0,0,10,10,,FALSE";
            case SkinKeyUse::Button:
            case SkinKeyUse::EditBox:
                break;
        }
        return L"Btn,0,0,10,10,words,FALSE";
    }

    std::vector<std::wstring> Check(DisplayScale scale = DisplayScale())
    {
        // The file callback returns false for a path not in the map, which the checker reports as
        // missing; otherwise it hands over the stored bytes.
        CSkinFileCheck check([this](const std::wstring& path, std::string& bytes) {
            auto found = Files.find(path);
            if (found == Files.end())
                return false;
            bytes = found->second;
            return true;
        }, scale);
        check.CheckLanguageFile(L"t.ini", [this](const std::wstring& section,
                                                 const std::wstring& key, std::wstring& value) {
            auto found = Values.find(section + L"|" + key);
            if (found == Values.end())
                return false;
            value = found->second;
            return true;
        });
        // Menu faces are checked after the language file, and Problems holds the texts from both
        // checks.
        check.CheckMenuFaces();
        return check.Problems();
    }
};

// Problem texts are matched by substring, so a case names only the part that identifies its rule.
bool Mentions(const std::vector<std::wstring>& problems, const std::wstring& text)
{
    for (const std::wstring& problem : problems) {
        if (problem.find(text) != std::wstring::npos)
            return true;
    }
    return false;
}

}  // namespace

TEST(SkinFileCheck, ACompleteSkinHasNoProblems)
{
    MemorySkin skin;
    const std::vector<std::wstring> problems = skin.Check();
    // Only the first problem is shown, narrowed character by character into a std::string.
    EXPECT_TRUE(problems.empty()) << (problems.empty()
                                          ? ""
                                          : std::string(problems[0].begin(), problems[0].end()));
}

TEST(SkinFileCheck, EachBrokenRuleIsReported)
{
    const struct {
        const char* What;
        std::function<void(MemorySkin&)> Break;
        std::wstring Expected;
    } cases[] = {
        {"missing normal picture", [](MemorySkin& s) { s.Files.erase(L"skins\\Btn_normal.png"); },
         L"skins\\Btn_normal.png is missing"},
        {"RGB state picture",
         [](MemorySkin& s) { s.Files[L"skins\\Btn_over.png"] = PngHeader(10, 10, 8, 2); },
         L"skins\\Btn_over.png is no 8-bit RGBA PNG"},
        {"16-bit picture",
         [](MemorySkin& s) { s.Files[L"skins\\Sl_bar_normal.png"] = PngHeader(4, 10, 16, 6); },
         L"skins\\Sl_bar_normal.png is no 8-bit RGBA PNG"},
        {"track smaller than the slider",
         [](MemorySkin& s) { s.Files[L"skins\\Sl_normal.png"] = PngHeader(9, 10); },
         L"smaller than the control's 10 x 10"},
        {"tint picture of another size",
         [](MemorySkin& s) { s.Files[L"skins\\Clr_normal2.png"] = PngHeader(12, 10); },
         L"must be of one size"},
        {"colour slot without tint picture",
         [](MemorySkin& s) { s.Files.erase(L"skins\\Clr_normal2.png"); },
         L"skins\\Clr_normal2.png is missing"},
        {"grey in the shape mask",
         [](MemorySkin& s) { s.Files[L"skins\\Knob_mask.bmp"] = MaskBmp(10, 0x7F7F7F); },
         L"Knob_mask.bmp is no uncompressed BMP of pure black and white"},
        {"hue wheel without shape", [](MemorySkin& s) { s.Files.erase(L"skins\\Knob_mask.bmp"); },
         L"skins\\Knob_mask.bmp is missing"},
        {"shape of another size",
         [](MemorySkin& s) { s.Files[L"skins\\Knob_mask.bmp"] = MaskBmp(12); },
         L"not the control's size"},
        {"menu face of two rows",
         [](MemorySkin& s) { s.Files[L"Skins\\Menu\\Len_menu_normal.png"] = PngHeader(50, 40); },
         L"not taller than two rows of 20"},
        {"missing background", [](MemorySkin& s) { s.Files.erase(L"skins\\bg.jpg"); },
         L"skins\\bg.jpg is missing"},
        {"PNG background", [](MemorySkin& s) { s.Files[L"skins\\bg.jpg"] = PngHeader(100, 100); },
         L"no JPG or BMP picture"},
        {"missing picture entry file", [](MemorySkin& s) { s.Files.erase(L"skins\\Pic\\p.png"); },
         L"skins\\Pic\\p.png is missing"},
        {"five fields", [](MemorySkin& s) { s.Values[L"LED|63"] = L"Btn,0,0,10,10"; },
         L"[LED] 63: \"Btn,0,0,10,10\" has not seven fields"},
        {"missing key", [](MemorySkin& s) { s.Values.erase(L"FUNC_STRING|32"); },
         L"[FUNC_STRING] 32: missing"},
        {"control beyond the window",
         [](MemorySkin& s) { s.Values[L"MAIN|2"] = L"Btn,95,0,10,10,,FALSE"; },
         L"[MAIN] 2: lies outside the 100 x 100 window"},
        {"icon of a frame button missing",
         [](MemorySkin& s) {
             // The entry is named btnPng_Go and the problem names Go_normal.png, so the icon file
             // is found from the part after btnPng_.
             s.Values[L"MAIN|4"] = L"btnPng_Go,0,0,10,10,Go,FALSE";
             s.Files.erase(L"skins\\Go_normal.png");
         },
         L"[MAIN] 4: skins\\Go_normal.png is missing"},
    };
    for (const auto& c : cases) {
        // A fresh MemorySkin for each case, so exactly one rule is broken when Check runs.
        MemorySkin skin;
        c.Break(skin);
        EXPECT_TRUE(Mentions(skin.Check(), c.Expected)) << c.What;
    }
}

TEST(SkinFileCheck, FlaggedEntryNeedsOnlyItsNormalPicture)
{
    MemorySkin skin;
    skin.Files[L"skins\\Btn_over.png"] = PngHeader(10, 10, 8, 2);  // would be wrong if used
    for (const SkinLanguageKey& key : SkinLanguageKeys()) {
        // Every Button and EditBox entry gets TRUE as its last field; with that flag only the
        // normal picture is checked, so the broken over picture goes unreported.
        if (key.Use == SkinKeyUse::Button || key.Use == SkinKeyUse::EditBox)
            skin.Values[key.Section + L"|" + key.Key] = L"Btn,0,0,10,10,words,TRUE";
    }
    EXPECT_TRUE(skin.Check().empty());
}

TEST(SkinFileCheck, ASetForADisplayScaleIsCheckedAgainstTheLayoutAtThatScale)
{
    // 144 dpi is the 150 % scale, so the pictures are made at 150 % to match it.
    const DisplayScale scale = ScaleForDpi(144);
    MemorySkin skin;
    skin.RenderAt(150);
    EXPECT_TRUE(skin.Check(scale).empty());
    // Rounded up, a picture that must match its control may be a pixel larger, not two.
    skin.Files[L"skins\\Pic\\p.png"] = PngHeader(7, 7);
    EXPECT_TRUE(skin.Check(scale).empty());
    // p.png's entry is 4 x 4, which is 6 x 6 at 150 %; 7 x 7 passed above, but a width of 8 is two
    // pixels over.
    skin.Files[L"skins\\Pic\\p.png"] = PngHeader(8, 6);
    EXPECT_TRUE(Mentions(skin.Check(scale), L"skins\\Pic\\p.png is 8 x 6, not the entry's size"));

    // Entry values are 100 % sizes that the checker scales: x 95 with width 10 reaches past the
    // 150-wide window, and a 60-high menu face is not taller than two 30-high rows.
    const struct {
        const char* What;
        std::function<void(MemorySkin&)> Break;
        std::wstring Expected;
    } cases[] = {
        {"a 100 % face", [](MemorySkin& s) { s.Files[L"skins\\Btn_normal.png"] = PngHeader(10, 10); },
         L"smaller than the control's 15 x 15"},
        {"a control beyond the scaled window",
         [](MemorySkin& s) { s.Values[L"MAIN|2"] = L"Btn,95,0,10,10,,FALSE"; },
         L"[MAIN] 2: lies outside the 150 x 150 window"},
        {"a menu face of two scaled rows",
         [](MemorySkin& s) { s.Files[L"Skins\\Menu\\Len_menu_normal.png"] = PngHeader(75, 60); },
         L"not taller than two rows of 30"},
        {"a 100 % shape", [](MemorySkin& s) { s.Files[L"skins\\Knob_mask.bmp"] = MaskBmp(10); },
         L"not the control's size"},
    };
    for (const auto& c : cases) {
        MemorySkin broken;
        // Each broken skin is made at 150 % first, so only the case's change departs from that
        // scale.
        broken.RenderAt(150);
        c.Break(broken);
        EXPECT_TRUE(Mentions(broken.Check(scale), c.Expected)) << c.What;
    }
}
