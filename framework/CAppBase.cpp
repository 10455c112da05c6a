#include "CAppBase.h"

#include "CWindowBase.h"

CAppBase* CAppBase::s_pCurrent = nullptr;

CAppBase::CAppBase() : m_nExitCode(0), m_hInstance(nullptr), m_pMainWnd(nullptr)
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
    // A failed or declined start and a start without a main window both end quietly.
    if (InitInstance() && m_pMainWnd != nullptr && m_pMainWnd->Hwnd() != nullptr)
        m_nExitCode = RunMessageLoop();
    return ExitInstance();
}

int CAppBase::RunMessageLoop()
{
    MSG msg = {};
    for (;;) {
        BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0 || got == -1)
            break;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return static_cast<int>(msg.wParam);
}

void CAppBase::OnMainWindowDestroyed()
{
    ::PostQuitMessage(0);
}
