#include "ComDeviceOutput.h"

#include <utility>

CComDeviceOutput::CComDeviceOutput(CComRef<ILightingDevice> device,
                                   std::shared_ptr<const CComRef<IDeviceProvider>> provider)
    : m_provider(std::move(provider)), m_device(std::move(device))
{
}

// The device's answers are not looked at: a failed call leaves the LEDs as they were.
void CComDeviceOutput::SetEffect(int32_t deviceEffectId, const ColorRef colors[kColorSlots],
                                 int32_t ledCount, int32_t speed, int32_t direction)
{
    if (m_device)
        m_device->SetEffect(deviceEffectId, colors, ledCount, speed, direction);
}

void CComDeviceOutput::SetEffectPhase(int32_t deviceEffectId, int64_t phase)
{
    if (m_device)
        m_device->SetEffectPhase(deviceEffectId, phase);
}
