/*
 * Chooses the platform's store, then turns its raw texts into values: integers as decimal text and
 * records as checksummed hex text.
 */
#include "IniFile.h"

#include "HexRecordCodec.h"

#ifdef _WIN32
#include "IniStoreWin32.h"
#else
#include "IniTextStore.h"
#endif

std::unique_ptr<IIniStore> CreateDefaultIniStore(const std::wstring& path)
{
#ifdef _WIN32
    return std::make_unique<CIniStoreWin32>(path);
#else
    return std::make_unique<CIniTextStore>(path);
#endif
}

IniFile::IniFile(const std::wstring& path) : m_pStore(CreateDefaultIniStore(path)) {}

IniFile::IniFile(std::unique_ptr<IIniStore> store) : m_pStore(std::move(store)) {}

int32_t IniFile::GetInt(const std::wstring& section, const std::wstring& key, int32_t defaultValue)
{
    std::wstring text;
    // Only a missing key returns the default; a present but non-numeric value such as "abc" reads
    // as 0.
    if (!m_pStore->ReadText(section, key, text))
        return defaultValue;
    return ParseDecimalInt(text);
}

bool IniFile::GetStruct(const std::wstring& section, const std::wstring& key, void* buffer,
                        size_t size)
{
    std::wstring text;
    if (!m_pStore->ReadText(section, key, text))
        return false;
    // An invalid record text leaves `buffer` exactly as it was.
    return DecodeHexRecord(text, buffer, size);
}

bool IniFile::WriteInt(const std::wstring& section, const std::wstring& key, int32_t value)
{
    return m_pStore->WriteText(section, key, FormatDecimalInt(value));
}

bool IniFile::WriteStruct(const std::wstring& section, const std::wstring& key, const void* buffer,
                          size_t size)
{
    // A 4-byte record is written as 10 hex digits: 8 data digits and 2 checksum digits.
    return m_pStore->WriteText(section, key, EncodeHexRecord(buffer, size));
}
