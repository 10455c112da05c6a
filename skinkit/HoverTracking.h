// How the kit's controls follow the pointer to show a hover look: the control holds the mouse
// capture while hovered, so that moving straight onto another window is seen even when no
// leave notification arrives.
#pragma once

#include <windows.h>

// One mouse move over (or, while captured, away from) `hWnd`, after its default processing:
// starts the hover (a leave notification asked for, the capture taken) while one of the
// program's windows is active, or ends it when the pointer is over another window, releasing
// the capture when no button is held. `hover` is the control's flag (0 or 1); the control is
// repainted whenever the hover starts again or ends.
void TrackHoverOnMove(HWND hWnd, UINT keys, POINT point, int& hover);

// Whether the pointer at `point` (client coordinates of `hWnd`) is over `hWnd` itself, not
// over a window in front of it.
bool IsPointerOver(HWND hWnd, POINT point);
