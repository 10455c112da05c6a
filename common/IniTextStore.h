// A profile (INI) file read and written the way the platform's profile functions do it, down
// to the bytes: the native build (tests, fuzzing) uses it in place of those functions, and any
// program may read language files through it.
//
// What the platform does, and so what this does:
// - The file is UTF-16LE or UTF-16BE with a byte-order mark, UTF-8 with one, or else single-byte
//   (code page 1252). A rewrite keeps the encoding and the mark.
// - Lines end at CR or LF; blank lines are dropped; names and values are trimmed of blanks,
//   tabs, CR, LF, VT, FF and ^Z; a NUL ends a name or value. A line starting with "[" and
//   holding a "]" opens a section (text after the last "]" is ignored); any other line without
//   "=" is kept as a key without value, which reads as missing. Keys before the first section,
//   and those of a section named "[]", belong to unnamed sections.
// - Names match without case (ASCII and Latin-1 letters here); only the first matching section
//   and its first matching key count.
// - Reading strips one pair of matching quotes (" or ') around a value.
// - Writing strips leading blanks from the value; an unchanged value leaves the file untouched;
//   otherwise the whole file is written again from what was read: sections and keys in order,
//   "[name]" and "key=value" lines ending in CRLF, no blank lines, no header for unnamed sections.
// Texts are UTF-16 code units on every platform. Characters that code page 1252 lacks are
// written as "?" (the platform would sometimes pick a look-alike); programs write ASCII only.
#pragma once

#include <string>

#include "IniFile.h"

class CIniTextStore : public IIniStore {
public:
    explicit CIniTextStore(const std::wstring& path);

    bool ReadText(const std::wstring& section, const std::wstring& key,
                  std::wstring& value) override;
    bool WriteText(const std::wstring& section, const std::wstring& key,
                   const std::wstring& value) override;

    // The same on a file image in memory. WriteToImage returns false when the value is
    // already stored, and leaves the image alone then.
    static bool ReadFromImage(const std::string& image, const std::wstring& section,
                              const std::wstring& key, std::wstring& value);
    static bool WriteToImage(std::string& image, const std::wstring& section,
                             const std::wstring& key, const std::wstring& value);

private:
    std::wstring m_strPath;
};
