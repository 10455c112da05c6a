// What the horizontal and vertical skinned bars share: a plain child window that draws its
// track and thumb from skin pictures and reports the value under the mouse to its parent with
// one posted message. The bar never moves itself while dragged: the parent decides which value
// it accepts and calls SetPos.
#pragma once

#include <windows.h>

#include <cstdint>

#include "CSliderWindow.h"
#include "GdiOwners.h"
#include "SliderMath.h"
#include "SliderMessage.h"

class CSliderBarBase : public CSliderWindow {
public:
    ~CSliderBarBase() override;

    // The track pictures: [left, right) x [top, bottom) of each given picture (alpha kept).
    void SetTrackImages(int left, int top, int right, int bottom, const CBitmapOwner* first,
                        const CBitmapOwner* second, const CBitmapOwner* disabled);
    // Whole copies of the thumb pictures (alpha kept); the normal one sets the thumb size.
    // `thumbAtEdge` puts the horizontal bar's thumb at the top instead of on the bottom.
    void SetThumbImages(const CBitmapOwner* normal, const CBitmapOwner* hover,
                        const CBitmapOwner* pressed, const CBitmapOwner* disabled,
                        bool thumbAtEdge);
    // The bar's part of the window background. A bar its parent draws (CComposedChildren) draws
    // over the parent's own background and keeps no copy.
    void SetBackground(int left, int top, int right, int bottom, const CBitmapOwner& picture);
    // Stored as given, even outside the range (it is then drawn beyond the track).
    void SetPos(int32_t value);
    int32_t GetPos() const { return m_position; }
    std::wstring AccessibleValue() const override;

protected:
    explicit CSliderBarBase(SliderAxis axis);

    BOOL CreateBar(int left, int top, int right, int bottom, HWND hParent, int32_t identifier);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnMouseMove(UINT keys, POINT point) override;
    void OnLButtonDown(UINT keys, POINT point) override;
    void OnLButtonUp(UINT keys, POINT point) override;
    void OnCaptureLost() override;

    void PaintInto(HDC dc) override;
    bool ValueForKey(UINT key, int32_t* value) const override;

private:
    void Compose(HDC canvas, HDC pictureDc, int width, int height) override;
    void ComposeTrackAndThumb(HDC canvas, HDC pictureDc, int width, int height);
    int32_t ValueAt(POINT clientPoint) const;

    const SliderAxis m_axis;
    CBitmapOwner m_firstTrack;
    CBitmapOwner m_secondTrack;
    CBitmapOwner m_disabledTrack;
    bool m_thumbAtEdge;
    CBitmapOwner m_thumbNormal;
    CBitmapOwner m_thumbHover;
    CBitmapOwner m_thumbPressed;
    CBitmapOwner m_thumbDisabled;
    int m_hover;
    CBitmapOwner m_background;
};
