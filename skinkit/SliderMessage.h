// What every skinned slider posts to its parent: wParam the value, lParam the slider's
// identifier. A slider that is itself told a value passes it on the same way.
#pragma once

#include <windows.h>

#include <cstdint>

#include "SkinMessages.h"

inline void PostSliderValue(HWND hParent, int32_t value, int32_t identifier)
{
    ::PostMessageW(hParent, kSliderChangedMessage, static_cast<WPARAM>(value),
                   static_cast<LPARAM>(identifier));
}
