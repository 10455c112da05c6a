// A window takes the outline of its picture: every pixel that is not pure white belongs to
// the window.
#pragma once

#include <windows.h>

#include "CRegionOwner.h"

// The region of every pixel of `bitmap` whose blue, green and red are not all 255 (exactly:
// no tolerance), one rectangle per run of such pixels in a row. An all-white picture gives an
// empty region; a null handle, or a bitmap that cannot be read (for one, one selected into a
// context), gives an empty owner. Give the region to the window, or let the owner delete it.
CRegionOwner BitmapToRegion(HBITMAP bitmap);
