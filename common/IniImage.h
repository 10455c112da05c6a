// A profile (INI) file image parsed once for many reads, answering each read as
// CIniTextStore::ReadFromImage does (see IniTextStore.h for the rules). For files read many
// times and never written while read, such as a language file, which the configuration window
// reads a few hundred times per build: the platform's profile reader opens and checks the file
// on every read. Implemented beside the parser in IniTextStore.cpp.
#pragma once

#include <memory>
#include <string>

struct IniDocument;

class CIniImage {
public:
    CIniImage();
    explicit CIniImage(const std::string& image);
    ~CIniImage();
    CIniImage(CIniImage&& other) noexcept;
    CIniImage& operator=(CIniImage&& other) noexcept;

    bool Read(const std::wstring& section, const std::wstring& key, std::wstring& value) const;

private:
    std::unique_ptr<IniDocument> m_document;  // empty: nothing to read
};
