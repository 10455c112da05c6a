// Baseline for the configuration window's benchmarks: the least a dialog program can be, a
// visible modal dialog from an in-memory template with one line of text, built and linked
// like the configuration program, and as large as its window (the window system keeps a
// surface of the window's size for either).
#include <windows.h>

namespace {

// The configuration window's size (its skin's background picture) at 100 %; at the display's
// scale as the window takes it.
const int kWidth = 900;
const int kHeight = 560;

int ScaledToDisplay(int length)
{
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
    if (screen != nullptr)
        ::ReleaseDC(nullptr, screen);
    return ::MulDiv(length, dpi > 0 ? dpi : 96, 96);
}

INT_PTR CALLBACK DialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        ::SetWindowTextW(hDlg, L"Lumora trivial dialog");
        // Centred on the work area as the configuration window is, whole on the screen.
        const int width = ScaledToDisplay(kWidth);
        const int height = ScaledToDisplay(kHeight);
        RECT work = {};
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        ::SetWindowPos(hDlg, nullptr, work.left + (work.right - work.left - width) / 2,
                       work.top + (work.bottom - work.top - height) / 2, width, height,
                       SWP_NOZORDER);
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        ::EndDialog(hDlg, IDCANCEL);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, PWSTR, int)
{
    // One template, one static control: the words must be aligned as the system reads them.
    struct alignas(4) Template {
        DLGTEMPLATE Dialog;
        WORD Menu, Class, Title;
        DLGITEMTEMPLATE Item;
        WORD ItemClass[2];
        wchar_t ItemText[8];
        WORD Extra;
    } t = {};
    t.Dialog.style = WS_POPUP | WS_VISIBLE | WS_BORDER | DS_CENTER;
    t.Dialog.cdit = 1;
    t.Dialog.cx = 322;
    t.Dialog.cy = 202;
    t.Item.style = WS_CHILD | WS_VISIBLE | SS_LEFT;
    t.Item.x = 10;
    t.Item.y = 10;
    t.Item.cx = 100;
    t.Item.cy = 10;
    t.Item.id = 1;
    t.ItemClass[0] = 0xFFFF;
    t.ItemClass[1] = 0x0082;  // static
    lstrcpyW(t.ItemText, L"Trivial");
    return static_cast<int>(
        ::DialogBoxIndirectParamW(hInstance, &t.Dialog, nullptr, DialogProc, 0));
}
