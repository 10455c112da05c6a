// The service's hidden window: its only contact with the system and with the configuration
// program. Created once per process; it shows the tray icon and owns the service's state.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "CLedWorker.h"
#include "CMusicAnalyzer.h"
#include "CTrayIcon.h"
#include "CWindowBase.h"
#include "DeviceModel.h"
#include "LightingModel.h"
#include "HandleOwners.h"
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
    BOOL OnCommand(UINT id, UINT notifyCode, HWND hControl) override;
    LRESULT OnPowerBroadcast(UINT event, LPARAM data) override;
    void OnSessionChange(UINT event, DWORD sessionId) override;
    BOOL OnDeviceChange(UINT event, DWORD_PTR data) override;

private:
    LRESULT OnApplySettings();
    LRESULT OnTrayNotify(UINT iconId, UINT mouseMessage);
    LRESULT OnTaskbarCreated();

    void OnSuspend();
    void OnResume();
    void OnSessionReturn();
    void OnSessionLeave();
    void ShowTrayMenu();
    void OpenConfiguration();
    void ExitBoth();

    void ApplySettings();
    void ReloadSettings();
    void DiscoverDramDevices();
    void BuildConfigPath();
    void RegisterSessionNotification();
    void UnregisterSessionNotification();

    std::wstring m_strConfigFile;
    Settings m_Setting;
    Settings m_SettingWork;
    DeviceList m_DevList;
    // Found flags, mode switches and the sleeping flag: read live by the LED worker.
    CServiceLiveValues m_Live;
    // The music meter's capture; destroyed after the worker, which wakes it.
    CMusicAnalyzer m_Music;
    CLedWorker m_LedWorker;
    CLibraryHandle m_hWtsLib;
    CTrayIcon m_TrayIcon;
    bool m_bTrayRemovedBySession;
    UINT m_uTaskbarCreated;
    bool m_bComInitialized;
};
