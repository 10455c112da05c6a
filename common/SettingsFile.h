// The settings file: the whole Settings record in section "Setting" and the four sections
// "Profile0Setting" to "Profile3Setting", integers as decimal text, the effect and music
// records as hexadecimal text with a checksum. Whatever cannot be read takes its default;
// the writers say whether everything reached the file.
#pragma once

#include <cstdint>
#include <string>

#include "FileSystem.h"
#include "IniFile.h"
#include "LightingModel.h"

// The unset state: every switch, lan_id and CurrentProfile -1, profiles and music zero.
void ClearSettings(Settings& settings);

// Fills a record that ClearSettings has just reset. `systemLangId` is the system's default
// language identifier; it chooses lan_id (see LanguageIndexForLangId).
void ApplyDefaults(Settings& settings, uint16_t systemLangId);

// Simplified Chinese (PRC, Singapore) 1, Traditional Chinese (Taiwan, Hong Kong, Macao) 2,
// any German 3, anything else 0.
int32_t LanguageIndexForLangId(uint16_t langId);

// Missing integers take their defaults; a CurrentProfile outside 0..3 reads as 0; a record
// that is missing, damaged, or (for effects) names an effect outside 0..14 reads as the
// default record. Other values reach the record as stored.
void ReadSettings(Settings& settings, IniFile& file);
void ReadSettings(Settings& settings, const std::wstring& path);

// Every key of the record, in the stored order; "Device" is not written. False at the first
// key that cannot be written (the keys after it are not tried): the file then does not hold
// the record.
bool WriteSettings(const Settings& settings, IniFile& file);
bool WriteSettings(const Settings& settings, const std::wstring& path);

// Reads the file when anything (even a folder) is at `path`; otherwise starts from the
// defaults and writes them. False when those defaults could not be written; the record holds
// them all the same.
bool LoadSettings(Settings& settings, const std::wstring& path);
bool LoadSettings(Settings& settings, const std::wstring& path, uint16_t systemLangId);

// "Device" in section "Setting", written by the service when the session is left.
bool WriteDeviceState(const std::wstring& path, int32_t value);
