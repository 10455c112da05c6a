#include "GamingGlobals.h"

std::wstring g_ProgramFolder;

const wchar_t kVersionText[] = L"v1.00.35";
