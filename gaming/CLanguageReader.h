// The current language file: one per interface language, at the same time the layout file
// (every control's place and pictures) and the string table. Read once when chosen and parsed
// as the system's profile reader does (the shipped files are UTF-16): a build of the window
// reads it a few hundred times, and the system's reader opens the file for each read.
#pragma once

#include <cstdint>
#include <string>

#include "DisplayScale.h"
#include "IniImage.h"
#include "MessageTexts.h"
#include "SkinEntry.h"

class CLanguageReader {
public:
    // The file of language index `lanId` below `programFolder` (which ends with a backslash):
    // "Lan\skin_Cs.ini", "Lan\skin_Ct.ini", "Lan\skin_De.ini" for 1 to 3, English otherwise.
    static std::wstring FileFor(const std::wstring& programFolder, int32_t lanId);

    // Reads the file; a missing or unreadable one reads as empty.
    void SetFile(const std::wstring& fullPath);
    const std::wstring& File() const { return m_file; }

    // At most 4095 characters; a missing file, section or key gives `defaultText`.
    std::wstring GetText(const wchar_t* section, const wchar_t* key,
                         const wchar_t* defaultText = L"") const;
    // The display scale the layout is read at: every rectangle GetEntry gives is scaled, in
    // this one place. 100 % until set.
    void SetScale(DisplayScale scale) { m_scale = scale; }
    DisplayScale Scale() const { return m_scale; }

    // A missing entry parses as the empty value: empty name and text, a zero rectangle. The
    // rectangle in the window's pixels at the scale.
    SkinEntry GetEntry(const wchar_t* section, const wchar_t* key) const;
    // The rectangle as the file holds it, for layouts that are worked out at 100 % and
    // scaled at the end.
    SkinEntry GetDesignEntry(const wchar_t* section, const wchar_t* key) const;
    // "FUNC_STRING" under the number in upper-case hexadecimal; empty when missing.
    std::wstring GetNumberedText(uint32_t number) const;
    // Section "MESSAGE"; the English words when the key is missing.
    std::wstring GetMessageText(MessageText text) const;

private:
    std::wstring m_file;
    CIniImage m_image;
    DisplayScale m_scale;
};
