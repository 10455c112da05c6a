#include "CLanguageReader.h"

#include <windows.h>

#include "LanguageFile.h"

namespace {
const DWORD kTextBufferLength = 4096;  // 4095 characters and the terminator
}

std::wstring CLanguageReader::FileFor(const std::wstring& programFolder, int32_t lanId)
{
    // The shared suffix starts with the separator that the folder already ends with.
    return programFolder + (LanguageFileSuffix(lanId) + 1);
}

std::wstring CLanguageReader::GetText(const wchar_t* section, const wchar_t* key,
                                      const wchar_t* defaultText) const
{
    std::wstring text(kTextBufferLength, L'\0');
    const DWORD length = ::GetPrivateProfileStringW(section, key, defaultText, &text[0],
                                                    kTextBufferLength, m_file.c_str());
    text.resize(length);
    return text;
}

SkinEntry CLanguageReader::GetEntry(const wchar_t* section, const wchar_t* key) const
{
    SkinEntry entry;
    ParseSkinEntry(GetText(section, key), entry);
    return entry;
}

std::wstring CLanguageReader::GetNumberedText(uint32_t number) const
{
    return GetText(L"FUNC_STRING", NumberedTextKey(number).c_str());
}

std::wstring CLanguageReader::GetMessageText(MessageText text) const
{
    return GetText(kMessageSection, MessageTextKey(text), MessageTextEnglish(text));
}
