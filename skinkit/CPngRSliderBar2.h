// The hue knob: a dial picture in a round window, a thumb that runs clockwise from straight
// below the centre, a white line from the centre to the thumb and a red dot on the centre.
// Unlike the bars it turns with the mouse at once, and it reports its position shifted by a
// quarter turn (see SliderMath). GDI+ must be running while it paints.
#pragma once

#include <windows.h>

#include <cstdint>

#include "CRegionOwner.h"
#include "CSliderWindow.h"
#include "DisplayScale.h"
#include "GdiOwners.h"
#include "SkinMessages.h"

class CPngRSliderBar2 final : public CSliderWindow {
public:
    CPngRSliderBar2();
    // Ends the window if it is still there; safe because the class is final.
    ~CPngRSliderBar2() override;

    // A visible child of `hParent` at [left, right) x [top, bottom) of its client area, range
    // 0..10, position 0.
    BOOL CreateSlider(int left, int top, int right, int bottom, HWND hParent);

    // The dial: [left, right) x [top, bottom) of `dial` (alpha kept); the knob has no second
    // dial, so `second` is not used.
    void SetTrackImages(int left, int top, int right, int bottom, const CBitmapOwner* dial,
                        const CBitmapOwner* second);
    // A whole copy of the thumb (alpha kept), which sets the thumb size; the knob has one look,
    // so `second` and `flag` are not used.
    void SetThumbImages(const CBitmapOwner* thumb, const CBitmapOwner* second, bool flag);
    // The window takes the outline of the picture's non-white pixels; when that fails it stays
    // rectangular and says `failureText` in a message box.
    void SetShape(const CBitmapOwner& picture, const wchar_t* failureText = L"error");
    // The reported value: the internal position shifted by a quarter turn.
    void SetPos(int32_t value);
    int32_t GetPos() const;

    int32_t InternalPosition() const { return m_position; }
    // The hue in degrees.
    std::wstring AccessibleValue() const override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnMouseMove(UINT keys, POINT point) override;
    void OnLButtonDown(UINT keys, POINT point) override;
    void OnLButtonUp(UINT keys, POINT point) override;
    void PaintInto(HDC dc) override;
    bool ValueForKey(UINT key, int32_t* value) const override;

private:
    void Compose(HDC canvas, HDC pictureDc, int width, int height) override;
    // The position under the pointer, and a repaint of the dial's circle with the thumb's room.
    void TurnTo(POINT point);

    CBitmapOwner m_dial;
    CBitmapOwner m_thumb;
    RECT m_circle;  // the dial's circle, set at each paint
    CRegionOwner m_shape;  // the window's outline, a copy of the one the window holds
};
