#include "GamingGlobals.h"

std::wstring g_ProgramFolder;
std::wstring g_SkinFontFace = L"Segoe UI";

const wchar_t kVersionText[] = L"v1.00.35";
