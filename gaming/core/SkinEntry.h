// One layout entry of a language file: "name,x,y,w,h,text,flag". The language files hold every
// position, image name and word of the configuration window; this is how one value reads.
#pragma once

#include <cstdint>
#include <string>

#include "DisplayScale.h"

const int kSkinNameLength = 40;   // 39 characters and the terminator
const int kSkinTextLength = 100;  // 99 characters and the terminator

struct SkinEntry {
    wchar_t Name[kSkinNameLength];
    int32_t Left;
    int32_t Top;
    int32_t Right;
    int32_t Bottom;
    wchar_t Text[kSkinTextLength];
    int32_t Flag;
};

// Parses one value into `entry` as the language files are written: the rectangle is the four
// integers after the name (non-numbers read as 0); the flag is set when "TRUE" stands anywhere
// after the first comma; the text is the last field but one (the width for a five-field value).
// Names and texts too long for the record are cut.
void ParseSkinEntry(const std::wstring& value, SkinEntry& entry);

// The rectangle in device pixels at `scale` (the file's values are those of 100 %), edge by
// edge.
void ScaleSkinEntry(SkinEntry& entry, DisplayScale scale);

// The "FUNC_STRING" key of a numbered text: the number in upper-case hexadecimal.
std::wstring NumberedTextKey(uint32_t number);
