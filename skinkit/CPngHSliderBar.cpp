/*
 * Horizontal bar over the shared slider base: the constructor fixes the axis, and creation passes
 * the caller's identifier through.
 */
#include "CPngHSliderBar.h"

CPngHSliderBar::CPngHSliderBar() : CSliderBarBase(SliderAxis::Horizontal) {}

CPngHSliderBar::~CPngHSliderBar()
{
    DestroyWindow();
}

BOOL CPngHSliderBar::CreateSlider(int left, int top, int right, int bottom, HWND hParent,
                                  int32_t identifier)
{
    return CreateBar(left, top, right, bottom, hParent, identifier);
}
