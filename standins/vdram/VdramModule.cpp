// The DLL's entry points for COM: class object and unload check.
#include "VdramModule.h"

#include <new>

#include "ComRef.h"
#include "CVdramClassFactory.h"
#include "DeviceInterfaces.h"

namespace {

HMODULE g_module = nullptr;  // not owned: the loader's handle of this DLL
// Live objects of this DLL, kept by the CVdramUnknown constructor and destructor through the two
// functions below.
LONG volatile g_objectCount = 0;
// Net count of server locks taken through VdramLockServer.
LONG volatile g_lockCount = 0;

}  // namespace

HMODULE VdramModuleHandle()
{
    return g_module;
}

void VdramObjectCreated()
{
    ::InterlockedIncrement(&g_objectCount);
}

void VdramObjectDestroyed()
{
    ::InterlockedDecrement(&g_objectCount);
}

void VdramLockServer(bool lock)
{
    if (lock)
        ::InterlockedIncrement(&g_lockCount);
    else
        ::InterlockedDecrement(&g_lockCount);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        // Saved for VdramModuleHandle, which registration uses to find this DLL's path; thread
        // attach and detach notifications are switched off.
        g_module = instance;
        ::DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (!::IsEqualCLSID(clsid, CLSID_DramDeviceProvider))
        return CLASS_E_CLASSNOTAVAILABLE;
    auto factory = CComRef<CVdramClassFactory>::Adopt(new (std::nothrow) CVdramClassFactory());
    if (!factory)
        return E_OUTOFMEMORY;
    return factory->QueryInterface(iid, object);
}

STDAPI DllCanUnloadNow()
{
    // COM may unload the DLL only when no object is alive and no lock is held.
    return g_objectCount == 0 && g_lockCount == 0 ? S_OK : S_FALSE;
}
