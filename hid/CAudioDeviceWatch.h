// Tells the capture thread that the audio endpoints changed. The system calls it on threads of
// its own and must not be held up, so it only raises a flag and sets an event: the capture
// thread alone decides whether to reopen, and on which endpoint.
#pragma once

#include <windows.h>

#include <mmdeviceapi.h>

#include <atomic>

#include "ComRef.h"
#include "HandleOwners.h"

class CAudioDeviceWatch : public IMMNotificationClient {
public:
    // Null when no event can be made.
    static CComRef<CAudioDeviceWatch> Create();

    // Raised by every change that may move the stream's endpoint: a flag for a thread that
    // looks by itself, an auto-reset event for one that sleeps.
    bool TakeChange() { return m_bChanged.exchange(false); }
    HANDLE ChangedEvent() const { return m_hChanged.Get(); }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IMMNotificationClient
    HRESULT STDMETHODCALLTYPE OnDeviceStateChanged(LPCWSTR deviceId, DWORD newState) override;
    HRESULT STDMETHODCALLTYPE OnDeviceAdded(LPCWSTR deviceId) override;
    HRESULT STDMETHODCALLTYPE OnDeviceRemoved(LPCWSTR deviceId) override;
    HRESULT STDMETHODCALLTYPE OnDefaultDeviceChanged(EDataFlow flow, ERole role,
                                                     LPCWSTR defaultDeviceId) override;
    HRESULT STDMETHODCALLTYPE OnPropertyValueChanged(LPCWSTR deviceId,
                                                     const PROPERTYKEY key) override;

private:
    explicit CAudioDeviceWatch(HANDLE hChanged);
    virtual ~CAudioDeviceWatch() = default;
    CAudioDeviceWatch(const CAudioDeviceWatch&) = delete;
    CAudioDeviceWatch& operator=(const CAudioDeviceWatch&) = delete;

    void Signal();

    std::atomic<ULONG> m_cRef;
    std::atomic<bool> m_bChanged;
    CKernelHandle m_hChanged;
};
