// The service's hidden window: its only contact with the system and with the configuration
// program. Created once per process; it shows the tray icon and owns the service's state.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <string>

#include "CLedWorker.h"
#include "CWindowBase.h"
#include "DeviceModel.h"
#include "LightingModel.h"
#include "ScopedHandle.h"
#include "ServiceLiveValues.h"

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
    LRESULT OnApplySettings();

    void ApplySettings();
    void ReloadSettings();
    void DiscoverDramDevices();
    void BuildConfigPath();
    void RegisterSessionNotification();
    void UnregisterSessionNotification();
    void FillTrayIconData();
    void ShowTrayIcon();
    void RemoveTrayIcon();

    std::wstring m_strConfigFile;
    Settings m_Setting;
    Settings m_SettingWork;
    DeviceList m_DevList;
    // Found flags, mode switches and the sleeping flag: read live by the LED worker.
    CServiceLiveValues m_Live;
    float m_MusicGain;  // handed to the music analyser at every apply
    CLedWorker m_LedWorker;
    CLibraryHandle m_hWtsLib;
    NOTIFYICONDATAW m_nid;
    bool m_bComInitialized;
};

extern int32_t g_bTrayShown;
