#include "CMusicAnalyzer.h"

#include <windows.h>

#include <objbase.h>

#include <algorithm>
#include <vector>

#include "CCaptureSource.h"
#include "CMultithreadedApartment.h"
#include "DiagLog.h"
#include "MusicCaptureHold.h"

namespace {

const DWORD kStepMs = 10;
// Reopening a lost stream: at once the first time, then less and less often.
const DWORD kFirstRetryMs = 100;
const DWORD kLastRetryMs = 5000;
const wchar_t kCaptureEndpointVariable[] = L"LUMORA_CAPTURE_ENDPOINT";
static_assert(CMusicCaptureHold::kNoTimeout == INFINITE, "nothing held: the idle wait has no end");

std::wstring CaptureEndpointFromEnvironment()
{
    std::vector<wchar_t> value(256);
    const DWORD length =
        ::GetEnvironmentVariableW(kCaptureEndpointVariable, value.data(), value.size());
    if (length == 0 || length >= value.size())
        return std::wstring();
    return std::wstring(value.data(), length);
}

}  // namespace

CMusicAnalyzer::CMusicAnalyzer()
    : m_Gain(CMusicAnalysis::kDefaultGain),
      m_bIdle(false),
      m_bStopping(false),
      m_pLive(nullptr),
      m_hStopEvent(::CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      m_hWakeEvent(::CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      m_RetryAtMs(0),
      m_RetryDelayMs(kFirstRetryMs)
{
}

CMusicAnalyzer::~CMusicAnalyzer()
{
    Stop();
}

void CMusicAnalyzer::Start(CServiceLiveValues& live)
{
    Stop();
    if (!m_hStopEvent || !m_hWakeEvent)
        return;
    m_pLive = &live;
    m_strCaptureName = CaptureEndpointFromEnvironment();
    ::ResetEvent(m_hStopEvent.Get());
    m_bStopping.store(false);
    m_pLive->SetMusicWake(this);
}

void CMusicAnalyzer::Stop()
{
    if (m_pLive == nullptr)
        return;
    m_pLive->SetMusicWake(nullptr);
    if (m_thread.joinable()) {
        m_bStopping.store(true);
        ::SetEvent(m_hStopEvent.Get());
        m_thread.join();
    }
    m_pLive = nullptr;
}

void CMusicAnalyzer::OnMusicUpdate()
{
    // The first meter pass starts the thread: under Wine every thread holds about a megabyte,
    // which a service whose meter is never shown does not spend. Only the LED worker calls
    // this, and Stop joins the thread only after the worker has ended.
    if (!m_thread.joinable()) {
        m_thread = std::thread([this] { VisThread(); });
        return;
    }
    // A running thread sees the flag itself: only a sleeping one costs a signal.
    if (m_bIdle.load())
        ::SetEvent(m_hWakeEvent.Get());
}

void CMusicAnalyzer::VisThread()
{
    const CMultithreadedApartment apartment;
    CCaptureSource source(m_strCaptureName, apartment.IsInitialized());
    CMusicCaptureHold hold;

    // While stepping, the thread only sleeps and looks at flags: a plain sleep is the
    // cheapest wait there is (under Wine the only one that needs no server call). Only the
    // idle thread blocks on events.
    while (!m_bStopping.load()) {
        if (source.TakeChange())
            FollowDevices(source);
        if (m_pLive->MusicUpdateFlag() == 0) {
            if (hold.TakeRelease(::GetTickCount64())) {
                WriteLog(L"VisThread(release)");
                source.Release();
                continue;
            }
            if (Idle(source.ChangedEvent(), hold.IdleWaitMs(::GetTickCount64())) == Signal::Stop)
                break;
            continue;
        }
        WriteLog(L"VisThread(m_UpdateFlag=1)");
        if (!hold.IsHeld()) {
            // The first step since the start or the last release opens at once.
            m_RetryDelayMs = kFirstRetryMs;
            m_RetryAtMs = 0;
        }
        hold.OnStep(::GetTickCount64());
        Step(source);
        ::Sleep(kStepMs);
    }
    source.Release();
}

CMusicAnalyzer::Signal CMusicAnalyzer::Idle(HANDLE hDevicesChanged, DWORD timeoutMs)
{
    WriteLog(L"VisThread(m_UpdateFlag=0)");
    // Announced before the flag is read again: the engine sets the flag and then reads this,
    // so it cannot miss a thread about to sleep.
    m_bIdle.store(true);
    const Signal signal = m_pLive->MusicUpdateFlag() != 0
                              ? Signal::Wake
                              : WaitWhileIdle(hDevicesChanged, timeoutMs);
    m_bIdle.store(false);
    return signal;
}

// One analysis step: the peaks decay, every waiting packet goes to the analysis, the level is
// published. Without a stream the level only decays while the reopening waits its turn.
void CMusicAnalyzer::Step(CCaptureSource& source)
{
    if (!source.IsStreamOpen() && ::GetTickCount64() >= m_RetryAtMs)
        TryOpen(source);
    m_Analysis.SetGain(m_Gain.load());
    m_Analysis.BeginStep();
    if (source.IsStreamOpen()) {
        switch (source.Drain(m_Analysis)) {
            case CAudioCapture::DrainResult::Data:
                m_RetryDelayMs = kFirstRetryMs;
                break;
            case CAudioCapture::DrainResult::Failed:
                source.CloseStream();
                ScheduleRetry();
                break;
            case CAudioCapture::DrainResult::NoData:
                break;
        }
    }
    // Without a stream there is no sound: the meter falls instead of freezing on the last.
    if (!source.IsStreamOpen())
        m_Analysis.ForgetSound();
    m_Analysis.EndStep();
    m_pLive->SetMusicLevel(m_Analysis.Level());
}

// An endpoint came, went or became the default: reopen unless the stream is already where it
// belongs. Seen while the meter sleeps too, so the next step finds the right stream.
void CMusicAnalyzer::FollowDevices(CCaptureSource& source)
{
    if (source.IsOnTarget())
        return;
    m_RetryDelayMs = kFirstRetryMs;
    TryOpen(source);
}

void CMusicAnalyzer::TryOpen(CCaptureSource& source)
{
    if (!source.OpenStream())
        ScheduleRetry();
}

// Delays double from one failure to the next; data read resets them.
void CMusicAnalyzer::ScheduleRetry()
{
    m_RetryAtMs = ::GetTickCount64() + m_RetryDelayMs;
    m_RetryDelayMs = std::min(2 * m_RetryDelayMs, kLastRetryMs);
}

CMusicAnalyzer::Signal CMusicAnalyzer::WaitWhileIdle(HANDLE hDevicesChanged, DWORD timeoutMs)
{
    HANDLE handles[3] = {m_hStopEvent.Get(), m_hWakeEvent.Get()};
    DWORD count = 2;
    if (hDevicesChanged != nullptr)
        handles[count++] = hDevicesChanged;
    switch (::WaitForMultipleObjects(count, handles, FALSE, timeoutMs)) {
        case WAIT_OBJECT_0 + 1:
            return Signal::Wake;
        case WAIT_OBJECT_0 + 2:
            return Signal::DevicesChanged;
        case WAIT_TIMEOUT:
            return Signal::Timeout;
        default:
            return Signal::Stop;  // the stop event, or a failed wait: end rather than spin
    }
}
