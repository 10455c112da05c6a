// The music meter's capture side: the capture thread VisThread reads the sound the computer
// plays and feeds the analysis every 10 ms while the LED engine shows the meter, and publishes
// the level into the live values, where the LED worker reads it. While the meter is not shown
// the thread sleeps until the engine wakes it; the sound captured meanwhile is read by the
// first step.
//
// All Core Audio work happens on VisThread, in a multithreaded apartment of its own: the
// window thread is a single-threaded apartment for the device plug-ins and cannot be both.
// The sound system is opened at the meter's first step, not at the start, and released once
// the meter has been off for a few seconds (CMusicCaptureHold): with music mode off, as most
// users leave it, the service holds no stream, no enumerator and no sound driver.
//
// LUMORA_CAPTURE_ENDPOINT (read at Start): when set, the analyser captures from the first
// active capture endpoint whose friendly name contains its value instead of the loopback of
// the default output. For systems without loopback capture, such as Wine, where a sound
// server's monitor source is an ordinary capture endpoint.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "MusicAnalysis.h"
#include "HandleOwners.h"
#include "ServiceLiveValues.h"

class CCaptureSource;

class CMusicAnalyzer : private IMusicWake {
public:
    CMusicAnalyzer();
    ~CMusicAnalyzer() override;
    CMusicAnalyzer(const CMusicAnalyzer&) = delete;
    CMusicAnalyzer& operator=(const CMusicAnalyzer&) = delete;

    // Hooks the analyser into `live` to be woken; the engine's first meter pass starts
    // VisThread. Call while no LED worker calls the hook (none is hooked before this).
    void Start(CServiceLiveValues& live);
    // Unhooks, ends VisThread and joins it. Call once the LED worker has stopped: it calls the
    // hook and starts the thread.
    void Stop();

    // 100 x the music Level of the settings; from any thread, taken at the next step.
    void SetGain(int32_t gain) { m_Gain.store(gain); }

private:
    enum class Signal { Stop, Wake, DevicesChanged, Timeout };

    void OnMusicUpdate() override;

    void VisThread();
    Signal Idle(HANDLE hDevicesChanged, DWORD timeoutMs);
    void Step(CCaptureSource& source);
    void FollowDevices(CCaptureSource& source);
    void TryOpen(CCaptureSource& source);
    void ScheduleRetry();
    Signal WaitWhileIdle(HANDLE hDevicesChanged, DWORD timeoutMs);

    std::atomic<int32_t> m_Gain;
    std::atomic<bool> m_bIdle;  // VisThread is (about to be) asleep and wants a wake
    std::atomic<bool> m_bStopping;
    CServiceLiveValues* m_pLive;  // not owned
    std::wstring m_strCaptureName;
    CKernelHandle m_hStopEvent;
    CKernelHandle m_hWakeEvent;
    std::thread m_thread;  // started and read by the LED worker, joined after it has ended

    // VisThread's own.
    CMusicAnalysis m_Analysis;
    uint64_t m_RetryAtMs;
    DWORD m_RetryDelayMs;
};
