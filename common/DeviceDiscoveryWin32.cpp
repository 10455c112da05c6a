/*
 * Walks the plug-in registration subkeys under the instance key, turns each subkey name into a
 * class identifier, and creates only the class that matches the requested kind as an in-process
 * object. Each provider is asked twice for its devices: once for the count, then for the
 * references. Every reference is adopted at once. Then each device's description is parsed, and
 * devices whose type value does not match the kind are dropped. Each kept device is wrapped in an
 * output that shares ownership of its provider, so a provider lives as long as any of its devices.
 * DiscoverDevices runs the whole walk inside COM initialisation on the calling thread.
 */
#include "DeviceDiscovery.h"

#include <windows.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "ComDeviceOutput.h"
#include "ComRef.h"
#include "DeviceDescriptionParser.h"
#include "DeviceInterfaces.h"

namespace {

// Owners that close the registry key and free the task-allocated description text on every return
// path.
typedef std::unique_ptr<std::remove_pointer<HKEY>::type, decltype(&::RegCloseKey)> CRegKey;
typedef std::unique_ptr<wchar_t, decltype(&::CoTaskMemFree)> CTaskText;

// More devices than any plug-in drives; a count beyond it is taken for a broken plug-in.
const int32_t kMaxDevicesPerPlugin = 1024;
// Registry key names are at most 255 characters.
const DWORD kMaxKeyName = 256;

// Any kind other than DRAM maps to the SSD class; DiscoverDevices rejects other kinds before this
// can be reached.
const CLSID& PluginClass(DeviceKind kind)
{
    return kind == DeviceKindDram ? CLSID_DramDeviceProvider : CLSID_SsdDeviceProvider;
}

int32_t TypeValue(DeviceKind kind)
{
    return kind == DeviceKindDram ? kDramTypeValue : kSsdTypeValue;
}

// Keeps the provider's devices of the kind; devices of other kinds are released here.
void CollectDevices(DeviceKind kind, CComRef<IDeviceProvider> provider,
                    std::vector<DeviceSlot>& slots)
{
    int32_t count = 0;
    // The call with null reads only the count; a count of 0, a negative count or one above 1024
    // ends this provider's collection before any reference is taken.
    provider->GetDevices(nullptr, &count);
    if (count <= 0 || count > kMaxDevicesPerPlugin)
        return;
    // Starts all null so that entries the provider leaves unset are skipped by the adopt loop
    // below.
    std::vector<ILightingDevice*> received(static_cast<size_t>(count), nullptr);
    int32_t filled = count;
    provider->GetDevices(received.data(), &filled);

    // Every reference handed over gets its owner before anything else happens.
    std::vector<CComRef<ILightingDevice>> devices;
    devices.reserve(received.size());
    for (ILightingDevice* device : received) {
        if (device)
            devices.push_back(CComRef<ILightingDevice>::Adopt(device));
    }

    // One const holder of the provider for all its devices; each output keeps a copy, so the
    // provider is released when the last output lets go, or at this function's end when no device
    // is kept.
    auto shared = std::make_shared<const CComRef<IDeviceProvider>>(std::move(provider));
    for (CComRef<ILightingDevice>& device : devices) {
        wchar_t* document = nullptr;
        device->GetDescription(&document);
        CTaskText text(document, &::CoTaskMemFree);

        DeviceSlot slot;
        // A null description parses as the empty document, which has no type and so matches no
        // kind; a skipped device's reference is released with `devices`.
        ParseDeviceDescription(std::wstring(text ? text.get() : L""), slot.Description);
        if (!slot.Description.HasType || slot.Description.Type != TypeValue(kind))
            continue;
        slot.Output = std::make_shared<CComDeviceOutput>(std::move(device), shared);
        slots.push_back(std::move(slot));
    }
}

void DiscoverWithCom(DeviceKind kind, std::vector<DeviceSlot>& slots)
{
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, kPluginInstanceKey, 0, KEY_ENUMERATE_SUB_KEYS,
                        &opened) != ERROR_SUCCESS)
        return;
    CRegKey instances(opened, &::RegCloseKey);

    // The index runs until RegEnumKeyExW returns something other than success or ERROR_MORE_DATA,
    // normally ERROR_NO_MORE_ITEMS.
    for (DWORD index = 0;; ++index) {
        wchar_t name[kMaxKeyName] = {};
        DWORD length = kMaxKeyName;
        const LONG result = ::RegEnumKeyExW(instances.get(), index, name, &length, nullptr, nullptr,
                                            nullptr, nullptr);
        if (result == ERROR_MORE_DATA)
            continue;  // too long for a class identifier
        if (result != ERROR_SUCCESS)
            break;

        CLSID clsid = {};
        if (FAILED(::CLSIDFromString(name, &clsid)) || !::IsEqualCLSID(clsid, PluginClass(kind)))
            continue;
        CComRef<IDeviceProvider> provider;
        // In-process creation loads the plug-in's library into this process; a success that still
        // leaves the pointer null is skipped as well.
        if (FAILED(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_LightingPlugin,
                                      provider.ReceiveVoid())) ||
            !provider)
            continue;
        CollectDevices(kind, std::move(provider), slots);
    }
}

}  // namespace

bool DiscoverDevices(DeviceKind kind, DeviceList& list)
{
    if (kind != DeviceKindDram && kind != DeviceKindSsd)
        return false;
    // Cleared first, so a call that finds nothing leaves the kind's list empty rather than holding
    // devices from an earlier discovery.
    std::vector<DeviceSlot>& slots = list.Kinds[kind];
    slots.clear();

    // S_FALSE too means this call took a reference on the thread's COM: give it back.
    const HRESULT init = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    DiscoverWithCom(kind, slots);
    // A failed initialisation, such as RPC_E_CHANGED_MODE on a thread already in another apartment
    // mode, still runs discovery but must not be balanced by CoUninitialize.
    if (SUCCEEDED(init))
        ::CoUninitialize();
    return !slots.empty();
}
