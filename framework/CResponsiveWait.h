// Waits on a window thread without the windows going unanswered: while a process ends or a
// pause runs, the thread still paints, runs its timers and answers what other threads send it
// (the system's "is it responding?" probe among them), so the system never greys the window
// out as hung. The user's keys and clicks are dropped meanwhile, as a disabled window drops
// them: nothing the user does during the wait starts a command, and no command runs twice.
// Other posted messages wait in the queue for the thread's own loop.
#pragma once

#include <windows.h>

class CResponsiveWait {
public:
    // `hCursor` (may be null) is put back whenever input has moved the pointer.
    explicit CResponsiveWait(HCURSOR hCursor = nullptr) : m_hCursor(hCursor) {}

    // Until `hObject` (may be null) is signalled, true, or `timeoutMs` has passed, false.
    bool WaitFor(HANDLE hObject, DWORD timeoutMs) const;
    void Pause(DWORD ms) const { WaitFor(nullptr, ms); }

private:
    // Drops the input, then paints, timers and WM_NULL; sent messages are answered by the
    // peeking itself.
    void ServeQueue() const;

    HCURSOR m_hCursor;  // not owned: a shared system cursor
};
