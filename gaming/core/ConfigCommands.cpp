/*
 * Carries out the main window's record-changing commands on plain Settings values. Apply and
 * default write the current entry or the music record, and a profile switch rebuilds the working
 * record from the last saved one. Menu items are mapped to devices and languages. The edit helpers
 * read typed text as the edit control would and decide whether to rewrite it in place.
 */
#include "ConfigCommands.h"

#include <algorithm>
#include <cwchar>

#include "ColorConvert.h"

static const int32_t kNumberEditMax = 255;

void ApplyControlsToRecord(const ApplyInput& input, Settings& settings, EffectInfo& entry)
{
    // Speed and effect always go into the entry, even in the music view; only the direction and
    // the colours follow audio_sw below.
    entry.Speed = SpeedSteps[std::clamp(input.SpeedPosition, 0, kSpeedSteps - 1)];
    entry.EffectId = input.Effect;
    int32_t* direction = &entry.Direction;
    ColorRef* colors = entry.Colors;
    if (settings.audio_sw != 0) {
        direction = &settings.music.Direction;
        colors = settings.music.Colors;
    }
    *direction = input.Direction;
    for (int i = 0; i < kColorSlots; ++i)
        colors[i] = input.Colors[i];
    // The level and the colour count reach the music record whichever target was chosen above.
    settings.music.Level = input.MusicLevel;
    settings.music.ColorCount = kColorSlots;
}

void DefaultCurrent(bool musicView, int32_t currentEffect, Settings& settings, EffectInfo& entry)
{
    if (musicView)
        ResetMusicInfo(settings.music);
    else
        entry = DefaultEffectInfo(currentEffect);
}

int SwitchProfileRecord(const Settings& lastSaved, int32_t ledSwitch, int profile, int kind,
                        int deviceCount, Settings& settings)
{
    if (profile < 0 || profile >= kProfileCount || kind < 0 || kind >= kDeviceKinds)
        return -1;
    // The language is saved before the last saved record overwrites the whole working one, then
    // put back.
    const int32_t language = settings.lan_id;
    settings = lastSaved;
    settings.lan_id = language;
    settings.led_sw = ledSwitch;
    settings.CurrentProfile = profile;
    settings.audio_sw = 0;
    settings.sync_sw = 0;
    KindProfile& part = settings.Profiles[profile].Kinds[kind];
    part.DevNum = deviceCount;
    // A part with three devices and Synchronize 1 answers 0, meaning all devices; a part with one
    // device answers 1 whatever Synchronize holds.
    return (part.DevNum == 1 || part.Synchronize == 0) ? 1 : 0;
}

static bool MusicInfoEqual(const MusicInfo& a, const MusicInfo& b)
{
    return a.Level == b.Level && a.SingleColor == b.SingleColor && a.Direction == b.Direction &&
           std::equal(a.Colors, a.Colors + kColorSlots, b.Colors);
}

bool SwitchDropsChanges(const Settings& working, const Settings& lastSaved)
{
    // Only fields that the switch overwrites are compared, and the music record is compared
    // without its ColorCount.
    if (working.Show_TrayIcon != lastSaved.Show_TrayIcon ||
        working.Show_OSD != lastSaved.Show_OSD || working.audio_sw != lastSaved.audio_sw ||
        working.razer_sw != lastSaved.razer_sw || working.sync_sw != lastSaved.sync_sw ||
        !MusicInfoEqual(working.music, lastSaved.music))
        return true;
    for (int p = 0; p < kProfileCount; ++p) {
        if (!ProfilesEqual(working.Profiles[p], lastSaved.Profiles[p]))
            return true;
    }
    return false;
}

int ChooseDeviceItem(int item, KindProfile& part)
{
    if (item == kAllDevicesItem) {
        part.Synchronize = 1;
        return 0;
    }
    // Items after 48 map to device numbers, so item 50 is device 2; numbers from 1 to
    // kDevicesWithRecord are edited unsynchronised.
    const int device = item - kAllDevicesItem;
    if (device < 1 || device > kDevicesWithRecord)
        return -1;
    part.Synchronize = 0;
    return device;
}

int LanguageOfItem(int item)
{
    const int language = item - kFirstLanguageItem;
    return (language >= 0 && language < kLanguageCount) ? language : -1;
}

int32_t NumberEditValue(const std::wstring& text)
{
    // The edit control's own reading: blanks, a sign, digits up to the first other character.
    const long long value = std::wcstoll(text.c_str(), nullptr, 10);
    // wcstoll already saturates at the long long limits, and clamping here holds a long run of
    // digits at INT32_MAX instead of letting it wrap.
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

bool NumberEditRewrite(const std::wstring& text, std::wstring& rewritten)
{
    const int32_t value = NumberEditValue(text);
    // In-range text is left as typed; "300" becomes "255", "-7" becomes "0", and "abc" reads as 0
    // and stays as it is.
    if (value >= 0 && value <= kNumberEditMax)
        return false;
    rewritten = std::to_wstring(std::clamp(value, 0, kNumberEditMax));
    return true;
}

int32_t NumberEditTakeOver(const std::wstring& text)
{
    return std::clamp(NumberEditValue(text), 0, kNumberEditMax);
}

std::wstring HexEditText(const std::wstring& text)
{
    const RgbColor rgb = HexTextToRgb(text);
    return RgbToHexText(rgb.Red, rgb.Green, rgb.Blue);
}

bool HexEditRewrite(const std::wstring& text, std::wstring& rewritten)
{
    static const size_t kHexDigits = 6;
    // Text that is shorter or longer than six characters is left alone, and only a complete
    // six-character entry is normalised.
    if (text.size() != kHexDigits)
        return false;
    std::wstring normal = HexEditText(text);
    // Text already in normal form answers false, so the edit is not rewritten and the caret keeps
    // its place.
    if (normal == text)
        return false;
    rewritten = normal;
    return true;
}
