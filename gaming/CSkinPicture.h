// A picture entry of the layout ("MAINPIC"): a file under "skins\Pic\" drawn into the entry's
// rectangle. PNG pictures keep their transparency (premultiplied, alpha-blended); JPG and BMP
// pictures are copied.
#pragma once

#include <windows.h>

#include <string>

#include "CSkinPictureSet.h"
#include "GdiOwners.h"
#include "SkinEntry.h"

class CSkinPicture {
public:
    // Loads the entry's picture (its text field names the file under "skins\Pic\") from
    // `pictures`. A missing or undecodable file leaves the picture empty.
    void Load(const CSkinPictureSet& pictures, const SkinEntry& entry);
    void Clear();

    bool IsEmpty() const { return !m_bitmap; }
    const RECT& Rect() const { return m_rect; }

    // Into the entry's rectangle, stretched when the sizes differ.
    void Draw(HDC dc) const;

private:
    CBitmapOwner m_bitmap;
    SIZE m_size = {0, 0};
    bool m_bAlpha = false;  // a premultiplied 32-bit picture
    RECT m_rect = {0, 0, 0, 0};
};
