#include "CResponsiveWait.h"

#include "CRepaintBatch.h"

namespace {

struct MessageRange {
    UINT First;
    UINT Last;
};

const int kMostPerPass = 64;
const UINT kSystemTimer = 0x0118;  // the caret's blink
const MessageRange kServed[] = {
    {WM_NULL, WM_NULL},
    {WM_PAINT, WM_PAINT},
    {WM_TIMER, WM_TIMER},
    {kSystemTimer, kSystemTimer},
};

}  // namespace

bool CResponsiveWait::WaitFor(HANDLE hObject, DWORD timeoutMs) const
{
    const DWORD count = hObject != nullptr ? 1 : 0;
    const DWORD start = ::GetTickCount();
    // What came before the wait began would not wake it; the window shows its state meanwhile.
    CRepaintBatch::FlushCurrent();
    ServeQueue();
    for (;;) {
        const DWORD spent = ::GetTickCount() - start;
        if (spent >= timeoutMs)
            return count != 0 && ::WaitForSingleObject(hObject, 0) == WAIT_OBJECT_0;
        const DWORD result = ::MsgWaitForMultipleObjectsEx(count, count != 0 ? &hObject : nullptr,
                                                           timeoutMs - spent, QS_ALLINPUT, 0);
        if (count != 0 && result == WAIT_OBJECT_0)
            return true;
        if (result == WAIT_OBJECT_0 + count) {
            ServeQueue();
        } else if (result == WAIT_FAILED) {
            // An unusable handle: waiting would not end early.
            return false;
        }
    }
}

void CResponsiveWait::ServeQueue()
{
    MSG msg;
    for (const MessageRange& range : kServed) {
        // Bounded: a window that never validates would keep its WM_PAINT coming.
        for (int n = 0; n < kMostPerPass &&
                        ::PeekMessageW(&msg, nullptr, range.First, range.Last, PM_REMOVE);
             ++n)
            ::DispatchMessageW(&msg);
    }
}
