#include "ColorConvert.h"

#include <cmath>
#include <cwchar>
#include <cstdlib>

// 255 or more gives 255; anything not above 0 (NaN included) gives 0.
static float ClampTo255(float v)
{
    if (v >= 255.0f)
        return 255.0f;
    if (!(v > 0.0f))
        return 0.0f;
    return v;
}

HsvColor RgbToHsv(float red, float green, float blue)
{
    float maxValue = red;
    if (green > maxValue)
        maxValue = green;
    if (blue > maxValue)
        maxValue = blue;
    float minValue = red;
    if (green < minValue)
        minValue = green;
    if (blue < minValue)
        minValue = blue;

    HsvColor hsv = {0.0f, 0.0f, 0.0f};
    if (maxValue == 0.0f)
        return hsv;

    const float delta = maxValue - minValue;
    hsv.Saturation = delta / maxValue;
    float h;
    if (red == maxValue)
        h = (green - blue) / delta;
    else if (green == maxValue)
        h = (blue - red) / delta + 2.0f;
    else
        h = (red - green) / delta + 4.0f;

    // A grey has delta 0 and so no hue (NaN); the comparisons below are written so that it
    // ends up at 359, which is where the editor has always shown greys.
    float hue = h * 60.0f;
    if (hue < 0.0f)
        hue += 360.0f;
    if (!(hue < 359.0f))
        hue = 359.0f;
    if (!(hue > 0.0f))
        hue = 0.0f;
    hsv.Hue = hue;
    hsv.Value = ClampTo255(maxValue);
    return hsv;
}

RgbColor HsvToRgb(float hue, float saturation, float value)
{
    if (saturation == 0.0f)
        return RgbColor{value, value, value};

    const float x = hue / 60.0f;
    const float whole = std::floor(x);
    // Sectors 0..4 are named; everything else, including 6 (hue 360), NaN and huge hues
    // whose floor does not fit an int, takes the last sector.
    const int sector = (whole >= 0.0f && whole < 5.0f) ? static_cast<int>(whole) : 5;
    const float f = x - whole;
    const float p = value * (1.0f - saturation);
    const float q = value * (1.0f - f * saturation);
    const float t = value * (1.0f - (1.0f - f) * saturation);

    RgbColor rgb;
    switch (sector) {
        case 0:
            rgb = RgbColor{value, t, p};
            break;
        case 1:
            rgb = RgbColor{q, value, p};
            break;
        case 2:
            rgb = RgbColor{p, value, t};
            break;
        case 3:
            rgb = RgbColor{p, q, value};
            break;
        case 4:
            rgb = RgbColor{t, p, value};
            break;
        default:
            rgb = RgbColor{value, p, q};
            break;
    }
    rgb.Red = ClampTo255(rgb.Red);
    rgb.Green = ClampTo255(rgb.Green);
    rgb.Blue = ClampTo255(rgb.Blue);
    return rgb;
}

// Unlike ClampTo255, a NaN here becomes 255.
static unsigned ToByte(float v)
{
    if (v <= 0.0f)
        return 0;
    if (!(v < 255.0f))
        return 255;
    return static_cast<unsigned>(v);
}

std::wstring RgbToHexText(float red, float green, float blue)
{
    wchar_t text[16];
    std::swprintf(text, sizeof(text) / sizeof(text[0]), L"%0.2X%0.2X%0.2X", ToByte(red),
                  ToByte(green), ToByte(blue));
    return text;
}

static float ParseHexPair(const wchar_t* text, size_t length, size_t start)
{
    wchar_t slice[3] = {0, 0, 0};
    for (size_t i = 0; i < 2 && start + i < length; ++i)
        slice[i] = text[start + i];
    // wcstoul wraps a leading minus sign to a huge value; the clamp turns that into 255.
    const unsigned long parsed = std::wcstoul(slice, nullptr, 16);
    if (parsed >= 255)
        return 255.0f;
    return static_cast<float>(parsed);
}

RgbColor HexTextToRgb(const wchar_t* text)
{
    if (text == nullptr)
        return RgbColor{0.0f, 0.0f, 0.0f};
    const size_t length = std::wcslen(text);
    return RgbColor{ParseHexPair(text, length, 0), ParseHexPair(text, length, 2),
                    ParseHexPair(text, length, 4)};
}

RgbColor HexTextToRgb(const std::wstring& text)
{
    return HexTextToRgb(text.c_str());
}
