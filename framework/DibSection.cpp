/*
 * Builds the header of an uncompressed DIB and makes a section from it. CreateDibSection takes its
 * header from DibSectionInfo and returns an owned bitmap, with a pointer to its pixels when asked.
 */
#include "DibSection.h"

BITMAPINFO DibSectionInfo(int width, int height, WORD bitCount, DibRows rows)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height is the system's sign for rows from the top.
    info.bmiHeader.biHeight = rows == DibRows::TopDown ? -height : height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bitCount;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

CBitmapOwner CreateDibSection(int width, int height, WORD bitCount, DibRows rows, void** bits)
{
    // Cleared first, so that every failure below leaves *bits null rather than stale.
    if (bits != nullptr)
        *bits = nullptr;
    if (width <= 0 || height <= 0)
        return CBitmapOwner();
    const BITMAPINFO info = DibSectionInfo(width, height, bitCount, rows);
    void* pixels = nullptr;
    CBitmapOwner bitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    // A section without pixels counts as failure; returning an empty owner lets the local one
    // delete the handle.
    if (!bitmap || pixels == nullptr)
        return CBitmapOwner();
    if (bits != nullptr)
        *bits = pixels;
    return bitmap;
}
