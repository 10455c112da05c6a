// Move-only owners of GDI objects, in the style of the kernel handle owners (HandleOwners.h),
// counted in CGdiObjectCount while they hold an object. Giving an owner a new object deletes
// the one it held. A DC must not hold an owned object selected when the owner deletes it:
// see CGdiSelection.
#pragma once

#include <windows.h>

#include "CGdiObjectCount.h"

template <typename Traits>
class CGdiOwner {
public:
    typedef typename Traits::Type Type;

    CGdiOwner() : m_h(nullptr) {}
    explicit CGdiOwner(Type h) : m_h(nullptr) { Reset(h); }
    ~CGdiOwner() { Reset(); }
    CGdiOwner(const CGdiOwner&) = delete;
    CGdiOwner& operator=(const CGdiOwner&) = delete;
    CGdiOwner(CGdiOwner&& other) noexcept : m_h(other.m_h) { other.m_h = nullptr; }
    CGdiOwner& operator=(CGdiOwner&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_h = other.m_h;
            other.m_h = nullptr;
        }
        return *this;
    }

    Type Get() const { return m_h; }
    bool IsValid() const { return m_h != nullptr; }
    explicit operator bool() const { return IsValid(); }

    // Hands the object over: no longer deleted here, no longer counted.
    Type Release()
    {
        Type h = m_h;
        if (h != nullptr)
            CGdiObjectCount::Released();
        m_h = nullptr;
        return h;
    }
    void Reset(Type h = nullptr)
    {
        if (h == m_h)
            return;
        if (m_h != nullptr) {
            Traits::Delete(m_h);
            CGdiObjectCount::Released();
        }
        m_h = h;
        if (m_h != nullptr)
            CGdiObjectCount::Acquired();
    }

private:
    Type m_h;
};

template <typename T>
struct GdiObjectTraits {  // pens, brushes, fonts, bitmaps, regions
    typedef T Type;
    static void Delete(Type h) { ::DeleteObject(h); }
};

struct MemoryDcTraits {  // CreateCompatibleDC
    typedef HDC Type;
    static void Delete(Type h) { ::DeleteDC(h); }
};

typedef CGdiOwner<GdiObjectTraits<HBITMAP>> CBitmapOwner;
typedef CGdiOwner<GdiObjectTraits<HFONT>> CFontOwner;
typedef CGdiOwner<GdiObjectTraits<HBRUSH>> CBrushOwner;
typedef CGdiOwner<GdiObjectTraits<HPEN>> CPenOwner;
typedef CGdiOwner<MemoryDcTraits> CMemoryDcOwner;
