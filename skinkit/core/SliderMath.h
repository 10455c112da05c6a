// The arithmetic of the skinned sliders: the value under the pointer, where the thumb stands,
// the wheel's step, and the hue knob's turn. Each result follows fixed single- and
// double-precision steps, so that a pointer position gives the same value on every build,
// with what those steps imply: a bar whose first few values are reached only by the wheel, a
// knob whose positions run clockwise from below and are reported shifted.
// A range whose minimum equals its maximum is not allowed: every slider has a fixed range.
#pragma once

#include <cstdint>

enum class SliderAxis { Horizontal, Vertical };

// The value for a pointer at `point` (parent client coordinates, along the bar) on a bar from
// `barStart` to `barEnd` with a thumb `thumbSize` long. Beyond the end: the maximum; before
// the start: the minimum (the horizontal bar within half a thumb of it, the vertical bar
// where the pixel offset is below the minimum value).
int32_t SliderValueFromPoint(SliderAxis axis, int32_t point, int32_t thumbSize, int32_t barStart,
                             int32_t barEnd, int32_t minimum, int32_t maximum);

// Where along the bar the thumb starts, for a travel of `length` pixels (bar length less the
// thumb): also where a bar's painted track changes from one picture to the other.
int32_t SliderThumbOffset(int32_t length, int32_t minimum, int32_t maximum, int32_t value);

// The value the wheel reports: the horizontal bar steps down for a delta of 0 or below, the
// vertical bar up (its value grows downward); limited to the range.
int32_t SliderWheelValue(SliderAxis axis, int32_t value, int32_t wheelDelta, int32_t minimum,
                         int32_t maximum);

// The knob: its internal position counts clockwise from straight below the centre; what it
// reports and takes is shifted by a quarter turn, modulo the range's width.
int32_t KnobInternalFromValue(int32_t value, int32_t minimum, int32_t maximum);
int32_t KnobValueFromInternal(int32_t internal, int32_t minimum, int32_t maximum);

// The internal position for a pointer at (x, y) around the centre (cx, cy); false, and no
// position, for a pointer exactly on the centre (it has no angle).
bool KnobInternalFromPoint(int32_t cx, int32_t cy, int32_t x, int32_t y, int32_t minimum,
                           int32_t maximum, int32_t* internal);

// The thumb's centre for an internal position on a circle of `radius` around (cx, cy).
void KnobThumbCentre(int32_t internal, int32_t maximum, int32_t cx, int32_t cy, int32_t radius,
                     int32_t* x, int32_t* y);

// The value the wheel reports from the reported value `value`: one step back for a positive
// delta, forward otherwise, wrapped into the range.
int32_t KnobWheelValue(int32_t value, int32_t wheelDelta, int32_t minimum, int32_t maximum);

// The keys that move a slider: one step less or more, ten steps (a page), either end.
enum class SliderKey { Less, More, PageLess, PageMore, First, Last };
const int32_t kSliderPageSteps = 10;

// The value a key reports on a bar: limited to the range.
int32_t SliderKeyValue(SliderKey key, int32_t value, int32_t minimum, int32_t maximum);
// A knob value brought into the turn: a whole turn is `maximum - minimum` steps, so the maximum
// is the minimum again and values beyond either end come round.
int32_t KnobWrappedValue(int64_t value, int32_t minimum, int32_t maximum);
// The same on the knob, whose steps turn round: a whole turn is `maximum - minimum` steps, so
// the values run from the minimum to one below the maximum (which is the minimum again).
int32_t KnobKeyValue(SliderKey key, int32_t value, int32_t minimum, int32_t maximum);

// While a thumb is dragged, the parent hears at most one value per displayed frame (60 Hz):
// every value it hears makes every colour control repaint, and pointer moves come faster than
// frames. The wait in milliseconds before the newest value may go, counted from when the last
// one went (`lastSentUs`, 0 for none in this drag) to `nowUs`; 0: at once.
uint32_t DragValueWaitMs(uint64_t lastSentUs, uint64_t nowUs);
// One displayed frame in whole milliseconds, rounded up: the period of the timer that sends a
// held value.
const uint32_t kDragFrameMs = 17;
