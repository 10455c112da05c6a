// The LED worker: sends the profile (or repeats the live output every 50 ms while music or
// sync mode is on), then keeps the synchronisable effects in step until it is stopped.
// Portable: the service runs Run() on its worker thread with a clock over its stop event.
#pragma once

#include <cstdint>

#include "DeviceModel.h"
#include "LedEngine.h"
#include "LightingModel.h"
#include "ServiceLive.h"
#include "SyncKeeper.h"
#include "WorkerClock.h"

// Run()'s result, the worker thread's exit code.
enum WorkerResult : int32_t {
    kWorkerNoDevices = 0,      // a kind flagged as found has no devices in the copy
    kWorkerNothingInStep = 1,  // the profile was sent and nothing is synchronisable
    kWorkerStopped = 2,        // a wait reported a stop
};

class CLedWorkerCore {
public:
    // The worker owns its copies of the settings and the device list, taken by the caller on
    // the window thread; live and clock must outlive Run().
    CLedWorkerCore(IServiceLive& live, IWorkerClock& clock, const Settings& settings,
                   DeviceList devices, KeepInStepPolicy policy = KeepInStepPolicy::Boundaries);

    int32_t Run();

private:
    void DriveKind(int32_t kind);

    IServiceLive& m_Live;   // not owned
    IWorkerClock& m_Clock;  // not owned
    Settings m_Settings;
    DeviceList m_Devices;
    KeepInStepPolicy m_Policy;
    int32_t m_Profile;
    SyncEntry m_SyncTable[kSyncTableSize];
    int32_t m_SyncCount;
};
