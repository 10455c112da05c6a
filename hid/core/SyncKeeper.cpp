/*
 * Builds from the sync table a list of targets and a list of timing schedules, then resends the
 * targets on time in one of two loops. Targets are the DRAM and SSD outputs whose effect has a
 * period row. Schedule 0 ticks each second and drives the phase targets. Five-LED DRAM wave
 * targets get a restart-period schedule instead, shared by every target with the same period.
 * RunBoundaries sleeps until the earliest pending boundary, while RunPolling checks every
 * millisecond. Both loops stop when the clock's Wait returns false, and Targets hold outputs owned
 * by the device list.
 */
#include "SyncKeeper.h"

#include <algorithm>

#include "SyncPeriods.h"

namespace {

const uint32_t kPhaseIntervalMs = 1000;
const uint32_t kPollIntervalMs = 1;

// Clamps to 0 when the clock reads before t0, so the unsigned subtraction cannot wrap.
uint64_t Elapsed(IWorkerClock& clock, uint64_t t0)
{
    const uint64_t now = clock.NowMs();
    return now > t0 ? now - t0 : 0;
}

}  // namespace

CSyncKeeper::CSyncKeeper(const DeviceList& devices, const SyncEntry syncTable[kSyncTableSize],
                         int32_t syncCount)
{
    // Pushed first so that index 0, the Schedule value every new target starts with, is the
    // whole-second schedule.
    m_Schedules.push_back(Schedule{kPhaseIntervalMs, 0, 0, false});
    // A negative syncCount leaves the loop empty.
    const int32_t count = std::min(syncCount, kSyncTableSize);
    for (int32_t i = 0; i < count; ++i) {
        const SyncEntry& entry = syncTable[i];
        if (entry.Kind != DeviceKindDram && entry.Kind != DeviceKindSsd)
            continue;
        const std::vector<DeviceSlot>& slots = devices.Of(entry.Kind);
        if (entry.DeviceIndex < 0 || static_cast<size_t>(entry.DeviceIndex) >= slots.size())
            continue;
        const DeviceSlot& slot = slots[entry.DeviceIndex];
        const int row = PeriodRow(entry.Effect);
        // Entries whose effect has no period row, or whose slot has no output, are skipped.
        if (row < 0 || !slot.Output)
            continue;

        Target target{slot.Output.get(), entry.Effect, entry.Speed, entry.Direction, row, 0, 0};
        const bool fiveLedDram =
            entry.Kind == DeviceKindDram && slot.Description.LedCount() == kFiveLedWaveLedCount;
        // Example: speed 0 gives a period of 15 x 250 = 3750 ms. A second target with the same
        // period reuses that schedule instead of adding one.
        if (fiveLedDram && row == kFiveLedWaveEffect) {
            target.RestartPeriodMs = FiveLedWavePeriodMs(entry.Speed);
            auto same = std::find_if(
                m_Schedules.begin(), m_Schedules.end(),
                [&](const Schedule& s) { return s.PeriodMs == target.RestartPeriodMs; });
            target.Schedule = static_cast<size_t>(same - m_Schedules.begin());
            if (same == m_Schedules.end())
                m_Schedules.push_back(Schedule{target.RestartPeriodMs, 0, 0, false});
        } else if (fiveLedDram && row == kFiveLedAltEffect) {
            // Only the timing row changes; the effect sent stays 12.
            target.Row = kFiveLedAltRow;
        }
        m_Targets.push_back(target);
    }
}

void CSyncKeeper::Send(const Target& target, uint64_t boundary) const
{
    // Restart targets are resent as effect 5 with all-black colours over five LEDs rather than
    // being told a phase.
    if (target.RestartPeriodMs != 0) {
        const ColorRef black[kColorSlots] = {};
        target.Output->SetEffect(kFiveLedWaveEffect, black, kFiveLedWaveLedCount, target.Speed,
                                 target.Direction);
    } else {
        target.Output->SetEffectPhase(target.Effect,
                                      EffectPhase(boundary, target.Row, target.Speed));
    }
}

void CSyncKeeper::RunBoundaries(IWorkerClock& clock, uint64_t t0)
{
    // The first boundary of each schedule is the first at or after now.
    const uint64_t start = Elapsed(clock, t0);
    for (Schedule& schedule : m_Schedules)
        schedule.Next = (start + schedule.PeriodMs - 1) / schedule.PeriodMs * schedule.PeriodMs;

    for (;;) {
        // Waits are measured from the clock each time, so a late wake-up never shifts the
        // boundaries after it.
        const uint64_t elapsed = Elapsed(clock, t0);
        uint64_t due = m_Schedules.front().Next;
        for (const Schedule& schedule : m_Schedules)
            due = std::min(due, schedule.Next);
        if (elapsed < due) {
            // Every Next lies at most one period past the elapsed time, so the difference fits in
            // 32 bits.
            if (!clock.Wait(static_cast<uint32_t>(due - elapsed)))
                return;
            continue;
        }
        // After an oversleep only the latest boundary passed counts, once.
        for (Schedule& schedule : m_Schedules) {
            schedule.Due = elapsed >= schedule.Next;
            if (schedule.Due) {
                // Example: period 1000, Next 3000, waking at 5400 gives Boundary 5000 and Next
                // 6000, so 3000 and 4000 are never sent.
                schedule.Boundary = elapsed - elapsed % schedule.PeriodMs;
                schedule.Next = schedule.Boundary + schedule.PeriodMs;
            }
        }
        // Targets of a due schedule are sent in table order, each with its own schedule's
        // boundary.
        for (const Target& target : m_Targets) {
            const Schedule& schedule = m_Schedules[target.Schedule];
            if (schedule.Due)
                Send(target, schedule.Boundary);
        }
    }
}

void CSyncKeeper::RunPolling(IWorkerClock& clock, uint64_t t0)
{
    for (;;) {
        const uint64_t elapsed = Elapsed(clock, t0);
        for (const Target& target : m_Targets) {
            const uint32_t period =
                target.RestartPeriodMs != 0 ? target.RestartPeriodMs : kPhaseIntervalMs;
            // Only exact multiples send. If a wait runs past the exact millisecond, that boundary
            // is not sent at all. Elapsed 0 sends every target at once.
            if (elapsed % period == 0)
                Send(target, elapsed);
        }
        if (!clock.Wait(kPollIntervalMs))
            return;
    }
}
