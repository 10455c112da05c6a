// Keeps the synchronisable effects of the devices in step once the worker has sent them: at
// every whole second of the worker's clock each device is told the phase of its animation,
// and effect 5 on five-LED devices is restarted at the end of each of its periods.
#pragma once

#include <cstdint>
#include <vector>

#include "DeviceModel.h"
#include "LedEngine.h"
#include "WorkerClock.h"

enum class KeepInStepPolicy {
    Boundaries,  // sleeps until the next boundary and sends once per boundary
    Polling,     // wakes every millisecond and sends at exact multiples (benchmark only)
};

class CSyncKeeper {
public:
    // Entries of other kinds, of devices not in `devices` or of effects without a period row
    // are left out.
    CSyncKeeper(const DeviceList& devices, const SyncEntry syncTable[kSyncTableSize],
                int32_t syncCount);

    // Both run until a wait of the clock reports a stop. t0 is the clock value that elapsed
    // time counts from.
    void RunBoundaries(IWorkerClock& clock, uint64_t t0);
    void RunPolling(IWorkerClock& clock, uint64_t t0);

private:
    struct Target {
        IDeviceOutput* Output;  // not owned: the worker's device list holds it
        int32_t Effect;
        int32_t Speed;
        int32_t Direction;
        int Row;
        uint32_t RestartPeriodMs;  // non-zero: restarted each period, never told a phase
        size_t Schedule;           // index into the schedules of RunBoundaries
    };
    struct Schedule {
        uint32_t PeriodMs;
        uint64_t Next;      // the next boundary not yet sent
        uint64_t Boundary;  // the boundary sent in this wake-up
        bool Due;
    };

    void Send(const Target& target, uint64_t boundary) const;

    std::vector<Target> m_Targets;
    std::vector<Schedule> m_Schedules;  // [0]: whole seconds, then one per restart period
};
