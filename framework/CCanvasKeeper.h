// The bitmap of a window's paint canvas, kept from one paint to the next while paints follow
// each other closely (a drag repaints every frame): making and deleting a bitmap of the
// paint's size maps, clears and unmaps its pages each time, which under Wine costs more than
// the drawing. The owner releases it once paints stop, so the idle window holds none.
#pragma once

#include <windows.h>

#include "GdiOwners.h"

class CCanvasKeeper {
public:
    // A 32-bit top-down section at least width x height, lent to one paint (not owned by the
    // caller); null when the system refuses it.
    HBITMAP Lend(int width, int height);
    bool Holds() const { return static_cast<bool>(m_bitmap); }
    // For the owner's periodic check: releases the bitmap when no paint borrowed it since the
    // last check. True while a bitmap is still kept.
    bool ReleaseIfUnused();

private:
    CBitmapOwner m_bitmap;
    int m_width = 0;
    int m_height = 0;
    bool m_lentSinceCheck = false;
};
