// The current language file: one per interface language, at the same time the layout file
// (every control's place and pictures) and the string table. Read through the system's
// profile reader, which takes the shipped UTF-16 files as Unicode.
#pragma once

#include <cstdint>
#include <string>

#include "MessageTexts.h"
#include "SkinEntry.h"

class CLanguageReader {
public:
    // The file of language index `lanId` below `programFolder` (which ends with a backslash):
    // "Lan\skin_Cs.ini", "Lan\skin_Ct.ini", "Lan\skin_De.ini" for 1 to 3, English otherwise.
    static std::wstring FileFor(const std::wstring& programFolder, int32_t lanId);

    void SetFile(const std::wstring& fullPath) { m_file = fullPath; }
    const std::wstring& File() const { return m_file; }

    // At most 4095 characters; a missing file, section or key gives `defaultText`.
    std::wstring GetText(const wchar_t* section, const wchar_t* key,
                         const wchar_t* defaultText = L"") const;
    // A missing entry parses as the empty value: empty name and text, a zero rectangle.
    SkinEntry GetEntry(const wchar_t* section, const wchar_t* key) const;
    // "FUNC_STRING" under the number in upper-case hexadecimal; empty when missing.
    std::wstring GetNumberedText(uint32_t number) const;
    // Section "MESSAGE"; the English words when the key is missing.
    std::wstring GetMessageText(MessageText text) const;

private:
    std::wstring m_file;
};
