#include "CAudioDeviceWatch.h"

CComRef<CAudioDeviceWatch> CAudioDeviceWatch::Create()
{
    CKernelHandle hChanged(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!hChanged)
        return CComRef<CAudioDeviceWatch>();
    return CComRef<CAudioDeviceWatch>::Adopt(new CAudioDeviceWatch(hChanged.Release()));
}

CAudioDeviceWatch::CAudioDeviceWatch(HANDLE hChanged)
    : m_cRef(1), m_bChanged(false), m_hChanged(hChanged)
{
}

HRESULT STDMETHODCALLTYPE CAudioDeviceWatch::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, __uuidof(IMMNotificationClient))) {
        *ppv = static_cast<IMMNotificationClient*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CAudioDeviceWatch::AddRef()
{
    return ++m_cRef;
}

ULONG STDMETHODCALLTYPE CAudioDeviceWatch::Release()
{
    const ULONG count = --m_cRef;
    if (count == 0)
        delete this;
    return count;
}

// A state change, arrival or removal of any endpoint: the named capture endpoint may be among
// them, and a removed default is replaced by another before its own notice arrives.
HRESULT STDMETHODCALLTYPE CAudioDeviceWatch::OnDeviceStateChanged(LPCWSTR, DWORD)
{
    Signal();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CAudioDeviceWatch::OnDeviceAdded(LPCWSTR)
{
    Signal();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE CAudioDeviceWatch::OnDeviceRemoved(LPCWSTR)
{
    Signal();
    return S_OK;
}

// Loopback follows the default output of the console role; the other roles and the default
// input do not move it.
HRESULT STDMETHODCALLTYPE CAudioDeviceWatch::OnDefaultDeviceChanged(EDataFlow flow, ERole role,
                                                                    LPCWSTR)
{
    if (flow == eRender && role == eConsole)
        Signal();
    return S_OK;
}

// Volumes and names change often and never move the stream; a new engine format invalidates
// the stream, which the capture thread sees at its next read.
HRESULT STDMETHODCALLTYPE CAudioDeviceWatch::OnPropertyValueChanged(LPCWSTR, const PROPERTYKEY)
{
    return S_OK;
}

void CAudioDeviceWatch::Signal()
{
    m_bChanged.store(true);
    ::SetEvent(m_hChanged.Get());
}
