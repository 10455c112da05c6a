#include "SettingsFile.h"

namespace {

const wchar_t kGlobalSection[] = L"Setting";
const wchar_t kMusicKey[] = L"fMusicInfo";
const wchar_t kDeviceKey[] = L"Device";

// The integers of section "Setting", in the stored order, with their defaults when missing.
struct GlobalKey {
    const wchar_t* Name;
    int32_t Settings::*Field;
    int32_t Default;
};
const GlobalKey kGlobalKeys[] = {
    {L"Show_TrayIcon", &Settings::Show_TrayIcon, 1},
    {L"Show_OSD", &Settings::Show_OSD, 1},
    {L"lan_id", &Settings::lan_id, 0},
    {L"led_sw", &Settings::led_sw, 1},
    {L"audio_sw", &Settings::audio_sw, 0},
    {L"razer_sw", &Settings::razer_sw, 1},
    {L"sync_sw", &Settings::sync_sw, 0},
    {L"CurrentProfile", &Settings::CurrentProfile, 0},
};

const int32_t kDefaultSynchronize = 1;
const int32_t kDefaultDevNum = 2;

// Key names of one kind's half of a profile section: DRAM plain, SSD with "_SSD".
struct KindKeys {
    const wchar_t* Synchronize;
    const wchar_t* DevNum;
    const wchar_t* EffectPrefix;
};
const KindKeys kKindKeys[kDeviceKinds] = {
    {L"Synchronize", L"DevNum", L"EffectInfo"},
    {L"Synchronize_SSD", L"DevNum_SSD", L"EffectInfo_SSD"},
};

std::wstring ProfileSection(int profile)
{
    return L"Profile" + std::to_wstring(profile) + L"Setting";
}

std::wstring EffectKey(const KindKeys& keys, int record)
{
    return keys.EffectPrefix + std::to_wstring(record);
}

void ReadKind(KindProfile& kind, const KindKeys& keys, IniFile& file, const std::wstring& section)
{
    kind.Synchronize = file.GetInt(section, keys.Synchronize, kDefaultSynchronize);
    kind.DevNum = file.GetInt(section, keys.DevNum, kDefaultDevNum);
    for (int record = 0; record < kEffectRecords; ++record) {
        // Every reader indexes tables by EffectId: an unknown effect voids the whole record.
        EffectInfo& effect = kind.Effects[record];
        effect = DefaultEffectInfo(kDefaultEffectId);
        file.GetStruct(section, EffectKey(keys, record), &effect, sizeof effect);
        if (effect.EffectId < 0 || effect.EffectId > kLastEffectId)
            effect = DefaultEffectInfo(kDefaultEffectId);
    }
}

bool WriteKind(const KindProfile& kind, const KindKeys& keys, IniFile& file,
               const std::wstring& section)
{
    if (!file.WriteInt(section, keys.Synchronize, kind.Synchronize) ||
        !file.WriteInt(section, keys.DevNum, kind.DevNum))
        return false;
    for (int record = 0; record < kEffectRecords; ++record) {
        if (!file.WriteStruct(section, EffectKey(keys, record), &kind.Effects[record],
                              sizeof kind.Effects[record]))
            return false;
    }
    return true;
}

}  // namespace

void ClearSettings(Settings& settings)
{
    settings = Settings();
    for (const GlobalKey& key : kGlobalKeys)
        settings.*key.Field = -1;
}

int32_t LanguageIndexForLangId(uint16_t langId)
{
    switch (langId) {
        case 0x0804:
        case 0x1004:
            return 1;
        case 0x0404:
        case 0x0C04:
        case 0x1404:
            return 2;
        default:
            break;
    }
    const uint16_t kPrimaryGerman = 0x07;
    return (langId & 0x3FF) == kPrimaryGerman ? 3 : 0;
}

void ApplyDefaults(Settings& settings, uint16_t systemLangId)
{
    for (const GlobalKey& key : kGlobalKeys)
        settings.*key.Field = key.Default;
    settings.lan_id = LanguageIndexForLangId(systemLangId);
    for (Profile& profile : settings.Profiles) {
        for (KindProfile& kind : profile.Kinds) {
            kind.Synchronize = kDefaultSynchronize;
            kind.DevNum = kDefaultDevNum;
            for (EffectInfo& effect : kind.Effects)
                effect = DefaultEffectInfo(kDefaultEffectId);
        }
    }
    settings.music = DefaultMusicInfo();
}

void ReadSettings(Settings& settings, IniFile& file)
{
    for (const GlobalKey& key : kGlobalKeys)
        settings.*key.Field = file.GetInt(kGlobalSection, key.Name, key.Default);
    // The profile index selects one of four records everywhere it is used.
    if (settings.CurrentProfile < 0 || settings.CurrentProfile >= kProfileCount)
        settings.CurrentProfile = 0;
    // GetStruct leaves the default in place unless the stored value is whole and sound.
    settings.music = DefaultMusicInfo();
    file.GetStruct(kGlobalSection, kMusicKey, &settings.music, sizeof settings.music);
    for (int p = 0; p < kProfileCount; ++p) {
        const std::wstring section = ProfileSection(p);
        for (int kind = 0; kind < kDeviceKinds; ++kind)
            ReadKind(settings.Profiles[p].Kinds[kind], kKindKeys[kind], file, section);
    }
}

void ReadSettings(Settings& settings, const std::wstring& path)
{
    IniFile file(path);
    ReadSettings(settings, file);
}

bool WriteSettings(const Settings& settings, IniFile& file)
{
    // A read-only file or a missing folder fails every key alike: the first failure says it.
    for (const GlobalKey& key : kGlobalKeys) {
        if (!file.WriteInt(kGlobalSection, key.Name, settings.*key.Field))
            return false;
    }
    if (!file.WriteStruct(kGlobalSection, kMusicKey, &settings.music, sizeof settings.music))
        return false;
    for (int p = 0; p < kProfileCount; ++p) {
        const std::wstring section = ProfileSection(p);
        for (int kind = 0; kind < kDeviceKinds; ++kind) {
            if (!WriteKind(settings.Profiles[p].Kinds[kind], kKindKeys[kind], file, section))
                return false;
        }
    }
    return true;
}

bool WriteSettings(const Settings& settings, const std::wstring& path)
{
    IniFile file(path);
    return WriteSettings(settings, file);
}

bool LoadSettings(Settings& settings, const std::wstring& path, uint16_t systemLangId)
{
    if (PathExists(path)) {
        ReadSettings(settings, path);
        return true;
    }
    ClearSettings(settings);
    ApplyDefaults(settings, systemLangId);
    return WriteSettings(settings, path);
}

bool LoadSettings(Settings& settings, const std::wstring& path)
{
    return LoadSettings(settings, path, SystemDefaultLangId());
}

bool WriteDeviceState(const std::wstring& path, int32_t value)
{
    IniFile file(path);
    return file.WriteInt(kGlobalSection, kDeviceKey, value);
}
