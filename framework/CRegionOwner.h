// The owner of a region, which can give it to a window: after a successful SetWindowRgn the
// system owns the region, so the owner lets go of it (and stops counting it).
#pragma once

#include <windows.h>

#include "GdiOwners.h"

class CRegionOwner {
public:
    CRegionOwner() = default;
    explicit CRegionOwner(HRGN hRegion) : m_region(hRegion) {}

    HRGN Get() const { return m_region.Get(); }
    explicit operator bool() const { return m_region.IsValid(); }
    void Reset(HRGN hRegion = nullptr) { m_region.Reset(hRegion); }

    // FALSE when the window refused it: the region then stays here.
    BOOL GiveToWindow(HWND hWnd, BOOL redraw);

private:
    CGdiOwner<GdiObjectTraits<HRGN>> m_region;
};
