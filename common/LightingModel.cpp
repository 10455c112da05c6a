#include "LightingModel.h"

const EffectParams EffectParamTable[kEffectParamRows] = {
    {1, 0, 0},  // 0
    {1, 0, 0},  // 1
    {1, 1, 0},  // 2
    {1, 1, 0},  // 3
    {0, 1, 0},  // 4
    {0, 1, 1},  // 5
    {0, 1, 0},  // 6
    {1, 1, 0},  // 7
    {0, 1, 0},  // 8
    {1, 1, 1},  // 9
    {0, 1, 1},  // 10
    {0, 1, 0},  // 11
    {0, 1, 0},  // 12
    {0, 1, 0},  // 13
    {0, 0, 0},  // 14
    {1, 0, 1},  // music mode
    {0, 0, 0},  // sync mode
};

const ColorRef DefaultPalette[kColorSlots] = {
    0x000000FF, 0x0000FFFF, 0x0000FF00, 0x00FFFF00, 0x00FF0000, 0x00FF00FF, 0x00FFFFFF, 0x007D007D,
};

const int32_t SpeedSteps[kSpeedSteps] = {2, 1, 0, -1, -2};

int32_t DeviceEffectId(int32_t effectId)
{
    return effectId == kLastEffectId ? kLastEffectDeviceId : effectId;
}

int SpeedPosition(int32_t speed)
{
    for (int i = 0; i < kSpeedSteps; ++i) {
        if (SpeedSteps[i] == speed)
            return i;
    }
    return 0;
}

static void CopyDefaultPalette(ColorRef* colors)
{
    for (int i = 0; i < kColorSlots; ++i)
        colors[i] = DefaultPalette[i];
}

EffectInfo DefaultEffectInfo(int32_t effectId)
{
    EffectInfo info = {};
    info.EffectId = effectId;
    info.Reserved = 1;
    info.LedCount = kColorSlots;
    info.SingleColor = 0;
    CopyDefaultPalette(info.Colors);
    info.Speed = 0;
    info.Direction = 0;
    return info;
}

MusicInfo DefaultMusicInfo()
{
    MusicInfo music = {};
    CopyDefaultPalette(music.Colors);
    music.Level = kDefaultMusicLevel;
    music.SingleColor = 0;
    music.ColorCount = kColorSlots;
    music.Direction = 0;
    return music;
}

void ResetMusicInfo(MusicInfo& music)
{
    CopyDefaultPalette(music.Colors);
    music.Level = kDefaultMusicLevel;
    music.SingleColor = 0;
    music.Direction = 0;
}

bool EffectInfoEqual(const EffectInfo& a, const EffectInfo& b)
{
    if (a.EffectId != b.EffectId || a.SingleColor != b.SingleColor || a.Speed != b.Speed ||
        a.Direction != b.Direction)
        return false;
    // LedCount comes from a stored record and may hold anything; never read past the slots.
    int count = a.LedCount;
    if (count < 0)
        count = 0;
    if (count > kColorSlots)
        count = kColorSlots;
    for (int i = 0; i < count; ++i) {
        if (a.Colors[i] != b.Colors[i])
            return false;
    }
    return true;
}

static bool KindProfilesEqual(const KindProfile& a, const KindProfile& b)
{
    if (a.Synchronize != b.Synchronize)
        return false;
    // Record 0 plus one record per device; DevNum is stored, so keep it inside the 17 records.
    int last = a.DevNum;
    if (last < 0)
        last = 0;
    if (last > kDevicesWithRecord)
        last = kDevicesWithRecord;
    for (int i = 0; i <= last; ++i) {
        if (!EffectInfoEqual(a.Effects[i], b.Effects[i]))
            return false;
    }
    return true;
}

bool ProfilesEqual(const Profile& a, const Profile& b)
{
    for (int kind = 0; kind < kDeviceKinds; ++kind) {
        if (!KindProfilesEqual(a.Kinds[kind], b.Kinds[kind]))
            return false;
    }
    return true;
}

int DrivingRecordIndex(const KindProfile& kind, int deviceIndex)
{
    if (kind.Synchronize != 0 && kind.DevNum != 1)
        return 0;
    return deviceIndex + 1;
}
