/*
 * Vertical bar over the shared slider base: the constructor fixes the axis, and creation always
 * reports kVSliderIdentifier.
 */
#include "CPngVSliderBar.h"

CPngVSliderBar::CPngVSliderBar() : CSliderBarBase(SliderAxis::Vertical) {}

CPngVSliderBar::~CPngVSliderBar()
{
    DestroyWindow();
}

BOOL CPngVSliderBar::CreateSlider(int left, int top, int right, int bottom, HWND hParent)
{
    return CreateBar(left, top, right, bottom, hParent, kVSliderIdentifier);
}
