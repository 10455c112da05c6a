// Pixels as they are on the screen, or as a drawing leaves them: what the tests and the
// benchmarks compare.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace wtk {

// A top-down picture, one 0x00RRGGBB value per pixel.
struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<uint32_t> Pixels;
    uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
};

// The screen's pixels in `rect` (empty when it has no area).
Picture ReadScreen(const RECT& rect);
// A window's client area as its own DC holds it (PrintWindow gives nothing under Wine).
Picture ReadWindowClient(HWND hWnd);
// The whole window, its non-client area too, as its window DC holds it.
Picture ReadWholeWindow(HWND hWnd);
// A bitmap's pixels; the bitmap must not be selected into a context.
Picture ReadBitmap(HBITMAP bitmap);
// What `draw` paints into a 32-bit picture of `width` x `height`, first all black.
Picture DrawPicture(int width, int height, void (*draw)(HDC dc, void* context), void* context);
// A 32-bit BMP file of the picture.
bool SaveBmp(const Picture& picture, const std::wstring& path);

}  // namespace wtk
