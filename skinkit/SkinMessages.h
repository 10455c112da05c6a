// Every private message of the configuration program and its controls, by name, and the
// identifiers its sliders report: the controls post them to their parent, the main window
// posts the last one to itself.
#pragma once

#include <windows.h>

#include <cstdint>

// A slider's value: wParam the value, lParam the slider's identifier.
const UINT kSliderChangedMessage = 0x446;
// A menu row chosen: wParam low word the menu level (0xFFFF for the owner's menu), high word
// the entry's index; lParam high word the entry's identifier.
const UINT WM_SKINMENU_CLICK = 0x501;
// The main window's own request to open a pop-up menu once the current message is done:
// wParam the menu's kind (low word) and the request's number (high word), lParam the button.
const UINT kMenuOpenRequest = WM_APP + 1;

// The identifiers the sliders report with their values.
const int32_t kVSliderIdentifier = 10001;  // the vertical bar: the effect list's scroll bar
const int32_t kRedSliderId = 10002;
const int32_t kGreenSliderId = 10003;
const int32_t kBlueSliderId = 10004;
const int32_t kSaturationSliderId = 10005;
const int32_t kKnobIdentifier = 10006;  // the hue knob
const int32_t kBrightnessSliderId = 10007;
const int32_t kSpeedSliderId = 10008;
const int32_t kMusicLevelSliderId = 10010;
