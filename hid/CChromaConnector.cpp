#include "CChromaConnector.h"

#include <cstring>
#include <cwchar>
#include <utility>

#include "ServiceLiveValues.h"

// {6C1F3E2A-94B7-4D1E-A8C5-3B7E0F5D2A61}
const GUID kChromaAppId = {
    0x6c1f3e2a, 0x94b7, 0x4d1e, {0xa8, 0xc5, 0x3b, 0x7e, 0x0f, 0x5d, 0x2a, 0x61}};
CChromaConnector g_Chroma;
std::atomic<int32_t> g_bChromaReady(0);

namespace {

template <typename Fn>
Fn EntryPoint(HMODULE library, const char* name)
{
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

}  // namespace

CChromaConnector::~CChromaConnector()
{
    End();
}

uint32_t CChromaConnector::Init(const GUID& appId, ChromaEventCallback callback)
{
    if (m_hLibrary)
        return kChromaAlreadyLoaded;
    // The program's folder and the system folders only: a library of that name planted in the
    // current folder or on the path never loads into the service.
    CLibraryHandle library(
        ::LoadLibraryExW(kChromaLibraryName, nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS));
    if (!library)
        return kChromaLoadFailed;
    // Both before the first call: a library that cannot register is never initialised.
    auto initFn = EntryPoint<ChromaInitFn>(library.Get(), kChromaInitName);
    auto registerFn = EntryPoint<ChromaRegisterFn>(library.Get(), kChromaRegisterName);
    if (initFn == nullptr || registerFn == nullptr)
        return kChromaEntryMissing;
    if (initFn(appId) != 0)
        return kChromaInitFailed;
    m_hLibrary = std::move(library);
    if (registerFn(callback) != 0) {
        // Initialised but not registered: only the initialisation is ended.
        End();
        return kChromaRegisterFailed;
    }
    m_callback = callback;
    return kChromaConnected;
}

void CChromaConnector::End()
{
    if (!m_hLibrary)
        return;
    auto unregisterFn = EntryPoint<ChromaUnRegisterFn>(m_hLibrary.Get(), kChromaUnRegisterName);
    auto uninitFn = EntryPoint<ChromaUnInitFn>(m_hLibrary.Get(), kChromaUnInitName);
    if (unregisterFn != nullptr && m_callback != nullptr)
        unregisterFn(m_callback);
    m_callback = nullptr;
    if (uninitFn != nullptr) {
        uninitFn();
        m_hLibrary.Reset();
    } else {
        // Nothing ends the library's thread, which may still run its code: unloading it now
        // could pull that code away. It stays loaded until the process ends.
        m_hLibrary.Release();
    }
}

int32_t CHROMA_CALL OnChromaEvent(uint32_t eventType, const void* eventData)
{
    if ((eventType & kChromaEventTypeMask) != kChromaEventBroadcast || g_bChromaReady.load() == 0 ||
        eventData == nullptr)
        return 0;
    // The library promises no alignment for its data.
    uint32_t colors[kChromaColors];
    std::memcpy(colors, eventData, sizeof colors);
    for (int i = 0; i < kChromaColors; ++i)
        g_ChromaColors[i].store(colors[i]);
    wchar_t line[128];
    std::swprintf(line, sizeof line / sizeof line[0],
                  L"CL1:%d, CL2:%d, CL3:%d, CL4:%d, CL5:%d \r\n", static_cast<int>(colors[0]),
                  static_cast<int>(colors[1]), static_cast<int>(colors[2]),
                  static_cast<int>(colors[3]), static_cast<int>(colors[4]));
    ::OutputDebugStringW(line);
    return 0;
}
