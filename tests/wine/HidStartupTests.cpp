// The service's start-up and shut-down, observed from outside on a real hid.exe under Wine:
// its window, its single instance, its tray icon, its end and what it leaves behind.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "HandleOwners.h"
#include "InterProgram.h"
#include "WinTestKit.h"

namespace {

const DWORD kStartTimeoutMs = 20000;
const DWORD kEndTimeoutMs = 15000;

std::wstring HidExe()
{
    return wtk::DistPath(L"hid.exe");
}

std::wstring SettingsFolderRoot()
{
    return wtk::AppDataFolder() + L"\\Orvane";
}

class HidStartup : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(nullptr, wtk::FindWindowByTitle(kHidWindowTitle))
            << "a service is already running";
        wtk::RemoveTree(SettingsFolderRoot());
    }

    void TearDown() override
    {
        if (HWND h = wtk::FindWindowByTitle(kHidWindowTitle))
            ::PostMessageW(h, WM_CLOSE, 0, 0);
        wtk::WaitForNoWindow(kHidWindowTitle, kEndTimeoutMs);
        wtk::RemoveTree(SettingsFolderRoot());
    }

    // Returns once creation is over: the window exists from its first message on, the icon
    // is its creation's last visible step.
    wtk::CProcess StartHid()
    {
        wtk::CProcess hid = wtk::CProcess::Start(HidExe());
        HWND h = wtk::WaitForWindow(kHidWindowTitle, kStartTimeoutMs);
        EXPECT_NE(nullptr, h);
        EXPECT_TRUE(wtk::WaitUntil([&] { return wtk::CountTrayIcons(h) == 1; }, kStartTimeoutMs));
        return hid;
    }
};

TEST_F(HidStartup, WindowHasItsTitleAndPlaceAndIsNeverVisible)
{
    wtk::CProcess hid = StartHid();
    HWND h = wtk::FindWindowByTitle(kHidWindowTitle);
    ASSERT_NE(nullptr, h);

    wchar_t title[128] = {};
    ::GetWindowTextW(h, title, 128);
    EXPECT_STREQ(kHidWindowTitle, title);
    EXPECT_FALSE(::IsWindowVisible(h));
    LONG_PTR style = ::GetWindowLongPtrW(h, GWL_STYLE);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_FALSE(style & (WS_CAPTION | WS_CHILD));
    EXPECT_TRUE(::GetWindowLongPtrW(h, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    RECT rc = {};
    ::GetWindowRect(h, &rc);
    EXPECT_EQ(100, rc.left);
    EXPECT_EQ(100, rc.top);
    EXPECT_EQ(100, rc.right - rc.left);
    EXPECT_EQ(100, rc.bottom - rc.top);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(h, &pid);
    EXPECT_EQ(hid.Pid(), pid);

    EXPECT_EQ(1, wtk::CountTrayIcons(h));
    for (const wtk::TrayIcon& icon : wtk::ListTrayIcons()) {
        if (icon.Owner != h)
            continue;
        EXPECT_EQ(128u, icon.Id);
        EXPECT_EQ(kTrayCallbackMessage, icon.CallbackMessage);
        EXPECT_EQ(std::wstring(kTrayTip), icon.Tip);
    }
    // Still hidden once a lock queued behind creation is handled (its icon goes): nothing
    // creation posted shows it.
    ASSERT_TRUE(::PostMessageW(h, WM_WTSSESSION_CHANGE, 7, 1));
    ASSERT_TRUE(wtk::WaitUntil([&] { return wtk::CountTrayIcons(h) == 0; }, kEndTimeoutMs));
    EXPECT_FALSE(::IsWindowVisible(h));
}

TEST_F(HidStartup, SecondCopyEndsAtOnceAndLeavesOneServiceAndOneIcon)
{
    wtk::CProcess first = StartHid();
    HWND h = wtk::FindWindowByTitle(kHidWindowTitle);

    wtk::CProcess second = wtk::CProcess::Start(HidExe());
    ASSERT_TRUE(second.WaitForExit(kEndTimeoutMs)) << "the second copy keeps running";
    EXPECT_EQ(0u, second.ExitCode()) << "a declined start is no failure";

    EXPECT_EQ(1, wtk::CountProcessesByImage(L"hid.exe"));
    EXPECT_EQ(h, wtk::FindWindowByTitle(kHidWindowTitle));
    ::Sleep(300);
    EXPECT_EQ(1, wtk::CountTrayIcons(h));
    EXPECT_FALSE(first.WaitForExit(0));
}

// The single-instance name taken by an object of another kind: the service cannot tell whether
// a copy runs, so it leaves as a second copy does, without a window.
struct SquatterCase {
    const char* Name;
    HANDLE (*Create)(const wchar_t* name);
};

class HidStartupNameTaken : public HidStartup, public ::testing::WithParamInterface<SquatterCase> {
};

TEST_P(HidStartupNameTaken, EndsQuietlyWithoutAWindow)
{
    CKernelHandle squatter(GetParam().Create(kHidMutexName));
    ASSERT_TRUE(squatter) << "the name could not be taken";

    wtk::CProcess hid = wtk::CProcess::Start(HidExe());
    ASSERT_TRUE(hid.IsStarted());
    ASSERT_TRUE(hid.WaitForExit(kEndTimeoutMs)) << "the service runs beside the squatter";
    EXPECT_EQ(0u, hid.ExitCode());
    EXPECT_EQ(nullptr, wtk::FindWindowByTitle(kHidWindowTitle));
    EXPECT_EQ(0, wtk::CountTrayIconsWithTip(kTrayTip));
}

INSTANTIATE_TEST_SUITE_P(
    Squatters, HidStartupNameTaken,
    ::testing::Values(
        SquatterCase{"Event",
                     [](const wchar_t* name) { return ::CreateEventW(nullptr, TRUE, FALSE, name); }},
        SquatterCase{"Semaphore",
                     [](const wchar_t* name) {
                         return ::CreateSemaphoreW(nullptr, 0, 1, name);
                     }}),
    [](const ::testing::TestParamInfo<SquatterCase>& info) { return info.param.Name; });

TEST_F(HidStartup, CloseEndsTheServiceRemovesItsIconAndClosesTheDisplayProgram)
{
    const std::wstring record = wtk::MakeTempDir() + L"\\osd-record.txt";
    wtk::CProcess osd =
        wtk::CProcess::Start(wtk::TestBinPath(L"recordwnd.exe"), L"OSDMain \"" + record + L"\"");
    ASSERT_NE(nullptr, wtk::WaitForWindow(kOsdWindowTitle, kStartTimeoutMs));

    wtk::CProcess hid = StartHid();
    HWND h = wtk::FindWindowByTitle(kHidWindowTitle);

    ASSERT_TRUE(wtk::PostToWindow(kHidWindowTitle, WM_CLOSE, 0, 0));
    ASSERT_TRUE(hid.WaitForExit(kEndTimeoutMs));
    EXPECT_EQ(0u, hid.ExitCode());
    EXPECT_EQ(nullptr, wtk::FindWindowByTitle(kHidWindowTitle));
    EXPECT_EQ(0, wtk::CountTrayIcons(h));

    ASSERT_TRUE(osd.WaitForExit(kEndTimeoutMs)) << "OSDMain was not closed";
    // Both messages arrive posted, destroy first; nothing is sent.
    EXPECT_EQ("posted WM_DESTROY\r\nposted WM_CLOSE\r\n", wtk::ReadFileBytes(record));
    wtk::RemoveTree(record.substr(0, record.rfind(L'\\')));
}

TEST_F(HidStartup, HungDisplayProgramCannotHoldTheServiceAtItsEnd)
{
    const std::wstring folder = wtk::MakeTempDir();
    wtk::CProcess osd = wtk::CProcess::Start(wtk::TestBinPath(L"recordwnd.exe"),
                                             L"OSDMain \"" + folder + L"\\record.txt\" --hang");
    ASSERT_NE(nullptr, wtk::WaitForWindow(kOsdWindowTitle, kStartTimeoutMs));

    wtk::CProcess hid = StartHid();
    ASSERT_TRUE(wtk::PostToWindow(kHidWindowTitle, WM_CLOSE, 0, 0));
    EXPECT_TRUE(hid.WaitForExit(kEndTimeoutMs));
    EXPECT_TRUE(osd.IsRunning());
    osd.Terminate();
    wtk::RemoveTree(folder);
}

TEST_F(HidStartup, CreatesNoFolderBelowTheApplicationDataFolder)
{
    ASSERT_FALSE(wtk::PathExists(SettingsFolderRoot()));
    wtk::CProcess hid = StartHid();
    // The close is read after everything creation started.
    ASSERT_TRUE(wtk::PostToWindow(kHidWindowTitle, WM_CLOSE, 0, 0));
    ASSERT_TRUE(hid.WaitForExit(kEndTimeoutMs));
    EXPECT_FALSE(wtk::PathExists(SettingsFolderRoot()));
    // The diagnostic log is off as shipped: no trace of it either.
    EXPECT_FALSE(wtk::PathExists(L"C:\\LOG"));
}

}  // namespace
