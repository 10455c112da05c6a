#include "CColourPicker.h"

#include <algorithm>

void CColourPicker::SetRgb(const RgbPositions& rgb)
{
    m_rgb = RgbPositions{std::clamp(rgb.Red, 0, kMaxComponent),
                         std::clamp(rgb.Green, 0, kMaxComponent),
                         std::clamp(rgb.Blue, 0, kMaxComponent)};
    m_hsv = HsvPositionsFromRgb(m_rgb);
}

void CColourPicker::SetHue(int32_t hue)
{
    m_hsv.Hue = std::clamp(hue, 0, kMaxHue);
    RgbFromHsv();
}

void CColourPicker::SetSaturation(int32_t saturation)
{
    m_hsv.Saturation = std::clamp(saturation, 0, kMaxSaturation);
    RgbFromHsv();
}

void CColourPicker::SetBrightness(int32_t brightness)
{
    m_hsv.Brightness = std::clamp(brightness, 0, kMaxComponent);
    RgbFromHsv();
}

void CColourPicker::RgbFromHsv()
{
    m_rgb = RgbPositionsFromHsv(m_hsv);
}
