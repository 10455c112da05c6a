// The created plug-in object: lists the virtual modules configured when it was created. The
// same device objects are handed out for the provider's whole life.
#pragma once

#include <vector>

#include "ComRef.h"
#include "CVdramDevice.h"
#include "CVdramUnknown.h"
#include "DeviceInterfaces.h"

class CVdramProvider : public CVdramUnknown<IDeviceProvider> {
public:
    explicit CVdramProvider(const std::shared_ptr<const CVdramConfig>& config);

    // With null: *count = the number of devices. Otherwise fills up to *count entries, each
    // with a reference for the caller, and sets *count to the number filled.
    HRESULT STDMETHODCALLTYPE GetDevices(ILightingDevice** devices, int32_t* count) override;

private:
    std::vector<CComRef<CVdramDevice>> m_devices;
};
