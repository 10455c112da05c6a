#include "LanguageFile.h"

const wchar_t kTraySection[] = L"TRAY_STRING";
const wchar_t kTrayOpenKey[] = L"1";
const wchar_t kTrayExitKey[] = L"2";

const wchar_t* LanguageFileSuffix(int32_t lanId)
{
    switch (lanId) {
        case 1:
            return L"\\Lan\\skin_Cs.ini";
        case 2:
            return L"\\Lan\\skin_Ct.ini";
        case 3:
            return L"\\Lan\\skin_De.ini";
        default:
            return L"\\Lan\\skin_En.ini";
    }
}
