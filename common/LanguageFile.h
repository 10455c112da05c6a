// The language files beside the programs: one per interface language, chosen by the lan_id
// of the settings. Both programs read their words from them.
#pragma once

#include <cstdint>

// "\Lan\skin_Cs.ini" for 1, "\Lan\skin_Ct.ini" for 2, "\Lan\skin_De.ini" for 3 and
// "\Lan\skin_En.ini" for anything else; appended to the program folder.
const wchar_t* LanguageFileSuffix(int32_t lanId);

// The help file of a language, relative to the program folder: "Help\Help_Cs.pdf" for 1,
// "Help\Help_Ct.pdf" for 2, "Help\Help_De.pdf" for 3, the English "Help\Help.pdf" for
// anything else. The English one is also what a language without its own help opens.
const wchar_t* HelpFileOf(int32_t lanId);
extern const wchar_t kEnglishHelpFile[];

// The tray menu's section and its two keys.
extern const wchar_t kTraySection[];
extern const wchar_t kTrayOpenKey[];
extern const wchar_t kTrayExitKey[];
