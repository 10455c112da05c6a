// Access to one profile (INI) file: integers and binary records by section and key.
// Where the raw texts come from is the store's business; what they mean is decided here,
// by the portable codec, whatever the store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Moves the raw value texts of one file. Section and key names match without regard to case.
class IIniStore {
public:
    virtual ~IIniStore() = default;
    // False when the key is missing (or has no "=" at all).
    virtual bool ReadText(const std::wstring& section, const std::wstring& key,
                          std::wstring& value) = 0;
    // Replaces the value in place, or adds the key at the end of its section, or adds the
    // section at the end of the file. Never creates a folder.
    virtual bool WriteText(const std::wstring& section, const std::wstring& key,
                           const std::wstring& value) = 0;
};

// The store the programs use for a path: the platform's profile functions on Windows,
// the portable reproduction of them elsewhere.
std::unique_ptr<IIniStore> CreateDefaultIniStore(const std::wstring& path);

class IniFile {
public:
    explicit IniFile(const std::wstring& path);
    explicit IniFile(std::unique_ptr<IIniStore> store);

    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;
    IniFile(IniFile&&) = default;
    IniFile& operator=(IniFile&&) = default;

    // The stored decimal value, or `defaultValue` when the key is missing.
    int32_t GetInt(const std::wstring& section, const std::wstring& key, int32_t defaultValue);
    // False when missing or invalid; `buffer` is then left exactly as it was.
    bool GetStruct(const std::wstring& section, const std::wstring& key, void* buffer, size_t size);
    bool WriteInt(const std::wstring& section, const std::wstring& key, int32_t value);
    bool WriteStruct(const std::wstring& section, const std::wstring& key, const void* buffer,
                     size_t size);

private:
    std::unique_ptr<IIniStore> m_pStore;
};
