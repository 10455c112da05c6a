// Razer Chroma's broadcast library as this program calls it: the library and its entry points
// belong to Razer; these declarations are ours. The service's connector and the test stand-in
// share them, so both sides always agree.
#pragma once

#include <windows.h>

#include <cstdint>

// The calling convention on i686 (x86_64 has only one): cdecl, the compilers' default for a C
// interface whose function pointers name no convention, which is how such vendor libraries
// are declared. Unverified against Razer's own header, which we do not have.
#define CHROMA_CALL __cdecl

#ifdef _WIN64
const wchar_t kChromaLibraryName[] = L"RzChromaBroadcastAPI64.dll";
#else
const wchar_t kChromaLibraryName[] = L"RzChromaBroadcastAPI.dll";
#endif

const char kChromaInitName[] = "Init";
const char kChromaUnInitName[] = "UnInit";
const char kChromaRegisterName[] = "RegisterEventNotification";
const char kChromaUnRegisterName[] = "UnRegisterEventNotification";

// Event types. The library declares the type as a one-byte enumeration: only the low byte of
// the 32-bit argument is meaningful, the upper bytes are whatever its caller left there.
const uint32_t kChromaEventTypeMask = 0xFF;
const uint32_t kChromaEventBroadcast = 1;  // data: five 32-bit colours, CL1 to CL5, then more

// Each result is 0 for success.
typedef int32_t(CHROMA_CALL* ChromaEventCallback)(uint32_t eventType, const void* eventData);
typedef int32_t(CHROMA_CALL* ChromaInitFn)(GUID appId);
typedef int32_t(CHROMA_CALL* ChromaUnInitFn)();
typedef int32_t(CHROMA_CALL* ChromaRegisterFn)(ChromaEventCallback callback);
// Given the callback registered: a library that expects no argument ignores it, as the caller
// clears the stack in cdecl.
typedef int32_t(CHROMA_CALL* ChromaUnRegisterFn)(ChromaEventCallback callback);
