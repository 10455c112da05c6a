// The two trace lines the LED engine writes per device in the effect modes. Built only while
// the log is switched on.
#pragma once

#include <cstdint>
#include <string>

#include "DeviceModel.h"
#include "LightingModel.h"

// "<index> Name: <name>, EffectId:<e>, bSynchronized:.., bDirection:.., bSpeed:.., bColor:.."
std::wstring FormatEffectLogLine(int32_t deviceIndex, const std::string& utf8Name, int32_t effect,
                                 const EffectCapability& capability);

// "iDirection:<flag>, iSpeed:<speed>" and ", Led<k>:<hex>" for each LED of the count sent,
// never more than the eight colours that exist.
std::wstring FormatColorLogLine(int32_t directionSupported, int32_t speed,
                                const ColorRef colors[kColorSlots], int32_t ledCount);
