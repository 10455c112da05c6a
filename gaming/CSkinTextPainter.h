// The texts the main window paints itself: white, on a transparent background, in the skin's
// face, 15 pixels high at 100 %, weight 500, word-wrapped in the entry's rectangle and centred
// vertically by their measured height.
#pragma once

#include <windows.h>

#include <string>

#include "DisplayScale.h"
#include "GdiOwners.h"
#include "SkinEntry.h"

class CSkinTextPainter {
public:
    // Makes the font in the skin's face at the display scale; call again after the face or the
    // scale changed.
    void MakeFont(DisplayScale scale);

    // The supplied text, or the entry's own when it is empty (with its line-break escapes).
    void Draw(HDC dc, const SkinEntry& entry, const std::wstring& supplied, bool centred) const;

private:
    CFontOwner m_font;
};
