// The shared lighting vocabulary of both programs: effect, music, profile and settings records.
// Everything here is stored byte for byte in the settings file, so every record is a plain
// layout of little-endian 32-bit values whose sizes and offsets are fixed below.
#pragma once

#include <cstddef>
#include <cstdint>

typedef uint32_t ColorRef;  // 0x00BBGGRR: red in the lowest byte

enum DeviceKind : int32_t { DeviceKindDram = 0, DeviceKindSsd = 1 };

const int kDeviceKinds = 2;
const int kProfileCount = 4;
const int kEffectRecords = 17;  // record 0 for all devices, 1..16 per device
const int kDevicesWithRecord = 16;
const int kColorSlots = 8;
const int kEffectIdCount = 15;  // 0..14
const int kSpeedSteps = 5;
const int kLanguageCount = 4;

const int32_t kDramTypeValue = 458752;  // 0x70000
const int32_t kSsdTypeValue = 393216;   // 0x60000

const int32_t kDefaultEffectId = 1;
const int32_t kDefaultMusicLevel = 10;

// Effect id as a device receives it: 14 travels as 255.
const int32_t kLastEffectId = 14;
const int32_t kLastEffectDeviceId = 255;
int32_t DeviceEffectId(int32_t effectId);

struct EffectInfo {
    int32_t EffectId;
    int32_t Reserved;  // always written as 1, read by nobody
    int32_t LedCount;
    int32_t SingleColor;
    ColorRef Colors[kColorSlots];
    int32_t Speed;
    int32_t Direction;
};

struct MusicInfo {
    ColorRef Colors[kColorSlots];
    int32_t Level;
    int32_t SingleColor;
    int32_t ColorCount;
    int32_t Direction;
};

struct KindProfile {
    int32_t Synchronize;
    int32_t DevNum;
    EffectInfo Effects[kEffectRecords];
};

struct Profile {
    KindProfile Kinds[kDeviceKinds];  // DRAM first, then SSD
};

struct Settings {
    int32_t lan_id;
    int32_t Show_TrayIcon;
    int32_t Show_OSD;
    int32_t led_sw;
    int32_t audio_sw;
    int32_t razer_sw;
    int32_t sync_sw;
    int32_t CurrentProfile;
    Profile Profiles[kProfileCount];
    MusicInfo music;
};

static_assert(sizeof(EffectInfo) == 56, "EffectInfo is stored as 56 bytes");
static_assert(offsetof(EffectInfo, EffectId) == 0, "EffectInfo layout");
static_assert(offsetof(EffectInfo, Reserved) == 4, "EffectInfo layout");
static_assert(offsetof(EffectInfo, LedCount) == 8, "EffectInfo layout");
static_assert(offsetof(EffectInfo, SingleColor) == 12, "EffectInfo layout");
static_assert(offsetof(EffectInfo, Colors) == 16, "EffectInfo layout");
static_assert(offsetof(EffectInfo, Speed) == 48, "EffectInfo layout");
static_assert(offsetof(EffectInfo, Direction) == 52, "EffectInfo layout");
static_assert(sizeof(MusicInfo) == 48, "MusicInfo is stored as 48 bytes");
static_assert(offsetof(MusicInfo, Colors) == 0, "MusicInfo layout");
static_assert(offsetof(MusicInfo, Level) == 32, "MusicInfo layout");
static_assert(offsetof(MusicInfo, SingleColor) == 36, "MusicInfo layout");
static_assert(offsetof(MusicInfo, ColorCount) == 40, "MusicInfo layout");
static_assert(offsetof(MusicInfo, Direction) == 44, "MusicInfo layout");
static_assert(sizeof(KindProfile) == 8 + 17 * 56, "KindProfile layout");
static_assert(sizeof(Profile) == 2 * sizeof(KindProfile), "Profile layout");
static_assert(offsetof(Settings, Profiles) == 32, "Settings layout");
static_assert(offsetof(Settings, music) == 32 + 4 * sizeof(Profile), "Settings layout");

// Which controls an effect offers. Rows 0..14 are the effects; the two extra rows
// are used while music mode or sync mode is on, whatever the selected effect.
struct EffectParams {
    int32_t Colors;
    int32_t Speed;
    int32_t Direction;
};
const int kEffectParamRows = 17;
const int kMusicParamRow = 15;
const int kSyncParamRow = 16;
extern const EffectParams EffectParamTable[kEffectParamRows];

extern const ColorRef DefaultPalette[kColorSlots];
extern const int32_t SpeedSteps[kSpeedSteps];  // positions 0..4 of the speed control

// Position of a stored speed on the speed control; an unknown speed shows at position 0.
int SpeedPosition(int32_t speed);

// The record defaults.
EffectInfo DefaultEffectInfo(int32_t effectId);
MusicInfo DefaultMusicInfo();
// The music reset of the configuration program: ColorCount stays as it is.
void ResetMusicInfo(MusicInfo& music);

// Equal when effect, single-colour switch, speed, direction and the first a.LedCount colours
// (never more than eight) are equal. Reserved and LedCount are not compared.
bool EffectInfoEqual(const EffectInfo& a, const EffectInfo& b);

// Used to ask "Save Profile?": compares Synchronize and the records 0..min(DevNum, 16)
// of both kinds, DevNum taken from a and kept within 0..16.
bool ProfilesEqual(const Profile& a, const Profile& b);

// The record (0..16) that drives device index `deviceIndex` of a kind.
int DrivingRecordIndex(const KindProfile& kind, int deviceIndex);
