// Making and cutting bitmaps: the kit cuts the pictures a control draws again and again out of
// a large skin picture once, at set-up, so that painting only selects and copies.
#pragma once

#include <windows.h>

#include "GdiOwners.h"

// A zero-filled 32-bit bottom-up DIB section of width x height (both above 0); empty on
// failure.
CBitmapOwner CreateDib32(int width, int height);
// The same bitmap, given to `dest` (which deletes what it held, and is left empty on failure).
// The handle returned is the one `dest` now owns: the caller does not delete it.
HBITMAP CreateDib32(int width, int height, CBitmapOwner& dest);

// The rectangle [left, right) x [top, bottom) of `src` into a new 32-bit bitmap in `dest` of
// (right - left) x (bottom - top) pixels, copied through contexts compatible with `dc` (the
// screen's when `dc` is null). A section rather than a bitmap of the screen's kind: paints
// select it many times faster. An empty `src` leaves `dest` as it was.
void CopyBitmapRect(HDC dc, CBitmapOwner& dest, const CBitmapOwner& src, int left, int top,
                    int right, int bottom);
// As CopyBitmapRect, but `dest` becomes a CreateDib32 bitmap, so the alpha bytes survive.
void CopyBitmapRectDib32(HDC dc, CBitmapOwner& dest, const CBitmapOwner& src, int left, int top,
                         int right, int bottom);

// A bitmap's width and height in pixels; 0 x 0 for none.
SIZE BitmapSize(HBITMAP bitmap);
