// Turns a device's description document into its DeviceDescription. Portable: the plug-in's
// wide text arrives as UTF-16 code units and is read as UTF-8.
#pragma once

#include <string>

#include "DeviceModel.h"

// Fills `description` from scratch. True when the document holds a root element; then HasType
// is set and Type is the "type" number (0 when missing). Parse errors are not looked at: what
// the XML parser built before the error is read.
bool ParseDeviceDescription(const std::string& utf8Text, DeviceDescription& description);
bool ParseDeviceDescription(const std::u16string& utf16Text, DeviceDescription& description);
// wchar_t is a UTF-16 code unit on Windows; a 32-bit wchar_t may also hold a whole code point.
bool ParseDeviceDescription(const std::wstring& wideText, DeviceDescription& description);

// Unpaired surrogates and values beyond U+10FFFF become U+FFFD.
std::string Utf16ToUtf8(const std::u16string& utf16Text);
std::string WideToUtf8(const std::wstring& wideText);

// The first entry's capability for stored effect `effectId` (looked up by its device-side id:
// 255 for effect 14); null when the device has no entry or does not offer the effect.
const EffectCapability* FindEffectCapability(const DeviceDescription& description,
                                             int32_t effectId);
