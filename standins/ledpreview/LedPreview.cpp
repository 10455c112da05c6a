// ledpreview: shows the virtual DRAM modules as rows of LEDs, following the plug-in's journal.
// Test and demo only. Command line: the journal's path, else %VDRAM_JOURNAL%.
#include <windows.h>
#include <shellapi.h>

#include <memory>
#include <string>

#include "CAppBase.h"
#include "CPreviewWindow.h"

namespace {

struct LocalFreeDeleter {
    void operator()(LPWSTR* p) const { ::LocalFree(p); }
};

std::wstring JournalPathFromCommandLine()
{
    int count = 0;
    std::unique_ptr<LPWSTR, LocalFreeDeleter> args(
        ::CommandLineToArgvW(::GetCommandLineW(), &count));
    if (args && count > 1 && args.get()[1][0] != L'\0')
        return args.get()[1];
    wchar_t value[MAX_PATH * 2];
    const DWORD length = ::GetEnvironmentVariableW(L"VDRAM_JOURNAL", value, MAX_PATH * 2);
    return length > 0 && length < MAX_PATH * 2 ? std::wstring(value) : std::wstring();
}

class CPreviewApp : public CAppBase {
protected:
    BOOL InitInstance() override
    {
        m_window = std::make_unique<CPreviewWindow>(JournalPathFromCommandLine());
        if (!m_window->Create())
            return FALSE;
        SetMainWindow(m_window.get());
        ::ShowWindow(m_window->Hwnd(), SW_SHOWNORMAL);
        ::UpdateWindow(m_window->Hwnd());
        return TRUE;
    }

private:
    std::unique_ptr<CPreviewWindow> m_window;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    CPreviewApp app;
    return app.Main(instance);
}
