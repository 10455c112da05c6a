// What a skinned button tells a screen reader and how the keyboard presses it, shared by the
// kit's two button roots (CBitmapBtn and CBitmapBtn2).
#pragma once

#include <windows.h>
#include <oleacc.h>

#include <string>

struct ButtonSpeech {
    // ROLE_SYSTEM_PUSHBUTTON, or RADIOBUTTON, CHECKBUTTON, MENUITEM for a button that stands
    // for a choice: its checked state then reads as checked.
    long Role = ROLE_SYSTEM_PUSHBUTTON;
    // The name of a button without words of its own (an icon): empty, its text.
    std::wstring Name;
};

// The state bits a button adds for `checked`: checked for a choice, pressed for a push button.
long ButtonAccessibleState(long role, bool checked);

// A key for a focused button: true when it presses the button (Space going down, not a
// repeat). `swallow` tells whether the key's message must not reach the platform's button
// (which would press it once more on Space going up).
bool IsButtonPressKey(UINT message, WPARAM wParam, LPARAM lParam, bool* swallow);
