/*
 * Creates one device per configured module, all sharing one configuration, and hands them out in
 * index order with a new reference each.
 */
#include "CVdramProvider.h"

#include <new>

CVdramProvider::CVdramProvider(const std::shared_ptr<const CVdramConfig>& config)
    : CVdramUnknown<IDeviceProvider>(IID_LightingPlugin)
{
    for (int index = 0; index < config->ModuleCount(); ++index) {
        auto device = CComRef<CVdramDevice>::Adopt(new (std::nothrow) CVdramDevice(config, index));
        // On allocation failure that module is left out; the other devices keep their configured
        // index.
        if (device)
            m_devices.push_back(std::move(device));
    }
}

HRESULT STDMETHODCALLTYPE CVdramProvider::GetDevices(ILightingDevice** devices, int32_t* count)
{
    if (count == nullptr)
        return E_POINTER;
    const int32_t available = static_cast<int32_t>(m_devices.size());
    if (devices == nullptr) {
        *count = available;
        return S_OK;
    }
    // Clamps the request: with 3 devices, *count 2 fills 2, *count 5 fills 3, and a negative
    // *count fills none.
    const int32_t filled = *count < available ? (*count > 0 ? *count : 0) : available;
    for (int32_t i = 0; i < filled; ++i) {
        devices[i] = m_devices[i].Get();
        devices[i]->AddRef();
    }
    *count = filled;
    return S_OK;
}
