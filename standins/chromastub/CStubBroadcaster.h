// The stand-in's side of the broadcasts: a thread of its own with a hidden window that turns
// WM_COPYDATA into calls of the registered callback, as the real library calls it from its own
// thread.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

#include "ChromaBroadcastInterface.h"
#include "ChromaStubMessage.h"
#include "HandleOwners.h"

class CStubBroadcaster {
public:
    CStubBroadcaster();
    // The thread is not waited for here: at process exit it is gone already, and unloading
    // comes only after Stop.
    ~CStubBroadcaster() = default;
    CStubBroadcaster(const CStubBroadcaster&) = delete;
    CStubBroadcaster& operator=(const CStubBroadcaster&) = delete;

    // Starts the thread; true once its window exists.
    bool Start(HINSTANCE hInstance);
    // Closes the window and waits for the thread to end.
    void Stop();
    void SetCallback(ChromaEventCallback callback) { m_callback.store(callback); }
    ChromaEventCallback Callback() const { return m_callback.load(); }
    // Calls the callback on the stand-in's thread and waits for it.
    void Broadcast(const ChromaStubEvent& event);

private:
    static DWORD WINAPI ThreadMain(void* self);
    static LRESULT CALLBACK StaticWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    void Run();
    void Deliver(uint32_t eventType, const void* eventData);

    HINSTANCE m_hInstance;  // not owned: this library
    HWND m_hWnd;            // not owned: destroyed on its own thread
    CKernelHandle m_hThread;
    CKernelHandle m_hReady;
    std::atomic<ChromaEventCallback> m_callback;
};
