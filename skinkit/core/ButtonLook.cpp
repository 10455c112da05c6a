#include "ButtonLook.h"

ButtonLook ChooseButtonLook(const ButtonState& s)
{
    if (s.Disabled)
        return {ButtonPicture::Disable, ButtonTextColor::Disabled, ButtonIcon::Normal};
    if (s.Checked)
        return {ButtonPicture::Down, ButtonTextColor::Pressed, ButtonIcon::Down};
    if (!s.AltPressLook) {
        if (s.Selected)
            return {ButtonPicture::Down, ButtonTextColor::Pressed, ButtonIcon::Down};
        if (s.Hover)
            return {ButtonPicture::Over, ButtonTextColor::Hover, ButtonIcon::Over};
        return {ButtonPicture::Normal, ButtonTextColor::Normal, ButtonIcon::Normal};
    }
    // The alternate look: a press only turns the text to the hover colour, and hover only
    // changes the picture.
    if (s.Selected)
        return {ButtonPicture::Normal, ButtonTextColor::Hover, ButtonIcon::Normal};
    if (s.Hover)
        return {ButtonPicture::Over, ButtonTextColor::Normal, ButtonIcon::Over};
    return {ButtonPicture::Normal, ButtonTextColor::Normal, ButtonIcon::Normal};
}

ButtonTextPlace PlaceButtonText(const ButtonRect& client, int32_t textHeight, int32_t margin,
                                int32_t iconWidth, int32_t index, int32_t alignMode,
                                DisplayScale scale)
{
    ButtonTextPlace place = {};
    ButtonRect& r = place.Rect;
    margin = ScaleEdge(margin, scale);
    r.Left = iconWidth < 0 ? client.Left + margin : iconWidth + margin;
    r.Right = client.Right;
    r.Top = (client.Bottom - client.Top - textHeight) / 2;
    r.Bottom = r.Top + textHeight;
    if (index != -1) {
        r.Left += ScaleEdge(kButtonIndexOffset, scale);
        r.Right += ScaleEdge(kButtonIndexOffset, scale);
    }
    place.Vertical = TextVAlign::Center;
    switch (alignMode) {
        case 0:
            place.Horizontal = TextHAlign::Left;
            break;
        case 1:
            place.Horizontal = TextHAlign::Center;
            break;
        case 8:
            place.Horizontal = TextHAlign::Center;
            place.Vertical = TextVAlign::Bottom;
            r.Bottom = client.Bottom - ScaleEdge(2, scale);
            r.Top = r.Bottom - textHeight;
            break;
        default:
            place.Horizontal = TextHAlign::Right;
            break;
    }
    return place;
}

ButtonRect PlaceButtonIcon(const ButtonRect& client, int32_t iconWidth, int32_t iconHeight,
                           int32_t textWidth, int32_t alignMode, DisplayScale scale)
{
    const int32_t width = client.Right - client.Left;
    const int32_t height = client.Bottom - client.Top;
    ButtonRect r = {};
    r.Top = (height - iconHeight) / 2;
    r.Left = alignMode == 1 ? (width - iconWidth - textWidth) / 2 - ScaleEdge(3, scale) : 0;
    r.Right = r.Left + iconWidth;
    r.Bottom = r.Top + iconHeight;
    return r;
}
