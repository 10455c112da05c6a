// The ring a skinned control shows while it has the keyboard focus, once the keyboard has been
// used (the window's keyboard cues are shown): two pixels at 100 % in the skin's accent colour,
// just inside the control's edges, over whatever the control drew.
#pragma once

#include <windows.h>

#include "DisplayScale.h"

// The accent of the skin's artwork (the title mark, the logo's first colour).
const COLORREF kSkinAccentColour = RGB(0x2B, 0xC4, 0xE4);

void DrawFocusRing(HDC dc, const RECT& rect, DisplayScale scale);
// The same ring as a circle inside `rect`, for a round control.
void DrawRoundFocusRing(HDC dc, const RECT& rect, DisplayScale scale);
