// The part of a settings reload that comes from the devices: the current profile learns how
// many devices of each kind there are and how many LEDs each has. Never written back.
#pragma once

#include "DeviceModel.h"
#include "LightingModel.h"

void RefreshDeviceCounts(Settings& settings, const DeviceList& devices);
