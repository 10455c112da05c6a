#include "CLedWorker.h"

#include <windows.h>

#include "CMultithreadedApartment.h"

// The worker's time is a 64-bit millisecond count that never wraps; its waits end early when
// the stop event is set. The performance counter rather than the tick count: the tick count
// moves in steps of a timer tick (about 16 ms), which would put every boundary late by up to
// a tick.
class CLedWorker::CStopEventClock : public IWorkerClock {
public:
    explicit CStopEventClock(HANDLE hStopEvent) : m_hStopEvent(hStopEvent)
    {
        LARGE_INTEGER frequency = {};
        ::QueryPerformanceFrequency(&frequency);
        m_frequency = static_cast<uint64_t>(frequency.QuadPart);
    }

    uint64_t NowMs() override
    {
        LARGE_INTEGER counter = {};
        ::QueryPerformanceCounter(&counter);
        const uint64_t ticks = static_cast<uint64_t>(counter.QuadPart);
        // Rounded up: a wait that ends a fraction of a millisecond before its boundary then
        // counts as on time instead of costing a second wake-up.
        return ticks / m_frequency * 1000 +
               (ticks % m_frequency * 1000 + m_frequency - 1) / m_frequency;
    }
    bool Wait(uint32_t ms) override
    {
        return ::WaitForSingleObject(m_hStopEvent, ms) == WAIT_TIMEOUT;
    }

private:
    HANDLE m_hStopEvent;  // not owned
    uint64_t m_frequency;
};

namespace {

// A benchmark build of the service keeps devices in step the old way, polling every 1 ms.
#ifdef LUMORA_POLLING_WORKER
const KeepInStepPolicy kPolicy = KeepInStepPolicy::Polling;
#else
const KeepInStepPolicy kPolicy = KeepInStepPolicy::Boundaries;
#endif

typedef HRESULT(WINAPI* MtaUsageFn)(void** cookie);
typedef HRESULT(WINAPI* MtaUsageEndFn)(void* cookie);

// From Windows 8 on; earlier systems go without.
template <typename Fn>
Fn ComEntryPoint(const char* name)
{
    const HMODULE combase = ::GetModuleHandleW(L"combase.dll");
    return combase == nullptr ? nullptr
                              : reinterpret_cast<Fn>(
                                    reinterpret_cast<void*>(::GetProcAddress(combase, name)));
}

}  // namespace

CLedWorker::CLedWorker()
    : m_hStopEvent(::CreateEventW(nullptr, TRUE, FALSE, nullptr)), m_pMtaUsage(nullptr)
{
}

CLedWorker::~CLedWorker()
{
    Stop();
    if (m_pMtaUsage != nullptr) {
        if (auto endFn = ComEntryPoint<MtaUsageEndFn>("CoDecrementMTAUsage"))
            endFn(m_pMtaUsage);
    }
}

void CLedWorker::Start(IServiceLive& live, const Settings& settings, const DeviceList& devices)
{
    Stop();
    // Without its stop event a worker could never be stopped: none starts. The next start
    // tries again.
    if (!m_hStopEvent)
        m_hStopEvent.Reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!m_hStopEvent)
        return;
    if (m_pMtaUsage == nullptr) {
        if (auto usageFn = ComEntryPoint<MtaUsageFn>("CoIncrementMTAUsage")) {
            if (FAILED(usageFn(&m_pMtaUsage)))
                m_pMtaUsage = nullptr;
        }
    }
    ::ResetEvent(m_hStopEvent.Get());
    m_pClock.reset(new CStopEventClock(m_hStopEvent.Get()));
    m_pCore.reset(new CLedWorkerCore(live, *m_pClock, settings, devices, kPolicy));
    CLedWorkerCore* core = m_pCore.get();
    m_thread = std::thread([core] {
        // The plug-ins' objects are called directly from here, so this thread joins an
        // apartment of its own first.
        const CMultithreadedApartment apartment;
        if (apartment.IsInitialized())
            core->Run();
    });
}

void CLedWorker::Stop()
{
    if (!m_thread.joinable())
        return;
    ::SetEvent(m_hStopEvent.Get());
    m_thread.join();
    // The worker's copy of the device list goes with it, and with it its references.
    m_pCore.reset();
    m_pClock.reset();
}
