// How many GDI objects and device contexts the framework's owners hold right now, process
// wide. The system's own count (GetGuiResources) answers 0 under Wine, so leaks are measured
// with this one.
#pragma once

class CGdiObjectCount {
public:
    static long Live();

    // For the owners: one object taken on, one given up (deleted or handed to the system).
    static void Acquired();
    static void Released();
};
