#include <windows.h>

#include "CConfigApp.h"

int WINAPI wWinMain(HINSTANCE hInstance, HINSTANCE, PWSTR, int)
{
    CConfigApp app;
    return app.Main(hInstance);
}
