// The vertical skinned bar (the effect list's scroll bar): the value grows downward, and the
// wheel runs the other way from the horizontal bar's. It always reports kVSliderIdentifier.
#pragma once

#include "CSliderBarBase.h"
#include "SkinMessages.h"

class CPngVSliderBar final : public CSliderBarBase {
public:
    CPngVSliderBar();
    // Ends the window if it is still there; safe because the class is final.
    ~CPngVSliderBar() override;

    // A visible child of `hParent` at [left, right) x [top, bottom) of its client area, range
    // 0..10, value 0.
    BOOL CreateSlider(int left, int top, int right, int bottom, HWND hParent);
};
