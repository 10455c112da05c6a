#include "SyncPeriods.h"

#include <gtest/gtest.h>

namespace {

struct PhaseCase {
    uint64_t ElapsedMs;
    int Row;
    int32_t Speed;
    int64_t Phase;
};

class EffectPhaseValue : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(EffectPhaseValue, IsElapsedTimesThirtyOverThePeriod)
{
    const PhaseCase& c = GetParam();
    EXPECT_EQ(EffectPhase(c.ElapsedMs, c.Row, c.Speed), c.Phase);
}

INSTANTIATE_TEST_SUITE_P(
    Phases, EffectPhaseValue,
    ::testing::Values(PhaseCase{2000, 12, 0, 2594},              // 60000 / 23.125
                      PhaseCase{10000, 12, 0, 12972},            //
                      PhaseCase{2000, 15, 0, 1621},              // 60000 / 37
                      PhaseCase{3000, 14, 1, 5142},              // 90000 / 17.5
                      PhaseCase{7000, 12, -2, 14608},            // 210000 / 14.375
                      PhaseCase{3601000, 12, 2, 3389176},        // 108030000 / 31.875
                      PhaseCase{5000, 1, 0, 150000},             //
                      PhaseCase{2000, 12, 7, 2594},              // unknown speed: speed 0's period
                      PhaseCase{2000, 12, -3, 2594},             //
                      PhaseCase{16777217, 2, 0, 16777216},       // elapsed goes through a float
                      PhaseCase{4320000000u, 12, 0, 5604324324}  // 50 days: beyond 32 bits
                      ));

TEST(SyncPeriods, FiveLedWaveRestartsEveryQuarterSecondOfItsPeriod)
{
    EXPECT_EQ(FiveLedWavePeriodMs(-2), 2500u);
    EXPECT_EQ(FiveLedWavePeriodMs(-1), 3125u);
    EXPECT_EQ(FiveLedWavePeriodMs(0), 3750u);
    EXPECT_EQ(FiveLedWavePeriodMs(1), 4375u);
    EXPECT_EQ(FiveLedWavePeriodMs(2), 5000u);
    EXPECT_EQ(FiveLedWavePeriodMs(40), 3750u);
}

TEST(SyncPeriods, RowsExistForEffectsOnly)
{
    EXPECT_EQ(PeriodRow(0), 0);
    EXPECT_EQ(PeriodRow(13), 13);
    EXPECT_EQ(PeriodRow(255), 14);
    EXPECT_EQ(PeriodRow(15), 15);
    EXPECT_EQ(PeriodRow(16), -1);
    EXPECT_EQ(PeriodRow(254), -1);
    EXPECT_EQ(PeriodRow(-1), -1);
}

}  // namespace
