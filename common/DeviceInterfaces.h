// The device plug-in's component interfaces, as the plug-ins implement them: one interface
// identifier, the provider answering on slot 3, the device on slots 3 to 6. Windows only.
#pragma once

#include <objbase.h>

#include <cstdint>

// Plug-in classes, per kind, and the registry key under which plug-ins are listed.
// {84D8717B-4E1F-4607-9C1A-14E1BDB7B675}
const CLSID CLSID_DramDeviceProvider = {
    0x84D8717B, 0x4E1F, 0x4607, {0x9C, 0x1A, 0x14, 0xE1, 0xBD, 0xB7, 0xB6, 0x75}};
// {406AD147-D56D-4818-9E37-9D91F07DF7B5}
const CLSID CLSID_SsdDeviceProvider = {
    0x406AD147, 0xD56D, 0x4818, {0x9E, 0x37, 0x9D, 0x91, 0xF0, 0x7D, 0xF7, 0xB5}};
// {F2C8D5B4-3854-4325-8A4F-FD7C5072E3B9}: both interfaces answer to it.
const IID IID_LightingPlugin = {
    0xF2C8D5B4, 0x3854, 0x4325, {0x8A, 0x4F, 0xFD, 0x7C, 0x50, 0x72, 0xE3, 0xB9}};

const wchar_t kPluginInstanceKey[] =
    L"CLSID\\{109DC3E4-B9FF-4AF3-9008-AB13705D4E5F}\\Instance\\"
    L"{E9BBD754-6CF4-492E-BA89-782177A2771B}\\Instance";

struct ILightingDevice;

struct IDeviceProvider : public IUnknown {
    // With null: stores the device count. With an array of that many entries: fills it, one
    // reference per device for the caller.
    virtual HRESULT STDMETHODCALLTYPE GetDevices(ILightingDevice** devices, int32_t* count) = 0;
};

struct ILightingDevice : public IUnknown {
    // The description document; the caller frees it with CoTaskMemFree.
    virtual HRESULT STDMETHODCALLTYPE GetDescription(wchar_t** description) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;  // never called
    virtual HRESULT STDMETHODCALLTYPE SetEffectPhase(int32_t effectId, int64_t phase) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetEffect(int32_t effectId, const uint32_t* colors,
                                                int32_t ledCount, int32_t speed,
                                                int32_t direction) = 0;
};
