/*
 * The process entry point: its exit code is whatever CHidApp::Main returns.
 */
#include <windows.h>

#include "CHidApp.h"

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, PWSTR, int)
{
    CHidApp app;
    return app.Main(hInstance);
}
