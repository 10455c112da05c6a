// Waits on a window thread without the windows going unanswered: while a process ends or a
// pause runs, the thread still paints, runs its timers and answers what other threads send it
// (the system's "is it responding?" probe among them), so the system never greys the window
// out as hung. The user's keys and clicks, and every other posted message, stay in the queue
// for the thread's own loop, as in a blocking wait: nothing the user does starts a command
// during the wait, so no command runs inside another, and nothing the user does is lost.
#pragma once

#include <windows.h>

class CResponsiveWait {
public:
    CResponsiveWait() = default;

    // Until `hObject` (may be null) is signalled, true, or `timeoutMs` has passed, false.
    bool WaitFor(HANDLE hObject, DWORD timeoutMs) const;
    void Pause(DWORD ms) const { WaitFor(nullptr, ms); }

private:
    // Paints, timers and WM_NULL; sent messages are answered by the peeking itself.
    static void ServeQueue();
};
