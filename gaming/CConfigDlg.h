// The configuration program's one window: a borderless, fixed-size, skinned dialog on the
// empty template 102, built at run time from the language and layout file. It keeps the
// working settings record and the last saved one, the discovered devices and the device kinds
// it offers.
//
// The window paints its background, pictures and captions, moves by its top strip, and hands
// the rest on: the controls to CMainControls, showing the record to CViewSync, what the
// controls do to CMainCommands.
#pragma once

#include <string>

#include "CConfigState.h"
#include "CDialogBase.h"
#include "CLanguageReader.h"
#include "CMainCommands.h"
#include "CMainControls.h"
#include "CMainMenus.h"
#include "CServiceLink.h"
#include "CSkinBackground.h"
#include "CSkinPicture.h"
#include "CSkinPrefetch.h"
#include "CSkinTextPainter.h"
#include "HandleOwners.h"
#include "SkinEntry.h"
#include "CViewSync.h"

class CConfigDlg : public CDialogBase {
public:
    CConfigDlg();
    ~CConfigDlg() override;

    static const int kMaxDeviceKinds = CConfigState::kMaxDeviceKinds;

    // For the commands.
    void EndWindow(INT_PTR result) { EndDialog(result); }
    // Writes the working record and restarts the service; the apply command and the save
    // before a profile switch come here. Only a record that reached the file counts as saved;
    // a failure is told in a message box. An apply asked for while one runs is ignored.
    void ApplySettings();
    // The words of a message box in the current language.
    std::wstring Text(MessageText text) const { return m_Language.GetMessageText(text); }
    // The skin again from the language file of lan_id, in place.
    void RebuildSkin();
    void OpenLanguageMenu(HWND hButton);
    void OpenDeviceMenu(HWND hTab);
    // True when a menu was open.
    bool CloseOpenMenu();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id, UINT notifyCode, HWND hControl) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnPaint() override;
    BOOL OnEraseBackground(HDC dc) override;
    void OnLButtonDown(UINT keys, POINT point) override;
    void OnMouseMove(UINT keys, POINT point) override;

private:
    // Device discovery and the device kinds offered, as the window comes into being; starts
    // decoding the skin's pictures.
    void DiscoverDevicesAndKinds();
    // The service starts no earlier than the settle time after discovery; the window is built
    // while that time runs.
    void StartServiceAfterSettling();
    void LoadSettingsRecord();
    void BuildSkin();
    void CentreOnScreen();
    // The captions and title by view; those outside `area` are skipped.
    void PaintTexts(HDC dc, const RECT& area);
    bool PointerOverEffectList() const;

    void ShowFailure(MessageText text, const std::wstring& detail);

    LRESULT OnCloseRequest(WPARAM who);
    void OnShowRequest();

    CConfigState m_State;
    std::wstring m_SettingsPath;

    CServiceLink m_ServiceLink;
    CLanguageReader m_Language;
    CSkinBackground m_Background;
    CSkinPicture m_MainPic1;
    CSkinPicture m_SyncPictures[2];  // "MAINPIC" 5 and 6
    SkinEntry m_VersionEntry;
    SkinEntry m_TextEntries[25];  // "LED_TEXT" 0 to 24
    std::wstring m_SyncTitle;     // "LED_STRING" 6
    std::wstring m_MusicTitle;    // "LED_STRING" 1
    RECT m_RepaintArea;
    CSkinTextPainter m_TextPainter;
    CMainControls m_Controls;
    CSkinPrefetch m_Prefetch;  // the first build's pictures, decoded during the wait
    DWORD m_DiscoveredAt = 0;  // tick count
    CViewSync m_View;
    CMainCommands m_Commands;
    CMainMenus m_Menus;
    bool m_bListHover;
    bool m_bSkinLoaded;
    bool m_bApplying = false;

    HICON m_hIcon;       // not owned: a shared resource icon
    HICON m_hSmallIcon;  // not owned: a shared resource icon
    CLibraryHandle m_richEdit;
};
