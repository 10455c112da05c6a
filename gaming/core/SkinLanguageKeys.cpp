/*
 * Builds, once, the full list of language-file keys the checker walks, in file order, each tagged
 * with how its value is read.
 */
#include "SkinLanguageKeys.h"

#include "MessageTexts.h"
#include "SkinEntry.h"

namespace {

// Keys are decimal and inclusive at both ends, so first 21 and last 27 add the seven keys "21" to
// "27".
void AddRange(std::vector<SkinLanguageKey>& keys, const wchar_t* section, int first, int last,
              SkinKeyUse use)
{
    for (int n = first; n <= last; ++n)
        keys.push_back({section, std::to_wstring(n), use});
}

std::vector<SkinLanguageKey> MakeKeys()
{
    std::vector<SkinLanguageKey> keys;
    keys.push_back({L"MAINSCREENNEW", L"Main", SkinKeyUse::Background});
    AddRange(keys, L"MAINPIC", 1, 6, SkinKeyUse::Picture);
    keys.push_back({L"GLOBAL", L"FONT", SkinKeyUse::Text});
    AddRange(keys, L"MAIN", 1, 9, SkinKeyUse::Button);      // window buttons and switches
    AddRange(keys, L"MAIN", 11, 14, SkinKeyUse::Button);    // device-kind tabs
    AddRange(keys, L"MAIN", 21, 24, SkinKeyUse::Button);    // profiles
    AddRange(keys, L"LED", 1, 15, SkinKeyUse::Button);      // effects 0 to 14
    AddRange(keys, L"LED", 21, 27, SkinKeyUse::Slider);     // scroll bar, colours, speed
    keys.push_back({L"LED", L"28", SkinKeyUse::Knob});      // hue wheel
    keys.push_back({L"LED", L"29", SkinKeyUse::Slider});    // music level
    AddRange(keys, L"LED", 31, 34, SkinKeyUse::EditBox);    // numbers and hexadecimal
    AddRange(keys, L"LED", 41, 48, SkinKeyUse::ColorSlot);  // colour slots
    AddRange(keys, L"LED", 51, 55, SkinKeyUse::ColorSlot);  // presets
    AddRange(keys, L"LED", 61, 63, SkinKeyUse::Button);     // directions, one-colour toggle
    AddRange(keys, L"LED_TEXT", 0, 24, SkinKeyUse::Caption);
    AddRange(keys, L"LED_STRING", 1, 6, SkinKeyUse::Text);
    keys.push_back({L"MAIN_TEXT", L"VER", SkinKeyUse::Caption});
    // These keys are hexadecimal: 16 gives "10" and 48 gives "30", unlike the decimal keys of the
    // other sections.
    for (uint32_t number : {16u, 17u, 18u, 19u, 48u, 49u, 50u})
        keys.push_back({L"FUNC_STRING", NumberedTextKey(number), SkinKeyUse::Text});
    // Keys "1" to "6", the same ones MessageTextKey returns.
    AddRange(keys, kMessageSection, 1, kMessageTextCount, SkinKeyUse::Text);  // message boxes
    return keys;
}

}  // namespace

const std::vector<SkinLanguageKey>& SkinLanguageKeys()
{
    // Built on first use and shared; C++11 runs this initialisation once even across threads.
    static const std::vector<SkinLanguageKey> keys = MakeKeys();
    return keys;
}

bool IsLayoutUse(SkinKeyUse use)
{
    // Captions and picture entries count as layout too: only plain texts and the background are
    // not "name,x,y,w,h,text,flag".
    return use != SkinKeyUse::Text && use != SkinKeyUse::Background;
}
