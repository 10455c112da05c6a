// One entry of a selection menu, a plain value kept in a list in insertion order. Its text is
// always zero-terminated: a longer text is cut when the entry is made.
#pragma once

#include <cstdint>

struct BMPMENUINFO {
    wchar_t Text[260];    // UTF-16 on Windows
    uint8_t HasSubmenu;   // such an entry ignores clicks; never set by the program
    uint8_t SubmenuOpen;  // stored only
    uint8_t Enabled;      // 0: drawn in the disabled colours, ignores clicks
    int32_t Identifier;   // reported to the owner
    int32_t Value;        // stored, not reported
};

// An enabled or disabled entry without submenu. At most 259 units of `text` are kept, fewer
// when the cut would split a surrogate pair; a null text is empty.
BMPMENUINFO MakeMenuEntry(const wchar_t* text, int32_t identifier, int32_t value, bool enabled);
