#include "LedEngine.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "DiagLog.h"
#include "LedEngineLog.h"

namespace {

// Effect 1 with black colours is how the service switches LEDs off; with other colours it
// shows them as they are (Chroma, music meter).
const int32_t kPlainEffect = 1;
const int kChromaGroups = 4;
const int32_t kMeterPositions = 128;
const double kMeterPositionWidth = 1.0 / kMeterPositions;
const double kMeterFloor = 0.05;

enum class LedOutput { Dark, Chroma, Music, AllDevices, PerDevice };

LedOutput ChooseOutput(const IServiceLive& live, int32_t devNum, int32_t synchronize, int32_t ledSw)
{
    if (live.Sleeping() != 0 || ledSw == 0)
        return LedOutput::Dark;
    if (live.SyncMode() != 0)
        return live.RazerMode() != 0 ? LedOutput::Chroma : LedOutput::Dark;
    if (live.AudioMode() != 0)
        return LedOutput::Music;
    if (synchronize != 0 && devNum != 1)
        return LedOutput::AllDevices;
    return LedOutput::PerDevice;
}

// What one call works on: the devices of the kind that are both counted and present.
struct KindPass {
    int32_t Kind;
    const std::vector<DeviceSlot>& Slots;
    int32_t Count;
    const EffectInfo* Records;
};

void Send(const DeviceSlot& slot, int32_t effect, const ColorRef colors[kColorSlots],
          int32_t ledCount, int32_t speed, int32_t direction)
{
    if (slot.Output)
        slot.Output->SetEffect(effect, colors, ledCount, speed, direction);
}

// Devices beyond the sixteen with a record of their own use their description's count.
int32_t RecordLedCount(const KindPass& pass, int32_t index)
{
    if (index < kDevicesWithRecord)
        return pass.Records[index + 1].LedCount;
    return pass.Slots[index].Description.LedCount();
}

// The kind's capabilities are those of its first device. An effect the list does not name
// offers nothing: no speed, no direction, no synchronisation.
EffectCapability FindCapability(const std::vector<DeviceSlot>& slots, int32_t effect)
{
    const DeviceEntry* entry = slots.empty() ? nullptr : slots.front().Description.FirstEntry();
    if (entry != nullptr) {
        for (const EffectCapability& capability : entry->Effects) {
            if (capability.Id == effect)
                return capability;
        }
    }
    return EffectCapability();
}

void AppendSyncEntry(SyncEntry syncTable[kSyncTableSize], int32_t& syncCount,
                     const SyncEntry& entry)
{
    if (syncCount < 0 || syncCount >= kSyncTableSize)
        return;
    syncTable[syncCount] = entry;
    ++syncCount;
}

void LogEffect(int32_t index, const DeviceSlot& slot, int32_t effect,
               const EffectCapability& capability, int32_t speed,
               const ColorRef colors[kColorSlots], int32_t ledCount)
{
    if (g_nLogSwitch != 1)
        return;
    const DeviceEntry* entry = slot.Description.FirstEntry();
    WriteLog(FormatEffectLogLine(index, entry != nullptr ? entry->Name : std::string(), effect,
                                 capability)
                 .c_str());
    WriteLog(FormatColorLogLine(capability.DirectionSupported, speed, colors, ledCount).c_str());
}

void DriveDark(const KindPass& pass)
{
    WriteLog(L"SetLedColor_bLedSw");
    const ColorRef black[kColorSlots] = {};
    for (int32_t i = 0; i < pass.Count; ++i) {
        const DeviceSlot& slot = pass.Slots[i];
        Send(slot, kPlainEffect, black, slot.Description.LedCount(), 0, 0);
    }
}

// Four consecutive groups over the first n positions, the first n mod 4 groups one longer.
void FillChromaGroups(ColorRef colors[kColorSlots], int32_t ledCount,
                      const ColorRef chroma[kChromaGroups])
{
    const int32_t n = std::max<int32_t>(ledCount, 0);
    const int32_t base = n / kChromaGroups;
    const int32_t longer = n % kChromaGroups;
    int32_t position = 0;
    for (int group = 0; group < kChromaGroups; ++group) {
        const int32_t size = base + (group < longer ? 1 : 0);
        for (int32_t k = 0; k < size && position < kColorSlots; ++k, ++position)
            colors[position] = chroma[group];
    }
}

void DriveChroma(const KindPass& pass, const IServiceLive& live)
{
    WriteLog(L"SetLedColor_m_RazerMode");
    // One reading for the whole call, so every device shows the same broadcast.
    ColorRef chroma[kChromaGroups];
    for (int group = 0; group < kChromaGroups; ++group)
        chroma[group] = live.ChromaColor(group);
    // Cleared once: positions beyond a device's count keep what an earlier device left.
    ColorRef colors[kColorSlots] = {};
    for (int32_t i = 0; i < pass.Count; ++i) {
        const int32_t ledCount = RecordLedCount(pass, i);
        FillChromaGroups(colors, ledCount, chroma);
        Send(pass.Slots[i], kPlainEffect, colors, ledCount, 0, 0);
    }
}

// A level meter over 128 positions: LED j sits at position step/2 + j*step and lights in
// palette colour j once the level exceeds the floor by more than that position.
void FillMeter(ColorRef colors[kColorSlots], int32_t ledCount, double level, const MusicInfo& music)
{
    if (ledCount <= 0)
        return;
    const int32_t step = kMeterPositions / ledCount;
    int32_t position = step / 2;
    const bool reversed = music.Direction != 0;
    for (int32_t j = 0; j < ledCount && j < kColorSlots; ++j, position += step) {
        const int32_t target = reversed ? ledCount - 1 - j : j;
        if (target < kColorSlots)
            colors[target] = level > position * kMeterPositionWidth ? music.Colors[j] : 0;
    }
}

void DriveMusic(const KindPass& pass, IServiceLive& live, const MusicInfo& music)
{
    live.SetMusicUpdateFlag(1);
    WriteLog(L"SetLedColor_m_AudioMode");
    const double level = static_cast<double>(live.MusicLevel()) - kMeterFloor;
    ColorRef colors[kColorSlots] = {};
    for (int32_t i = 0; i < pass.Count; ++i) {
        const int32_t ledCount = RecordLedCount(pass, i);
        FillMeter(colors, ledCount, level, music);
        Send(pass.Slots[i], kPlainEffect, colors, ledCount, 0, music.Direction);
    }
}

void DriveAllDevices(const KindPass& pass, SyncEntry syncTable[kSyncTableSize], int32_t& syncCount)
{
    const EffectInfo& record = pass.Records[0];
    const int32_t effect = DeviceEffectId(record.EffectId);
    const EffectCapability capability = FindCapability(pass.Slots, effect);
    const int32_t speed = capability.SpeedSupported != 0 ? record.Speed : 0;
    const int32_t direction = capability.DirectionSupported != 0 ? record.Direction : 0;
    for (int32_t i = 0; i < pass.Count; ++i) {
        const DeviceSlot& slot = pass.Slots[i];
        const int32_t ledCount = slot.Description.LedCount();
        Send(slot, effect, record.Colors, ledCount, speed, direction);
        if (capability.Synchronizable != 0)
            AppendSyncEntry(syncTable, syncCount,
                            SyncEntry{i, effect, speed, direction, pass.Kind});
        LogEffect(i, slot, effect, capability, speed, record.Colors, ledCount);
    }
}

void DrivePerDevice(const KindPass& pass, SyncEntry syncTable[kSyncTableSize], int32_t& syncCount)
{
    // A device without a record of its own is left as it is.
    const int32_t count = std::min<int32_t>(pass.Count, kDevicesWithRecord);
    for (int32_t i = 0; i < count; ++i) {
        const DeviceSlot& slot = pass.Slots[i];
        const EffectInfo& record = pass.Records[i + 1];
        const int32_t effect = DeviceEffectId(record.EffectId);
        const EffectCapability capability = FindCapability(pass.Slots, effect);
        const int32_t speed = capability.SpeedSupported != 0 ? record.Speed : 0;
        const int32_t direction = capability.DirectionSupported != 0 ? record.Direction : 0;
        if (capability.Synchronizable != 0)
            AppendSyncEntry(syncTable, syncCount,
                            SyncEntry{i, effect, speed, direction, pass.Kind});
        Send(slot, effect, record.Colors, record.LedCount, speed, direction);
        LogEffect(i, slot, effect, capability, speed, record.Colors, record.LedCount);
    }
}

}  // namespace

void SetLedColor(int32_t kind, const DeviceList& devices, const EffectInfo records[kEffectRecords],
                 int32_t devNum, int32_t synchronize, int32_t ledSw,
                 SyncEntry syncTable[kSyncTableSize], int32_t& syncCount, IServiceLive& live,
                 const MusicInfo& music)
{
    if (kind != DeviceKindDram && kind != DeviceKindSsd)
        return;
    live.SetMusicUpdateFlag(0);

    const std::vector<DeviceSlot>& slots = devices.Of(kind);
    // Only devices that are both counted and present are driven.
    const int32_t present = static_cast<int32_t>(
        std::min<size_t>(slots.size(), static_cast<size_t>(std::numeric_limits<int32_t>::max())));
    const KindPass pass{kind, slots, std::max<int32_t>(0, std::min(devNum, present)), records};

    switch (ChooseOutput(live, devNum, synchronize, ledSw)) {
        case LedOutput::Dark:
            DriveDark(pass);
            break;
        case LedOutput::Chroma:
            DriveChroma(pass, live);
            break;
        case LedOutput::Music:
            DriveMusic(pass, live, music);
            break;
        case LedOutput::AllDevices:
            DriveAllDevices(pass, syncTable, syncCount);
            break;
        case LedOutput::PerDevice:
            DrivePerDevice(pass, syncTable, syncCount);
            break;
    }
}
