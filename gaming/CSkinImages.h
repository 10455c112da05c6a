// The pictures of one layout entry, loaded from the skin folder as the naming rules say: the
// four state pictures of the face, and where the control has them the icon set of a "btnPng"
// button, a slider's moving part, a colour slot's alternative picture and the shape mask.
// Loaded for a build and dropped after it: the controls keep their own cuts.
#pragma once

#include <windows.h>

#include <string>

#include "GdiOwners.h"
#include "SkinEntry.h"
#include "SkinPictures.h"

struct CSkinStateImages {
    CBitmapOwner Normal;
    CBitmapOwner Over;
    CBitmapOwner Down;
    CBitmapOwner Disable;
    bool IsEmpty() const { return !Normal; }
    // The normal picture's size (0 x 0 without one).
    SIZE Size() const;
};

class CSkinImages {
public:
    // `programFolder` ends with a backslash. Missing pictures stay empty.
    void Load(const std::wstring& programFolder, const SkinEntry& entry, SkinControlKind kind);

    CSkinStateImages Face;
    CSkinStateImages Icon;
    CSkinStateImages Bar;
    CBitmapOwner Normal2;
    CBitmapOwner Mask;  // a BMP, read as a picture file
};
