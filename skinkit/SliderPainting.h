// What the skinned sliders share when they paint: the whole client area composed in one 32-bit
// off-screen bitmap and copied to the screen once, pictures blended with their own alpha.
#pragma once

#include <windows.h>

#include <functional>

#include "GdiOwners.h"

// The off-screen canvas of one slider, kept between paints (a slider repaints on every move
// of a drag): two memory contexts and a 32-bit bitmap of the client size, made again when the
// size changes.
class CSliderCanvas {
public:
    // Paints the window's whole client area into `dc` (the window's own or its parent's, in the
    // window's client coordinates): `compose` draws into `canvas` (width x height, cleared to
    // zero first); `pictureDc` is free for selecting pictures. One copy to `dc`.
    void Paint(
        HWND hWnd, HDC dc,
        const std::function<void(HDC canvas, HDC pictureDc, int width, int height)>& compose);

private:
    bool Prepare(HDC target, int width, int height);

    CMemoryDcOwner m_canvasDc;
    CMemoryDcOwner m_pictureDc;
    CBitmapOwner m_canvas;
    void* m_bits = nullptr;  // the canvas's pixels, owned by m_canvas
    int m_width = 0;
    int m_height = 0;
};

// The whole of `picture` blended source-over at (x, y), constant alpha 255; nothing for none.
void BlendWholePicture(HDC canvas, HDC pictureDc, const CBitmapOwner& picture, int x, int y);

// `dest` becomes a 32-bit copy of all of `src` (alpha kept); an absent `src` leaves it as it was.
void CopyWholePicture(HDC dc, CBitmapOwner& dest, const CBitmapOwner* src);
