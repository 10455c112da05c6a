// Self-registration for regsvr32: the class's in-process server and its entry in the plug-in
// list that discovery enumerates. Unregistering removes exactly these two keys.
#include <windows.h>
#include <olectl.h>

#include <string>

#include "DeviceInterfaces.h"
#include "HandleOwners.h"
#include "VdramModule.h"

namespace {

std::wstring ClassText()
{
    // StringFromGUID2 writes the braced form, 38 characters plus the nul, so 64 is ample.
    wchar_t text[64] = {};
    ::StringFromGUID2(CLSID_DramDeviceProvider, text, 64);
    return text;
}

std::wstring ClassKey()
{
    return L"CLSID\\" + ClassText();
}

std::wstring InstanceKey()
{
    return std::wstring(kPluginInstanceKey) + L"\\" + ClassText();
}

bool CreateKey(const std::wstring& path, CRegKeyHandle& key)
{
    HKEY created = nullptr;
    const LONG result = ::RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0,
                                          KEY_SET_VALUE, nullptr, &created, nullptr);
    // On failure the owner is left empty, so no stale key is used or closed.
    key.Reset(result == ERROR_SUCCESS ? created : nullptr);
    return result == ERROR_SUCCESS;
}

bool SetText(const CRegKeyHandle& key, const wchar_t* name, const std::wstring& value)
{
    // The REG_SZ data length is in bytes and includes the terminating nul.
    const DWORD bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    return ::RegSetValueExW(key.Get(), name, 0, REG_SZ,
                            reinterpret_cast<const BYTE*>(value.c_str()), bytes) == ERROR_SUCCESS;
}

// Treats an already missing key as removed, so unregistering twice still succeeds.
bool Gone(LONG result)
{
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
}

}  // namespace

STDAPI DllRegisterServer()
{
    wchar_t path[MAX_PATH * 2] = {};
    const DWORD length = ::GetModuleFileNameW(VdramModuleHandle(), path, MAX_PATH * 2);
    // A length equal to the buffer size means the path was cut short.
    if (length == 0 || length >= MAX_PATH * 2)
        return SELFREG_E_CLASS;
    CRegKeyHandle server;
    CRegKeyHandle instance;
    // The steps run in order and stop at the first failure; keys already created are kept.
    const bool ok = CreateKey(ClassKey() + L"\\InprocServer32", server) &&
                    SetText(server, nullptr, path) && SetText(server, L"ThreadingModel", L"Both") &&
                    CreateKey(InstanceKey(), instance);
    return ok ? S_OK : SELFREG_E_CLASS;
}

STDAPI DllUnregisterServer()
{
    // The class key is deleted as a tree to take its InprocServer32 subkey with it; both deletions
    // run even if the first fails.
    const bool classGone = Gone(::RegDeleteTreeW(HKEY_CLASSES_ROOT, ClassKey().c_str()));
    const bool instanceGone = Gone(::RegDeleteKeyW(HKEY_CLASSES_ROOT, InstanceKey().c_str()));
    return classGone && instanceGone ? S_OK : SELFREG_E_CLASS;
}
