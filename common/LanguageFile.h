// The language files beside the programs: one per interface language, chosen by the lan_id
// of the settings. Both programs read their words from them.
#pragma once

#include <cstdint>

// "\Lan\skin_Cs.ini" for 1, "\Lan\skin_Ct.ini" for 2, "\Lan\skin_De.ini" for 3 and
// "\Lan\skin_En.ini" for anything else; appended to the program folder.
const wchar_t* LanguageFileSuffix(int32_t lanId);

// The tray menu's section and its two keys.
extern const wchar_t kTraySection[];
extern const wchar_t kTrayOpenKey[];
extern const wchar_t kTrayExitKey[];
