// Double-buffered painting: a 32-bit bitmap the size of `rect`, in a memory DC that uses the
// target's coordinates. Draw into Dc(), then Present() copies the
// whole rectangle to the target in one go. The bitmap is the canvas's own, or one lent to it
// (CCanvasKeeper) that is at least the rectangle's size.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "CGdiSelection.h"
#include "GdiOwners.h"

// A canvas's pixels, for drawing that writes them itself: 32 bits each, the top row first, rows
// `RowBytes` apart; the first pixel is the top left of the canvas's rectangle.
struct CanvasPixels {
    uint8_t* Bits = nullptr;
    size_t RowBytes = 0;
    int Width = 0;
    int Height = 0;
};

class CMemoryCanvas {
public:
    CMemoryCanvas(HDC target, const RECT& rect);
    CMemoryCanvas(HDC target, const RECT& rect, HBITMAP lent);

    bool IsValid() const { return m_bitmapSelection.IsSelected(); }
    HDC Dc() const { return m_dc.Get(); }
    const RECT& Rect() const { return m_rect; }

    // Empty when the canvas is not valid. What GDI drew before is in the pixels.
    CanvasPixels Pixels() const;

    BOOL Present() const;

private:
    HDC m_target;  // not owned
    RECT m_rect;
    CMemoryDcOwner m_dc;
    CBitmapOwner m_bitmap;  // empty when the bitmap is lent
    CGdiSelection m_bitmapSelection;  // after the bitmap: deselected before it is deleted
};
