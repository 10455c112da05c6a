// What the main window's commands do to the working settings record, free of the platform:
// apply's copy of the controls into the record, default, the record side of a profile switch
// and of a device-kind tab, the device and language menu choices, and the number and
// hexadecimal edits' text rules.
#pragma once

#include <cstdint>
#include <string>

#include "LightingModel.h"

// What apply takes from the controls.
struct ApplyInput {
    int SpeedPosition;  // 0..4
    int32_t Effect;
    int32_t Direction;
    ColorRef Colors[kColorSlots];  // the eight slots as shown
    int32_t MusicLevel;
};
// Speed and effect into `entry`; direction and colours into the music record when audio_sw is
// not 0 (the music view the user edited), else into `entry`; the music level, and ColorCount 8.
// A speed position outside 0..4 counts as the nearer end.
void ApplyControlsToRecord(const ApplyInput& input, Settings& settings, EffectInfo& entry);

// Default: in the music view the music record's reset, else the entry's defaults for
// `currentEffect`.
void DefaultCurrent(bool musicView, int32_t currentEffect, Settings& settings, EffectInfo& entry);

// The record side of a switch to profile `profile` (0..3): the last saved record over the
// working one with lan_id kept, led_sw from the window, CurrentProfile, music and sync off; the
// part of `kind` (0 or 1) gets DevNum `deviceCount`. Answers the entry to edit: 1 when the part
// has one device or is not synchronised, else 0. A profile outside 0..3 or a kind outside 0..1
// changes nothing and answers -1.
int SwitchProfileRecord(const Settings& lastSaved, int32_t ledSwitch, int profile, int kind,
                        int deviceCount, Settings& settings);

// Whether a profile switch would drop something the user set and has not applied: anything in
// which `working` differs from `lastSaved` and that the switch overwrites. The language and
// the LED switch are kept by the switch and the profile is the user's new choice, so they
// do not count; nor do what follows from the devices found (DevNum, LedCount) and the music
// record's ColorCount, which apply always writes as 8.
bool SwitchDropsChanges(const Settings& working, const Settings& lastSaved);

// A choice from the device menu: item 48 (all devices) synchronises the part and edits entry
// 0; items 49 to 64 edit device 1 to 16 unsynchronised. Answers the entry, or -1 (and nothing
// changed) for any other item.
int ChooseDeviceItem(int item, KindProfile& part);
// A choice from the language menu: items 16 to 19 give language 0 to 3; -1 for others.
int LanguageOfItem(int item);

// The device menu's items: 48 and 48 + n for the devices 1..count (at most 16).
const int kAllDevicesItem = 48;
const int kFirstLanguageItem = 16;

// The number edits. At a key release other than Enter: above 255 shows "255", below 0 "0",
// otherwise the text stays (answers false: nothing to rewrite). With Enter, and when another
// control takes over: the number limited to 0..255. Text that is no number reads as 0.
int32_t NumberEditValue(const std::wstring& text);
bool NumberEditRewrite(const std::wstring& text, std::wstring& rewritten);
int32_t NumberEditTakeOver(const std::wstring& text);

// The hexadecimal edit. With Enter its text is written back as HexEditText (six upper-case
// digits of the colour read from it) before it is taken over. At any other key release a text
// of exactly six characters is rewritten the same way; answers false when there is nothing to
// rewrite (another length, or the text is already in that form), so the caret stays put.
std::wstring HexEditText(const std::wstring& text);
bool HexEditRewrite(const std::wstring& text, std::wstring& rewritten);
