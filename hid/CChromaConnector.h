// The service's connection to Razer Chroma's broadcast library: loaded at run time when the
// service starts, registered for the colour broadcasts, ended when the service ends. The
// library calls OnChromaEvent on a thread of its own; the LED worker reads what it stores.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

#include "ChromaBroadcastInterface.h"
#include "HandleOwners.h"

// Results of CChromaConnector::Init.
const uint32_t kChromaConnected = 0;
const uint32_t kChromaEntryMissing = 1;  // "Init" or "RegisterEventNotification"
const uint32_t kChromaLoadFailed = 2;
const uint32_t kChromaAlreadyLoaded = 1247;
const uint32_t kChromaInitFailed = 1627;
const uint32_t kChromaRegisterFailed = 1628;  // the library refused the registration

class CChromaConnector {
public:
    CChromaConnector() : m_callback(nullptr) {}
    ~CChromaConnector();
    CChromaConnector(const CChromaConnector&) = delete;
    CChromaConnector& operator=(const CChromaConnector&) = delete;

    // Loads the library, initialises it for `appId` and registers `callback`. The library is
    // kept only on success; a refused registration ends the initialisation again.
    uint32_t Init(const GUID& appId, ChromaEventCallback callback);
    // Ends the registration and the library's initialisation, as far as the library offers
    // to, and releases it. Safe to call when nothing is loaded.
    void End();

private:
    CLibraryHandle m_hLibrary;
    ChromaEventCallback m_callback;  // null while none is registered
};

// The service's identity towards Razer Chroma.
extern const GUID kChromaAppId;
extern CChromaConnector g_Chroma;
// 1 while g_Chroma is connected and the window wants broadcasts; only then are they stored.
extern std::atomic<int32_t> g_bChromaReady;

// Stores the colours of a broadcast into g_ChromaColors. Runs on the library's thread.
int32_t CHROMA_CALL OnChromaEvent(uint32_t eventType, const void* eventData);
