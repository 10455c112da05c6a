// Devices that record every call into one shared log, with the fake clock's time, and a rig
// that builds the device list the engine and the worker get.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "DeviceModel.h"
#include "LightingModel.h"

// One record per device call, in call order. IsPhase tells which fields carry data: a
// SetEffectPhase record has empty Colors, zero LedCount, Speed and Direction, and its Phase set; a
// SetEffect record has Phase 0. AtMs is the log's clock time, or 0 when no clock is attached.
struct DeviceCall {
    bool IsPhase;
    int32_t Kind;
    int32_t Device;
    uint64_t AtMs;
    int32_t Effect;
    std::vector<ColorRef> Colors;  // the eight colours of SetEffect
    int32_t LedCount;
    int32_t Speed;
    int32_t Direction;
    int64_t Phase;
};

// Shared by every recording device of a rig, so one vector holds the calls of all devices in the
// order they happened.
class CCallLog {
public:
    const uint64_t* m_Now = nullptr;  // not owned: the fake clock's time, when there is one
    std::vector<DeviceCall> m_Calls;

    // Returns copies of the calls of one device, named by kind and its index within that kind,
    // keeping log order; Phases and Effects narrow this further.
    std::vector<DeviceCall> Of(int32_t kind, int32_t device) const
    {
        std::vector<DeviceCall> calls;
        std::copy_if(m_Calls.begin(), m_Calls.end(), std::back_inserter(calls),
                     [&](const DeviceCall& c) { return c.Kind == kind && c.Device == device; });
        return calls;
    }
    std::vector<DeviceCall> Phases(int32_t kind, int32_t device) const
    {
        std::vector<DeviceCall> calls = Of(kind, device);
        calls.erase(std::remove_if(calls.begin(), calls.end(),
                                   [](const DeviceCall& c) { return !c.IsPhase; }),
                    calls.end());
        return calls;
    }
    std::vector<DeviceCall> Effects(int32_t kind, int32_t device) const
    {
        std::vector<DeviceCall> calls = Of(kind, device);
        calls.erase(std::remove_if(calls.begin(), calls.end(),
                                   [](const DeviceCall& c) { return c.IsPhase; }),
                    calls.end());
        return calls;
    }
};

// Each call made on the device becomes one entry in the shared log, tagged with the kind and index
// given at construction. The log is held by reference, so it must outlive the device.
class CRecordingDevice : public IDeviceOutput {
public:
    CRecordingDevice(CCallLog& log, int32_t kind, int32_t device)
        : m_Log(log), m_Kind(kind), m_Device(device)
    {
    }

    // Copies exactly kColorSlots colours from the array, so the caller must pass that many.
    void SetEffect(int32_t deviceEffectId, const ColorRef colors[kColorSlots], int32_t ledCount,
                   int32_t speed, int32_t direction) override
    {
        m_Log.m_Calls.push_back(DeviceCall{false, m_Kind, m_Device, Now(), deviceEffectId,
                                           std::vector<ColorRef>(colors, colors + kColorSlots),
                                           ledCount, speed, direction, 0});
    }
    void SetEffectPhase(int32_t deviceEffectId, int64_t phase) override
    {
        m_Log.m_Calls.push_back(
            DeviceCall{true, m_Kind, m_Device, Now(), deviceEffectId, {}, 0, 0, 0, phase});
    }

private:
    // Before a test points m_Now at a clock, every call is stamped 0.
    uint64_t Now() const { return m_Log.m_Now != nullptr ? *m_Log.m_Now : 0; }

    CCallLog& m_Log;  // not owned
    int32_t m_Kind;
    int32_t m_Device;
};

// Builds a capability named after its id, with CustomizedColor always 1; the other flags come from
// the arguments.
inline EffectCapability Capability(int32_t id, int32_t synchronizable, int32_t speed,
                                   int32_t direction)
{
    EffectCapability capability;
    capability.Name = "effect " + std::to_string(id);
    capability.Id = id;
    capability.Synchronizable = synchronizable;
    capability.CustomizedColor = 1;
    capability.SpeedSupported = speed;
    capability.DirectionSupported = direction;
    return capability;
}

// Every effect 0..14 (14 as 255) with all flags on.
inline std::vector<EffectCapability> AllCapabilities()
{
    std::vector<EffectCapability> all;
    for (int32_t id = 0; id < kEffectIdCount; ++id)
        all.push_back(Capability(DeviceEffectId(id), 1, 1, 1));
    return all;
}

// The devices in m_Devices log into this rig's m_Log by reference. Copies of m_Devices keep
// logging there, so the rig must outlive them.
struct CDeviceRig {
    CCallLog m_Log;
    DeviceList m_Devices;

    // Adds a device of `kind` with one entry of `ledCount` LEDs; returns its index.
    int32_t Add(int32_t kind, int32_t ledCount,
                std::vector<EffectCapability> capabilities = AllCapabilities())
    {
        DeviceEntry entry;
        // Numbered by how many devices of this kind exist before the add: the first DRAM is
        // "Module 0", the second "Module 1".
        entry.Name = "Module " + std::to_string(m_Devices.Kinds[kind].size());
        entry.LedCount = ledCount;
        entry.Effects = std::move(capabilities);
        DeviceDescription description;
        description.HasType = true;
        // Any kind other than DRAM gets the SSD type value.
        description.Type = kind == DeviceKindDram ? kDramTypeValue : kSsdTypeValue;
        description.Devices.push_back(entry);
        return AddDescribed(kind, description);
    }
    int32_t AddDescribed(int32_t kind, const DeviceDescription& description)
    {
        // The device's position in its kind's list is also the Device number it records, so
        // Of(kind, index) finds exactly its calls.
        const int32_t index = static_cast<int32_t>(m_Devices.Kinds[kind].size());
        m_Devices.Kinds[kind].push_back(
            DeviceSlot{description, std::make_shared<CRecordingDevice>(m_Log, kind, index)});
        return index;
    }
};
