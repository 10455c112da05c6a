// What the skinned sliders share when they paint: the whole client area composed in one 32-bit
// off-screen bitmap and copied to the screen once, pictures blended with their own alpha.
#pragma once

#include <windows.h>

#include <functional>

#include "GdiOwners.h"

// `compose` draws into `canvas` (width x height, zero-filled at first); `pictureDc` is a free
// memory context for selecting pictures.
void PaintClientThroughDib32(
    HWND hWnd,
    const std::function<void(HDC canvas, HDC pictureDc, int width, int height)>& compose);

// The whole of `picture` blended source-over at (x, y), constant alpha 255; nothing for none.
void BlendWholePicture(HDC canvas, HDC pictureDc, const CBitmapOwner& picture, int x, int y);

// `dest` becomes a 32-bit copy of all of `src` (alpha kept); an absent `src` leaves it as it was.
void CopyWholePicture(HDC dc, CBitmapOwner& dest, const CBitmapOwner* src);
