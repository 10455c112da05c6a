// Bitmaps whose pixels the program reads or writes itself (decoded pictures, tinted swatches,
// off-screen canvases): device-independent sections, described by one header.
#pragma once

#include <windows.h>

#include "GdiOwners.h"

// How the rows lie in memory: the bottom row first, or the top row first.
enum class DibRows { BottomUp, TopDown };

// The header of an uncompressed DIB of width x height pixels at `bitCount` bits per pixel; also
// what GetDIBits is given to read any bitmap's pixels in that layout.
BITMAPINFO DibSectionInfo(int width, int height, WORD bitCount, DibRows rows);

// A DIB section with that header; `bits`, when given, receives its pixels (not owned: they go
// with the section). Empty, with `*bits` null, when the size is not above 0 or the system
// refuses it.
CBitmapOwner CreateDibSection(int width, int height, WORD bitCount, DibRows rows,
                              void** bits = nullptr);
