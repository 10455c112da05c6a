// The face of every text the skinned controls draw: process-wide, set by the program from its
// language file before the controls first paint.
#pragma once

#include <string>

// The face until the program sets one, and for a language file that names none.
extern const wchar_t kDefaultSkinFontFace[];
extern std::wstring g_SkinFontFace;
