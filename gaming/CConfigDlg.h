// The configuration program's one window: a borderless, fixed-size, skinned dialog on the
// empty template 102. It puts the window's pieces together and routes the window's messages
// to them; it does nothing of their work itself:
// - CConfigStartup: devices, settings and the service start, as the window comes into being;
// - CConfigState: the working and saved records and where the user is;
// - CMainSkin: the background, pictures and captions it paints;
// - CMainControls: the controls, built from the language file;
// - CViewSync: the record shown in the controls;
// - CMainCommands: what the controls and the menu choices do;
// - CMainMenus: the pop-up menus;
// - CMainPointer: moving by the top strip, the wheel over the effect list;
// - CMainKeyboard: Tab through the controls, the arrows through the effect list.
#pragma once

#include <string>

#include "CCanvasKeeper.h"
#include "CConfigStartup.h"
#include "CConfigState.h"
#include "CDialogBase.h"
#include "CLanguageReader.h"
#include "CMainCommands.h"
#include "CMainControls.h"
#include "CMainKeyboard.h"
#include "CMainMenus.h"
#include "CMainPointer.h"
#include "CMainSkin.h"
#include "CMainWindowRequests.h"
#include "CServiceLink.h"
#include "CViewSync.h"

class CConfigDlg : public CDialogBase, private CMainWindowRequests {
public:
    CConfigDlg();
    ~CConfigDlg() override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT id, UINT notifyCode, HWND hControl) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR idEvent) override;
    BOOL OnEraseBackground(HDC dc) override;
    void OnLButtonDown(UINT keys, POINT point) override;
    void OnMouseMove(UINT keys, POINT point) override;

private:
    // What the commands ask of the window.
    void RebuildSkin() override;
    void Minimise() override;
    void EndWindow(INT_PTR result) override { EndDialog(result); }
    bool Ask(MessageText question, MessageText caption) override;
    void TellFailure(MessageText text, const std::wstring& detail) override;

    // The skin and the controls from the language file of lan_id.
    void BuildSkin();
    void CentreOnScreen();
    // WM_DPICHANGED: the new DPI and the window rectangle the system suggests for it.
    void OnDpiChanged(int dpi, const RECT& suggested);
    LRESULT OnCloseRequest(WPARAM who);

    CConfigState m_State;
    CServiceLink m_ServiceLink;
    CConfigStartup m_Startup;
    CLanguageReader m_Language;
    CMainSkin m_Skin;
    CMainControls m_Controls;
    CViewSync m_View;
    CMainMenus m_Menus;
    CMainCommands m_Commands;
    CMainPointer m_Pointer;
    CMainKeyboard m_Keyboard;
    bool m_bSkinLoaded = false;
    // The paint canvas's bitmap while paints follow each other (a drag); checked every
    // kCanvasKeeperCheckMs and released at the first check that finds it unused.
    CCanvasKeeper m_CanvasKeeper;
    static const UINT_PTR kCanvasKeeperTimer = 1;
    static const UINT kCanvasKeeperCheckMs = 250;

    HICON m_hIcon;       // not owned: a shared resource icon
    HICON m_hSmallIcon;  // not owned: a shared resource icon
};
