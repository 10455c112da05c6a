// The window's display scale: how many device pixels one pixel of the 100 % layout takes.
// Windows gives a monitor's scale in dots per inch, 96 being 100 %. Geometry follows the exact
// scale; pictures come from the rendered set of the nearest step.
#pragma once

#include <cstdint>
#include <string>

const int32_t kBaseDpi = 96;
const int32_t kLargestDpi = 480;  // 500 %, the largest scale Windows offers

struct DisplayScale {
    int32_t Dpi = kBaseDpi;
    bool operator==(const DisplayScale& other) const { return Dpi == other.Dpi; }
    bool operator!=(const DisplayScale& other) const { return Dpi != other.Dpi; }
};

// A DPI as the system reports it, within 96 (also for none) and kLargestDpi: no set of
// pictures is smaller than the layout's own.
DisplayScale ScaleForDpi(int32_t dpi);

// An edge, a position or a length of the 100 % layout in device pixels, rounded to the
// nearest (halves away from zero) and kept within 32 bits. Rectangles scale their edges, not
// their sizes, so that neighbours still meet: a size may come out a pixel apart in two places.
int32_t ScaleEdge(int32_t value, DisplayScale scale);

// Any rectangle with Left, Top, Right and Bottom, edge by edge.
template <class Rect>
Rect ScaleRectEdges(const Rect& rect, DisplayScale scale)
{
    Rect scaled = rect;
    scaled.Left = ScaleEdge(rect.Left, scale);
    scaled.Top = ScaleEdge(rect.Top, scale);
    scaled.Right = ScaleEdge(rect.Right, scale);
    scaled.Bottom = ScaleEdge(rect.Bottom, scale);
    return scaled;
}

// The picture sets rendered at build time, in percent: the step nearest the scale (a scale
// halfway between two takes the larger; beyond the largest, the largest).
const int32_t kPictureSteps[] = {100, 125, 150, 175, 200};
int32_t PictureStepPercent(DisplayScale scale);

// The folder of a picture set, below the program folder: "skins" at 100 %, else
// "skins@125" and so on.
std::wstring SkinSetFolder(int32_t stepPercent);

// A picture length of the set made for `fromPercent` at `scale`: rounded up, as the sets are
// rendered, so that the picture covers every control its layout size scales to (edges rounded,
// a size may come out a pixel larger). A step's own scale keeps `length`.
int32_t PictureLengthAtScale(int32_t length, int32_t fromPercent, DisplayScale scale);
