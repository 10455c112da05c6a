#include "SkinFontFace.h"

std::wstring g_SkinFontFace = L"Segoe UI";
