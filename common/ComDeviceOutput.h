// A discovered device as the programs drive it: the plug-in's device interface behind
// IDeviceOutput. Windows only.
#pragma once

#include <memory>

#include "ComRef.h"
#include "DeviceInterfaces.h"
#include "DeviceModel.h"

class CComDeviceOutput : public IDeviceOutput {
public:
    // `provider` is shared by the provider's devices: the provider is released after the last
    // of them, each device before its provider.
    CComDeviceOutput(CComRef<ILightingDevice> device,
                     std::shared_ptr<const CComRef<IDeviceProvider>> provider);

    void SetEffect(int32_t deviceEffectId, const ColorRef colors[kColorSlots], int32_t ledCount,
                   int32_t speed, int32_t direction) override;
    void SetEffectPhase(int32_t deviceEffectId, int64_t phase) override;

private:
    // Declared first, so destroyed last.
    std::shared_ptr<const CComRef<IDeviceProvider>> m_provider;
    CComRef<ILightingDevice> m_device;
};
