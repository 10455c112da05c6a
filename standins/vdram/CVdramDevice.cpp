/*
 * Each device answers its description from the shared configuration and forwards every effect
 * call, tagged with its module index, to the configuration's journal, always reporting success.
 * Because the configuration is held by shared pointer, the description and the journal stay valid
 * after the provider is released.
 */
#include "CVdramDevice.h"

#include <cstring>

CVdramDevice::CVdramDevice(std::shared_ptr<const CVdramConfig> config, int index)
    : CVdramUnknown<ILightingDevice>(IID_LightingPlugin),
      m_config(std::move(config)),
      m_index(index)
{
}

HRESULT STDMETHODCALLTYPE CVdramDevice::GetDescription(wchar_t** description)
{
    if (description == nullptr)
        return E_POINTER;
    const std::wstring& text = m_config->Description(m_index);
    // Counts the terminating nul, so a 3-character description allocates and copies 4 wide
    // characters; the caller frees the buffer with CoTaskMemFree.
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    *description = static_cast<wchar_t*>(::CoTaskMemAlloc(bytes));
    if (*description == nullptr)
        return E_OUTOFMEMORY;
    std::memcpy(*description, text.c_str(), bytes);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CVdramDevice::Reserved4()
{
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE CVdramDevice::SetEffectPhase(int32_t effectId, int64_t phase)
{
    m_config->Journal().SetEffectPhase(m_index, effectId, phase);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CVdramDevice::SetEffect(int32_t effectId, const uint32_t* colors,
                                                  int32_t ledCount, int32_t speed,
                                                  int32_t direction)
{
    m_config->Journal().SetEffect(m_index, effectId, colors, ledCount, speed, direction);
    return S_OK;
}
