// The animation periods the devices run their effects with, and the phase a device is told
// at a given moment so that devices of one effect run in step.
#pragma once

#include <cstdint>

const int kPeriodRows = 16;
// Effect 12 runs a different animation on five-LED devices, timed by its own row.
const int kFiveLedAltEffect = 12;
const int kFiveLedAltRow = 15;
const int32_t kFiveLedWaveEffect = 5;
const int32_t kFiveLedWaveLedCount = 5;

// The table row of a device-side effect id (255 reads row 14); -1 for an id with no row.
int PeriodRow(int32_t deviceEffect);

// T[row][speed + 2]; a speed outside -2..2 reads the column of speed 0. row must be a row.
float PeriodValue(int row, int32_t speed);

// Where the animation stands after elapsedMs: (float) elapsed * 30 / T, truncated. Every
// device given the same elapsed value gets the same phase.
int64_t EffectPhase(uint64_t elapsedMs, int row, int32_t speed);

// Effect 5 on a five-LED device is restarted every T[5][speed + 2] * 250 ms instead.
uint32_t FiveLedWavePeriodMs(int32_t speed);
