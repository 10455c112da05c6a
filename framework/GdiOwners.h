// Move-only owners of GDI objects: the shared handle owner (HandleOwners.h) with traits that
// count them in CGdiObjectCount while they are held. Giving an owner a new object deletes
// the one it held. A DC must not hold an owned object selected when the owner deletes it:
// see CGdiSelection.
#pragma once

#include <windows.h>

#include "CGdiObjectCount.h"
#include "HandleOwners.h"

// Counted while held.
struct CountedGdiTraits {
    static void Took() { CGdiObjectCount::Acquired(); }
    static void LetGo() { CGdiObjectCount::Released(); }
};

template <typename T>
struct GdiObjectTraits : CountedGdiTraits {  // pens, brushes, fonts, bitmaps, regions
    typedef T Type;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::DeleteObject(h); }
};

struct MemoryDcTraits : CountedGdiTraits {  // CreateCompatibleDC
    typedef HDC Type;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::DeleteDC(h); }
};

template <typename Traits>
using CGdiOwner = CScopedHandle<Traits>;

typedef CGdiOwner<GdiObjectTraits<HBITMAP>> CBitmapOwner;
typedef CGdiOwner<GdiObjectTraits<HFONT>> CFontOwner;
typedef CGdiOwner<GdiObjectTraits<HBRUSH>> CBrushOwner;
typedef CGdiOwner<GdiObjectTraits<HPEN>> CPenOwner;
typedef CGdiOwner<MemoryDcTraits> CMemoryDcOwner;
