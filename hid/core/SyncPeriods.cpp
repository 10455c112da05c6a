/*
 * Holds a table of animation periods per effect row and speed. From it come both the phase told to
 * a device and the restart period of the five-LED wave effect. PeriodRow maps device effect ids to
 * rows, PeriodValue reads the table, and EffectPhase and FiveLedWavePeriodMs scale the value. The
 * row argument must come from PeriodRow.
 */
#include "SyncPeriods.h"

#include "LightingModel.h"

namespace {

const int kSpeedColumns = 5;
const int32_t kSlowestSpeed = -2;
const int32_t kFastestSpeed = 2;

const float kPeriods[kPeriodRows][kSpeedColumns] = {
    {1, 1, 1, 1, 1},                             // 0
    {1, 1, 1, 1, 1},                             // 1
    {10, 20, 30, 40, 50},                        // 2
    {30, 35, 40, 45, 50},                        // 3
    {9, 20, 31, 42, 53},                         // 4
    {10, 12.5f, 15, 17.5f, 20},                  // 5
    {10, 20, 30, 40, 50},                        // 6
    {60, 80, 100, 120, 140},                     // 7
    {60, 80, 100, 120, 140},                     // 8
    {33, 40, 47, 54, 61},                        // 9
    {33, 40, 47, 54, 61},                        // 10
    {26, 33, 40, 47, 54},                        // 11
    {14.375f, 18.75f, 23.125f, 27.5f, 31.875f},  // 12
    {18, 25, 32, 39, 46},                        // 13
    {10, 12.5f, 15, 17.5f, 20},                  // 14
    {23, 30, 37, 44, 51},                        // effect 12 on five LEDs
};

const float kWavePeriodScale = 250.0f;

}  // namespace

int PeriodRow(int32_t deviceEffect)
{
    // This id is checked before the range test, which would otherwise reject it.
    if (deviceEffect == kLastEffectDeviceId)
        return kLastEffectId;
    if (deviceEffect < 0 || deviceEffect >= kPeriodRows)
        return -1;
    return deviceEffect;
}

float PeriodValue(int row, int32_t speed)
{
    // Example: speed 7 reads column 2, the speed-0 column, which is 15 on row 5.
    if (speed < kSlowestSpeed || speed > kFastestSpeed)
        speed = 0;
    return kPeriods[row][speed - kSlowestSpeed];
}

int64_t EffectPhase(uint64_t elapsedMs, int row, int32_t speed)
{
    // Example: elapsed 3000 on row 5 at speed 0 gives 3000 x 30 / 15 = 6000.
    const double elapsed = static_cast<float>(elapsedMs);
    return static_cast<int64_t>(elapsed * 30.0 / static_cast<double>(PeriodValue(row, speed)));
}

uint32_t FiveLedWavePeriodMs(int32_t speed)
{
    // Speed -2 gives 10 x 250 = 2500 ms; speed 2 gives 20 x 250 = 5000 ms.
    return static_cast<uint32_t>(PeriodValue(kFiveLedWaveEffect, speed) * kWavePeriodScale);
}
