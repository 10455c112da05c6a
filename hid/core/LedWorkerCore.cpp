/*
 * Runs the LED worker loop. Every 50 ms it drives the SSD and DRAM kinds flagged as found, and the
 * engine appends synchronisable effects to a table cleared once per run. While music or sync mode
 * is on, this pass repeats until a wait reports a stop. Otherwise, after one pass it waits a
 * second and hands the table to a CSyncKeeper, which runs with the chosen policy and the time Run
 * began.
 */
#include "LedWorkerCore.h"

#include <algorithm>
#include <utility>

#include "DiagLog.h"

namespace {

const uint32_t kPassIntervalMs = 50;
// The devices settle into the effect before the first phase reaches them.
const uint32_t kSettleMs = 1000;

}  // namespace

CLedWorkerCore::CLedWorkerCore(IServiceLive& live, IWorkerClock& clock, const Settings& settings,
                               DeviceList devices, KeepInStepPolicy policy)
    : m_Live(live),
      m_Clock(clock),
      m_Settings(settings),
      m_Devices(std::move(devices)),
      m_Policy(policy),
      m_Profile(std::min(std::max(settings.CurrentProfile, 0), kProfileCount - 1)),
      m_SyncTable(),
      m_SyncCount(0)
{
}

void CLedWorkerCore::DriveKind(int32_t kind)
{
    const KindProfile& part = m_Settings.Profiles[m_Profile].Kinds[kind];
    SetLedColor(kind, m_Devices, part.Effects, part.DevNum, part.Synchronize, m_Settings.led_sw,
                m_SyncTable, m_SyncCount, m_Live, m_Settings.music);
}

int32_t CLedWorkerCore::Run()
{
    WriteLog(L"in_SendLed2Dev");
    // The table is cleared here so that the engine's entries start at index 0.
    m_SyncCount = 0;
    std::fill(m_SyncTable, m_SyncTable + kSyncTableSize, SyncEntry());
    const uint64_t t0 = m_Clock.NowMs();

    for (;;) {
        if (!m_Clock.Wait(kPassIntervalMs))
            return kWorkerStopped;
        // A kind flagged as found but absent from this worker's copy ends the run with
        // kWorkerNoDevices.
        if (m_Live.SsdFound() != 0) {
            if (m_Devices.Of(DeviceKindSsd).empty())
                return kWorkerNoDevices;
            WriteLog(L"in_SendLed2Dev_SetSSD");
            DriveKind(DeviceKindSsd);
        }
        if (m_Live.DramFound() != 0) {
            if (m_Devices.Of(DeviceKindDram).empty())
                return kWorkerNoDevices;
            WriteLog(L"in_SendLed2Dev_SetDRAM");
            DriveKind(DeviceKindDram);
        }
        // Music, Chroma and dark output follow live values: repeat them.
        if (m_Live.AudioMode() != 0 || m_Live.SyncMode() != 0)
            continue;

        // This is reached only after a pass outside music and sync mode, so the profile is sent
        // once.
        if (!m_Clock.Wait(kSettleMs))
            return kWorkerStopped;
        if (m_SyncCount < 1)
            return kWorkerNothingInStep;
        WriteLog(L"in_SendLed2Dev_SetSynchronize");
        // The keeper receives t0, taken before the first wait, rather than the current time.
        CSyncKeeper keeper(m_Devices, m_SyncTable, m_SyncCount);
        if (m_Policy == KeepInStepPolicy::Polling)
            keeper.RunPolling(m_Clock, t0);
        else
            keeper.RunBoundaries(m_Clock, t0);
        // However the keeper's run ends, the result is kWorkerStopped.
        return kWorkerStopped;
    }
}
