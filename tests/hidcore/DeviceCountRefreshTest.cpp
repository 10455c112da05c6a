/*
 * Checks RefreshDeviceCounts, which writes the number of detected devices of each kind and their
 * LED counts into the current profile. Module builds a DRAM slot whose description lists one
 * device with the given LED count. Defaults returns cleared settings with defaults applied for
 * 0x0409.
 */
#include "DeviceCountRefresh.h"

#include <gtest/gtest.h>

#include "SettingsFile.h"

namespace {

DeviceSlot Module(int32_t ledCount)
{
    DeviceSlot slot;
    slot.Description.HasType = true;
    slot.Description.Type = kDramTypeValue;
    slot.Description.Devices.resize(1);
    slot.Description.Devices[0].LedCount = ledCount;
    return slot;
}

Settings Defaults()
{
    Settings settings;
    ClearSettings(settings);
    ApplyDefaults(settings, 0x0409);
    return settings;
}

TEST(DeviceCountRefresh, CurrentProfileTakesDeviceAndLedCounts)
{
    Settings settings = Defaults();
    settings.CurrentProfile = 2;
    DeviceList devices;
    devices.Kinds[DeviceKindDram] = {Module(5), Module(8), Module(3)};

    // Record 0 follows the first device, and records 1 onward follow the devices in order. Records
    // past the last device are set to 0.
    RefreshDeviceCounts(settings, devices);

    const KindProfile& dram = settings.Profiles[2].Kinds[DeviceKindDram];
    EXPECT_EQ(3, dram.DevNum);
    EXPECT_EQ(5, dram.Effects[0].LedCount);  // the all-devices record follows the first device
    EXPECT_EQ(5, dram.Effects[1].LedCount);
    EXPECT_EQ(8, dram.Effects[2].LedCount);
    EXPECT_EQ(3, dram.Effects[3].LedCount);
    for (int k = 4; k < kEffectRecords; ++k)
        EXPECT_EQ(0, dram.Effects[k].LedCount) << k;
    // No SSD devices: only the count changes.
    const KindProfile& ssd = settings.Profiles[2].Kinds[DeviceKindSsd];
    // With no SSD devices only DevNum changes, and the default LED count of 8 stays.
    EXPECT_EQ(0, ssd.DevNum);
    EXPECT_EQ(8, ssd.Effects[1].LedCount);
    // Other profiles are left as loaded.
    EXPECT_EQ(2, settings.Profiles[0].Kinds[DeviceKindDram].DevNum);
}

TEST(DeviceCountRefresh, MoreDevicesThanRecordsAndEntrylessDescriptions)
{
    Settings settings = Defaults();
    DeviceList devices;
    // Device 0 has 7 LEDs and the rest have 4. Device 1 then loses its only device entry.
    for (int i = 0; i < 20; ++i)
        devices.Kinds[DeviceKindDram].push_back(Module(i == 0 ? 7 : 4));
    devices.Kinds[DeviceKindDram][1].Description.Devices.clear();  // no "device" element

    RefreshDeviceCounts(settings, devices);

    const KindProfile& dram = settings.Profiles[0].Kinds[DeviceKindDram];
    // All twenty devices are counted although the records run out first. The entryless device 1
    // gives record 2 a count of 0, and record 16 follows device 15.
    EXPECT_EQ(20, dram.DevNum);
    EXPECT_EQ(7, dram.Effects[0].LedCount);
    EXPECT_EQ(0, dram.Effects[2].LedCount);
    EXPECT_EQ(4, dram.Effects[16].LedCount);
}

TEST(DeviceCountRefresh, NoDevicesChangesOnlyTheCount)
{
    Settings settings = Defaults();
    settings.Profiles[0].Kinds[DeviceKindDram].Effects[3].LedCount = 6;
    // An empty list sets the count to 0 and leaves the LED count written before the call
    // untouched.
    RefreshDeviceCounts(settings, DeviceList());
    EXPECT_EQ(0, settings.Profiles[0].Kinds[DeviceKindDram].DevNum);
    EXPECT_EQ(6, settings.Profiles[0].Kinds[DeviceKindDram].Effects[3].LedCount);
}

}  // namespace
