// One virtual memory module: describes itself and writes every effect call to the journal.
#pragma once

#include <memory>

#include "CVdramConfig.h"
#include "CVdramUnknown.h"
#include "DeviceInterfaces.h"

// Reference counting comes from CVdramUnknown, which answers only IUnknown and the interface id
// given to its constructor.
class CVdramDevice : public CVdramUnknown<ILightingDevice> {
public:
    CVdramDevice(std::shared_ptr<const CVdramConfig> config, int index);

    HRESULT STDMETHODCALLTYPE GetDescription(wchar_t** description) override;
    HRESULT STDMETHODCALLTYPE Reserved4() override;
    HRESULT STDMETHODCALLTYPE SetEffectPhase(int32_t effectId, int64_t phase) override;
    HRESULT STDMETHODCALLTYPE SetEffect(int32_t effectId, const uint32_t* colors, int32_t ledCount,
                                        int32_t speed, int32_t direction) override;

private:
    std::shared_ptr<const CVdramConfig> m_config;
    // Position of this module in the configuration, from 0 to ModuleCount() - 1; it picks the
    // description and tags every journal line.
    int m_index;
};
