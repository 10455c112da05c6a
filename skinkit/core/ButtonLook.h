// What a skinned button shows, decided apart from the platform: which of its pictures, text
// colours and icons its state selects, and where its text and icon go. The Win32 layer only
// draws what these answer.
#pragma once

#include <cstdint>

#include "DisplayScale.h"

// The four state pictures (and the text colours of the same names).
enum class ButtonPicture { Normal, Over, Down, Disable };
enum class ButtonTextColor { Normal, Hover, Pressed, Disabled };
enum class ButtonIcon { Normal, Over, Down };

struct ButtonState {
    bool AltPressLook;  // pressing keeps the normal picture and shows the hover colour
    bool Disabled;
    bool Checked;
    bool Selected;  // held down
    bool Hover;
};

struct ButtonLook {
    ButtonPicture Picture;
    ButtonTextColor TextColor;
    ButtonIcon Icon;
};

// The first matching row: disabled, then checked, then pressed, hover, neither.
ButtonLook ChooseButtonLook(const ButtonState& state);

// [Left, Right) x [Top, Bottom).
struct ButtonRect {
    int32_t Left;
    int32_t Top;
    int32_t Right;
    int32_t Bottom;
};

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Center, Bottom };

struct ButtonTextPlace {
    ButtonRect Rect;
    TextHAlign Horizontal;
    TextVAlign Vertical;
};

// A list index moves the text this far right, to leave room for the index column.
const int32_t kButtonIndexOffset = 40;

// The text's rectangle and alignment. `iconWidth` < 0 means no icon; `index` -1 means no
// index. Alignment modes: 0 left, 1 centred, 8 centred at the bottom (2 pixels above the
// client's bottom), anything else right; all but 8 centre vertically. The margin, the index
// column and the 2 pixels are 100 % lengths, taken at `scale`; the rest is in device pixels.
ButtonTextPlace PlaceButtonText(const ButtonRect& client, int32_t textHeight, int32_t margin,
                                int32_t iconWidth, int32_t index, int32_t alignMode,
                                DisplayScale scale = DisplayScale());

// The icon's rectangle at its own size: centred vertically; in mode 1 it leads the centred
// text (with 3 pixels at 100 % to spare), otherwise it sits at the left edge.
ButtonRect PlaceButtonIcon(const ButtonRect& client, int32_t iconWidth, int32_t iconHeight,
                           int32_t textWidth, int32_t alignMode,
                           DisplayScale scale = DisplayScale());
