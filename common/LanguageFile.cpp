#include "LanguageFile.h"

const wchar_t kTraySection[] = L"TRAY_STRING";
const wchar_t kTrayOpenKey[] = L"1";
const wchar_t kTrayExitKey[] = L"2";

const wchar_t kEnglishHelpFile[] = L"Help\\Help.pdf";

namespace {

// By lan_id; anything else is English, the first.
struct LanguageFiles {
    const wchar_t* LanguageFile;
    const wchar_t* HelpFile;
};
const LanguageFiles kFilesByLanguage[] = {
    {L"\\Lan\\skin_En.ini", kEnglishHelpFile},
    {L"\\Lan\\skin_Cs.ini", L"Help\\Help_Cs.pdf"},
    {L"\\Lan\\skin_Ct.ini", L"Help\\Help_Ct.pdf"},
    {L"\\Lan\\skin_De.ini", L"Help\\Help_De.pdf"},
};

const LanguageFiles& FilesOf(int32_t lanId)
{
    const int32_t count = static_cast<int32_t>(sizeof kFilesByLanguage / sizeof kFilesByLanguage[0]);
    return kFilesByLanguage[lanId >= 0 && lanId < count ? lanId : 0];
}

}  // namespace

const wchar_t* HelpFileOf(int32_t lanId)
{
    return FilesOf(lanId).HelpFile;
}

const wchar_t* LanguageFileSuffix(int32_t lanId)
{
    return FilesOf(lanId).LanguageFile;
}
