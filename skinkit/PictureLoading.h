// Loading the skin pictures from files. Both loaders go through COM components: the calling
// thread must have initialised COM (CoInitialize or OleInitialize) first.
#pragma once

#include <windows.h>

#include "GdiOwners.h"

// A PNG into a top-down DIB section in `dest` (which deletes what it held). A picture whose
// pixels are 32 bits with alpha arrives as blue, green, red, alpha with the colours
// premultiplied by alpha, ready for BlendSourceOver; pictures of other depths are held as 24-bit
// blue, green, red and are copied, not blended. A file that is missing or cannot be decoded
// leaves `dest` empty. `size`, when given, receives the width and height (0 x 0 without a
// picture). True when `dest` holds a picture.
bool LoadPngPremultiplied(const wchar_t* path, CBitmapOwner& dest, SIZE* size = nullptr);

// A BMP or JPEG file through the OLE picture loader, into a device-compatible bitmap of our
// own in `dest` (which deletes what it held). Missing or undecodable: `dest` empty, size 0 x 0.
// True when `dest` holds a picture.
bool LoadPictureFile(const wchar_t* path, CBitmapOwner& dest, SIZE* size = nullptr);
