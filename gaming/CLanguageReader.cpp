/*
 * Wraps one language file read whole into an in-memory INI image; every lookup goes through
 * GetText, so each reply is cut to 4095 characters and falls back to its default, and layout
 * entries add parsing and, in GetEntry, scaling.
 */
#include "CLanguageReader.h"

#include "FileSystem.h"
#include "LanguageFile.h"

namespace {
const size_t kLongestText = 4095;  // as the profile reader's buffer of 4096 gave it
}

void CLanguageReader::SetFile(const std::wstring& fullPath)
{
    m_file = fullPath;
    std::string image;
    // Any result other than Read leaves an empty image, so every later lookup gives its default.
    m_image = ReadWholeFile(fullPath, image) == FileReadResult::Read ? CIniImage(image)
                                                                      : CIniImage();
}

std::wstring CLanguageReader::FileFor(const std::wstring& programFolder, int32_t lanId)
{
    // The shared suffix starts with the separator that the folder already ends with.
    return programFolder + (LanguageFileSuffix(lanId) + 1);
}

std::wstring CLanguageReader::GetText(const wchar_t* section, const wchar_t* key,
                                      const wchar_t* defaultText) const
{
    std::wstring text;
    if (!m_image.Read(section, key, text))
        text = defaultText != nullptr ? defaultText : L"";
    // A 5000-character value comes back as its first 4095.
    if (text.size() > kLongestText)
        text.resize(kLongestText);
    return text;
}

SkinEntry CLanguageReader::GetEntry(const wchar_t* section, const wchar_t* key) const
{
    SkinEntry entry = GetDesignEntry(section, key);
    ScaleSkinEntry(entry, m_scale);
    return entry;
}

SkinEntry CLanguageReader::GetDesignEntry(const wchar_t* section, const wchar_t* key) const
{
    SkinEntry entry;
    // A missing key reads as empty text, which parses to the empty entry.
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
