// The face of every text the skinned controls draw: process-wide, set by the program from its
// language file before the controls first paint.
#pragma once

#include <string>

extern std::wstring g_SkinFontFace;
