// The service's hidden window: its only contact with the system and with the configuration
// program. Created once per process; it shows the tray icon and owns the service's state.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <string>

#include "CWindowBase.h"
#include "LightingModel.h"
#include "ScopedHandle.h"

class CMyWnd : public CWindowBase {
public:
    CMyWnd();
    ~CMyWnd() override;

    virtual BOOL Create();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int OnCreate(CREATESTRUCTW* pCreate) override;
    void OnDestroy() override;

private:
    void BuildConfigPath();
    void RegisterSessionNotification();
    void UnregisterSessionNotification();
    void FillTrayIconData();
    void ShowTrayIcon();
    void RemoveTrayIcon();

    std::wstring m_strConfigFile;
    Settings m_Setting;
    Settings m_SettingWork;
    int32_t m_bDramFound;
    int32_t m_bSsdFound;
    int32_t m_AudioMode;
    int32_t m_SyncMode;
    int32_t m_RazerMode;
    int32_t m_bSleeping;
    CLibraryHandle m_hWtsLib;
    NOTIFYICONDATAW m_nid;
    bool m_bComInitialized;
};

extern int32_t g_bTrayShown;
