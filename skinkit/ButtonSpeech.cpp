/*
 * Maps a button's checked state to accessibility state bits and decides which key messages press a
 * focused button.
 */
#include "ButtonSpeech.h"

long ButtonAccessibleState(long role, bool checked)
{
    if (!checked)
        return 0;
    return role == ROLE_SYSTEM_PUSHBUTTON ? STATE_SYSTEM_PRESSED : STATE_SYSTEM_CHECKED;
}

bool IsButtonPressKey(UINT message, WPARAM wParam, LPARAM lParam, bool* swallow)
{
    const bool space = wParam == VK_SPACE || (message == WM_CHAR && wParam == L' ');
    *swallow = space && (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_CHAR);
    // Bit 30 of lParam is the previous key state, which is set on auto-repeat.
    const bool repeat = (lParam & (1 << 30)) != 0;
    return message == WM_KEYDOWN && wParam == VK_SPACE && !repeat;
}
