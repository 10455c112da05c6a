// The three views of the colour editor: red/green/blue, hue/saturation/value and six
// hexadecimal digits. Single-precision throughout; the editor truncates the results itself.
#pragma once

#include <string>

struct RgbColor {
    float Red;    // 0..255
    float Green;  // 0..255
    float Blue;   // 0..255
};

struct HsvColor {
    float Hue;         // degrees, 0..359
    float Saturation;  // 0..1
    float Value;       // 0..255
};

HsvColor RgbToHsv(float red, float green, float blue);
RgbColor HsvToRgb(float hue, float saturation, float value);

// "RRGGBB", upper-case; components are clamped to 0..255 and truncated, NaN counts as 255.
std::wstring RgbToHexText(float red, float green, float blue);

// Reads characters 1-2, 3-4 and 5-6 as base-16 numbers the way wcstoul does
// (leading junk gives 0); a short text leaves the missing components 0.
RgbColor HexTextToRgb(const wchar_t* text);
RgbColor HexTextToRgb(const std::wstring& text);
