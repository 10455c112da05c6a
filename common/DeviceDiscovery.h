// Finds the devices of one kind through the registered device plug-ins. Windows only.
#pragma once

#include "DeviceModel.h"

// Empties the kind's list, then appends every device of the kind that the plug-ins report, in
// registry and plug-in order, with its parsed description. True when at least one was found.
//
// COM is initialised for the call and uninitialised again when this call's initialisation
// succeeded. The devices stay with the list, so the calling thread should hold COM initialised
// itself for as long as the list lives: the thread's last CoUninitialize may unload the
// plug-in's library.
bool DiscoverDevices(DeviceKind kind, DeviceList& list);
