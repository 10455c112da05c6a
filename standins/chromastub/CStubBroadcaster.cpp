/*
 * Runs a hidden window on a thread of its own and turns messages sent to it into calls of the
 * registered callback. Start registers the class, starts the thread and waits for it to signal
 * after creating the window; Stop closes the window, joins the thread and unregisters the class.
 * WM_COPYDATA from other programs and Broadcast from this one both reach Deliver on that thread,
 * which reads the callback atomically.
 */
#include "CStubBroadcaster.h"

#include <algorithm>
#include <cstring>

namespace {

const wchar_t kClassName[] = L"LumoraChromaStandIn";
const UINT kBroadcastMessage = WM_APP + 1;  // lParam: the ChromaStubEvent
const DWORD kStartTimeoutMs = 10000;

}  // namespace

CStubBroadcaster::CStubBroadcaster() : m_hInstance(nullptr), m_hWnd(nullptr), m_callback(nullptr) {}

bool CStubBroadcaster::Start(HINSTANCE hInstance)
{
    // A second Start reuses the running thread and reports whether its window exists.
    if (m_hThread)
        return m_hWnd != nullptr;
    m_hInstance = hInstance;
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &CStubBroadcaster::StaticWindowProc;
    wc.hInstance = m_hInstance;
    wc.lpszClassName = kClassName;
    // An existing registration of the class is accepted.
    if (!::RegisterClassExW(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return false;
    // Manual reset, set once by the thread whether or not its window was created, so the wait
    // below ends at creation or after 10 s.
    m_hReady.Reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    m_hThread.Reset(::CreateThread(nullptr, 0, &CStubBroadcaster::ThreadMain, this, 0, nullptr));
    if (!m_hThread || !m_hReady)
        return false;
    ::WaitForSingleObject(m_hReady.Get(), kStartTimeoutMs);
    // m_hWnd is written by the window procedure during creation, on the other thread, before the
    // event is set.
    return m_hWnd != nullptr;
}

void CStubBroadcaster::Stop()
{
    if (!m_hThread)
        return;
    // WM_CLOSE reaches the default procedure, which destroys the window; WM_DESTROY then posts the
    // quit message that ends Run's loop, so the wait below returns.
    if (m_hWnd != nullptr)
        ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    ::WaitForSingleObject(m_hThread.Get(), INFINITE);
    m_hThread.Reset();
    m_hWnd = nullptr;
    // Cleared so a later Start does not deliver to a callback registered before this Stop.
    m_callback.store(nullptr);
    // The class points into this library, which may be unloaded next.
    ::UnregisterClassW(kClassName, m_hInstance);
}

void CStubBroadcaster::Broadcast(const ChromaStubEvent& event)
{
    // SendMessageW to another thread's window blocks until that thread has handled it, so `event`
    // stays valid for the whole delivery.
    if (m_hWnd != nullptr)
        ::SendMessageW(m_hWnd, kBroadcastMessage, 0, reinterpret_cast<LPARAM>(&event));
}

DWORD WINAPI CStubBroadcaster::ThreadMain(void* self)
{
    static_cast<CStubBroadcaster*>(self)->Run();
    return 0;
}

void CStubBroadcaster::Run()
{
    // Created with this object as its parameter: the procedure finds it in the user data.
    ::CreateWindowExW(0, kClassName, kChromaStubTitle, WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                      m_hInstance, this);
    ::SetEvent(m_hReady.Get());
    // Creation failed: the thread ends at once and Start reports false.
    if (m_hWnd == nullptr)
        return;
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

LRESULT CALLBACK CStubBroadcaster::StaticWindowProc(HWND hWnd, UINT message, WPARAM wParam,
                                                    LPARAM lParam)
{
    CStubBroadcaster* self = nullptr;
    // Until WM_NCCREATE the user data is still zero, so earlier messages go to the default
    // procedure.
    if (message == WM_NCCREATE) {
        self = static_cast<CStubBroadcaster*>(
            reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->m_hWnd = hWnd;
        ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    } else {
        self = reinterpret_cast<CStubBroadcaster*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    }
    if (self == nullptr)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    return self->WindowProc(message, wParam, lParam);
}

LRESULT CStubBroadcaster::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_COPYDATA: {
            const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            ChromaStubEvent event = {};
            // At least the event type must be present.
            if (data == nullptr || data->lpData == nullptr || data->cbData < sizeof(uint32_t))
                return FALSE;
            // A shorter payload still sets the event type; the colours are passed only when the
            // whole event arrived.
            std::memcpy(&event, data->lpData, std::min<size_t>(data->cbData, sizeof event));
            // The discard flag takes the data in without calling the callback.
            if (data->dwData == kChromaStubDiscard)
                return TRUE;
            Deliver(event.EventType, data->cbData >= sizeof event ? event.Colors : nullptr);
            return TRUE;
        }
        case kBroadcastMessage: {
            const auto* event = reinterpret_cast<const ChromaStubEvent*>(lParam);
            Deliver(event->EventType, event->Colors);
            return 0;
        }
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
    }
}

void CStubBroadcaster::Deliver(uint32_t eventType, const void* eventData)
{
    // One load, so a callback cleared meanwhile is either called in full or not at all.
    if (ChromaEventCallback callback = m_callback.load())
        callback(eventType, eventData);
}
