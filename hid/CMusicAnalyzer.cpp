#include "CMusicAnalyzer.h"

#include <windows.h>

#include <objbase.h>

#include <algorithm>
#include <vector>

#include "CAudioCapture.h"
#include "CAudioDeviceWatch.h"
#include "CMultithreadedApartment.h"
#include "ComRef.h"
#include "DiagLog.h"

namespace {

const DWORD kStepMs = 10;
// Reopening a lost stream: at once the first time, then less and less often.
const DWORD kFirstRetryMs = 100;
const DWORD kLastRetryMs = 5000;
const wchar_t kCaptureEndpointVariable[] = L"LUMORA_CAPTURE_ENDPOINT";

// The watch's registration with the enumerator: no notice may reach it once unregistered.
class CWatchRegistration {
public:
    CWatchRegistration(IMMDeviceEnumerator* enumerator, CComRef<CAudioDeviceWatch> watch)
        : m_pEnumerator(enumerator), m_pWatch(std::move(watch))
    {
        if (m_pEnumerator == nullptr || !m_pWatch ||
            FAILED(m_pEnumerator->RegisterEndpointNotificationCallback(m_pWatch.Get())))
            m_pWatch.Reset();
    }
    ~CWatchRegistration()
    {
        if (m_pWatch)
            m_pEnumerator->UnregisterEndpointNotificationCallback(m_pWatch.Get());
    }
    CWatchRegistration(const CWatchRegistration&) = delete;
    CWatchRegistration& operator=(const CWatchRegistration&) = delete;
    HANDLE ChangedEvent() const { return m_pWatch ? m_pWatch->ChangedEvent() : nullptr; }
    bool TakeChange() const { return m_pWatch && m_pWatch->TakeChange(); }

private:
    IMMDeviceEnumerator* m_pEnumerator;  // not owned
    CComRef<CAudioDeviceWatch> m_pWatch;
};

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
    m_thread = std::thread([this] { VisThread(); });
}

void CMusicAnalyzer::Stop()
{
    if (!m_thread.joinable())
        return;
    m_pLive->SetMusicWake(nullptr);
    m_bStopping.store(true);
    ::SetEvent(m_hStopEvent.Get());
    m_thread.join();
}

void CMusicAnalyzer::OnMusicUpdate()
{
    // A running thread sees the flag itself: only a sleeping one costs a signal.
    if (m_bIdle.load())
        ::SetEvent(m_hWakeEvent.Get());
}

void CMusicAnalyzer::VisThread()
{
    CMultithreadedApartment apartment;
    CComRef<IMMDeviceEnumerator> enumerator;
    if (apartment.IsInitialized() &&
        FAILED(::CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                                  __uuidof(IMMDeviceEnumerator), enumerator.ReceiveVoid())))
        enumerator.Reset();
    const CWatchRegistration watch(enumerator.Get(), CAudioDeviceWatch::Create());
    const HANDLE hDevicesChanged = watch.ChangedEvent();
    CAudioCapture capture;
    m_RetryDelayMs = kFirstRetryMs;
    TryOpen(capture, enumerator.Get());

    // While stepping, the thread only sleeps and looks at flags: a plain sleep is the
    // cheapest wait there is (under Wine the only one that needs no server call). Only the
    // idle thread blocks on events.
    while (!m_bStopping.load()) {
        if (watch.TakeChange())
            FollowDevices(capture, enumerator.Get());
        if (m_pLive->MusicUpdateFlag() == 0) {
            if (Idle(hDevicesChanged) == Signal::Stop)
                break;
            continue;
        }
        WriteLog(L"VisThread(m_UpdateFlag=1)");
        Step(capture, enumerator.Get());
        ::Sleep(kStepMs);
    }
    capture.Close();
}

CMusicAnalyzer::Signal CMusicAnalyzer::Idle(HANDLE hDevicesChanged)
{
    WriteLog(L"VisThread(m_UpdateFlag=0)");
    // Announced before the flag is read again: the engine sets the flag and then reads this,
    // so it cannot miss a thread about to sleep.
    m_bIdle.store(true);
    const Signal signal =
        m_pLive->MusicUpdateFlag() != 0 ? Signal::Wake : WaitWhileIdle(hDevicesChanged);
    m_bIdle.store(false);
    return signal;
}

// One analysis step: the peaks decay, every waiting packet goes to the analysis, the level is
// published. Without a stream the level only decays while the reopening waits its turn.
void CMusicAnalyzer::Step(CAudioCapture& capture, IMMDeviceEnumerator* enumerator)
{
    if (!capture.IsOpen() && ::GetTickCount64() >= m_RetryAtMs)
        TryOpen(capture, enumerator);
    m_Analysis.SetGain(m_Gain.load());
    m_Analysis.BeginStep();
    if (capture.IsOpen()) {
        switch (capture.Drain(m_Analysis)) {
            case CAudioCapture::DrainResult::Data:
                m_RetryDelayMs = kFirstRetryMs;
                break;
            case CAudioCapture::DrainResult::Failed:
                capture.Close();
                ScheduleRetry();
                break;
            case CAudioCapture::DrainResult::NoData:
                break;
        }
    }
    // Without a stream there is no sound: the meter falls instead of freezing on the last.
    if (!capture.IsOpen())
        m_Analysis.ForgetSound();
    m_Analysis.EndStep();
    m_pLive->SetMusicLevel(m_Analysis.Level());
}

// An endpoint came, went or became the default: reopen unless the stream is already where it
// belongs. Seen while the meter sleeps too, so the next step finds the right stream.
void CMusicAnalyzer::FollowDevices(CAudioCapture& capture, IMMDeviceEnumerator* enumerator)
{
    if (enumerator == nullptr || capture.IsOnTarget(*enumerator, m_strCaptureName))
        return;
    m_RetryDelayMs = kFirstRetryMs;
    TryOpen(capture, enumerator);
}

void CMusicAnalyzer::TryOpen(CAudioCapture& capture, IMMDeviceEnumerator* enumerator)
{
    if (enumerator == nullptr || !capture.Open(*enumerator, m_strCaptureName))
        ScheduleRetry();
}

// Delays double from one failure to the next; data read resets them.
void CMusicAnalyzer::ScheduleRetry()
{
    m_RetryAtMs = ::GetTickCount64() + m_RetryDelayMs;
    m_RetryDelayMs = std::min(2 * m_RetryDelayMs, kLastRetryMs);
}

CMusicAnalyzer::Signal CMusicAnalyzer::WaitWhileIdle(HANDLE hDevicesChanged)
{
    HANDLE handles[3] = {m_hStopEvent.Get(), m_hWakeEvent.Get()};
    DWORD count = 2;
    if (hDevicesChanged != nullptr)
        handles[count++] = hDevicesChanged;
    switch (::WaitForMultipleObjects(count, handles, FALSE, INFINITE)) {
        case WAIT_OBJECT_0 + 1:
            return Signal::Wake;
        case WAIT_OBJECT_0 + 2:
            return Signal::DevicesChanged;
        default:
            return Signal::Stop;  // the stop event, or a failed wait: end rather than spin
    }
}
