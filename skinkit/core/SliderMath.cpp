/*
 * Converts between pointer positions, values and thumb positions for the skinned bars and the
 * circular knob, and applies the wheel, key and drag-rate rules. Bar values map linearly over the
 * thumb's travel (bar length less the thumb) through single-precision steps. The knob maps a
 * pointer's angle about the centre to an internal position, which KnobValueFromInternal and
 * KnobInternalFromValue shift by 90 steps. Keys clamp on bars and wrap on the knob through
 * KnobWrappedValue.
 */
#include "SliderMath.h"

#include <cassert>
#include <cmath>

namespace {
const int32_t kKnobAngleOffset = 90;
const double kPi = 3.14159;  // the knob's own constants, not M_PI: positions depend on them
const double kTwoPi = 6.28318;
const float kRounding = 0.5f;
}  // namespace

int32_t SliderValueFromPoint(SliderAxis axis, int32_t point, int32_t thumbSize, int32_t barStart,
                             int32_t barEnd, int32_t minimum, int32_t maximum)
{
    assert(maximum != minimum);
    const int32_t half = thumbSize / 2;
    // d is where the thumb's leading edge would lie, relative to the bar start, with the pointer
    // at the thumb's middle. Example: thumb 10, bar 0..110, range 0..100: travel 100, step 1,
    // point 55 gives d 50 and value 50; point 9 gives d 4, below half a thumb, so a horizontal bar
    // reports 0.
    int32_t d = point - half - barStart;
    const int32_t length = barEnd - barStart - thumbSize;
    if (d > length)
        return maximum;
    // Near the start the horizontal bar gives the minimum within half a thumb; the vertical bar
    // while the pixel offset is below the minimum value (a value compared as pixels).
    if (axis == SliderAxis::Horizontal ? d < half : d < minimum)
        return minimum;
    const float step = static_cast<float>(length) / static_cast<float>(maximum - minimum);
    const float x = static_cast<float>(d) / step;
    // A negative quotient, reachable only on the vertical bar with a negative minimum, leaves d as
    // a pixel count rather than a step count.
    if (x >= 0)
        d = static_cast<int32_t>(kRounding + x);
    const int32_t value = minimum + d;
    return value > maximum ? maximum : value;
}

int32_t SliderThumbOffset(int32_t length, int32_t minimum, int32_t maximum, int32_t value)
{
    assert(maximum != minimum);
    // Truncated toward zero: travel 100 over 0..200 with value 51 gives 0.5 x 51 = 25.5, so 25.
    return static_cast<int32_t>(static_cast<float>(length) / static_cast<float>(maximum - minimum) *
                                static_cast<float>(value - minimum));
}

int32_t SliderWheelValue(SliderAxis axis, int32_t value, int32_t wheelDelta, int32_t minimum,
                         int32_t maximum)
{
    const bool up = wheelDelta > 0;
    // +1 when the bar is horizontal and the delta positive, or vertical and the delta zero or
    // negative; -1 otherwise.
    const int32_t step = (axis == SliderAxis::Horizontal) == up ? 1 : -1;
    const int32_t next = value + step;
    return next < minimum ? minimum : next > maximum ? maximum : next;
}

int32_t KnobInternalFromValue(int32_t value, int32_t minimum, int32_t maximum)
{
    assert(maximum != minimum);
    const uint32_t range = static_cast<uint32_t>(maximum - minimum);
    // The sum is taken as unsigned and the result lies in 1..range, independent of the minimum:
    // with 0..360, value 0 gives 360 - 90 = 270 and value 270 gives 360.
    return static_cast<int32_t>(range - static_cast<uint32_t>(kKnobAngleOffset + value) % range);
}

int32_t KnobValueFromInternal(int32_t internal, int32_t minimum, int32_t maximum)
{
    assert(maximum != minimum);
    const int32_t range = maximum - minimum;
    // The inverse shift: with 0..360, internal 270 gives 360 - 0 = 360, the same point on the turn
    // as 0.
    return range - (kKnobAngleOffset + internal) % range;
}

bool KnobInternalFromPoint(int32_t cx, int32_t cy, int32_t x, int32_t y, int32_t minimum,
                           int32_t maximum, int32_t* internal)
{
    const double dx = cx - x;
    const double dy = y - cy;
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (distance == 0)
        return false;
    // dy counts downward, so a pointer straight below the centre has angle 0; points left of
    // centre keep 0..pi and points right are mirrored to pi..2pi, so the angle runs clockwise on
    // screen.
    double angle = std::acos(dy / distance);
    if (x > cx)
        angle = kTwoPi - angle;
    // Scaled by the maximum, not the range: a pointer level with the centre on its left gives pi/2
    // and, with maximum 360, position 90.
    int32_t position = static_cast<int32_t>(maximum * angle / kPi * 0.5);
    if (position > maximum)
        position = maximum;
    if (position < minimum)
        position = minimum;
    *internal = position;
    return true;
}

void KnobThumbCentre(int32_t internal, int32_t maximum, int32_t cx, int32_t cy, int32_t radius,
                     int32_t* x, int32_t* y)
{
    // The angle above run backwards: internal 0 puts the thumb radius pixels below the centre, a
    // quarter of the maximum puts it radius pixels to the left; offsets truncate toward zero.
    const double theta = 2 * (internal * kPi / maximum);
    *x = cx - static_cast<int32_t>(std::sin(theta) * radius);
    *y = cy + static_cast<int32_t>(std::cos(theta) * radius);
}

int32_t KnobWheelValue(int32_t value, int32_t wheelDelta, int32_t minimum, int32_t maximum)
{
    assert(maximum != minimum);
    const int32_t range = maximum - minimum;
    const int32_t next = wheelDelta > 0 ? value - 1 : value + 1;
    // Example with 0..360: 359 and a negative delta give 360 % 360 = 0.
    return minimum + next % range;
}

namespace {

int32_t KeyStep(SliderKey key)
{
    switch (key) {
        case SliderKey::Less:
            return -1;
        case SliderKey::More:
            return 1;
        case SliderKey::PageLess:
            return -kSliderPageSteps;
        case SliderKey::PageMore:
            return kSliderPageSteps;
        default:
            // First and Last never reach here from the key functions, which return before
            // stepping.
            return 0;
    }
}

}  // namespace

int32_t SliderKeyValue(SliderKey key, int32_t value, int32_t minimum, int32_t maximum)
{
    if (key == SliderKey::First)
        return minimum;
    if (key == SliderKey::Last)
        return maximum;
    // Widened so a page step from near the int32 limit cannot overflow before the clamp.
    const int64_t next = static_cast<int64_t>(value) + KeyStep(key);
    return static_cast<int32_t>(next < minimum ? minimum : next > maximum ? maximum : next);
}

int32_t KnobWrappedValue(int64_t value, int32_t minimum, int32_t maximum)
{
    assert(maximum != minimum);
    const int64_t range = static_cast<int64_t>(maximum) - minimum;
    const int64_t offset = (value - minimum) % range;
    // % truncates toward zero, so a negative offset is moved up by one range: with 0..360, -1
    // gives 359 and 360 gives 0.
    return static_cast<int32_t>(minimum + (offset < 0 ? offset + range : offset));
}

int32_t KnobKeyValue(SliderKey key, int32_t value, int32_t minimum, int32_t maximum)
{
    if (key == SliderKey::First)
        return minimum;
    if (key == SliderKey::Last)
        return KnobWrappedValue(static_cast<int64_t>(maximum) - 1, minimum, maximum);
    return KnobWrappedValue(static_cast<int64_t>(value) + KeyStep(key), minimum, maximum);
}

uint32_t DragValueWaitMs(uint64_t lastSentUs, uint64_t nowUs)
{
    // 16666 microseconds after integer division.
    const uint64_t kFrameUs = 1000000 / 60;
    // No earlier send in this drag, a clock that went backwards, or a whole frame already passed:
    // send now.
    if (lastSentUs == 0 || nowUs < lastSentUs || nowUs - lastSentUs >= kFrameUs)
        return 0;
    // Rounded up: the timer that waits must not fire before the frame has passed.
    return static_cast<uint32_t>((kFrameUs - (nowUs - lastSentUs) + 999) / 1000);
}
