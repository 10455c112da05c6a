// What the programs know of a discovered device: its parsed description and the way to drive
// it. Portable: the platform layer supplies IDeviceOutput over the plug-in's interface.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LightingModel.h"

// One effect a device supports. Id is the device-side id: the EffectId, 255 for effect 14.
struct EffectCapability {
    std::string Name;
    int32_t Id = 0;
    int32_t Synchronizable = 0;
    int32_t CustomizedColor = 0;
    int32_t SpeedSupported = 0;
    int32_t DirectionSupported = 0;
};

struct DeviceEntry {
    std::string Name;  // UTF-8
    int32_t Id = 0;
    int32_t LedCount = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    std::vector<std::string> LedNames;
    std::vector<EffectCapability> Effects;
};

struct DeviceDescription {
    std::string Version;
    bool HasType = false;  // false for a document without any element: it matches no kind
    int32_t Type = 0;
    std::vector<DeviceEntry> Devices;

    // The device's LED count is the first entry's; a description without entries has none.
    int32_t LedCount() const { return Devices.empty() ? 0 : Devices.front().LedCount; }
    const DeviceEntry* FirstEntry() const { return Devices.empty() ? nullptr : &Devices.front(); }
};

// The two device operations the service uses. Results are not looked at.
class IDeviceOutput {
public:
    virtual ~IDeviceOutput() = default;
    virtual void SetEffect(int32_t deviceEffectId, const ColorRef colors[kColorSlots],
                           int32_t ledCount, int32_t speed, int32_t direction) = 0;
    virtual void SetEffectPhase(int32_t deviceEffectId, int64_t phase) = 0;
};

// A discovered device: description and output at one position. The output holds the
// plug-in references; every copy of a list shares them, and the last copy releases them.
struct DeviceSlot {
    DeviceDescription Description;
    std::shared_ptr<IDeviceOutput> Output;
};

struct DeviceList {
    std::vector<DeviceSlot> Kinds[kDeviceKinds];  // DRAM, then SSD, in discovery order

    const std::vector<DeviceSlot>& Of(int kind) const { return Kinds[kind]; }
    void Clear()
    {
        for (auto& kind : Kinds)
            kind.clear();
    }
};
