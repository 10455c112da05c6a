// The settings file through the store that this build's programs use: the portable one
// natively, the platform's profile functions in the Windows builds (run under Wine).
#include "SettingsFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <system_error>

#include "HexRecordCodec.h"
#include "SettingsFileText.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

const uint16_t kEnglishUs = 0x0409;

Settings Defaults()
{
    Settings settings;
    ClearSettings(settings);
    ApplyDefaults(settings, kEnglishUs);
    return settings;
}

// Every field away from its default, so that a field read from the wrong key shows.
Settings Sample()
{
    Settings s = Defaults();
    s.lan_id = 2;
    s.Show_TrayIcon = 0;
    s.Show_OSD = 0;
    s.led_sw = 0;
    s.audio_sw = 1;
    s.razer_sw = 0;
    s.sync_sw = 1;
    s.CurrentProfile = 3;
    for (int p = 0; p < kProfileCount; ++p) {
        for (int kind = 0; kind < kDeviceKinds; ++kind) {
            KindProfile& half = s.Profiles[p].Kinds[kind];
            half.Synchronize = 0;
            half.DevNum = 3 + p * 2 + kind;
            for (int r = 0; r < kEffectRecords; ++r) {
                EffectInfo& e = half.Effects[r];
                e.EffectId = (p * 5 + kind * 3 + r) % 15;
                e.LedCount = r % 9;
                e.SingleColor = r % 2;
                for (int c = 0; c < kColorSlots; ++c)
                    e.Colors[c] = 0x00102030u * static_cast<uint32_t>(c + 1) +
                                  static_cast<uint32_t>(r + 16 * p);
                e.Speed = (r % 5) - 2;
                e.Direction = (r + kind) % 2;
            }
        }
    }
    s.music.Level = 7;
    s.music.SingleColor = 1;
    s.music.ColorCount = 5;
    s.music.Direction = 1;
    s.music.Colors[3] = 0x00ABCDEF;
    return s;
}

::testing::AssertionResult SameSettings(const Settings& actual, const Settings& expected)
{
    const int32_t* a = reinterpret_cast<const int32_t*>(&actual);
    const int32_t* e = reinterpret_cast<const int32_t*>(&expected);
    for (size_t i = 0; i < sizeof(Settings) / 4; ++i) {
        if (a[i] != e[i])
            return ::testing::AssertionFailure() << "first difference at byte offset " << i * 4
                                                 << ": " << a[i] << " instead of " << e[i];
    }
    return ::testing::AssertionSuccess();
}

std::string ReadBytes(const std::wstring& path)
{
    std::ifstream in(fs::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    std::ofstream(fs::path(path), std::ios::binary) << bytes;
}

std::string SampleFileText(const CTempFolder& temp)
{
    const std::wstring path = temp.File("sample");
    WriteSettings(Sample(), path);
    return ReadBytes(path);
}

TEST(SettingsFile, LoadWithoutFileWritesTheDefaultFile)
{
    const CTempFolder temp("settings");
    const std::wstring path = temp.File("config");
    Settings settings;
    std::memset(&settings, 0x55, sizeof settings);
    LoadSettings(settings, path, kEnglishUs);
    EXPECT_EQ(ReadBytes(path), DefaultFileText(0));
    EXPECT_TRUE(SameSettings(settings, Defaults()));
}

TEST(SettingsFile, LoadWithoutFileWritesTheSystemLanguage)
{
    const CTempFolder temp("settings");
    const std::wstring path = temp.File("config");
    Settings settings;
    LoadSettings(settings, path, 0x0407);
    EXPECT_EQ(ReadBytes(path), DefaultFileText(3));
    EXPECT_EQ(settings.lan_id, 3);
}

TEST(SettingsFile, LoadReadsAPresentFileAndWritesNothing)
{
    const CTempFolder temp("settings");
    const std::wstring path = temp.File("config");
    WriteBytes(path, "[Setting]\r\nlan_id=2\r\n");
    Settings settings;
    LoadSettings(settings, path, kEnglishUs);
    Settings expected = Defaults();
    expected.lan_id = 2;
    EXPECT_TRUE(SameSettings(settings, expected));
    EXPECT_EQ(ReadBytes(path), "[Setting]\r\nlan_id=2\r\n");
}

TEST(SettingsFile, AFolderNamedConfigCountsAsPresent)
{
    const CTempFolder temp("settings");
    const std::wstring path = temp.File("config");
    fs::create_directory(fs::path(path));
    Settings settings;
    // A Chinese system would give lan_id 1 to a new file; a read gives the missing key's 0.
    LoadSettings(settings, path, 0x0804);
    EXPECT_TRUE(SameSettings(settings, Defaults()));
    EXPECT_TRUE(fs::is_directory(fs::path(path)));
    EXPECT_TRUE(fs::is_empty(fs::path(path)));
}

TEST(SettingsFile, LoadWithoutFolderKeepsDefaultsAndCreatesNothing)
{
    const CTempFolder temp("settings");
    const std::wstring folder = temp.File("Orvane");
    Settings settings;
    LoadSettings(settings, (fs::path(folder) / "config").wstring(), kEnglishUs);
    EXPECT_TRUE(SameSettings(settings, Defaults()));
    EXPECT_FALSE(fs::exists(fs::path(folder)));
}

TEST(SettingsFile, WrittenRecordReadsBackWhole)
{
    const CTempFolder temp("settings");
    const std::wstring path = temp.File("config");
    WriteSettings(Sample(), path);
    Settings settings = Defaults();
    ReadSettings(settings, path);
    EXPECT_TRUE(SameSettings(settings, Sample()));
}

// Places where the record cannot go: the writers say so and leave what is there alone.
struct UnwritablePlace {
    const char* Name;
    // Makes the place below `temp`; returns the settings path. False: the platform lets this
    // process write there all the same (an administrator ignores the read-only mark).
    std::function<bool(const CTempFolder& temp, std::wstring& path)> Make;
};

class WriteFailure : public ::testing::TestWithParam<UnwritablePlace> {};

TEST_P(WriteFailure, IsReportedAndChangesNothing)
{
    const CTempFolder temp("settings");
    std::wstring path;
    if (!GetParam().Make(temp, path))
        GTEST_SKIP() << "this process may write to a read-only file";
    const bool wasFile = fs::is_regular_file(fs::path(path));
    const std::string before = wasFile ? ReadBytes(path) : std::string();

    EXPECT_FALSE(WriteSettings(Sample(), path));
    EXPECT_FALSE(WriteDeviceState(path, 0));
    Settings loaded;
    if (!fs::exists(fs::path(path))) {
        EXPECT_FALSE(LoadSettings(loaded, path, kEnglishUs));
        EXPECT_TRUE(SameSettings(loaded, Defaults()));
    }

    EXPECT_EQ(wasFile, fs::is_regular_file(fs::path(path)));
    if (wasFile) {
        EXPECT_EQ(ReadBytes(path), before);
    }
    // Writable again, so that the folder can be removed on every platform.
    std::error_code ignored;
    fs::permissions(fs::path(path), fs::perms::owner_write, fs::perm_options::add, ignored);
}

INSTANTIATE_TEST_SUITE_P(
    Places, WriteFailure,
    ::testing::Values(
        UnwritablePlace{"FolderMissing",
                        [](const CTempFolder& temp, std::wstring& path) {
                            path = (fs::path(temp.File("Orvane")) / "config").wstring();
                            return true;
                        }},
        UnwritablePlace{"FolderInsteadOfFile",
                        [](const CTempFolder& temp, std::wstring& path) {
                            path = temp.File("config");
                            fs::create_directory(fs::path(path));
                            return true;
                        }},
        UnwritablePlace{"ReadOnlyFile",
                        [](const CTempFolder& temp, std::wstring& path) {
                            path = temp.File("config");
                            WriteSettings(Defaults(), path);
                            fs::permissions(fs::path(path),
                                            fs::perms::owner_write | fs::perms::group_write |
                                                fs::perms::others_write,
                                            fs::perm_options::remove);
                            return !std::ofstream(fs::path(path), std::ios::app).is_open();
                        }}),
    [](const ::testing::TestParamInfo<UnwritablePlace>& info) { return info.param.Name; });

TEST(SettingsFile, WritersReportSuccess)
{
    const CTempFolder temp("settings");
    const std::wstring path = temp.File("config");
    Settings loaded;
    EXPECT_TRUE(LoadSettings(loaded, path, kEnglishUs));
    EXPECT_TRUE(WriteSettings(Sample(), path));
    // Nothing to change is no failure.
    EXPECT_TRUE(WriteSettings(Sample(), path));
    EXPECT_TRUE(WriteDeviceState(path, 0));
    EXPECT_TRUE(LoadSettings(loaded, path, kEnglishUs));
}

TEST(SettingsFile, DeviceStateJoinsTheEndOfTheFirstSection)
{
    const CTempFolder temp("settings");
    const std::wstring path = temp.File("config");
    WriteDeviceState(path, 0);
    EXPECT_EQ(ReadBytes(path), "[Setting]\r\nDevice=0\r\n");

    const std::wstring full = temp.File("full");
    WriteSettings(Defaults(), full);
    WriteDeviceState(full, 0);
    const std::string text = ReadBytes(full);
    EXPECT_NE(text.find(std::string("fMusicInfo=") + kDefaultMusicText +
                        "\r\nDevice=0\r\n[Profile0Setting]\r\n"),
              std::string::npos);
    // A later save keeps it where it is.
    WriteSettings(Defaults(), full);
    EXPECT_EQ(ReadBytes(full), text);
}

// Integers reach the record as stored, except a profile index outside 0..3.
struct IntegerCase {
    const wchar_t* Section;
    const wchar_t* Key;
    const wchar_t* Text;
    std::function<int32_t&(Settings&)> Field;
    int32_t Expected;
};

TEST(SettingsFile, IntegersAsStoredExceptTheProfileIndex)
{
    auto current = [](Settings& s) -> int32_t& { return s.CurrentProfile; };
    const IntegerCase cases[] = {
        {L"Setting", L"CurrentProfile", L"7", current, 0},
        {L"Setting", L"CurrentProfile", L"4", current, 0},
        {L"Setting", L"CurrentProfile", L"-1", current, 0},
        {L"Setting", L"CurrentProfile", L"3", current, 3},
        {L"Setting", L"CurrentProfile", L"0x2", current, 0},
        {L"Setting", L"CurrentProfile", L"", current, 0},
        {L"Setting", L"lan_id", L"9", [](Settings& s) -> int32_t& { return s.lan_id; }, 9},
        {L"Setting", L"led_sw", L"5", [](Settings& s) -> int32_t& { return s.led_sw; }, 5},
        {L"Setting", L"Show_OSD", L"-3", [](Settings& s) -> int32_t& { return s.Show_OSD; }, -3},
        {L"Profile2Setting", L"DevNum_SSD", L"40",
         [](Settings& s) -> int32_t& { return s.Profiles[2].Kinds[1].DevNum; }, 40},
    };
    const CTempFolder temp("settings");
    const std::string sampleText = SampleFileText(temp);
    int index = 0;
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(index);
        const std::wstring path = temp.File("config" + std::to_string(index++));
        WriteBytes(path, sampleText);
        CreateDefaultIniStore(path)->WriteText(c.Section, c.Key, c.Text);
        Settings settings = Defaults();
        ReadSettings(settings, path);
        Settings expected = Sample();
        c.Field(expected) = c.Expected;
        EXPECT_TRUE(SameSettings(settings, expected));
    }
}

enum class Damage { None, LowerCase, ByteShort, ExtraDigit, Checksum, NotHex, Empty, Missing };

struct RecordCase {
    const char* Name;
    int32_t EffectId;  // of the stored effect record
    Damage How;
    bool ReadsAsStored;
};

std::wstring DamagedText(const std::wstring& good, Damage how)
{
    std::wstring text = good;
    switch (how) {
        case Damage::None:
        case Damage::Missing:
            break;
        case Damage::LowerCase:
            std::transform(text.begin(), text.end(), text.begin(),
                           [](wchar_t c) { return static_cast<wchar_t>(std::towlower(c)); });
            break;
        case Damage::ByteShort:
            text.erase(text.size() - 4, 2);
            break;
        case Damage::ExtraDigit:
            text += L"0";
            break;
        case Damage::Checksum:
            text.back() = text.back() == L'0' ? L'1' : L'0';
            break;
        case Damage::NotHex:
            text[6] = L'G';
            break;
        case Damage::Empty:
            text.clear();
            break;
    }
    return text;
}

// Only the damaged key changes: it takes the default record, never zeros or old contents.
TEST(SettingsFile, DamagedRecordTakesTheDefaultRecord)
{
    const RecordCase cases[] = {
        {"sound", 5, Damage::None, true},
        {"lower-case digits", 5, Damage::LowerCase, true},
        {"effect 0", 0, Damage::None, true},
        {"effect 14", 14, Damage::None, true},
        {"one byte short", 5, Damage::ByteShort, false},
        {"odd extra digit", 5, Damage::ExtraDigit, false},
        {"checksum", 5, Damage::Checksum, false},
        {"not a digit", 5, Damage::NotHex, false},
        {"empty", 5, Damage::Empty, false},
        {"missing", 5, Damage::Missing, false},
        {"effect 15", 15, Damage::None, false},
        {"effect -1", -1, Damage::None, false},
    };
    const CTempFolder temp("settings");
    const std::string sampleText = SampleFileText(temp);
    int index = 0;
    for (const RecordCase& c : cases) {
        for (int target = 0; target < 3; ++target) {
            SCOPED_TRACE(std::string(c.Name) + " in target " + std::to_string(target));
            if (target == 2 && c.EffectId != 5)
                continue;  // the music record has no effect id
            Settings expected = Sample();
            EffectInfo stored = DefaultEffectInfo(c.EffectId);
            stored.Speed = -2;
            stored.Colors[7] = 0x00010203;
            MusicInfo storedMusic = DefaultMusicInfo();
            storedMusic.Level = 3;
            const wchar_t* section = target == 0   ? L"Profile1Setting"
                                     : target == 1 ? L"Profile3Setting"
                                                   : L"Setting";
            const wchar_t* key = target == 0   ? L"EffectInfo3"
                                 : target == 1 ? L"EffectInfo_SSD16"
                                               : L"fMusicInfo";
            std::wstring good;
            if (target == 2) {
                good = EncodeHexRecord(&storedMusic, sizeof storedMusic);
                expected.music = c.ReadsAsStored ? storedMusic : DefaultMusicInfo();
            } else {
                good = EncodeHexRecord(&stored, sizeof stored);
                EffectInfo& slot = target == 0 ? expected.Profiles[1].Kinds[0].Effects[3]
                                               : expected.Profiles[3].Kinds[1].Effects[16];
                slot = c.ReadsAsStored ? stored : DefaultEffectInfo(1);
            }

            const std::wstring path = temp.File("config" + std::to_string(index++));
            std::string text = sampleText;
            if (c.How == Damage::Missing) {
                const std::string narrowKey(key, key + std::wcslen(key));
                const size_t section0 =
                    text.find("[" + std::string(section, section + std::wcslen(section)) + "]");
                const size_t line = text.find("\n" + narrowKey + "=", section0) + 1;
                text.erase(line, text.find('\n', line) + 1 - line);
            }
            WriteBytes(path, text);
            if (c.How != Damage::Missing)
                CreateDefaultIniStore(path)->WriteText(section, key, DamagedText(good, c.How));

            Settings settings;
            std::memset(&settings, 0x55, sizeof settings);
            ReadSettings(settings, path);
            EXPECT_TRUE(SameSettings(settings, expected));
        }
    }
}

// Whole files damaged in the ways a disk, an editor or another program damages them.
struct FileCase {
    const char* Name;
    std::function<std::string(const std::string& sample)> Bytes;
    std::function<Settings()> Expected;
};

std::string InsertAfterLine(const std::string& text, const std::string& linePrefix,
                            const std::string& lines)
{
    const size_t line = text.find(linePrefix);
    const size_t end = text.find('\n', line) + 1;
    return text.substr(0, end) + lines + text.substr(end);
}

std::string ReplaceLine(const std::string& text, const std::string& linePrefix,
                        const std::string& line)
{
    const size_t begin = text.find(linePrefix);
    const size_t end = text.find('\n', begin) + 1;
    return text.substr(0, begin) + line + text.substr(end);
}

std::string Garbage(size_t size, bool lineSafe)
{
    std::mt19937 random(12345);
    std::string bytes;
    while (bytes.size() < size) {
        const char c = static_cast<char>(random() & 0xFF);
        if (lineSafe && (c == '\r' || c == '\n' || c == '['))
            continue;
        bytes += c;
    }
    return bytes;
}

std::string ToUtf16(const std::string& text, bool withMark)
{
    std::string bytes = withMark ? "\xFF\xFE" : "";
    for (char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

std::vector<FileCase> FileCases()
{
    auto sample = [] { return Sample(); };
    auto defaults = [] { return Defaults(); };
    return {
        {"cut inside a record value",
         [](const std::string& s) {
             const size_t key = s.find("EffectInfo5=");
             return s.substr(0, key + 40);
         },
         [] {
             Settings expected = Sample();
             const Settings fresh = Defaults();
             for (int r = 5; r < kEffectRecords; ++r)
                 expected.Profiles[0].Kinds[0].Effects[r] = fresh.Profiles[0].Kinds[0].Effects[r];
             expected.Profiles[0].Kinds[1] = fresh.Profiles[0].Kinds[1];
             for (int p = 1; p < kProfileCount; ++p)
                 expected.Profiles[p] = fresh.Profiles[p];
             return expected;
         }},
        {"binary garbage line",
         [](const std::string& s) {
             return InsertAfterLine(s, "led_sw=", Garbage(300, true) + "\r\n");
         },
         sample},
        {"huge lines",
         [](const std::string& s) {
             std::string text = InsertAfterLine(s, "[Profile1Setting]",
                                                "Junk=" + std::string(200000, 'J') + "\r\n");
             text = ReplaceLine(text, "lan_id=", "lan_id=" + std::string(100000, '9') + "\r\n");
             const size_t profile3 = text.find("[Profile3Setting]");
             const size_t line = text.find("EffectInfo0=", profile3);
             return text.substr(0, line) + "EffectInfo0=" + std::string(100000, 'A') +
                    text.substr(text.find('\n', line) - 1);
         },
         [] {
             Settings expected = Sample();
             expected.lan_id = 2147483647;
             expected.Profiles[3].Kinds[0].Effects[0] = DefaultEffectInfo(1);
             return expected;
         }},
        {"keys repeated: the first counts",
         [](const std::string& s) {
             std::string text =
                 InsertAfterLine(s, "CurrentProfile=", "lan_id=0\r\nCurrentProfile=1\r\n");
             return InsertAfterLine(text, "EffectInfo_SSD7=",
                                    std::string("EffectInfo_SSD7=") + kDefaultEffectText + "\r\n");
         },
         sample},
        {"sections repeated: the first counts",
         [](const std::string& s) {
             return s +
                    "[Setting]\r\nlan_id=3\r\n[profile0setting]\r\nSynchronize=1\r\nDevNum=9\r\n";
         },
         sample},
        {"no final line end", [](const std::string& s) { return s.substr(0, s.size() - 2); },
         sample},
        {"names and digits in lower case",
         [](const std::string& s) {
             std::string text = s;
             std::transform(text.begin(), text.end(), text.begin(), [](char c) {
                 return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
             });
             return text;
         },
         sample},
        {"UTF-16LE with mark", [](const std::string& s) { return ToUtf16(s, true); }, sample},
        {"UTF-16LE without mark", [](const std::string& s) { return ToUtf16(s, false); }, defaults},
        {"empty file", [](const std::string&) { return std::string(); }, defaults},
        {"binary garbage only", [](const std::string&) { return Garbage(4096, false); }, defaults},
    };
}

TEST(SettingsFile, DamagedFilesKeepWhatIsSound)
{
    const CTempFolder temp("settings");
    const std::string sampleText = SampleFileText(temp);
    int index = 0;
    for (const FileCase& c : FileCases()) {
        SCOPED_TRACE(c.Name);
        const std::wstring path = temp.File("config" + std::to_string(index++));
        WriteBytes(path, c.Bytes(sampleText));
        Settings settings;
        std::memset(&settings, 0x55, sizeof settings);
        ReadSettings(settings, path);
        EXPECT_TRUE(SameSettings(settings, c.Expected()));
    }
}

TEST(SettingsFile, ClearSettingsGivesTheUnsetState)
{
    Settings settings = Sample();
    ClearSettings(settings);
    for (int32_t value :
         {settings.lan_id, settings.Show_TrayIcon, settings.Show_OSD, settings.led_sw,
          settings.audio_sw, settings.razer_sw, settings.sync_sw, settings.CurrentProfile})
        EXPECT_EQ(value, -1);
    const std::vector<char> zeros(sizeof settings.Profiles + sizeof settings.music, 0);
    EXPECT_EQ(std::memcmp(&settings.Profiles, zeros.data(), sizeof settings.Profiles), 0);
    EXPECT_EQ(std::memcmp(&settings.music, zeros.data(), sizeof settings.music), 0);
}

struct LanguageCase {
    uint16_t LangId;
    int32_t LanId;
};

class DefaultLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(DefaultLanguage, FollowsTheSystemLanguage)
{
    Settings settings;
    ClearSettings(settings);
    ApplyDefaults(settings, GetParam().LangId);
    EXPECT_EQ(settings.lan_id, GetParam().LanId);
}

INSTANTIATE_TEST_SUITE_P(LangIds, DefaultLanguage,
                         ::testing::Values(LanguageCase{0x0409, 0},  // English (US)
                                           LanguageCase{0x0804, 1},  // Chinese (PRC)
                                           LanguageCase{0x1004, 1},  // Chinese (Singapore)
                                           LanguageCase{0x0404, 2},  // Chinese (Taiwan)
                                           LanguageCase{0x0C04, 2},  // Chinese (Hong Kong)
                                           LanguageCase{0x1404, 2},  // Chinese (Macao)
                                           LanguageCase{0x0004, 0},  // Chinese, no region
                                           LanguageCase{0x7C04,
                                                        0},  // Chinese (Traditional), no region
                                           LanguageCase{0x0407, 3},  // German (Germany)
                                           LanguageCase{0x0807, 3},  // German (Switzerland)
                                           LanguageCase{0x0C07, 3},  // German (Austria)
                                           LanguageCase{0x1007, 3},  // German (Luxembourg)
                                           LanguageCase{0x1407, 3},  // German (Liechtenstein)
                                           LanguageCase{0x0007, 3},  // German, no region
                                           LanguageCase{0x0411, 0},  // Japanese
                                           LanguageCase{0x0000, 0}));

TEST(SettingsFile, DefaultsFillEveryField)
{
    Settings settings;
    ClearSettings(settings);
    ApplyDefaults(settings, kEnglishUs);
    EXPECT_EQ(settings.Show_TrayIcon, 1);
    EXPECT_EQ(settings.Show_OSD, 1);
    EXPECT_EQ(settings.led_sw, 1);
    EXPECT_EQ(settings.audio_sw, 0);
    EXPECT_EQ(settings.razer_sw, 1);
    EXPECT_EQ(settings.sync_sw, 0);
    EXPECT_EQ(settings.CurrentProfile, 0);
    const EffectInfo effect = DefaultEffectInfo(1);
    for (const Profile& profile : settings.Profiles) {
        for (const KindProfile& kind : profile.Kinds) {
            EXPECT_EQ(kind.Synchronize, 1);
            EXPECT_EQ(kind.DevNum, 2);
            for (const EffectInfo& e : kind.Effects)
                EXPECT_EQ(std::memcmp(&e, &effect, sizeof e), 0);
        }
    }
    const MusicInfo music = DefaultMusicInfo();
    EXPECT_EQ(std::memcmp(&settings.music, &music, sizeof music), 0);
}

}  // namespace
