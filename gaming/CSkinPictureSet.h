// Where the window's skin pictures come from at its display scale: the set rendered for the
// nearest step ("skins@150\..."), else the 100 % picture. A picture made for another scale than
// the window's (a picture the set lacks, a scale between the steps) is resized once as it
// loads, never at paint.
#pragma once

#include <windows.h>

#include <string>

#include "DisplayScale.h"
#include "GdiOwners.h"

class CSkinPictureSet {
public:
    // `programFolder` ends with a backslash.
    CSkinPictureSet(std::wstring programFolder, DisplayScale scale);


    // `relative` is the 100 % path below the program folder ("skins\\x.png"). As
    // LoadPngPremultiplied and LoadPictureFile do, at the window's scale; a shape mask (BMP)
    // is resized pixel by pixel, so that it stays black and white.
    bool LoadPng(const std::wstring& relative, CBitmapOwner& dest, SIZE* size = nullptr) const;
    bool LoadPicture(const std::wstring& relative, CBitmapOwner& dest, SIZE* size = nullptr) const;
    // In the set or at 100 %.
    bool Exists(const std::wstring& relative) const;
    // The file a load reads, for those that read it themselves; empty when there is none.
    std::wstring FileOf(const std::wstring& relative) const;

private:
    struct Source {
        std::wstring Path;  // empty: no file
        int32_t Percent;    // the scale it was made for
    };
    Source Find(const std::wstring& relative) const;
    // `picture` as large as the window's scale wants a picture made for `percent`.
    void FitToScale(CBitmapOwner& picture, int32_t percent, bool pixelByPixel) const;

    std::wstring m_programFolder;
    DisplayScale m_scale;
    int32_t m_step;
};
