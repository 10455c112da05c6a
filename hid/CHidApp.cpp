#include "CHidApp.h"

#include <utility>

#include "InterProgram.h"

CHidApp::CHidApp() = default;
CHidApp::~CHidApp() = default;

BOOL CHidApp::InitInstance()
{
    // One service per session: a second copy leaves quietly without contacting the first.
    // The mutex is never owned, only held open: its name is the marker. A name taken by an
    // object of another kind fails the call; this copy cannot tell whether a service runs
    // and leaves just as quietly.
    CKernelHandle hMutex(::CreateMutexW(nullptr, FALSE, kHidMutexName));
    const DWORD error = ::GetLastError();
    if (!hMutex || error == ERROR_ALREADY_EXISTS)
        return FALSE;
    m_hMutex = std::move(hMutex);

    m_pHidWnd.reset(new CMyWnd());
    m_pHidWnd->Create();
    SetMainWindow(m_pHidWnd.get());
    return TRUE;
}

int CHidApp::ExitInstance()
{
    m_hMutex.Reset();
    SetMainWindow(nullptr);
    m_pHidWnd.reset();
    return CAppBase::ExitInstance();
}
