/*
 * Creates one provider per CreateInstance call, each with a configuration loaded fresh, and
 * forwards lock requests to the module-wide lock count.
 */
#include "CVdramClassFactory.h"

#include <new>

#include "ComRef.h"
#include "CVdramConfig.h"
#include "CVdramProvider.h"

HRESULT STDMETHODCALLTYPE CVdramClassFactory::CreateInstance(IUnknown* outer, REFIID iid,
                                                             void** object)
{
    // The out pointer is cleared before any check that can fail, so every error return leaves it
    // null.
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (outer != nullptr)
        return CLASS_E_NOAGGREGATION;
    // A null configuration only comes from Load's failed allocation, so it is reported as out of
    // memory.
    const std::shared_ptr<const CVdramConfig> config = CVdramConfig::Load();
    if (!config)
        return E_OUTOFMEMORY;
    auto provider = CComRef<CVdramProvider>::Adopt(new (std::nothrow) CVdramProvider(config));
    if (!provider)
        return E_OUTOFMEMORY;
    return provider->QueryInterface(iid, object);
}

HRESULT STDMETHODCALLTYPE CVdramClassFactory::LockServer(BOOL lock)
{
    // The request is always accepted.
    VdramLockServer(lock != FALSE);
    return S_OK;
}
