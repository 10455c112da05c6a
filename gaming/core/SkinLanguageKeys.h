// Every section and key of a language file that the configuration program reads, with what
// each value is: a plain text, a caption or picture entry, the background, or the layout entry
// of a control of some kind (which decides the picture files it names).
#pragma once

#include <string>
#include <vector>

enum class SkinKeyUse {
    Text,        // a plain text (titles, numbered texts, the font face)
    Caption,     // a text entry: rectangle and text, no picture
    Picture,     // a picture entry: field 6 names a file under "skins\Pic\"
    Background,  // a file name under "skins\"
    Button,
    Slider,
    Knob,       // the hue wheel: a slider with a window shape
    ColorSlot,  // a swatch: grey masks and the picture they are tinted into
    EditBox,    // an edit box and its hidden companion button
};

struct SkinLanguageKey {
    std::wstring Section;
    std::wstring Key;
    SkinKeyUse Use;
};

// In file order: MAINSCREENNEW, MAINPIC, GLOBAL, MAIN, LED, LED_TEXT, LED_STRING, MAIN_TEXT,
// FUNC_STRING, MESSAGE.
const std::vector<SkinLanguageKey>& SkinLanguageKeys();

// Whether the value is a layout entry ("name,x,y,w,h,text,flag").
bool IsLayoutUse(SkinKeyUse use);
