// The configuration program's one window: a borderless, fixed-size, skinned dialog on the
// empty template 102, built at run time from the language and layout file. It keeps the
// working settings record and the last saved one, the discovered devices and the device kinds
// it offers.
//
// Built so far: start-up (discovery, the service's first start, the settings), the background
// with its layout pictures and the version text, the drag strip, the requests from outside
// (close, show, help). The controls, views and commands join in BuildSkin, Refresh and
// OnCommand.
#pragma once

#include <string>

#include "CDialogBase.h"
#include "CLanguageReader.h"
#include "CServiceLink.h"
#include "CSkinBackground.h"
#include "CSkinPicture.h"
#include "CSkinTextPainter.h"
#include "DeviceModel.h"
#include "HandleOwners.h"
#include "LightingModel.h"

class CConfigDlg : public CDialogBase {
public:
    CConfigDlg();
    ~CConfigDlg() override;

    static const int kMaxDeviceKinds = 4;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id, UINT notifyCode, HWND hControl) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnPaint() override;
    BOOL OnEraseBackground(HDC dc) override;
    void OnLButtonDown(UINT keys, POINT point) override;

private:
    // What runs as the window comes into being, before its initialisation proper.
    void DiscoverAndStartService();
    void LoadSettingsRecord();
    KindProfile* CurrentPart();
    void BuildSkin();
    void CentreOnScreen();
    // Writes the working record and restarts the service; the apply command and the save
    // before a profile switch come here.
    void ApplySettings();

    LRESULT OnCloseRequest(WPARAM who);
    void OnShowRequest();

    Settings m_Setting;
    Settings m_LastSaved;
    DeviceList m_DevList;
    bool m_bDevicesFound;
    int m_KindFlags[kMaxDeviceKinds];
    int m_KindList[kMaxDeviceKinds];
    int m_KindCount;
    int m_CurrentKind;
    int m_CurrentEntry;
    std::wstring m_SettingsPath;

    CServiceLink m_ServiceLink;
    CLanguageReader m_Language;
    CSkinBackground m_Background;
    CSkinPicture m_MainPic1;
    SkinEntry m_VersionEntry;
    CSkinTextPainter m_TextPainter;
    bool m_bSkinLoaded;

    HICON m_hIcon;       // not owned: a shared resource icon
    HICON m_hSmallIcon;  // not owned: a shared resource icon
    CLibraryHandle m_richEdit;
};
