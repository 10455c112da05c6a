// Which typed characters a skinned edit box lets through to the platform's edit control.
// Apart from the platform so that the rule is tested on its own.
#pragma once

#include <cstdint>

// Character codes the edit control acts on rather than inserts.
enum : uint32_t {
    kEditCharCopy = 3,  // Ctrl+C
    kEditCharBackspace = 8,
    kEditCharPaste = 22,  // Ctrl+V
    kEditCharCut = 24,    // Ctrl+X
};

// True when a WM_CHAR `code` goes on to the edit control. Without `hexOnly` every character
// does. With it: 0-9, a-f, A-F, backspace, and the clipboard keys Ctrl+C, Ctrl+V and Ctrl+X;
// everything else is dropped. Pasted text is not looked at: whoever reads a hexadecimal box
// validates its text.
bool EditTakesCharacter(bool hexOnly, uint32_t code);
