// The horizontal skinned bar: the value grows to the right. Values just above the minimum
// cannot be reached by dragging (a press within half a thumb of the start gives the minimum,
// the next offset already rounds well past it): only the wheel or SetPos reach them.
#pragma once

#include "CSliderBarBase.h"

class CPngHSliderBar final : public CSliderBarBase {
public:
    CPngHSliderBar();
    // Ends the window if it is still there; safe because the class is final.
    ~CPngHSliderBar() override;

    // A visible child of `hParent` at [left, right) x [top, bottom) of its client area, range
    // 0..10, value 0, reporting `identifier`.
    BOOL CreateSlider(int left, int top, int right, int bottom, HWND hParent, int32_t identifier);
};
