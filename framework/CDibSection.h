// A 32-bit top-down DIB section: pixels 0x00RRGGBB, row by row from the top, readable and
// writable through Pixels() while the section lives (also while selected into a DC, after
// GdiFlush).
#pragma once

#include <windows.h>

#include <cstdint>

#include "GdiOwners.h"

class CDibSection {
public:
    CDibSection() = default;

    // Replaces any section held before.
    BOOL Create(int width, int height);

    HBITMAP Handle() const { return m_bitmap.Get(); }
    uint32_t* Pixels() const { return m_pPixels; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Inside the section only.
    uint32_t PixelAt(int x, int y) const { return m_pPixels[y * m_width + x]; }

private:
    CBitmapOwner m_bitmap;
    uint32_t* m_pPixels = nullptr;  // not owned: the section's memory, freed with it
    int m_width = 0;
    int m_height = 0;
};
