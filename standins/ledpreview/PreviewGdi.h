// Owners for the GDI objects of one paint: pens, brushes and bitmaps are deleted, memory DCs
// are deleted with DeleteDC, and CGdiSelection puts back what a DC had selected before.
#pragma once

#include <windows.h>

#include "HandleOwners.h"

template <typename T>
struct GdiObjectTraits {
    typedef T Type;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::DeleteObject(h); }
};

struct MemoryDcTraits {  // CreateCompatibleDC
    typedef HDC Type;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::DeleteDC(h); }
};

typedef CScopedHandle<GdiObjectTraits<HPEN>> CPenOwner;
typedef CScopedHandle<GdiObjectTraits<HBRUSH>> CBrushOwner;
typedef CScopedHandle<GdiObjectTraits<HBITMAP>> CBitmapOwner;
typedef CScopedHandle<MemoryDcTraits> CMemoryDcOwner;

// Selects an object into a DC for the lifetime of the selection. An object must not be deleted
// while selected, so a selection is declared after the owner of what it selects.
class CGdiSelection {
public:
    CGdiSelection(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(::SelectObject(dc, object)) {}
    ~CGdiSelection()
    {
        if (m_previous != nullptr && m_previous != HGDI_ERROR)
            ::SelectObject(m_dc, m_previous);
    }
    CGdiSelection(const CGdiSelection&) = delete;
    CGdiSelection& operator=(const CGdiSelection&) = delete;

private:
    HDC m_dc;            // not owned
    HGDIOBJ m_previous;  // not owned: the DC's own object, given back
};
