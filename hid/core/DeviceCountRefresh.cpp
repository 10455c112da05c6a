/*
 * Refreshes the current profile's device and LED counts from the devices found, kind by kind; the
 * other profiles are left untouched.
 */
#include "DeviceCountRefresh.h"

namespace {

void RefreshKind(KindProfile& kind, const std::vector<DeviceSlot>& devices)
{
    const int count = static_cast<int>(devices.size());
    kind.DevNum = count;
    // With no devices, DevNum becomes 0 but the LED counts keep their earlier values.
    if (count == 0)
        return;
    // Records 1 onward take the LED counts of devices 0 onward, and records past the device count
    // get 0; with 3 devices, records 4 onward are 0.
    for (int k = 0; k < kDevicesWithRecord; ++k)
        kind.Effects[k + 1].LedCount = k < count ? devices[k].Description.LedCount() : 0;
    // Record 0, which the engine uses when all devices share one effect, copies the first device's
    // count.
    kind.Effects[0].LedCount = kind.Effects[1].LedCount;
}

}  // namespace

void RefreshDeviceCounts(Settings& settings, const DeviceList& devices)
{
    // The reader keeps CurrentProfile within the four profiles; a record filled elsewhere
    // is not trusted to.
    const int current = settings.CurrentProfile >= 0 && settings.CurrentProfile < kProfileCount
                            ? settings.CurrentProfile
                            : 0;
    Profile& profile = settings.Profiles[current];
    for (int kind = 0; kind < kDeviceKinds; ++kind)
        RefreshKind(profile.Kinds[kind], devices.Of(kind));
}
