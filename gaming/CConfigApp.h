// The configuration program's application object: one copy per session, one modal window.
#pragma once

#include "CAppBase.h"
#include "CGdiplusSession.h"
#include "CUiApartment.h"
#include "HandleOwners.h"

class CConfigApp : public CAppBase {
public:
    CConfigApp();
    ~CConfigApp() override;

protected:
    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    CKernelHandle m_hMutex;
    CUiApartment m_apartment;
    CGdiplusSession m_gdiplus;
};
