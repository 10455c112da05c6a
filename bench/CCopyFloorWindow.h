// The floor of the paint benchmarks: a window whose whole paint is one copy of a bitmap of its
// client size, the least a repaint can cost.
#pragma once

#include <windows.h>

#include "CWindowBase.h"
#include "GdiOwners.h"

class CCopyFloorWindow : public CWindowBase {
public:
    // A visible child of `hParent` at `rect`, or without a parent a pop-up titled `title` that
    // ends the message loop when it closes. It copies `picture` (whose lifetime covers the
    // window's), or without one a bitmap of its own of the window's size.
    BOOL Create(const RECT& rect, HWND hParent, const wchar_t* title = L"",
                const CBitmapOwner* picture = nullptr);

protected:
    BOOL OnEraseBackground(HDC dc) override;
    void OnPaint() override;
    void OnDestroy() override;

private:
    CBitmapOwner m_ownPicture;
    const CBitmapOwner* m_picture = nullptr;  // not owned (or m_ownPicture)
};
