// The main window's background: the "MAINSCREENNEW" picture with the layout pictures
// "MAINPIC" 2 to 4 drawn onto it once, when the skin loads. Painting only copies it.
#pragma once

#include <windows.h>

#include <string>

#include "CLanguageReader.h"
#include "CMemoryCanvas.h"
#include "CSkinPictureSet.h"
#include "GdiOwners.h"

class CSkinBackground {
public:
    // From `pictures`, at the language reader's scale. A missing picture leaves the background
    // empty, 0 x 0.
    void Build(const CLanguageReader& language, const CSkinPictureSet& pictures);

    bool IsEmpty() const { return !m_bitmap; }
    SIZE Size() const { return m_size; }
    HBITMAP Bitmap() const { return m_bitmap.Get(); }
    // For the controls, which cut the part behind them out of it.
    const CBitmapOwner& Picture() const { return m_bitmap; }

    // The part of the background under a rectangle of the window, at the same place of `dc`.
    void Paint(HDC dc, const RECT& rect) const;
    // The same into a paint canvas, as the first thing drawn in it (nothing clips it yet), where
    // `update` (client coordinates) meets the rectangle: the rest of it is not shown.
    void Paint(const CMemoryCanvas& canvas, const RECT& rect, HRGN update) const;

private:
    // A copy from this 24-bit picture into a 32-bit one goes through the system's format
    // conversion, which under Wine converts whole rows of the picture into a buffer it makes and
    // frees for each copy: more than the rest of a frame's paint while a knob is turned. Into the
    // canvas's own pixels the rows are copied here instead; false when it has none.
    bool CopyIntoPixels(const CMemoryCanvas& canvas, const RECT& rect, HRGN update) const;


    CBitmapOwner m_bitmap;
    SIZE m_size = {0, 0};
};
