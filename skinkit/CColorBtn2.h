// A colour swatch of the palette: a grey mask from the skin tinted with the colour the swatch
// stands for, alpha-blended over a slice of the window background, with an optional text.
// The tint is worked out once, in SetColor, into two premultiplied pictures (normal and
// checked), and the composed drawing is kept: a repaint of the same look is a single copy. A
// swatch its parent draws (CComposedChildren) draws straight into the parent's canvas, over the
// parent's own background, and keeps neither a background slice nor a drawing. The owner tints
// and checks the swatch: it never changes its colour or its checked state by itself.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "CBitmapBtn2.h"
#include "CGdiSelection.h"
#include "GdiOwners.h"

class CColorBtn2 : public CBitmapBtn2 {
public:
    CColorBtn2();
    ~CColorBtn2() override;

    // Cuts [left, right) x [top, bottom) of both pictures into the tinted normal and checked
    // pictures (32-bit, alpha kept) and sizes the tint buffers from them. The masks read by
    // SetColor (the normal and down state pictures) must have the same size.
    void SetColorImages(int left, int top, int right, int bottom, const CBitmapOwner& normal,
                        const CBitmapOwner& checked);
    // Cuts the swatch's part of the window background (its own rectangle) from `picture`
    // (nothing for a swatch its parent draws).
    void SetBackground(int left, int top, int right, int bottom, const CBitmapOwner& picture);
    // Stores the colour (each 0-255) and tints the normal and checked pictures from the normal
    // and down state pictures' grey levels; repaints. Before SetColorImages nothing is tinted.
    void SetColor(int red, int green, int blue);
    // The stored colour, 0x00BBGGRR.
    COLORREF GetColor() const;
    // A screen reader hears the colour as the hexadecimal box shows it: "FF8000".
    std::wstring AccessibleValue() const override;

    // The tinted pictures, premultiplied blue, green, red, alpha (empty before SetColorImages).
    const CBitmapOwner& TintedNormal() const { return m_tintedNormal; }
    const CBitmapOwner& TintedChecked() const { return m_tintedChecked; }

protected:
    BOOL OnDrawItem(DRAWITEMSTRUCT* pDraw) override;
    void OnContentChanged() override { m_composedValid = false; }

private:
    // What a drawing depends on besides the pictures and the text.
    struct Look {
        int Checked;
        COLORREF TextColour;
        SIZE Size;
    };

    // Background, tinted picture and text into the kept drawing, made for `look`.
    bool Compose(HDC reference, const Look& look);
    // The tinted picture and the text for `look` into `dc` (client coordinates).
    void DrawFaceAndText(HDC dc, HDC pictureDc, const Look& look);
    // One tint: the mask's pixels into `buffer`, tinted there, then into `tinted`.
    void Tint(HDC dc, const CBitmapOwner& mask, std::vector<uint8_t>& buffer, CBitmapOwner& tinted);

    CBitmapOwner m_tintedNormal;
    CBitmapOwner m_tintedChecked;
    int m_red;
    int m_green;
    int m_blue;
    std::vector<uint8_t> m_normalPixels;
    std::vector<uint8_t> m_checkedPixels;
    CBitmapOwner m_background;
    // The kept drawing, selected into its own memory context while it lives.
    CMemoryDcOwner m_composedDc;
    CBitmapOwner m_composed;
    std::unique_ptr<CGdiSelection> m_composedSelection;  // after both: deselects first
    Look m_composedLook;
    bool m_composedValid;
};

// Checks the swatch of `swatches` (a contiguous array of `count`) whose window is `hSwatch`
// and unchecks all the others. The index of that swatch (also into *pIndex when given), or -1
// with nothing changed when no swatch of the array has that window.
int CheckOneOfSwatches(CColorBtn2* swatches, int count, HWND hSwatch, int* pIndex = nullptr);
