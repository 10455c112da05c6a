// The configuration program's link to the service, driven through its own code against real
// services on virtual modules: apply writes the file and leaves exactly one service, started
// after the write, whatever the old one was doing.
#include <gtest/gtest.h>

#include <cstring>

#include "CHidServiceTest.h"
#include "CServiceLink.h"
#include "InterProgram.h"
#include "SettingsFile.h"

namespace {

const uint32_t kMarkColor = 0x00123456;

// The install folder as the configuration program sees it: with a trailing backslash.
std::wstring InstallFolder()
{
    return wtk::DistPath(L"");
}

DWORD ServicePid()
{
    return wtk::ProcessOfWindow(CServiceLink::FindService());
}

}  // namespace

class ServiceLink : public CHidServiceTest {
protected:
    void SetUp() override
    {
        CHidServiceTest::SetUp();
        Configure("modules=2\r\nleds=8\r\n");
        Register();
    }

    void TearDown() override
    {
        // Services started by the link are not the fixture's: end them all.
        CServiceLink::StopService();
        EXPECT_TRUE(wtk::WaitUntil([] { return wtk::CountProcessesByImage(L"hid.exe") == 0; },
                                   kEndTimeoutMs));
        CHidServiceTest::TearDown();
    }

    // The defaults with the all-devices colour marked, so the new service's calls show it.
    static Settings MarkedSettings()
    {
        Settings settings = DefaultSettings();
        for (Profile& profile : settings.Profiles)
            profile.Kinds[DeviceKindDram].Effects[0].Colors[0] = kMarkColor;
        return settings;
    }

    // Exactly one service runs, it is not `oldPid`, and it sends the marked colour, all of its
    // calls after `writtenMs`.
    void ExpectOneNewServiceWithMarkedSettings(DWORD oldPid, int64_t writtenMs)
    {
        ASSERT_NE(nullptr, wtk::WaitForWindow(kHidWindowTitle, kStartTimeoutMs));
        const DWORD newPid = ServicePid();
        EXPECT_NE(oldPid, newPid);
        ASSERT_TRUE(WaitForCalls(2, [&](const wtk::JournalCall& c) {
            return c.Pid == newPid && IsSetEffect(c) && c.Colors[0] == kMarkColor;
        })) << "the new service did not send the written settings";
        for (const wtk::JournalCall& c : Calls()) {
            if (c.Pid == newPid) {
                EXPECT_GE(c.TimeMs, writtenMs);
            }
        }
        // Give a second copy, had one been started, the time to show itself.
        ::Sleep(1500);
        EXPECT_EQ(1, wtk::CountProcessesByImage(L"hid.exe"));
        EXPECT_EQ(newPid, ServicePid());
    }

    void ExpectFileHolds(const Settings& expected)
    {
        Settings stored;
        ReadSettings(stored, SettingsPath());
        EXPECT_EQ(0, std::memcmp(&stored, &expected, sizeof(Settings)));
    }
};

TEST_F(ServiceLink, ApplyReplacesTheRunningServiceByExactlyOne)
{
    StartHid();
    ASSERT_TRUE(WaitForCalls(1, IsSetEffect));
    const DWORD oldPid = m_hid.Pid();
    const int64_t writtenMs = wtk::WallClockMs();
    const CServiceLink::ApplyOutcome outcome =
        CServiceLink(InstallFolder()).ApplySettings(MarkedSettings(), SettingsPath(), nullptr);
    EXPECT_TRUE(outcome.Written);
    EXPECT_TRUE(outcome.ServiceStarted);
    ExpectFileHolds(MarkedSettings());
    EXPECT_TRUE(m_hid.WaitForExit(kEndTimeoutMs));
    ExpectOneNewServiceWithMarkedSettings(oldPid, writtenMs);
}

TEST_F(ServiceLink, ApplyWhileTheServiceIsInItsOwnApplyStillLeavesExactlyOne)
{
    StartHid();
    ASSERT_TRUE(WaitForCalls(1, IsSetEffect));
    const DWORD oldPid = m_hid.Pid();
    // The service now pauses a second in its apply: the close request waits behind it.
    ASSERT_TRUE(wtk::PostToWindow(kHidWindowTitle, kApplySettingsMessage));
    ::Sleep(50);
    const int64_t writtenMs = wtk::WallClockMs();
    CServiceLink(InstallFolder()).ApplySettings(MarkedSettings(), SettingsPath(), nullptr);
    EXPECT_TRUE(m_hid.WaitForExit(kEndTimeoutMs));
    ExpectOneNewServiceWithMarkedSettings(oldPid, writtenMs);
}

TEST_F(ServiceLink, ApplyWithNoServiceStartsOneAndApplyingTwiceStillLeavesOne)
{
    ASSERT_EQ(0, wtk::CountProcessesByImage(L"hid.exe"));
    CServiceLink link(InstallFolder());
    int64_t writtenMs = wtk::WallClockMs();
    link.ApplySettings(DefaultSettings(), SettingsPath(), nullptr);
    ASSERT_NE(nullptr, wtk::WaitForWindow(kHidWindowTitle, kStartTimeoutMs));
    const DWORD firstPid = ServicePid();
    writtenMs = wtk::WallClockMs();
    link.ApplySettings(MarkedSettings(), SettingsPath(), nullptr);
    ExpectOneNewServiceWithMarkedSettings(firstPid, writtenMs);
}

TEST_F(ServiceLink, MissingServiceProgramStillWritesTheFileAndSaysItStartedNone)
{
    const std::wstring empty = wtk::MakeTempDir();
    CServiceLink link(empty + L"\\");
    EXPECT_FALSE(link.StartService());
    const CServiceLink::ApplyOutcome outcome =
        link.ApplySettings(MarkedSettings(), SettingsPath(), nullptr);
    EXPECT_TRUE(outcome.Written);
    EXPECT_FALSE(outcome.ServiceStarted);
    ExpectFileHolds(MarkedSettings());
    EXPECT_EQ(0, wtk::CountProcessesByImage(L"hid.exe"));
    wtk::RemoveTree(empty);
}
