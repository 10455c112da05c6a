// The service's application object: one copy per logon session, one hidden window.
#pragma once

#include <memory>

#include "CAppBase.h"
#include "CMyWnd.h"
#include "HandleOwners.h"

class CHidApp : public CAppBase {
public:
    CHidApp();
    ~CHidApp() override;

protected:
    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    CKernelHandle m_hMutex;
    std::unique_ptr<CMyWnd> m_pHidWnd;
};
