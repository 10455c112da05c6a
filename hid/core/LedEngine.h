// The LED output engine: decides what every device of one kind shows and sends it. Called by
// the LED worker once per pass and kind; it keeps no state of its own.
#pragma once

#include <cstdint>

#include "DeviceModel.h"
#include "LightingModel.h"
#include "ServiceLive.h"

// One device whose synchronisable effect the worker keeps in step.
struct SyncEntry {
    int32_t DeviceIndex;
    int32_t Effect;  // as sent: 255 for effect 14
    int32_t Speed;
    int32_t Direction;
    int32_t Kind;
};

// Two kinds of 16 devices fill 32; the table is never written beyond its size.
const int kSyncTableSize = 34;

// Drives the devices 0..devNum - 1 of `kind` (0 DRAM, 1 SSD; other kinds send nothing) that
// exist in `devices`. `records` are the 17 records of the kind's profile part; synchronisable
// effects are appended to syncTable while syncCount < kSyncTableSize.
void SetLedColor(int32_t kind, const DeviceList& devices, const EffectInfo records[kEffectRecords],
                 int32_t devNum, int32_t synchronize, int32_t ledSw,
                 SyncEntry syncTable[kSyncTableSize], int32_t& syncCount, IServiceLive& live,
                 const MusicInfo& music);
