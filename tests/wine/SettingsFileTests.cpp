// The settings file in the per-user folder, through the platform's profile functions.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

#include "../core/SettingsFileText.h"
#include "HexRecordCodec.h"
#include "InterProgram.h"
#include "SettingsFile.h"
#include "WinTestKit.h"

namespace {

// Builds the expected result of a load that finds nothing usable: a cleared block filled with the
// defaults for language 0x0409, the id the byte-for-byte test asserts the system reports.
Settings Defaults()
{
    Settings settings;
    ClearSettings(settings);
    ApplyDefaults(settings, 0x0409);
    return settings;
}

// Compares the whole structure byte by byte, padding included, so a match needs both sides built
// from cleared memory.
bool SameSettings(const Settings& a, const Settings& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// False both when nothing is at the path and when a file is there.
bool IsFolder(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// Starts and ends without the company folder below the roaming application-data folder.
class SettingsFolder : public ::testing::Test {
protected:
    // The company folder is removed before and after each test, so every test starts without it;
    // the config path is the per-user folder plus the settings suffix.
    void SetUp() override
    {
        ASSERT_TRUE(AppDataFolder(m_strAppData));
        m_strCompany = m_strAppData + L"\\Orvane";
        m_strFolder = m_strCompany + L"\\Lumora Lighting Control";
        m_strConfig = m_strAppData + kSettingsFileSuffix;
        wtk::RemoveTree(m_strCompany);
    }
    void TearDown() override { wtk::RemoveTree(m_strCompany); }

    std::wstring m_strAppData;
    std::wstring m_strCompany;
    std::wstring m_strFolder;
    std::wstring m_strConfig;
};

TEST_F(SettingsFolder, TheFolderRoutineCreatesTheSettingsFolder)
{
    EXPECT_EQ(m_strAppData, wtk::AppDataFolder());
    EnsureAppDataFolder(kSettingsFolder);
    EXPECT_TRUE(IsFolder(m_strCompany));
    EXPECT_TRUE(IsFolder(m_strFolder));
    // Nothing but the folders: the routine's first step must not leave a file behind.
    EnsureAppDataFolder(kSettingsFolder);
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW((m_strFolder + L"\\*").c_str(), &found);
    int entries = 0;
    // A failed search counts as an empty folder; "." and ".." are skipped so only real entries
    // count.
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (std::wcscmp(found.cFileName, L".") != 0 && std::wcscmp(found.cFileName, L"..") != 0)
                ++entries;
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    EXPECT_EQ(entries, 0);
}

TEST_F(SettingsFolder, FirstLoadWritesTheDefaultFileByteForByte)
{
    // The runner starts Wine with LANG=C: an English (US) system.
    ASSERT_EQ(SystemDefaultLangId(), 0x0409);
    EnsureAppDataFolder(kSettingsFolder);
    Settings settings;
    // Filling with 0x55 makes any field the load leaves untouched differ from the defaults.
    std::memset(&settings, 0x55, sizeof settings);
    LoadSettings(settings, m_strConfig);
    EXPECT_EQ(wtk::ReadFileBytes(m_strConfig), DefaultFileText(0));
    EXPECT_TRUE(SameSettings(settings, Defaults()));

    // The next load reads what the first one wrote, and writes nothing.
    Settings again;
    // The same fill again, so the second load must also set every byte itself.
    std::memset(&again, 0x55, sizeof again);
    LoadSettings(again, m_strConfig);
    EXPECT_TRUE(SameSettings(again, Defaults()));
    EXPECT_EQ(wtk::ReadFileBytes(m_strConfig), DefaultFileText(0));
}

TEST_F(SettingsFolder, LoadWithoutTheFolderKeepsDefaultsAndCreatesNothing)
{
    // With no folder, neither the load nor writing the device state may create it.
    Settings settings;
    LoadSettings(settings, m_strConfig);
    EXPECT_TRUE(SameSettings(settings, Defaults()));
    EXPECT_FALSE(wtk::PathExists(m_strCompany));
    WriteDeviceState(m_strConfig, 0);
    EXPECT_FALSE(wtk::PathExists(m_strCompany));
}

TEST_F(SettingsFolder, AFolderNamedConfigCountsAsPresent)
{
    EnsureAppDataFolder(kSettingsFolder);
    // A folder in the config file's place counts as present: the load writes nothing over it and
    // returns the defaults.
    ASSERT_TRUE(::CreateDirectoryW(m_strConfig.c_str(), nullptr));
    Settings settings;
    LoadSettings(settings, m_strConfig);
    EXPECT_TRUE(SameSettings(settings, Defaults()));
    EXPECT_TRUE(IsFolder(m_strConfig));
    // RemoveDirectoryW succeeds only on an empty folder, so this also proves nothing was written
    // inside.
    EXPECT_TRUE(::RemoveDirectoryW(m_strConfig.c_str()));  // still empty
}

// Why values are decoded by our own code: the platform's readers take what ours refuse.
TEST(PlatformReaders, AreLooserThanTheSettingsFile)
{
    const std::wstring folder = wtk::MakeTempDir();
    const std::wstring path = folder + L"\\config";
    const EffectInfo effect = DefaultEffectInfo(4);
    const std::wstring good = EncodeHexRecord(&effect, sizeof effect);
    const std::string narrow(good.begin(), good.end());
    // lan_id is written in hex, and the effect record has one extra character appended, both forms
    // the settings reader refuses.
    ASSERT_TRUE(wtk::WriteFileBytes(
        path, "[Setting]\r\nlan_id=0x10\r\n[Profile0Setting]\r\nEffectInfo0=" + narrow + "0\r\n"));

    // The platform reads 0x10 as 16 and accepts the longer record.
    EXPECT_EQ(::GetPrivateProfileIntW(L"Setting", L"lan_id", 0, path.c_str()), 16u);
    EffectInfo platform = {};
    EXPECT_TRUE(::GetPrivateProfileStructW(L"Profile0Setting", L"EffectInfo0", &platform,
                                           sizeof platform, path.c_str()));

    Settings settings;
    ReadSettings(settings, path);
    // The settings reader rejects both values: lan_id stays 0, and the first effect of profile 0
    // falls back to DefaultEffectInfo(1).
    EXPECT_EQ(settings.lan_id, 0);
    const EffectInfo fallback = DefaultEffectInfo(1);
    EXPECT_EQ(std::memcmp(&settings.Profiles[0].Kinds[0].Effects[0], &fallback, sizeof fallback),
              0);
    wtk::RemoveTree(folder);
}

}  // namespace
