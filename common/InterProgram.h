// What the two programs and their peers agree on: window titles (each also the name of that
// program's single-instance mutex), the messages that cross between the programs, and the
// per-user settings location. Plain values, so tests and stand-ins share them too.
#pragma once

// Window titles and single-instance mutex names.
const wchar_t kHidWindowTitle[] = L"Lumora Lighting Control_Hid";
const wchar_t kConfigWindowTitle[] = L"Lumora Lighting Control_Config";
const wchar_t* const kHidMutexName = kHidWindowTitle;
const wchar_t* const kConfigMutexName = kConfigWindowTitle;
// The on-screen display program the service closes (WM_CLOSE) when it ends.
const wchar_t kOsdWindowTitle[] = L"OSDMain";
const wchar_t kTrayTip[] = L"Orvane Lumora Lighting Control";

// To the service window: reload the settings file and apply it.
const unsigned int kApplySettingsMessage = 1324;
// To the service window, from its own notification-area icon.
const unsigned int kTrayCallbackMessage = 1125;
// To the configuration window: close request; wParam says who asks (anything else: ignored).
const unsigned int kConfigCloseRequest = 1624;
const unsigned int kCloseRequestFromOutside = 1625;  // accepted, sent by no program of ours
const unsigned int kCloseRequestSessionResumed = 1626;  // the service, on unlock or reconnect
// To the configuration window: show it restored (accepted from outside).
const unsigned int kConfigShowRequest = 4000;
// Registered message name: the configuration window answers how many GDI objects its own
// owners hold, so that a long run can be checked for leaks from outside (Wine counts no other
// process's GDI objects).
const wchar_t kLiveGdiObjectsQuery[] = L"Lumora.LiveGdiObjects";
// WM_CLOSE ends either program: the service posts it to the configuration window when the
// user exits from the tray menu, and the configuration program to the service on apply.

// Below the per-user roaming application-data folder.
const wchar_t kSettingsFolder[] = L"\\Orvane\\Lumora Lighting Control\\";
const wchar_t kSettingsFileSuffix[] = L"\\Orvane\\Lumora Lighting Control\\config";
