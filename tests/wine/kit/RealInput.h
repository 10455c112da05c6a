// Real pointer input for the Wine tests, through SendInput as a user's mouse gives it: the
// controls see the hardware path (capture, leave tracking, foreground), not posted messages.
#pragma once

#include <windows.h>

#include <string>

namespace wtk {

// Dispatches this thread's messages for `ms`, so its windows answer what the input caused.
void Pump(DWORD ms);
// One mouse event at the pointer's place (button or wheel; `data` the wheel delta).
void SendMouse(DWORD flags, DWORD data = 0);
// A left press and release at the pointer's place, in one input.
bool ClickMouse();
// The pointer to a screen point, by an absolute move rounded up to the point's own pixel.
void MovePointer(POINT screen);
// Dispatches this thread's messages until the pointer is at `screen` (at most `timeoutMs`): on
// a loaded machine a move may take longer to arrive than any fixed pause. True when it is.
bool WaitForPointerAt(POINT screen, DWORD timeoutMs = 10000);
// The pointer to a screen point as the user moves it, and this thread's windows' answers: the
// move, the wait for it to arrive, then 60 ms of messages.
void MovePointerAndAnswer(POINT screen);
// Brings `hWnd` (a window of this thread) to the foreground and waits until it has stayed
// there and active for a while: a focus change still on its way from the display (another
// program's window, a closed message box) can otherwise take it back just after. True when it
// did within `timeoutMs`.
bool ActivateAndSettle(HWND hWnd, DWORD timeoutMs = 10000);
// Who has the foreground, the activation, the capture and the pointer, for a failed wait's
// message: real input goes wrong when another program takes over the session.
std::string DescribeInputState();
// A client point of `hWnd` on the screen.
POINT ScreenPoint(HWND hWnd, int x, int y);

}  // namespace wtk
