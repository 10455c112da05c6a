// The test kit itself, and the stand-ins built on it, against the real Wine session.
#include "WinTestKit.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <string>

namespace {

// Class name shared by every CTestWindow; the windows are told apart only by their titles.
const wchar_t kWindowClass[] = L"LumoraKitTestWindow";

// A hidden top-level window owned by the test thread.
class CTestWindow {
public:
    // Creates a WS_OVERLAPPED window without WS_VISIBLE, so it stays hidden. When creation fails
    // m_hwnd is null, which each test checks through Get() before relying on it.
    explicit CTestWindow(const wchar_t* title)
    {
        WNDCLASSW windowClass = {};
        // The default procedure is enough: the window only has to carry a title in the window
        // list.
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.lpszClassName = kWindowClass;
        ::RegisterClassW(&windowClass);  // already registered by an earlier test: fine
        m_hwnd = ::CreateWindowExW(0, kWindowClass, title, WS_OVERLAPPED, 0, 0, 50, 50, nullptr,
                                   nullptr, windowClass.hInstance, nullptr);
    }
    ~CTestWindow()
    {
        // DestroyWindow only succeeds on the thread that made the window, so the object must stay
        // on the test thread.
        if (m_hwnd != nullptr)
            ::DestroyWindow(m_hwnd);
    }
    // A copy would destroy the same window twice.
    CTestWindow(const CTestWindow&) = delete;
    CTestWindow& operator=(const CTestWindow&) = delete;

    HWND Get() const { return m_hwnd; }

private:
    HWND m_hwnd;
};

// The process id keeps titles apart between concurrent test processes; e.g. stem "Kit probe" in
// process 1234 gives "Kit probe 1234".
std::wstring UniqueTitle(const wchar_t* stem)
{
    return std::wstring(stem) + L" " + std::to_wstring(::GetCurrentProcessId());
}

TEST(KitTest, ConvertsUnixPathsForWine)
{
    // An absolute Unix path is expected under drive Z:, with each slash turned into a backslash.
    EXPECT_EQ(L"Z:\\work\\build\\x.exe", wtk::ToWindowsPath("/work/build/x.exe"));
    // A path already in Windows form comes back unchanged, only widened.
    EXPECT_EQ(L"C:\\windows", wtk::ToWindowsPath("C:\\windows"));
    EXPECT_EQ(L"", wtk::ToWindowsPath(""));
    // An empty name is expected to give the test binary folder itself, which must exist.
    EXPECT_TRUE(wtk::PathExists(wtk::TestBinPath(L"")));
}

TEST(KitTest, FindsHiddenWindowByExactTitle)
{
    const std::wstring title = UniqueTitle(L"Kit probe");
    {
        CTestWindow window(title.c_str());
        ASSERT_NE(nullptr, window.Get());
        // The window is never shown, so the lookups must find hidden windows too.
        EXPECT_EQ(window.Get(), wtk::FindWindowByTitle(title.c_str()));
        EXPECT_EQ(window.Get(), wtk::WaitForWindow(title.c_str(), 1000));
        // Only exact titles match: one character more or one less gives null.
        EXPECT_EQ(nullptr, wtk::FindWindowByTitle((title + L"x").c_str()));
        EXPECT_EQ(nullptr, wtk::FindWindowByTitle(title.substr(0, title.size() - 1).c_str()));
    }
    // Leaving the scope destroyed the window, so WaitForNoWindow must see it gone within a second.
    EXPECT_TRUE(wtk::WaitForNoWindow(title.c_str(), 1000));
    // Shows that WaitForWindow returns null at its timeout instead of blocking.
    EXPECT_EQ(nullptr, wtk::WaitForWindow(title.c_str(), 100));
}

TEST(KitTest, ProcessReportsItsExitCode)
{
    // The system folder is asked for because the Wine prefix decides where cmd.exe lives.
    wchar_t system[MAX_PATH] = {};
    ::GetSystemDirectoryW(system, MAX_PATH);
    // "/c exit 3" makes cmd end at once with a known non-zero code.
    wtk::CProcess cmd = wtk::CProcess::Start(std::wstring(system) + L"\\cmd.exe", L"/c exit 3");
    ASSERT_TRUE(cmd.IsStarted());
    EXPECT_NE(0u, cmd.Pid());
    ASSERT_TRUE(cmd.WaitForExit(20000));
    EXPECT_EQ(3u, cmd.ExitCode());

    // Starting an image that does not exist must report not started rather than fail the test.
    EXPECT_FALSE(wtk::CProcess::Start(wtk::TestBinPath(L"no-such-program.exe")).IsStarted());
}

TEST(KitTest, CountsTheThreadsAndHandlesOfAProcess)
{
    // Three readings of this process: before, with three extra handles open, and after closing
    // them.
    wtk::ProcessLoad before;
    ASSERT_TRUE(wtk::ReadProcessLoad(::GetCurrentProcessId(), before));
    EXPECT_GT(before.Threads, 0u);
    HANDLE events[3];
    for (HANDLE& event : events)
        event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    wtk::ProcessLoad during;
    ASSERT_TRUE(wtk::ReadProcessLoad(::GetCurrentProcessId(), during));
    for (HANDLE event : events)
        ::CloseHandle(event);
    wtk::ProcessLoad after;
    ASSERT_TRUE(wtk::ReadProcessLoad(::GetCurrentProcessId(), after));
    // Exact counts: nothing else in this process may open or close a handle between the readings.
    EXPECT_EQ(before.Handles + 3, during.Handles);
    EXPECT_EQ(before.Handles, after.Handles);
}

TEST(KitTest, FilesAndFolders)
{
    const std::wstring dir = wtk::MakeTempDir();
    ASSERT_FALSE(dir.empty());
    const std::wstring other = wtk::MakeTempDir();
    EXPECT_NE(dir, other);
    // The second folder only proves that MakeTempDir gives a new name each time.
    wtk::RemoveTree(other);
    // Six bytes with an embedded NUL, CR LF and 0xFF: a text-mode or C-string path would change
    // them and fail the comparison.
    const std::string bytes("a\0b\r\n\xff", 6);
    ASSERT_TRUE(::CreateDirectoryW((dir + L"\\sub").c_str(), nullptr));
    ASSERT_TRUE(wtk::WriteFileBytes(dir + L"\\sub\\f.bin", bytes));
    EXPECT_EQ(bytes, wtk::ReadFileBytes(dir + L"\\sub\\f.bin"));
    // A missing file reads back as empty rather than as an error.
    EXPECT_EQ("", wtk::ReadFileBytes(dir + L"\\missing"));
    wtk::RemoveTree(dir);
    EXPECT_FALSE(wtk::PathExists(dir));
    EXPECT_FALSE(wtk::AppDataFolder().empty());
}

// The tray icon observation sees what explorer.exe really shows.
TEST(KitTest, CountsRealTrayIcons)
{
    CTestWindow owner(UniqueTitle(L"Kit tray owner").c_str());
    ASSERT_NE(nullptr, owner.Get());
    const std::wstring tip = UniqueTitle(L"Kit tray tip");

    NOTIFYICONDATAW nid = {};
    nid.cbSize = sizeof(nid);
    nid.hWnd = owner.Get();
    // Id 5 is what TrayIconExists looks for below; id 6 is never added.
    nid.uID = 5;
    nid.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    nid.uCallbackMessage = WM_APP + 1;
    nid.hIcon = ::LoadIconW(nullptr, IDI_APPLICATION);  // shared icon: not destroyed
    ::lstrcpynW(nid.szTip, tip.c_str(), 128);
    // The owner has no icon before the add, so the later count of one comes from this add alone.
    ASSERT_EQ(0, wtk::CountTrayIcons(owner.Get()));
    ASSERT_TRUE(::Shell_NotifyIconW(NIM_ADD, &nid));

    // The shell shows the icon asynchronously, so the check polls for up to five seconds.
    EXPECT_TRUE(wtk::WaitUntil([&] { return wtk::TrayIconExists(owner.Get(), 5); }, 5000));
    EXPECT_FALSE(wtk::TrayIconExists(owner.Get(), 6));
    EXPECT_EQ(1, wtk::CountTrayIcons(owner.Get()));
    EXPECT_EQ(1, wtk::CountTrayIconsWithTip(tip.c_str()));
    for (const wtk::TrayIcon& icon : wtk::ListTrayIcons()) {
        if (icon.Owner == owner.Get()) {
            EXPECT_EQ(static_cast<UINT>(WM_APP + 1), icon.CallbackMessage);
        }
    }

    // A hidden icon is not in the notification area.
    nid.uFlags = NIF_STATE;
    // With NIF_STATE alone, only the state bits named in dwStateMask change.
    nid.dwState = NIS_HIDDEN;
    nid.dwStateMask = NIS_HIDDEN;
    ASSERT_TRUE(::Shell_NotifyIconW(NIM_MODIFY, &nid));
    EXPECT_TRUE(wtk::WaitUntil([&] { return wtk::CountTrayIcons(owner.Get()) == 0; }, 5000));
    // Clearing the hidden bit under the same mask shows the icon again.
    nid.dwState = 0;
    ASSERT_TRUE(::Shell_NotifyIconW(NIM_MODIFY, &nid));
    EXPECT_TRUE(wtk::WaitUntil([&] { return wtk::CountTrayIcons(owner.Get()) == 1; }, 5000));

    ASSERT_TRUE(::Shell_NotifyIconW(NIM_DELETE, &nid));
    EXPECT_TRUE(wtk::WaitUntil([&] { return !wtk::TrayIconExists(owner.Get(), 5); }, 5000));
    // After the delete no icon may remain with this tip, not even under another owner.
    EXPECT_EQ(0, wtk::CountTrayIconsWithTip(tip.c_str()));
}

TEST(OsdMainStandInTest, RecordsPostedClosesAndEnds)
{
    const std::wstring dir = wtk::MakeTempDir();
    const std::wstring record = dir + L"\\record.txt";
    wtk::CProcess osd =
        wtk::CProcess::Start(wtk::TestBinPath(L"recordwnd.exe"), L"OSDMain \"" + record + L"\"");
    ASSERT_TRUE(osd.IsStarted());
    ASSERT_NE(nullptr, wtk::WaitForWindow(L"OSDMain", 10000));

    // The order in which the service closes it: a posted WM_DESTROY alone does not end it.
    EXPECT_TRUE(wtk::PostToWindow(L"OSDMain", WM_DESTROY));
    EXPECT_FALSE(osd.WaitForExit(300));
    EXPECT_TRUE(wtk::PostToWindow(L"OSDMain", WM_CLOSE));
    ASSERT_TRUE(osd.WaitForExit(10000));
    // The record holds both messages in arrival order, each line ended by CR LF.
    EXPECT_EQ(0u, osd.ExitCode());
    EXPECT_EQ("posted WM_DESTROY\r\nposted WM_CLOSE\r\n", wtk::ReadFileBytes(record));
    wtk::RemoveTree(dir);
}

TEST(OsdMainStandInTest, RecordsSentCloseWithTitleAndPathFromTheEnvironment)
{
    const std::wstring dir = wtk::MakeTempDir();
    const std::wstring record = dir + L"\\record.txt";
    ::SetEnvironmentVariableW(L"RECORDWND_TITLE", L"OSDMain");
    ::SetEnvironmentVariableW(L"RECORDWND_RECORD", record.c_str());
    // The child inherits the two variables at its start, so they can be cleared right after Start.
    wtk::CProcess osd = wtk::CProcess::Start(wtk::TestBinPath(L"recordwnd.exe"));
    ::SetEnvironmentVariableW(L"RECORDWND_TITLE", nullptr);
    ::SetEnvironmentVariableW(L"RECORDWND_RECORD", nullptr);
    ASSERT_TRUE(osd.IsStarted());
    ASSERT_NE(nullptr, wtk::WaitForWindow(L"OSDMain", 10000));

    wtk::SendToWindow(L"OSDMain", WM_CLOSE);
    ASSERT_TRUE(osd.WaitForExit(10000));
    EXPECT_EQ("sent WM_CLOSE\r\n", wtk::ReadFileBytes(record));
    wtk::RemoveTree(dir);
}

TEST(OsdMainStandInTest, ProcessObjectEndsWhatIsStillRunning)
{
    {
        wtk::CProcess osd = wtk::CProcess::Start(wtk::TestBinPath(L"recordwnd.exe"), L"OSDMain");
        ASSERT_TRUE(osd.IsStarted());
        ASSERT_NE(nullptr, wtk::WaitForWindow(L"OSDMain", 10000));
        // The image name is given in mixed case, so the count must ignore case.
        EXPECT_EQ(1, wtk::CountProcessesByImage(L"RECORDWND.exe"));
    }
    EXPECT_TRUE(
        wtk::WaitUntil([] { return wtk::CountProcessesByImage(L"recordwnd.exe") == 0; }, 5000));
    EXPECT_TRUE(wtk::WaitForNoWindow(L"OSDMain", 5000));
}

// wintool's exit codes are what scripts rely on.
TEST(WinToolTest, ExitCodes)
{
    const std::wstring title = UniqueTitle(L"Kit wintool probe");
    CTestWindow window(title.c_str());
    // Each case pairs wintool arguments with the exit code that scripts expect.
    const struct {
        std::wstring Args;
        DWORD ExitCode;
    } cases[] = {
        {L"find \"" + title + L"\"", 0},
        {L"find \"" + title + L" missing\"", 1},
        {L"wait-gone \"" + title + L"\" 50", 1},
        {L"post \"" + title + L"\" 0x0 1 2", 0},
        {L"post \"" + title + L" missing\" WM_NULL", 1},
        {L"post \"" + title + L"\" notanumber", 2},
        {L"tray-count", 0},
        {L"wait-pid 0x7ffffff0 10", 0},
        {L"", 2},
    };
    // Every case runs its own wintool process, one after another.
    for (const auto& c : cases) {
        wtk::CProcess tool = wtk::CProcess::Start(wtk::TestBinPath(L"wintool.exe"), c.Args);
        ASSERT_TRUE(tool.IsStarted());
        // This thread owns the probe window: keep its messages flowing while wintool runs.
        EXPECT_TRUE(wtk::WaitUntil([&] { return tool.WaitForExit(0); }, 20000));
        EXPECT_EQ(c.ExitCode, tool.ExitCode()) << L"wintool " << c.Args;
    }
}

}  // namespace
