#include "CHidApp.h"

#include "InterProgram.h"

CHidApp::CHidApp() = default;
CHidApp::~CHidApp() = default;

BOOL CHidApp::InitInstance()
{
    // One service per session: a second copy leaves quietly without contacting the first.
    HANDLE hMutex = ::CreateMutexW(nullptr, FALSE, kHidWindowTitle);
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        if (hMutex != nullptr)
            ::CloseHandle(hMutex);
        return -1;
    }
    m_hMutex.Reset(hMutex);

    m_pHidWnd.reset(new CMyWnd());
    m_pHidWnd->Create();
    SetMainWindow(m_pHidWnd.get());
    return 1;
}

int CHidApp::ExitInstance()
{
    if (m_hMutex) {
        ::ReleaseMutex(m_hMutex.Get());
        m_hMutex.Reset();
    }
    SetMainWindow(nullptr);
    m_pHidWnd.reset();
    return CAppBase::ExitInstance();
}
