; Installer of Lumora Lighting Control: the shipped 32-bit install image, installed for every
; user of the machine. Built by build-installer.sh, which defines
;   VERSION        the programs' version as the window shows it ("1.00.35")
;   VI_VERSION     the same in four numbers, for the file's version resource
;   ICON           the configuration program's icon
;   SIDE_BITMAP    the picture beside the welcome and finish pages
;   SIDE_BITMAP_200  the same at 200 %, for scaled displays
;   INSTALL_FILES  the File lines of the install image, folder by folder
;   REMOVE_FILES   the Delete and RMDir lines that undo them
;   OUT_FILE       where the installer goes
; Nothing of the user's is touched: the settings file lives in the user's application data
; and stays when the suite is removed.

Unicode true
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define PRODUCT "Lumora Lighting Control"
!define PUBLISHER "Orvane"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumora Lighting Control"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "Lumora Lighting Control"
!define SHORTCUT "$SMPROGRAMS\Lumora Lighting Control.lnk"
!define UNINSTALLER "Uninstall.exe"
; The programs' windows, each titled like the program's single-instance mutex.
!define CONFIG_TITLE "Lumora Lighting Control_Config"
!define HID_TITLE "Lumora Lighting Control_Hid"
!define CONFIG_CLOSE_REQUEST 1624
!define CLOSE_REQUEST_FROM_OUTSIDE 1625
; How long each program is given to end before setup gives up.
!define END_TIMEOUT_MS 20000

Name "${PRODUCT}"
OutFile "${OUT_FILE}"
InstallDir "$PROGRAMFILES\Orvane\Lumora Lighting Control"
; Installing again goes where the suite is.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEFINISHPAGE_BITMAP "${SIDE_BITMAP}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${SIDE_BITMAP}"
; The language chosen at installation is the uninstaller's too; kept with the uninstall entry.
!define MUI_LANGDLL_REGISTRY_ROOT HKLM
!define MUI_LANGDLL_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "Installer Language"
!define MUI_LANGDLL_ALLLANGUAGES

!define MUI_PAGE_CUSTOMFUNCTION_PRE SideBitmapForScale
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_PRE SideBitmapForScale
!define MUI_FINISHPAGE_TEXT "$(FinishText)"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The suite's four languages.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "TradChinese"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_RESERVEFILE_LANGDLL

LangString FinishText ${LANG_ENGLISH} "${PRODUCT} is installed.$\r$\n$\r$\nThe lighting service starts at every logon. Open ${PRODUCT} from the Start menu to choose your lighting."
LangString FinishText ${LANG_SIMPCHINESE} "${PRODUCT} 已安装。$\r$\n$\r$\n灯光服务会在每次登录时启动。请从“开始”菜单打开 ${PRODUCT} 来选择灯光效果。"
LangString FinishText ${LANG_TRADCHINESE} "${PRODUCT} 已安裝。$\r$\n$\r$\n燈光服務會在每次登入時啟動。請從「開始」功能表開啟 ${PRODUCT} 來選擇燈光效果。"
LangString FinishText ${LANG_GERMAN} "${PRODUCT} ist installiert.$\r$\n$\r$\nDer Beleuchtungsdienst startet bei jeder Anmeldung. Öffnen Sie ${PRODUCT} im Startmenü, um Ihre Beleuchtung zu wählen."

LangString Closing ${LANG_ENGLISH} "Closing ${PRODUCT}..."
LangString Closing ${LANG_SIMPCHINESE} "正在关闭 ${PRODUCT}..."
LangString Closing ${LANG_TRADCHINESE} "正在關閉 ${PRODUCT}..."
LangString Closing ${LANG_GERMAN} "${PRODUCT} wird beendet..."

LangString StillRunning ${LANG_ENGLISH} "${PRODUCT} is still running and could not be closed.$\r$\n$\r$\nChoose Exit in the menu of its icon in the notification area, then try again."
LangString StillRunning ${LANG_SIMPCHINESE} "${PRODUCT} 仍在运行，无法关闭。$\r$\n$\r$\n请在通知区域中它的图标菜单里选择“退出”，然后重试。"
LangString StillRunning ${LANG_TRADCHINESE} "${PRODUCT} 仍在執行，無法關閉。$\r$\n$\r$\n請在通知區域中它的圖示選單裡選擇「結束」，然後再試一次。"
LangString StillRunning ${LANG_GERMAN} "${PRODUCT} läuft noch und konnte nicht beendet werden.$\r$\n$\r$\nWählen Sie „Beenden“ im Menü seines Symbols im Infobereich und versuchen Sie es dann erneut."

LangString SettingsKept ${LANG_ENGLISH} "Your lighting settings are kept."
LangString SettingsKept ${LANG_SIMPCHINESE} "您的灯光设置已保留。"
LangString SettingsKept ${LANG_TRADCHINESE} "您的燈光設定已保留。"
LangString SettingsKept ${LANG_GERMAN} "Ihre Beleuchtungseinstellungen bleiben erhalten."

VIProductVersion "${VI_VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${PUBLISHER}"

; Ends one program of the suite: asks its window to close (once per window) and waits for
; its process to end. The program counts as running while its window or its single-instance
; mutex exists, so a copy that is still starting (mutex, no window yet) is waited for too.
; Leaves "ended" or "running" on the stack.
!macro END_PROGRAM_FUNCTION un
Function ${un}EndProgram
  Exch $R0 ; wParam
  Exch
  Exch $R1 ; message
  Exch 2
  Exch $R2 ; title
  Push $R3
  Push $R4
  Push $R5
  Push $R6
  System::Call 'kernel32::GetTickCount() i .R3'
  IntOp $R3 $R3 + ${END_TIMEOUT_MS}
  StrCpy $R6 0 ; the window last asked
  ${Do}
    System::Call 'user32::FindWindowW(p 0, w R2) p .R4'
    ${If} $R4 P<> 0
      ${If} $R4 P<> $R6
        StrCpy $R6 $R4
        System::Call 'user32::GetWindowThreadProcessId(p R4, *i .R5)'
        ; SYNCHRONIZE: enough to wait for it.
        System::Call 'kernel32::OpenProcess(i 0x00100000, i 0, i R5) p .R5'
        System::Call 'user32::PostMessageW(p R4, i R1, p R0, p 0)'
        ${If} $R5 P<> 0
          System::Call 'kernel32::GetTickCount() i .R4'
          IntOp $R4 $R3 - $R4
          ${If} $R4 < 0
            StrCpy $R4 0
          ${EndIf}
          System::Call 'kernel32::WaitForSingleObject(p R5, i R4)'
          System::Call 'kernel32::CloseHandle(p R5)'
        ${EndIf}
      ${EndIf}
    ${Else}
      System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w R2) p .R4'
      ${If} $R4 P= 0
        StrCpy $R0 "ended"
        ${Break}
      ${EndIf}
      System::Call 'kernel32::CloseHandle(p R4)'
    ${EndIf}
    System::Call 'kernel32::GetTickCount() i .R4'
    IntOp $R4 $R3 - $R4
    ${If} $R4 <= 0
      StrCpy $R0 "running"
      ${Break}
    ${EndIf}
    Sleep 100
  ${Loop}
  Pop $R6
  Pop $R5
  Pop $R4
  Pop $R3
  Pop $R2
  Exch
  Pop $R1
  Exch $R0 ; the result replaces the caller's $R0 on the stack
FunctionEnd

; The configuration window first (its close request, as from outside), then the service
; (WM_CLOSE to its window). Aborts setup, with error level 2, when either is still running:
; no file is touched while a program of the suite may still use it.
Function ${un}EndPrograms
  DetailPrint "$(Closing)"
  ${Do}
    Push "${CONFIG_TITLE}"
    Push ${CONFIG_CLOSE_REQUEST}
    Push ${CLOSE_REQUEST_FROM_OUTSIDE}
    Call ${un}EndProgram
    Pop $0
    ${If} $0 == "ended"
      Push "${HID_TITLE}"
      Push ${WM_CLOSE}
      Push 0
      Call ${un}EndProgram
      Pop $0
    ${EndIf}
    ${If} $0 == "ended"
      Return
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(StillRunning)" /SD IDCANCEL IDRETRY retry
    DetailPrint "$(StillRunning)"
    SetErrorLevel 2
    Abort
    retry:
  ${Loop}
FunctionEnd
!macroend
!insertmacro END_PROGRAM_FUNCTION ""
!insertmacro END_PROGRAM_FUNCTION "un."

; On a scaled display the pages draw the side picture larger: from 125 % up they take the 200 %
; one, which stays sharp drawn smaller, where the 100 % one would blur drawn larger. The page
; loads the picture after this, from where its set-up put the 100 % one.
Function SideBitmapForScale
  Push $0
  Push $1
  System::Call 'user32::GetDC(p0)p.r0'
  System::Call 'gdi32::GetDeviceCaps(pr0, i90)i.r1' ; LOGPIXELSY: the system's DPI
  System::Call 'user32::ReleaseDC(p0, pr0)'
  ${If} $1 > 96
    InitPluginsDir
    File "/oname=$PLUGINSDIR\modern-wizard.bmp" "${SIDE_BITMAP_200}"
  ${EndIf}
  Pop $1
  Pop $0
FunctionEnd

Function .onInit
  !insertmacro MUI_LANGDLL_DISPLAY
FunctionEnd

Function un.onInit
  !insertmacro MUI_UNGETLANGUAGE
FunctionEnd

Section "Install"
  SetShellVarContext all
  ; Installing over a running suite: both programs end before their files are replaced.
  Call EndPrograms

  !include "${INSTALL_FILES}"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  CreateShortcut "${SHORTCUT}" "$INSTDIR\Gaming.exe" "" "$INSTDIR\Gaming.exe" 0
  ; The service at every logon of every user; the path quoted, as it may hold spaces.
  WriteRegStr HKLM "${RUN_KEY}" "${RUN_VALUE}" '"$INSTDIR\hid.exe"'

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\Gaming.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Call un.EndPrograms

  !include "${REMOVE_FILES}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  ; The publisher's folder of the default location, once nothing else is in it.
  ${GetParent} "$INSTDIR" $0
  ${GetFileName} $0 $1
  ${If} $1 == "Orvane"
    RMDir "$0"
  ${EndIf}

  Delete "${SHORTCUT}"
  DeleteRegValue HKLM "${RUN_KEY}" "${RUN_VALUE}"
  ; Last: while the entry exists, the suite can still be uninstalled from Apps & features.
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DetailPrint "$(SettingsKept)"
SectionEnd
