// Time and stopping as the LED worker sees them. The service waits on its stop event; the
// tests advance a fake clock.
#pragma once

#include <cstdint>

class IWorkerClock {
public:
    virtual ~IWorkerClock() = default;

    // Milliseconds of a 64-bit monotonic tick count: never wraps while the service runs.
    virtual uint64_t NowMs() = 0;
    // Waits ms milliseconds (0: returns at once). False when a stop was requested before or
    // during the wait; the worker then makes no further device call.
    virtual bool Wait(uint32_t ms) = 0;
};
