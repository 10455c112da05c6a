#include "CConfigApp.h"

#include <utility>

#include "CConfigDlg.h"
#include "DiagLog.h"
#include "FileSystem.h"
#include "GamingGlobals.h"
#include "InterProgram.h"
#include "resource.h"

CConfigApp::CConfigApp() = default;
CConfigApp::~CConfigApp() = default;

BOOL CConfigApp::InitInstance()
{
    // One window per session: a second copy ends silently and leaves the first as it was.
    CKernelHandle hMutex(::CreateMutexW(nullptr, FALSE, kConfigMutexName));
    if (::GetLastError() == ERROR_ALREADY_EXISTS)
        return TRUE;
    m_hMutex = std::move(hMutex);

    std::wstring folder;
    if (ProgramFolder(folder))
        g_ProgramFolder = folder + L"\\";
    WriteLog(g_ProgramFolder.c_str());
    EnsureAppDataFolder(kSettingsFolder);

    // The picture loader, the PNG decoder and the device plug-ins run in this apartment.
    m_apartment.Enter();
    m_gdiplus.Start();

    WriteLog(L"STEP CreateDlg");
    {
        CConfigDlg dlg;
        SetMainWindow(&dlg);
        dlg.DoModal(ResourceInstance(), MAKEINTRESOURCEW(IDD_CONFIG), nullptr);
        WriteLog(L"STEP CreateDlg -End");
        SetMainWindow(nullptr);
    }
    WriteLog(L"Instance End");
    return TRUE;
}

int CConfigApp::ExitInstance()
{
    WriteLog(L"STEP-ExitInstance()-End");
    m_gdiplus.Shutdown();
    m_hMutex.Reset();
    m_apartment.Leave();
    return CAppBase::ExitInstance();
}
