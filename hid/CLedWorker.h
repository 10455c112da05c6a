// The one LED worker thread of the service. Start hands it copies of the working settings
// and the device list; Stop wakes every wait of the worker and joins it, so a stopped worker
// makes no further device call.
#pragma once

#include <memory>
#include <thread>

#include "DeviceModel.h"
#include "LedWorkerCore.h"
#include "HandleOwners.h"
#include "ServiceLive.h"

class CLedWorker {
public:
    CLedWorker();
    ~CLedWorker();
    CLedWorker(const CLedWorker&) = delete;
    CLedWorker& operator=(const CLedWorker&) = delete;

    // Stops a running worker first: never two at once.
    void Start(IServiceLive& live, const Settings& settings, const DeviceList& devices);
    void Stop();

private:
    class CStopEventClock;

    CKernelHandle m_hStopEvent;
    // Keeps the process's multithreaded apartment from the first start on, so that each
    // worker joins the same one instead of creating it anew (where the system offers it).
    void* m_pMtaUsage;
    std::unique_ptr<CStopEventClock> m_pClock;
    std::unique_ptr<CLedWorkerCore> m_pCore;
    std::thread m_thread;
};
