/*
 * Defines the default text face and the process-wide face, which starts from it.
 */
#include "SkinFontFace.h"

const wchar_t kDefaultSkinFontFace[] = L"Segoe UI";
std::wstring g_SkinFontFace = kDefaultSkinFontFace;
