#include "CAppBase.h"

#include "CDialogBase.h"
#include "CWindowBase.h"

CAppBase* CAppBase::s_pCurrent = nullptr;

CAppBase::CAppBase()
    : m_nExitCode(0), m_hInstance(nullptr), m_hResources(nullptr), m_pMainWnd(nullptr)
{
    s_pCurrent = this;
}

CAppBase::~CAppBase()
{
    if (s_pCurrent == this)
        s_pCurrent = nullptr;
}

int CAppBase::Main(HINSTANCE hInstance)
{
    m_hInstance = hInstance;
    if (m_hResources == nullptr)
        m_hResources = hInstance;
    // A failed or declined start and a start without a main window both end quietly.
    if (InitInstance() && m_pMainWnd != nullptr && m_pMainWnd->Hwnd() != nullptr)
        m_nExitCode = RunMessageLoop();
    // Taken off as the main window first: its end must not ask a loop that has ended to end.
    CWindowBase* leftover = m_pMainWnd;
    m_pMainWnd = nullptr;
    if (leftover != nullptr)
        leftover->DestroyWindow();
    return ExitInstance();
}

int CAppBase::RunMessageLoop()
{
    MSG msg = {};
    for (;;) {
        BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1)
            break;
        if (CDialogBase::RouteDialogMessage(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

void CAppBase::OnMainWindowDestroyed()
{
    m_pMainWnd = nullptr;  // its object may delete itself next
    ::PostQuitMessage(0);
}
