/*
 * Runs the colour conversions over one table of edge cases and checks each result. Every row names
 * one of four conversions, gives its input as three numbers or a text, and gives its expected
 * output as three numbers or a text. The single test walks the table in order and sends each row
 * to the matching conversion. It gathers the answer into a shared three-float array or a wide
 * string, compares it with the row, and names the row index in every failure.
 */
#include "ColorConvert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

enum class Conversion { RgbToHsv, HsvToRgb, RgbToText, TextToRgb };

// One row per edge case: three numbers in, or a text in; three numbers out, or a text out.
struct ConversionCase {
    Conversion Kind;
    float In[3];
    const wchar_t* TextIn;
    float Out[3];
    const wchar_t* TextOut;
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Hue is in degrees, saturation runs from 0 to 1, and value uses the channels' 0–255 scale. Text
// is read in pairs from the left, so "1g-1 5" splits into "1g", "-1" and " 5": the digits stop at
// the g to give 1, -1 wraps to 255, and the blank before 5 still gives 5. Short text leaves the
// later channels at 0. A hue of -30 gives the colour of 330: red 255, blue 127.5.
const ConversionCase kCases[] = {
    // RGB -> HSV (hue, saturation, value)
    {Conversion::RgbToHsv, {255, 0, 0}, nullptr, {0, 1, 255}, nullptr},
    {Conversion::RgbToHsv, {0, 0, 255}, nullptr, {240, 1, 255}, nullptr},
    {Conversion::RgbToHsv, {255, 0, 1}, nullptr, {359, 1, 255}, nullptr},      // 359.76 capped
    {Conversion::RgbToHsv, {128, 128, 128}, nullptr, {359, 0, 128}, nullptr},  // grey
    {Conversion::RgbToHsv, {0, 0, 0}, nullptr, {0, 0, 0}, nullptr},
    {Conversion::RgbToHsv, {0, 255, 0}, nullptr, {120, 1, 255}, nullptr},
    {Conversion::RgbToHsv, {300, 0, 0}, nullptr, {0, 1, 255}, nullptr},  // value clamped
    // HSV -> RGB
    {Conversion::HsvToRgb, {120, 1, 255}, nullptr, {0, 255, 0}, nullptr},
    {Conversion::HsvToRgb, {360, 1, 255}, nullptr, {255, 0, 255}, nullptr},  // last case
    {Conversion::HsvToRgb, {0, 1, 255}, nullptr, {255, 0, 0}, nullptr},
    {Conversion::HsvToRgb, {240, 1, 255}, nullptr, {0, 0, 255}, nullptr},
    {Conversion::HsvToRgb, {30, 0, 300}, nullptr, {300, 300, 300}, nullptr},  // grey: no clamp
    {Conversion::HsvToRgb, {0, 1, 300}, nullptr, {255, 0, 0}, nullptr},       // clamped
    {Conversion::HsvToRgb, {-30, 1, 255}, nullptr, {255, 0, 127.5f}, nullptr},
    // RGB -> text
    {Conversion::RgbToText, {255, 128.9f, 0}, nullptr, {}, L"FF8000"},
    {Conversion::RgbToText, {300, -4, 16}, nullptr, {}, L"FF0010"},
    {Conversion::RgbToText, {kNaN, 0, 1}, nullptr, {}, L"FF0001"},
    {Conversion::RgbToText, {254.99f, 0.5f, 10}, nullptr, {}, L"FE000A"},
    // text -> RGB
    {Conversion::TextToRgb, {}, L"FF80", {255, 128, 0}, nullptr},
    {Conversion::TextToRgb, {}, L"zz0010", {0, 0, 16}, nullptr},
    {Conversion::TextToRgb, {}, L"7d007d", {125, 0, 125}, nullptr},
    {Conversion::TextToRgb, {}, L"", {0, 0, 0}, nullptr},
    {Conversion::TextToRgb, {}, L"F", {15, 0, 0}, nullptr},
    {Conversion::TextToRgb, {}, L"1g-1 5", {1, 255, 5}, nullptr},     // digits stop; minus wraps
    {Conversion::TextToRgb, {}, L"0A0B0C0D", {10, 11, 12}, nullptr},  // extra text ignored
};

TEST(ColorConvertTest, EdgeCases)
{
    for (size_t row = 0; row < sizeof(kCases) / sizeof(kCases[0]); ++row) {
        const ConversionCase& c = kCases[row];
        // Zeroed so that text rows, which never fill it, leave defined values; those rows compare
        // only the text.
        float out[3] = {0, 0, 0};
        std::wstring text;
        switch (c.Kind) {
            case Conversion::RgbToHsv: {
                const HsvColor hsv = RgbToHsv(c.In[0], c.In[1], c.In[2]);
                out[0] = hsv.Hue;
                out[1] = hsv.Saturation;
                out[2] = hsv.Value;
                break;
            }
            case Conversion::HsvToRgb: {
                const RgbColor rgb = HsvToRgb(c.In[0], c.In[1], c.In[2]);
                out[0] = rgb.Red;
                out[1] = rgb.Green;
                out[2] = rgb.Blue;
                break;
            }
            case Conversion::RgbToText:
                text = RgbToHexText(c.In[0], c.In[1], c.In[2]);
                break;
            case Conversion::TextToRgb: {
                const RgbColor rgb = HexTextToRgb(c.TextIn);
                out[0] = rgb.Red;
                out[1] = rgb.Green;
                out[2] = rgb.Blue;
                break;
            }
        }
        // TextOut alone picks the comparison. Numeric rows use EXPECT_FLOAT_EQ, which accepts a
        // difference of a few units in the last place rather than requiring exact equality.
        if (c.TextOut != nullptr) {
            EXPECT_EQ(std::wstring(c.TextOut), text) << "row " << row;
        } else {
            for (int i = 0; i < 3; ++i)
                EXPECT_FLOAT_EQ(c.Out[i], out[i]) << "row " << row << " component " << i;
        }
    }
}

}  // namespace
