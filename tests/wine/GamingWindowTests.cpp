// The configuration program as a user starts it, under Wine on virtual modules: one copy per
// session, the service started once, the default settings file, the requests from outside,
// the help file, and its window as drawn (a screenshot per language is kept in the build
// folder).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CHidServiceTest.h"
#include "CLanguageReader.h"
#include "CSkinBackground.h"
#include "CSkinPicture.h"
#include "CUiApartment.h"
#include "InterProgram.h"
#include "ScreenPixels.h"
#include "SettingsFile.h"

namespace {

// The image name is used both to launch the program from the distribution folder and to count
// running copies by image.
const wchar_t kGamingExe[] = L"Gaming.exe";
// Bound on how long StartGaming and the second launch in the help test wait for the configuration
// window's title to appear.
const DWORD kWindowTimeoutMs = 20000;

// The settings file's bytes and its last write time: "nothing written" compares both.
struct FileState {
    std::string Bytes;
    // Left all zero when the attributes cannot be read, so two reads of a missing file still
    // compare equal on the time.
    FILETIME Written = {};
    bool operator==(const FileState& o) const
    {
        // The write time is compared as well as the bytes, so a rewrite with identical content
        // still counts as a write.
        return Bytes == o.Bytes && ::CompareFileTime(&Written, &o.Written) == 0;
    }
};

// Bytes first, then the last write time; a failed attribute query leaves the time zero instead of
// failing the whole read.
FileState ReadFileState(const std::wstring& path)
{
    FileState state;
    state.Bytes = wtk::ReadFileBytes(path);
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        state.Written = data.ftLastWriteTime;
    return state;
}

// Carries the wanted title into the EnumWindows callback and the match count back out through its
// LPARAM.
struct TitleSearch {
    const wchar_t* Title;
    int Count;
};

// The text is read into 256 characters, so only titles shorter than that can match; returning TRUE
// keeps the enumeration going, so every matching top-level window is counted.
BOOL CALLBACK CountTitled(HWND hWnd, LPARAM param)
{
    auto* search = reinterpret_cast<TitleSearch*>(param);
    wchar_t text[256] = {};
    ::GetWindowTextW(hWnd, text, 256);
    if (wcscmp(text, search->Title) == 0)
        ++search->Count;
    return TRUE;
}

// Counts top-level windows whose title matches exactly, case included, to show that a second copy
// opened no window of its own.
int CountWindowsTitled(const wchar_t* title)
{
    TitleSearch search = {title, 0};
    ::EnumWindows(CountTitled, reinterpret_cast<LPARAM>(&search));
    return search.Count;
}

}  // namespace

// Each test starts with two modules of eight LEDs configured and registered and no configuration
// program running; TearDown ends the program and the service together.
class GamingWindow : public CHidServiceTest {
protected:
    void SetUp() override
    {
        CHidServiceTest::SetUp();
        Configure("modules=2\r\nleds=8\r\n");
        Register();
        // A copy left over from another test would spoil every single-copy and start-up check, so
        // the fixture stops here.
        ASSERT_EQ(0, wtk::CountProcessesByImage(kGamingExe)) << "a configuration program runs";
    }

    void TearDown() override
    {
        EndConfigAndService(m_gaming);
        CHidServiceTest::TearDown();
    }

    // Returns whichever window carries the configuration title, or null after the timeout; EXPECT
    // is used because ASSERT cannot return a value, so callers check the handle themselves.
    HWND StartGaming(const std::wstring& workingFolder = L"")
    {
        // Taken before the launch, so the measured gap to the service's creation is never longer
        // than the real one.
        m_gamingStartMs = wtk::WallClockMs();
        m_gaming = wtk::CProcess::Start(wtk::DistPath(kGamingExe), L"", workingFolder);
        EXPECT_TRUE(m_gaming.IsStarted());
        HWND hWnd = wtk::WaitForWindow(kConfigWindowTitle, kWindowTimeoutMs);
        EXPECT_NE(nullptr, hWnd);
        return hWnd;
    }

    // The window has answered everything sent so far and painted.
    static void Settle(HWND hWnd)
    {
        // The sent WM_NULL returns only once the window thread handles messages again; the timeout
        // keeps a hung window from stalling the test, and RDW_UPDATENOW paints before RedrawWindow
        // returns.
        DWORD_PTR answer = 0;
        ::SendMessageTimeoutW(hWnd, WM_NULL, 0, 0, SMTO_BLOCK, wtk::kSendTimeoutMs, &answer);
        ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }

    // True only when the program exits within kEndTimeoutMs.
    bool WaitGamingEnd() { return m_gaming.WaitForExit(kEndTimeoutMs); }

    // The copy started by StartGaming; TearDown ends it, including the one started directly in the
    // language test.
    wtk::CProcess m_gaming;
    // Milliseconds on the wall clock at the last launch, compared with the service's creation
    // time.
    int64_t m_gamingStartMs = 0;
};

TEST_F(GamingWindow, FirstStartWritesTheDefaultFileAndStartsOneServiceAfterDiscovery)
{
    ::DeleteFileW(SettingsPath().c_str());
    // The test proves that the program starts the service, so none may be running before it.
    ASSERT_EQ(0, wtk::CountProcessesByImage(L"hid.exe"));
    HWND hWnd = StartGaming();
    ASSERT_NE(nullptr, hWnd);
    wchar_t title[128] = {};
    ::GetWindowTextW(hWnd, title, 128);
    EXPECT_STREQ(kConfigWindowTitle, title);

    // The service's window appearing shows that the program started it.
    ASSERT_NE(nullptr, wtk::WaitForWindow(kHidWindowTitle, kStartTimeoutMs));
    // Started after discovery and the half-second wait.
    FILETIME created = {}, exited = {}, kernel = {}, user = {};
    DWORD hidPid = 0;
    ::GetWindowThreadProcessId(HidWindow(), &hidPid);
    CKernelHandle hid(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, hidPid));
    ASSERT_TRUE(hid.IsValid());
    ASSERT_TRUE(::GetProcessTimes(hid.Get(), &created, &exited, &kernel, &user));
    // FILETIME counts 100 ns ticks since 1601: dividing by 10000 gives ms, and subtracting
    // 11644473600000 moves the origin to 1970; for example, 11644473601500 ms becomes 1500.
    const int64_t createdMs = static_cast<int64_t>(
        (ULARGE_INTEGER{{created.dwLowDateTime, created.dwHighDateTime}}.QuadPart / 10000) -
        11644473600000LL);
    // The service must be created at least 500 ms after the program was launched.
    EXPECT_GE(createdMs - m_gamingStartMs, 500);
    ::Sleep(1000);
    // After a further second, a second start of the service would show up as two processes.
    EXPECT_EQ(1, wtk::CountProcessesByImage(L"hid.exe"));

    // Byte for byte the file the service would write for the same system.
    const std::wstring reference = m_folder + L"\\reference";
    // The reference file comes from LoadSettings in this process; the program's own file must
    // equal it byte for byte.
    Settings defaults;
    LoadSettings(defaults, reference);
    EXPECT_EQ(wtk::ReadFileBytes(reference), wtk::ReadFileBytes(SettingsPath()));

    // Its start-up lines go to the diagnostic log, which is off as shipped.
    ASSERT_TRUE(
        wtk::PostToWindow(kConfigWindowTitle, kConfigCloseRequest, kCloseRequestSessionResumed));
    EXPECT_TRUE(WaitGamingEnd());
    // Checked after the exit, so any start-up lines would already have been written.
    EXPECT_FALSE(wtk::PathExists(L"C:\\LOG\\Lumora Lighting Control_Config.log"));
}

TEST_F(GamingWindow, RunningServiceIsLeftAsItIs)
{
    StartHid();
    // Remembered so that a replacement service with a new process id can be told apart from the
    // original.
    const DWORD servicePid = m_hid.Pid();
    ASSERT_NE(nullptr, StartGaming());
    ::Sleep(1500);
    EXPECT_EQ(1, wtk::CountProcessesByImage(L"hid.exe"));
    EXPECT_TRUE(m_hid.IsRunning());
    DWORD pid = 0;
    ::GetWindowThreadProcessId(HidWindow(), &pid);
    // The service window still belongs to the very process this test started.
    EXPECT_EQ(servicePid, pid);
}

TEST_F(GamingWindow, SecondCopyEndsAtOnceAndLeavesTheFirstAlone)
{
    HWND hWnd = StartGaming();
    ASSERT_NE(nullptr, hWnd);
    ::SetWindowPos(hWnd, nullptr, 40, 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Something else in front: the second copy must not bring the first forward.
    HWND hOther = ::CreateWindowExW(WS_EX_TOPMOST, L"STATIC", L"other", WS_POPUP | WS_VISIBLE, 0, 0,
                                    50, 50, nullptr, nullptr, nullptr, nullptr);
    ::SetForegroundWindow(hOther);
    Settle(hWnd);
    RECT before = {};
    ::GetWindowRect(hWnd, &before);
    // The second copy must leave this window, the topmost popup, in front.
    const HWND foregroundBefore = ::GetForegroundWindow();

    // Started without arguments, as a user would; it must exit within 5 s.
    wtk::CProcess second = wtk::CProcess::Start(wtk::DistPath(kGamingExe));
    ASSERT_TRUE(second.IsStarted());
    EXPECT_TRUE(second.WaitForExit(5000));
    RECT after = {};
    ::GetWindowRect(hWnd, &after);
    EXPECT_TRUE(::EqualRect(&before, &after));
    EXPECT_EQ(foregroundBefore, ::GetForegroundWindow());
    // Exactly one window and one process: the second copy ended without opening anything.
    EXPECT_EQ(1, CountWindowsTitled(kConfigWindowTitle));
    EXPECT_EQ(1, wtk::CountProcessesByImage(kGamingExe));
    ::DestroyWindow(hOther);
}

TEST_F(GamingWindow, CloseRequestsEndItWithoutWritingOrStartingAnything)
{
    // Who goes into wParam; Closes tells whether the program must exit on this message.
    struct Case {
        UINT Message;
        WPARAM Who;
        bool Closes;
    } cases[] = {
        {kConfigCloseRequest, kCloseRequestSessionResumed, true},
        {kConfigCloseRequest, kCloseRequestFromOutside, true},
        {kConfigCloseRequest, 1234, false},
        {kConfigCloseRequest, 0, false},
        {WM_CLOSE, 0, true},
        // Escape is no close request; Enter (OK from no control) is nothing either.
        {WM_COMMAND, IDOK, false},
        {WM_KEYDOWN, VK_ESCAPE, false},
    };
    for (const Case& c : cases) {
        // Tags every failure with the message and wParam of its case.
        SCOPED_TRACE(testing::Message() << c.Message << "/" << c.Who);
        // Each case gets a fresh program and service, so no case depends on another.
        HWND hWnd = StartGaming();
        ASSERT_NE(nullptr, hWnd);
        ASSERT_NE(nullptr, wtk::WaitForWindow(kHidWindowTitle, kStartTimeoutMs))
            << wtk::CountProcessesByImage(L"hid.exe") << " hid.exe running";
        // The service ends: a close must not start it again.
        ::PostMessageW(HidWindow(), WM_CLOSE, 0, 0);
        ASSERT_TRUE(wtk::WaitUntil([] { return wtk::CountProcessesByImage(L"hid.exe") == 0; },
                                   kEndTimeoutMs));
        // Taken once the service has ended and before the message, so only the program's own
        // writes can change it.
        const FileState before = ReadFileState(SettingsPath());
        // Close requests are sent synchronously and must answer 1 even for the wParams that are
        // refused; other messages are only posted.
        if (c.Message == kConfigCloseRequest)
            EXPECT_EQ(1, ::SendMessageW(hWnd, c.Message, c.Who, 0));
        else
            ::PostMessageW(hWnd, c.Message, c.Who, 0);
        if (c.Closes) {
            EXPECT_TRUE(WaitGamingEnd());
        } else {
            ::Sleep(500);
            // The half-second wait and Settle give the program time to act on the message before
            // it is checked as still open.
            Settle(hWnd);
            EXPECT_TRUE(m_gaming.IsRunning());
            EXPECT_TRUE(::IsWindowVisible(hWnd));
            // The accepted request ends the copy so the next case starts clean; WaitGamingEnd
            // checks the exit.
            wtk::PostToWindow(kConfigWindowTitle, kConfigCloseRequest, kCloseRequestSessionResumed);
            EXPECT_TRUE(WaitGamingEnd());
        }
        ::Sleep(300);
        EXPECT_EQ(0, wtk::CountProcessesByImage(L"hid.exe"));
        // Same bytes and same write time: the file was neither changed nor rewritten.
        EXPECT_TRUE(before == ReadFileState(SettingsPath()));
    }
}

TEST_F(GamingWindow, ShowRequestRestoresAMinimisedWindow)
{
    HWND hWnd = StartGaming();
    ASSERT_NE(nullptr, hWnd);
    ::ShowWindow(hWnd, SW_MINIMIZE);
    // Waits for the minimise to take effect, so a restored window cannot be mistaken for one that
    // never minimised.
    ASSERT_TRUE(wtk::WaitUntil([&] { return ::IsIconic(hWnd) != FALSE; }, 5000));
    ::PostMessageW(hWnd, kConfigShowRequest, 0, 0);
    EXPECT_TRUE(wtk::WaitUntil([&] { return !::IsIconic(hWnd) && ::IsWindowVisible(hWnd); }, 5000));
}

// The help file is opened by the file association of the test prefix: a stand-in records
// what it was given.
class GamingHelp : public GamingWindow {
protected:
    void SetUp() override
    {
        GamingWindow::SetUp();
        m_record = m_folder + L"\\opened.txt";
        // openrecord.exe receives the record file, then the opened path as %1.
        const std::wstring command =
            L"\"" + wtk::TestBinPath(L"openrecord.exe") + L"\" \"" + m_record + L"\" \"%1\"";
        // Wine's shell reads the machine's classes, not the user's: the association goes there
        // for the test, and the prefix's own comes back after it.
        m_previous = ReadClassValue(L".pdf");
        // The handler key is written before .pdf points at it.
        ASSERT_TRUE(SetClassValue(L"LumoraTest.Document\\shell\\open\\command", command));
        ASSERT_TRUE(SetClassValue(L".pdf", L"LumoraTest.Document"));
    }

    void TearDown() override
    {
        if (m_previous.empty())
            ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\Classes\\.pdf");
        else
            SetClassValue(L".pdf", m_previous);
        ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, L"Software\\Classes\\LumoraTest.Document");
        GamingWindow::TearDown();
    }

    // Returns the default value of a class key under the machine hive, or empty when it is
    // missing, not a string, or longer than the 256-character buffer.
    static std::wstring ReadClassValue(const std::wstring& key)
    {
        const std::wstring path = L"Software\\Classes\\" + key;
        wchar_t value[256] = {};
        // In bytes, as RegGetValueW expects, not in characters.
        DWORD size = sizeof(value);
        if (::RegGetValueW(HKEY_LOCAL_MACHINE, path.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value,
                           &size) != ERROR_SUCCESS)
            return std::wstring();
        return value;
    }

    static bool SetClassValue(const std::wstring& key, const std::wstring& value)
    {
        const std::wstring path = L"Software\\Classes\\" + key;
        // The size is in bytes and includes the terminating null.
        return ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, path.c_str(), nullptr, REG_SZ, value.c_str(),
                                 static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) ==
               ERROR_SUCCESS;
    }

    // Only lines ended by CRLF are returned, so a line still half written by the recorder is not
    // counted.
    std::vector<std::wstring> Opened() const
    {
        std::vector<std::wstring> lines;
        const std::string bytes = wtk::ReadFileBytes(m_record);
        size_t from = 0;
        for (size_t end; (end = bytes.find("\r\n", from)) != std::string::npos; from = end + 2) {
            const std::string line = bytes.substr(from, end - from);
            // Widening each byte to wchar_t is correct only for ASCII text.
            lines.push_back(std::wstring(line.begin(), line.end()));  // the paths are ASCII
        }
        return lines;
    }

    std::wstring m_record;
    std::wstring m_previous;
};

TEST_F(GamingHelp, HelpCommandAndF1OpenTheProgramFoldersHelpFileAndNothingElse)
{
    // Started elsewhere: the help file is still the program folder's.
    HWND hWnd = StartGaming(m_folder);
    ASSERT_NE(nullptr, hWnd);
    Settle(hWnd);
    const FileState before = ReadFileState(SettingsPath());
    // Both sides are lowercased, so the path is compared without regard to case.
    const std::wstring expected = wtk::Lower(wtk::DistPath(L"Help\\Help.pdf"));

    ::PostMessageW(hWnd, WM_COMMAND, 57670, 0);
    // Each open appends one line to the record, so the count tracks how many times help was
    // opened.
    ASSERT_TRUE(wtk::WaitUntil([&] { return Opened().size() == 1; }, 10000));
    // F1 as a user presses it: the system turns the key into the help request.
    ::SetForegroundWindow(hWnd);
    // SendInput delivers to the foreground window, so the keys wait until this window is in front.
    ASSERT_TRUE(wtk::WaitUntil([&] { return ::GetForegroundWindow() == hWnd; }, 5000));
    INPUT keys[2] = {};
    keys[0].type = keys[1].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = keys[1].ki.wVk = VK_F1;
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    // Key down, then key up; SendInput returns the number of events it inserted, so 2 means both
    // were queued.
    ASSERT_EQ(2u, ::SendInput(2, keys, sizeof(INPUT)));
    ASSERT_TRUE(wtk::WaitUntil([&] { return Opened().size() == 2; }, 10000));
    // Both the command and F1 must name the same file in the program folder, not in the working
    // folder.
    for (const std::wstring& opened : Opened())
        EXPECT_EQ(expected, wtk::Lower(opened));

    Settle(hWnd);
    EXPECT_TRUE(m_gaming.IsRunning());
    EXPECT_TRUE(::IsWindowVisible(hWnd));
    // Opening help neither changed nor rewrote the settings file.
    EXPECT_TRUE(before == ReadFileState(SettingsPath()));
}

TEST_F(GamingHelp, HelpOpensInTheWindowsLanguageAndInEnglishWhenThatFileIsMissing)
{
    // German: its own file.
    Settings settings = DefaultSettings();
    // In this test, lan_id 3 must open Help_De.pdf.
    settings.lan_id = 3;
    StoreSettings(settings);
    HWND hWnd = StartGaming(m_folder);
    ASSERT_NE(nullptr, hWnd);
    Settle(hWnd);
    ::PostMessageW(hWnd, WM_COMMAND, 57670, 0);
    ASSERT_TRUE(wtk::WaitUntil([&] { return Opened().size() == 1; }, 10000));
    EXPECT_EQ(wtk::Lower(wtk::DistPath(L"Help\\Help_De.pdf")), wtk::Lower(Opened()[0]));
    ::PostMessageW(hWnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitGamingEnd());

    // Traditional Chinese from a program folder whose help has no Traditional Chinese file.
    const std::wstring program = m_folder + L"\\program";
    // A copy of the whole program folder, so that removing one help file does not touch the shared
    // distribution.
    ASSERT_TRUE(wtk::CopyTree(wtk::DistPath(L""), program));
    ASSERT_TRUE(::DeleteFileW((program + L"\\Help\\Help_Ct.pdf").c_str()));
    // In this test, lan_id 2 would open Help_Ct.pdf, which was just deleted from the copy.
    settings.lan_id = 2;
    StoreSettings(settings);
    // Launched directly, so m_gamingStartMs keeps its earlier value; TearDown still ends it
    // through m_gaming.
    m_gaming = wtk::CProcess::Start(program + L"\\Gaming.exe", L"", m_folder);
    hWnd = wtk::WaitForWindow(kConfigWindowTitle, kWindowTimeoutMs);
    ASSERT_NE(nullptr, hWnd);
    Settle(hWnd);
    ::PostMessageW(hWnd, WM_COMMAND, 57670, 0);
    ASSERT_TRUE(wtk::WaitUntil([&] { return Opened().size() == 2; }, 10000))
        << "opened " << Opened().size() << " files";
    // The second record line must name the copy's Help.pdf, the fallback.
    EXPECT_EQ(wtk::Lower(program + L"\\Help\\Help.pdf"), wtk::Lower(Opened()[1]));
}

namespace {

// Compares the low three bytes channel by channel and ignores the top byte; with tolerance 8,
// 0x102030 and 0x192030 differ by 9 in one channel, so the result is false.
bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > tolerance || d < -tolerance)
            return false;
    }
    return true;
}

// Language must be given its file before Background is built from it and MainPic1 is loaded from
// its entry.
struct ExpectedWindow {
    CLanguageReader Language;
    CSkinBackground Background;
    CSkinPicture MainPic1;
};

// Called by DrawPicture with the ExpectedWindow as context; paints the full-size background, then
// MainPic1 over it.
void DrawExpected(HDC dc, void* context)
{
    auto* expected = static_cast<ExpectedWindow*>(context);
    const SIZE size = expected->Background.Size();
    expected->Background.Paint(dc, RECT{0, 0, size.cx, size.cy});
    expected->MainPic1.Draw(dc);
}

}  // namespace

TEST_F(GamingWindow, WindowShowsItsSkinAroundItsControlsAndVersionInEveryLanguage)
{
    const std::wstring folder = wtk::DistPath(L"");
    const std::wstring shots = wtk::ToWindowsPath(LUMORA_TEST_BIN) + L"\\..\\screenshots";
    ::CreateDirectoryW(shots.c_str(), nullptr);
    // Screenshot names, indexed by lan_id 0 to 3.
    const wchar_t* names[] = {L"En", L"Cs", L"Ct", L"De"};
    CUiApartment apartment;  // the PNG decoder is a component
    ASSERT_TRUE(apartment.Enter());
    // For each language: store the settings, draw the expected image, start the program, compare
    // pixels, close it.
    for (int lanId = 0; lanId < 4; ++lanId) {
        SCOPED_TRACE(testing::Message() << "language " << lanId);
        Settings settings = DefaultSettings();
        settings.lan_id = lanId;
        StoreSettings(settings);

        // What the window should show outside its texts: the composite background and
        // "MAINPIC" 1, at the window's origin.
        ExpectedWindow expected;
        expected.Language.SetFile(CLanguageReader::FileFor(folder, lanId));
        const CSkinPictureSet pictures(folder, DisplayScale());
        expected.Background.Build(expected.Language, pictures);
        expected.MainPic1.Load(pictures, expected.Language.GetEntry(L"MAINPIC", L"1"));
        const SIZE size = expected.Background.Size();
        // An empty background would leave nothing to compare.
        ASSERT_GT(size.cx, 0);

        HWND hWnd = StartGaming();
        ASSERT_NE(nullptr, hWnd);
        ::SetWindowPos(hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Settle(hWnd);
        RECT window = {};
        ::GetWindowRect(hWnd, &window);
        // The window's outer size must equal the background size.
        EXPECT_EQ(size.cx, window.right - window.left);
        EXPECT_EQ(size.cy, window.bottom - window.top);

        // Under load Wine may show a busy window's first paint a little later than the paint
        // itself: the picture is read once it is on the screen (nothing there is pure black).
        wtk::Picture shown;
        EXPECT_TRUE(wtk::WaitUntil(
            [&] {
                shown = wtk::ReadScreen(window);
                const size_t black = static_cast<size_t>(
                    std::count(shown.Pixels.begin(), shown.Pixels.end(), 0u));
                // On screen once under 1% of pixels are pure black: for 400×300 that is fewer than
                // 1200 of 120000.
                return !shown.Pixels.empty() && black < shown.Pixels.size() / 100;
            },
            10000, 50))
            << "the window is not on the screen";
        // Saved before the comparison, so the screenshot is kept even when a check fails.
        wtk::SaveBmp(shown, shots + L"\\gaming-" + names[lanId] + L".bmp");
        const wtk::Picture drawn = wtk::DrawPicture(size.cx, size.cy, DrawExpected, &expected);

        // The version rectangle is left out of the skin comparison and checked for its text
        // instead.
        const SkinEntry version = expected.Language.GetEntry(L"MAIN_TEXT", L"VER");
        const RECT versionRect = {version.Left, version.Top, version.Right, version.Bottom};
        // The controls and the captions cover their own rectangles; the rest is the skin.
        std::vector<RECT> covered;
        for (HWND c = ::GetWindow(hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
            RECT r = {};
            if (!::IsWindowVisible(c) || !::GetWindowRect(c, &r))
                continue;
            ::MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&r), 2);
            covered.push_back(r);
        }
        // LED_TEXT entries 0 to 24: 25 caption rectangles.
        for (int key = 0; key <= 24; ++key) {
            const SkinEntry t =
                expected.Language.GetEntry(L"LED_TEXT", std::to_wstring(key).c_str());
            covered.push_back(RECT{t.Left, t.Top, t.Right, t.Bottom});
        }
        int outside = 0, outsideDiffer = 0, textPixels = 0;
        for (int y = 0; y < size.cy; ++y) {
            for (int x = 0; x < size.cx; ++x) {
                const POINT p = {x, y};
                // Within 8 on every channel counts as the same colour.
                const bool differ = !Near(shown.At(x, y), drawn.At(x, y), 8);
                if (::PtInRect(&versionRect, p)) {
                    // The version text: white strokes over the background.
                    if (differ && Near(shown.At(x, y), 0xFFFFFF, 60))
                        ++textPixels;
                    continue;
                }
                bool underControl = false;
                for (const RECT& r : covered)
                    underControl = underControl || ::PtInRect(&r, p);
                if (!underControl) {
                    ++outside;
                    outsideDiffer += differ ? 1 : 0;
                }
            }
        }
        // Differing pixels outside all covered areas must stay under 0.1%: for 100000 such pixels,
        // under 100.
        EXPECT_LT(outsideDiffer, outside / 1000) << "the window differs from its skin";
        // More than 20 near-white pixels that differ from the drawn background inside the version
        // rectangle.
        EXPECT_GT(textPixels, 20) << "no version text";

        ASSERT_TRUE(wtk::PostToWindow(kConfigWindowTitle, kConfigCloseRequest,
                                      kCloseRequestSessionResumed));
        ASSERT_TRUE(WaitGamingEnd());
    }
}

TEST_F(GamingWindow, CloseRequestClosesTheWarningAndPreferenceWindowsFirst)
{
    const wchar_t* titles[] = {L"Lumora Lighting Control_Warning",
                               L"Lumora Lighting Control_Preference"};
    // Each peer holds a window with one of the titles and writes to its own file what it received.
    std::vector<wtk::CProcess> peers;
    for (const wchar_t* title : titles) {
        const std::wstring record = m_folder + L"\\" + title + L".txt";
        peers.push_back(
            wtk::CProcess::Start(wtk::TestBinPath(L"recordwnd.exe"),
                                 L"\"" + std::wstring(title) + L"\" \"" + record + L"\""));
        // The peers' windows exist before the program starts, so its close request can find them.
        ASSERT_NE(nullptr, wtk::WaitForWindow(title, kWindowTimeoutMs));
    }
    HWND hWnd = StartGaming();
    ASSERT_NE(nullptr, hWnd);
    EXPECT_EQ(1, ::SendMessageW(hWnd, kConfigCloseRequest, kCloseRequestSessionResumed, 0));
    EXPECT_TRUE(WaitGamingEnd());
    for (size_t i = 0; i < peers.size(); ++i) {
        EXPECT_TRUE(peers[i].WaitForExit(kEndTimeoutMs)) << titles[i];
        const std::string record = wtk::ReadFileBytes(m_folder + L"\\" + titles[i] + L".txt");
        // Each record must show WM_CLOSE, and each peer must exit within kEndTimeoutMs.
        EXPECT_NE(std::string::npos, record.find("sent WM_CLOSE")) << record;
    }
}
