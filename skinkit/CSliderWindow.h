// What every skinned slider is as a window, the bars and the hue knob alike: a plain child at
// a rectangle of its parent's client area that reports to that parent under its identifier,
// keeps a position inside its range, paints its whole client area through one kept off-screen
// canvas, and passes on a value it is told as its own.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "CAccessibleObject.h"
#include "CMouseCapture.h"
#include "CWindowBase.h"
#include "DisplayScale.h"
#include "SliderMath.h"
#include "SliderPainting.h"

class CSliderWindow : public CWindowBase, public CAccessibleFacts {
public:
    // The display scale of the slider's own lengths (the knob's dial inset, line and dot, the
    // focus ring), 100 % lengths.
    void SetScale(DisplayScale scale) { m_scale = scale; }

    // What a screen reader hears: the caption beside the slider as its name, the slider role
    // (a scroll bar may say so), the value the slider shows.
    void SetAccessibleName(const std::wstring& name);
    void SetAccessibleRole(long role) { m_accessibleRole = role; }
    std::wstring AccessibleName() const override { return m_accessibleName; }
    long AccessibleRole() const override { return m_accessibleRole; }

    int32_t Identifier() const { return m_identifier; }
    // The minimum must differ from the maximum. The position is kept inside the range.
    void SetRange(int32_t minimum, int32_t maximum);
    int32_t Minimum() const { return m_minimum; }
    int32_t Maximum() const { return m_maximum; }
    SIZE ThumbSize() const { return SIZE{m_thumbWidth, m_thumbHeight}; }

protected:
    CSliderWindow() = default;

    // A visible child of `hParent` at [left, right) x [top, bottom) of its client area, range
    // 0..10, position 0.
    BOOL CreateSliderWindow(int left, int top, int right, int bottom, HWND hParent,
                            int32_t identifier);
    // The whole client area painted again.
    void Redraw();
    // The slider's value to the parent (posted).
    void PostValue(int32_t value) const;
    // A value the drag reached: to the parent at most once per displayed frame, the newest one
    // (a timer sends it when the frame has passed). The release's own PostValue ends it.
    // `repaint`: the slider's own look follows the drag, repainted with the value's frame.
    void PostDragValue(int32_t value, bool repaint = false);
    // A press starts a drag: the slider holds the mouse until the release, so that the
    // pointer's moves off the slider still reach it.
    void BeginDrag();
    // The release ends the drag and lets go of the mouse if the slider still holds it; the
    // caller repaints the slider.
    void EndDrag();
    // Draws the whole client area into `canvas` (cleared); `pictureDc` is free for pictures.
    virtual void Compose(HDC canvas, HDC pictureDc, int width, int height) = 0;
    // The focus ring over a composed look, when the slider has the focus and the keyboard cues
    // are shown; `round` for the knob.
    void DrawFocusCue(HDC canvas, int width, int height, bool round) const;
    // The value a key asks for (arrows, Page Up/Down, Home, End); false for other keys.
    virtual bool ValueForKey(UINT key, int32_t* value) const = 0;
    // What a key does to a slider's value: Right and Up add (Down for a slider whose value grows
    // downward), Page Up and Page Down a page, Home and End go to the ends. False for other keys.
    static bool SliderKeyOf(UINT key, bool valueGrowsDown, SliderKey* step);
    // The slider's value changed: readers are told.
    void NotifyValueChanged() const { NotifyAccessibility(EVENT_OBJECT_VALUECHANGE); }
    CAccessibleFacts* AccessibleFacts() override { return this; }

    // Another window took the mouse (a message box, a menu, a window that captures it): the
    // drag ends there, so the pointer's later moves report nothing. Bars end their hover too.
    virtual void OnCaptureLost();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    void PaintInto(HDC dc) override;
    BOOL OnEraseBackground(HDC dc) override;
    void OnCaptureChanged(HWND hNewCapture) override;
    void OnTimer(UINT_PTR idEvent) override;

    int32_t m_identifier = 0;
    RECT m_rect = {0, 0, 0, 0};  // in the parent's client coordinates
    HWND m_hParent = nullptr;    // not owned
    int32_t m_position = 0;      // a bar's value, the knob's internal position
    int32_t m_minimum = 0;
    int32_t m_maximum = 10;
    int m_enabled = 1;  // as WM_ENABLE last said
    int m_dragging = 0;
    int m_thumbWidth = 0;
    int m_thumbHeight = 0;
    DisplayScale m_scale;

private:
    void SendHeldDragValue();
    // A tick of the frame timer with a value held: sends it, the timer ticking once a frame on.
    void SendHeldDragValueOnTick();
    void DropHeldDragValue();
    void StopDragTimer();

    std::wstring m_accessibleName;
    long m_accessibleRole = ROLE_SYSTEM_SLIDER;
    CSliderCanvas m_canvas;
    CMouseCapture m_dragCapture;
    uint64_t m_lastDragPostUs = 0;  // 0: nothing sent in this drag yet
    int32_t m_heldDragValue = 0;
    bool m_dragValueHeld = false;
    bool m_dragRepaintHeld = false;
    bool m_dragTimerRunning = false;
    bool m_dragTimerPerFrame = false;  // the timer ticks once a frame (its first wait is shorter)
};
