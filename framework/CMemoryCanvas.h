// Double-buffered painting: a 32-bit bitmap the size of `rect`, in a memory DC that uses the
// target's coordinates. Draw into Dc(), then Present() copies the
// whole rectangle to the target in one go.
#pragma once

#include <windows.h>

#include "CGdiSelection.h"
#include "GdiOwners.h"

class CMemoryCanvas {
public:
    CMemoryCanvas(HDC target, const RECT& rect);

    bool IsValid() const { return m_bitmapSelection.IsSelected(); }
    HDC Dc() const { return m_dc.Get(); }
    const RECT& Rect() const { return m_rect; }

    BOOL Present() const;

private:
    HDC m_target;  // not owned
    RECT m_rect;
    CMemoryDcOwner m_dc;
    CBitmapOwner m_bitmap;
    CGdiSelection m_bitmapSelection;  // after the bitmap: deselected before it is deleted
};
