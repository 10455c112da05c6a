// How the window draws the text of a layout entry: the program's own text wins over the
// entry's, the escape for a line break, and where a measured block of text stands.
#pragma once

#include <cstdint>
#include <string>

// The supplied text when it is not empty, otherwise the entry's own text; every "\r\n"
// written out in the file (backslash, r, backslash, n) becomes a space and a real line break.
std::wstring EntryDrawText(const std::wstring& supplied, const std::wstring& entryText);

// The top of a block of `textHeight` pixels centred in [top, bottom); a block taller than the
// rectangle starts at its top.
int32_t CentredTextTop(int32_t top, int32_t bottom, int32_t textHeight);
