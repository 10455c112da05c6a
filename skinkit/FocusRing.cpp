/*
 * Draws the accent focus ring: the square one as four filled strips just inside the rectangle, the
 * round one as an ellipse outline with a hollow brush.
 */
#include "FocusRing.h"

#include "CGdiSelection.h"
#include "GdiOwners.h"

void DrawFocusRing(HDC dc, const RECT& rect, DisplayScale scale)
{
    const int width = ScaleEdge(2, scale);
    // A rectangle too small for two edges gets no ring: at 100 % the edge is 2 pixels, so both
    // sides must exceed 4 pixels.
    if (rect.right - rect.left <= 2 * width || rect.bottom - rect.top <= 2 * width)
        return;
    const CBrushOwner accent(::CreateSolidBrush(kSkinAccentColour));
    if (!accent)
        return;
    // The top and bottom strips span the full width; the side strips fill only between them, so no
    // corner is painted twice.
    const RECT edges[] = {{rect.left, rect.top, rect.right, rect.top + width},
                          {rect.left, rect.bottom - width, rect.right, rect.bottom},
                          {rect.left, rect.top + width, rect.left + width, rect.bottom - width},
                          {rect.right - width, rect.top + width, rect.right, rect.bottom - width}};
    for (const RECT& edge : edges)
        ::FillRect(dc, &edge, accent.Get());
}

void DrawRoundFocusRing(HDC dc, const RECT& rect, DisplayScale scale)
{
    const int width = ScaleEdge(2, scale);
    const CPenOwner accent(::CreatePen(PS_SOLID, width, kSkinAccentColour));
    if (!accent)
        return;
    const CGdiSelection pen(dc, accent.Get());
    // The null brush leaves the inside of the ellipse unpainted.
    const CGdiSelection brush(dc, ::GetStockObject(NULL_BRUSH));
    // A pen's width straddles the outline: inset by half of it, the ring lies within `rect`.
    const int inset = width / 2;
    ::Ellipse(dc, rect.left + inset, rect.top + inset, rect.right - inset + 1,
              rect.bottom - inset + 1);
}
