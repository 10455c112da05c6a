// The class object COM asks for: creates providers, each with the configuration read anew.
#pragma once

#include "CVdramUnknown.h"

class CVdramClassFactory : public CVdramUnknown<IClassFactory> {
public:
    CVdramClassFactory() : CVdramUnknown<IClassFactory>(IID_IClassFactory) {}

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override;
};
