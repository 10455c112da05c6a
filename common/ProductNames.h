// Names both programs and their peers agree on: window titles (also the mutex names),
// the per-user settings location.
#pragma once

const wchar_t kHidWindowTitle[] = L"Lumora Lighting Control_Hid";
const wchar_t kConfigWindowTitle[] = L"Lumora Lighting Control_Config";
const wchar_t kOsdWindowTitle[] = L"OSDMain";
const wchar_t kTrayTip[] = L"Orvane Lumora Lighting Control";

// Below the per-user roaming application-data folder.
const wchar_t kSettingsFolder[] = L"\\Orvane\\Lumora Lighting Control\\";
const wchar_t kSettingsFileSuffix[] = L"\\Orvane\\Lumora Lighting Control\\config";
