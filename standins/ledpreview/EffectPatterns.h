// The pictures of the simulated effects: the colour of one LED of a module at a position of
// the effect's animation cycle. Our own invention, made to look like what the effect's name
// promises; real modules draw their effects in their own firmware. Free of <windows.h>.
//
// `cycles` counts animation cycles since the effect started (CEffectAnimator turns time and
// phases into it); the picture at c and at c + 1 is the same, except for the effects that
// sparkle at random, which draw their sparks from the cycle number too. Every LED's colour
// depends only on the inputs, so two modules at the same position show the same picture.
#pragma once

#include <cstdint>

struct EffectPicture {
    int32_t Effect = 0;  // as the device received it: 255 is the last effect (14)
    int LedCount = 0;    // LEDs in the row, at least 1 for a meaningful picture
    int32_t Direction = 0;
    const uint32_t* Colors = nullptr;  // the eight colours sent, 0x00BBGGRR
};

uint32_t EffectLedColor(const EffectPicture& picture, int led, double cycles);

// Whether the effect changes with time at all (the steady ones do not).
bool EffectMoves(int32_t deviceEffect);

// The English name of the layout file's effect button, "Breathing"; "unknown" for other ids.
const char* EffectName(int32_t deviceEffect);
