// The children a window draws inside its own paint, into its own off-screen canvas, instead of
// letting each paint itself: under Wine a child's own paint costs several wineserver round
// trips whatever it draws, so forty controls that paint themselves cost a window's repaint many
// times its drawing. The children stay windows (input, focus, hit testing, tests that
// find them by place); their own paints only hand their area to the parent (see
// CWindowBase::SetPaintedByParent). The parent must not clip its children (no WS_CLIPCHILDREN),
// so that its paint reaches their areas and an invalidation of its own includes them.
#pragma once

#include <windows.h>

#include <vector>

class CWindowBase;

class CComposedChildren {
public:
    // `child` is drawn by the parent from now on, while it says it is painted by its parent
    // (a child may paint itself for a while: an edit box while it has the focus). Children added
    // later lie below earlier ones, as children made later do.
    void Add(CWindowBase& child);
    // `child` paints itself: the parent's copy of its canvas leaves it out.
    void AddPaintingItself(CWindowBase& child);
    void Clear();

    // Draws every shown child painted by its parent that meets `update` (the parent's update
    // region, in its client coordinates, within `area`) into `canvas`, which paints `area` in
    // the same coordinates, lowest first, each clipped to its window rectangle (a frame too), and
    // marks `update` as painted in every child but those that paint themselves.
    void Paint(HWND hParent, HDC canvas, const RECT& area, HRGN update) const;
    // Takes the shown children that paint themselves out of `target`'s clipping region, so
    // that the parent's copy of its canvas does not cover them.
    void ExcludeOthers(HWND hParent, HDC target) const;

private:
    // The shown children that paint themselves, in the parent's client coordinates.
    std::vector<RECT> SelfPaintingRects(HWND hParent) const;

    std::vector<CWindowBase*> m_children;  // not owned: the parent's controls
};
