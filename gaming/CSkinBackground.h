// The main window's background: the "MAINSCREENNEW" picture with the layout pictures
// "MAINPIC" 2 to 4 drawn onto it once, when the skin loads. Painting only copies it.
#pragma once

#include <windows.h>

#include <string>

#include "CLanguageReader.h"
#include "GdiOwners.h"

class CSkinBackground {
public:
    // `skinsFolder` ends with a backslash ("<program folder>skins\"). A missing picture leaves
    // the background empty, 0 x 0.
    void Build(const CLanguageReader& language, const std::wstring& skinsFolder);

    bool IsEmpty() const { return !m_bitmap; }
    SIZE Size() const { return m_size; }
    HBITMAP Bitmap() const { return m_bitmap.Get(); }
    // For the controls, which cut the part behind them out of it.
    const CBitmapOwner& Picture() const { return m_bitmap; }

    // The part of the background under a rectangle of the window, at the same place of `dc`.
    void Paint(HDC dc, const RECT& rect) const;

private:
    CBitmapOwner m_bitmap;
    SIZE m_size = {0, 0};
};
