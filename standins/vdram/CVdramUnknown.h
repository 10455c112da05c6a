// IUnknown for the plug-in's objects: answers IUnknown and one interface, counts its
// references and keeps the DLL loaded while it exists. Objects start with one reference.
#pragma once

#include <windows.h>
#include <objbase.h>

#include "VdramModule.h"

template <typename Interface>
class CVdramUnknown : public Interface {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        if (!::IsEqualIID(iid, IID_IUnknown) && !::IsEqualIID(iid, m_iid)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<Interface*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ::InterlockedIncrement(&m_refs); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = ::InterlockedDecrement(&m_refs);
        if (left == 0)
            delete this;
        return left;
    }

protected:
    explicit CVdramUnknown(const IID& iid) : m_iid(iid), m_refs(1) { VdramObjectCreated(); }
    virtual ~CVdramUnknown() { VdramObjectDestroyed(); }
    CVdramUnknown(const CVdramUnknown&) = delete;
    CVdramUnknown& operator=(const CVdramUnknown&) = delete;

private:
    const IID m_iid;
    LONG volatile m_refs;
};
