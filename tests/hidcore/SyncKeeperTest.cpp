/*
 * Runs CSyncKeeper on a fake clock over a rig of two DRAM devices (8 and 5 LEDs) and one SSD (5
 * LEDs). The tests then read the shared call log: which entries produced calls, their phases, and
 * their order when schedules coincide. Each Run copies the given entries into the front of a
 * full-size table. It passes only their count, then lets RunBoundaries go until the clock's stop
 * time.
 */
#include "SyncKeeper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "FakeClock.h"
#include "RecordingDevice.h"

namespace {

const uint64_t kStart = 100000;

class SyncKeeper : public ::testing::Test {
protected:
    SyncKeeper() : m_Clock(kStart), m_Table(kSyncTableSize)
    {
        // Points the log at the fake clock so every recorded call carries the clock's time.
        m_Rig.m_Log.m_Now = &m_Clock.m_Now;
        m_Rig.Add(DeviceKindDram, 8);
        m_Rig.Add(DeviceKindDram, 5);
        m_Rig.Add(DeviceKindSsd, 5);
    }

    void Run(const std::vector<SyncEntry>& entries, uint64_t untilMs)
    {
        std::copy(entries.begin(), entries.end(), m_Table.begin());
        CSyncKeeper keeper(m_Rig.m_Devices, m_Table.data(), static_cast<int32_t>(entries.size()));
        // The clock starts 1050 ms after the start time handed to RunBoundaries.
        m_Clock.m_Now = kStart + 1050;
        m_Clock.m_StopAfterMs = untilMs;
        keeper.RunBoundaries(m_Clock, kStart);
    }

    CFakeClock m_Clock;
    CDeviceRig m_Rig;
    std::vector<SyncEntry> m_Table;
};

TEST_F(SyncKeeper, LeavesOutEntriesItCannotKeepInStep)
{
    Run({{0, 2, 0, 0, 2},    // no such kind
         {2, 2, 0, 0, 0},    // no such device
         {-1, 2, 0, 0, 0},   //
         {0, 16, 0, 0, 0},   // no period row
         {0, 200, 0, 0, 0},  //
         {0, 2, 0, 0, 0},    // kept: row 2, 30 ms
         {0, 5, 0, 0, 1}},   // an SSD's five LEDs are phased, not restarted
        2500);

    // Only the two kept entries produce calls within the run.
    ASSERT_EQ(m_Rig.m_Log.m_Calls.size(), 2u);
    const DeviceCall& dram = m_Rig.m_Log.m_Calls[0];
    EXPECT_EQ(dram.Kind, DeviceKindDram);
    EXPECT_EQ(dram.Device, 0);
    EXPECT_TRUE(dram.IsPhase);
    EXPECT_EQ(dram.Phase, 2000);
    const DeviceCall& ssd = m_Rig.m_Log.m_Calls[1];
    EXPECT_EQ(ssd.Kind, DeviceKindSsd);
    EXPECT_TRUE(ssd.IsPhase);
    EXPECT_EQ(ssd.Effect, 5);
    EXPECT_EQ(ssd.Phase, 4000);
}

TEST_F(SyncKeeper, SendsInTableOrderWhenSchedulesMeet)
{
    // At 15000 ms the whole second and the 3750 ms restart fall together.
    Run({{1, 5, 0, 0, 0}, {0, 5, 0, 0, 0}, {1, 12, 0, 0, 0}}, 15500);

    // Collects (device, is-phase) for the calls stamped exactly kStart + 15000, in log order. The
    // expected order follows the table: device 1's effect call, then device 0's phase, then device
    // 1's phase.
    std::vector<std::pair<int32_t, bool>> at15000;
    for (const DeviceCall& call : m_Rig.m_Log.m_Calls) {
        if (call.AtMs == kStart + 15000)
            at15000.emplace_back(call.Device, call.IsPhase);
    }
    const std::vector<std::pair<int32_t, bool>> expected = {{1, false}, {0, true}, {1, true}};
    EXPECT_EQ(at15000, expected);
}

TEST_F(SyncKeeper, WithNothingToKeepWaitsUntilStopped)
{
    // No entry can be kept, so the log must stay empty, yet the keeper returns only once the clock
    // has stopped.
    Run({{0, 99, 0, 0, 0}}, 10000);

    EXPECT_TRUE(m_Rig.m_Log.m_Calls.empty());
    EXPECT_TRUE(m_Clock.Stopped());
}

}  // namespace
