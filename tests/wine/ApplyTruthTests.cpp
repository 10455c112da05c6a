// Apply as the user meets it when things go wrong or take long: Gaming.exe on virtual modules,
// real clicks at the places the layout file gives, and what comes out checked where it shows:
// the boxes and their words in the user's language, the settings file, the service's process,
// the screen. The boxes are kept as pictures in the build folder's screenshots.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "CHidServiceTest.h"
#include "CLanguageReader.h"
#include "CShellFolderRedirect.h"
#include "CWindowUser.h"
#include "InterProgram.h"
#include "ScreenPixels.h"
#include "SettingsFile.h"

namespace {

const wchar_t kGamingExe[] = L"Gaming.exe";
const DWORD kWindowTimeoutMs = 20000;
// The system counts a window that has not answered for 5 s as hung; a user notices far less.
const DWORD kAnswerBoundMs = 1000;
const DWORD kSlowServiceEndMs = 4000;
const COLORREF kCoverColour = RGB(255, 0, 255);
const wchar_t kCoverClass[] = L"ApplyTruthCover";

RECT RectOf(const SkinEntry& e)
{
    return RECT{e.Left, e.Top, e.Right, e.Bottom};
}

// The language the window takes when it has no settings file to read.
int32_t SystemLanguage()
{
    return LanguageIndexForLangId(::GetSystemDefaultLangID());
}

CLanguageReader WordsOf(int32_t lanId)
{
    CLanguageReader words;
    words.SetFile(CLanguageReader::FileFor(wtk::DistPath(L""), lanId));
    return words;
}

void SavePicture(const wtk::Picture& picture, const std::wstring& name)
{
    const std::wstring shots = wtk::ToWindowsPath(LUMORA_TEST_BIN) + L"\\..\\screenshots";
    ::CreateDirectoryW(shots.c_str(), nullptr);
    EXPECT_TRUE(wtk::SaveBmp(picture, shots + L"\\" + name + L".bmp"));
}

void SaveScreenOf(HWND hWnd, const std::wstring& name)
{
    RECT r = {};
    ::GetWindowRect(hWnd, &r);
    SavePicture(wtk::ReadScreen(r), name);
}

// A plain window of one colour in front of everything: what covers part of the main window.
class CCover {
public:
    explicit CCover(const RECT& screen)
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = ::DefWindowProcW;
        windowClass.hInstance = ::GetModuleHandleW(nullptr);
        windowClass.hbrBackground = m_brush;
        windowClass.lpszClassName = kCoverClass;
        ::RegisterClassW(&windowClass);
        m_hWnd = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE,
                                   kCoverClass, L"", WS_POPUP | WS_VISIBLE, screen.left,
                                   screen.top, screen.right - screen.left,
                                   screen.bottom - screen.top, nullptr, nullptr,
                                   windowClass.hInstance, nullptr);
        ::UpdateWindow(m_hWnd);
    }
    ~CCover()
    {
        Remove();
        ::UnregisterClassW(kCoverClass, ::GetModuleHandleW(nullptr));
        ::DeleteObject(m_brush);
    }
    CCover(const CCover&) = delete;
    CCover& operator=(const CCover&) = delete;

    void Remove()
    {
        if (m_hWnd != nullptr)
            ::DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }

private:
    HBRUSH m_brush = ::CreateSolidBrush(kCoverColour);
    HWND m_hWnd = nullptr;
};

bool AllOf(const wtk::Picture& picture, COLORREF colour)
{
    const uint32_t rgb = static_cast<uint32_t>(GetRValue(colour)) << 16 |
                         static_cast<uint32_t>(GetGValue(colour)) << 8 | GetBValue(colour);
    for (uint32_t p : picture.Pixels) {
        if (p != rgb)
            return false;
    }
    return !picture.Pixels.empty();
}

}  // namespace

class ApplyTruth : public CHidServiceTest {
protected:
    void SetUp() override
    {
        CHidServiceTest::SetUp();
        ASSERT_EQ(0, wtk::CountProcessesByImage(kGamingExe)) << "a configuration program runs";
        Configure("modules=2\r\nleds=8\r\n");
        Register();
        // The layout is the same in every language.
        m_layout = WordsOf(0);
    }

    void TearDown() override
    {
        if (m_user.Window() != nullptr)
            m_user.CloseBoxes();
        EndConfigAndService(m_gaming);
        m_slowService.Terminate();
        m_held.Reset();
        m_shellFolder.Restore();
        if (!m_scratch.empty())
            wtk::RemoveTree(m_scratch);
        CHidServiceTest::TearDown();
    }

    // Gaming.exe of the install image, or of `folder`, once its window is up and in front.
    void Launch(const std::wstring& folder = std::wstring())
    {
        const std::wstring exe =
            folder.empty() ? wtk::DistPath(kGamingExe) : folder + L"\\" + kGamingExe;
        m_gaming = wtk::CProcess::Start(exe);
        ASSERT_TRUE(m_gaming.IsStarted());
        HWND hWnd = wtk::WaitForWindow(kConfigWindowTitle, kWindowTimeoutMs);
        ASSERT_NE(nullptr, hWnd);
        m_user.Attach(hWnd);
        EXPECT_TRUE(m_user.TakeForeground());
        m_user.Settle();
    }

    // A folder of this test, removed at its end.
    const std::wstring& Scratch()
    {
        if (m_scratch.empty())
            m_scratch = wtk::MakeTempDir();
        return m_scratch;
    }

    RECT Place(const wchar_t* section, int key) const
    {
        return RectOf(m_layout.GetEntry(section, std::to_wstring(key).c_str()));
    }
    void Click(const wchar_t* section, int key) const { m_user.Click(Place(section, key)); }
    void ChangeAColour() const { Click(L"LED", 53); }  // the green preset into slot 1
    void PressApply() const { Click(L"MAIN", 4); }
    void PressSecondProfile() const { Click(L"MAIN", 22); }

    DWORD ServicePid() const { return wtk::ProcessOfWindow(HidWindow()); }

    // Opens the failure box that apply must show, checks its words, keeps its picture and
    // closes it.
    void ExpectFailureBox(const CLanguageReader& words, MessageText text, const std::wstring& shot)
    {
        const std::wstring caption = words.GetMessageText(MessageText::FailureCaption);
        HWND box = m_user.WaitBox(caption.c_str());
        ASSERT_NE(nullptr, box) << "no failure box";
        const std::wstring shown = wtk::CWindowUser::BoxText(box);
        EXPECT_EQ(0u, shown.find(words.GetMessageText(text))) << ::testing::PrintToString(shown);
        SaveScreenOf(box, shot);
        EXPECT_TRUE(m_user.Answer(box, caption.c_str(), IDOK));
    }

    // Whether another profile asks to save first; the question is answered with Cancel.
    bool SwitchAsksToSave(const CLanguageReader& words, const std::wstring& shot = std::wstring())
    {
        PressSecondProfile();
        const std::wstring caption = words.GetMessageText(MessageText::SaveProfileCaption);
        HWND box = m_user.WaitBox(caption.c_str(), 2000);
        if (box == nullptr)
            return false;
        EXPECT_EQ(words.GetMessageText(MessageText::SaveProfileQuestion),
                  wtk::CWindowUser::BoxText(box));
        if (!shot.empty())
            SaveScreenOf(box, shot);
        EXPECT_TRUE(m_user.Answer(box, caption.c_str(), IDCANCEL));
        return true;
    }

    CLanguageReader m_layout;
    wtk::CWindowUser m_user;
    wtk::CProcess m_gaming;
    wtk::CProcess m_slowService;
    std::wstring m_scratch;
    CFileHandle m_held;
    wtk::CShellFolderRedirect m_shellFolder;
    bool m_bUnwritable = true;
};

class ApplyTruthUnwritable;

// Places where the settings cannot be written, each arranged before the window starts.
struct UnwritableSettings {
    const char* Name;
    // Returns the language the window will speak.
    std::function<int32_t(ApplyTruthUnwritable& test)> Arrange;
};

class ApplyTruthUnwritable : public ApplyTruth,
                             public ::testing::WithParamInterface<UnwritableSettings> {
public:
    static int32_t ReadOnlyFile(ApplyTruthUnwritable& test)
    {
        Settings settings = DefaultSettings();
        settings.lan_id = 3;
        StoreSettings(settings);
        EXPECT_TRUE(::SetFileAttributesW(SettingsPath().c_str(), FILE_ATTRIBUTE_READONLY));
        // Wine run as root writes read-only files all the same.
        CFileHandle probe(::CreateFileW(SettingsPath().c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        test.m_bUnwritable = !probe.IsValid();
        return settings.lan_id;
    }

    // A file where the settings folder would go.
    static int32_t FolderCannotBeMade(ApplyTruthUnwritable&)
    {
        wtk::RemoveTree(SettingsRoot());
        EXPECT_TRUE(wtk::WriteFileBytes(SettingsRoot(), "in the way"));
        return SystemLanguage();
    }

    // Another program holds the file open and lets nobody else write it.
    static int32_t FileHeldByAnotherProgram(ApplyTruthUnwritable& test)
    {
        StoreSettings(DefaultSettings());
        test.m_held.Reset(::CreateFileW(SettingsPath().c_str(), GENERIC_READ, FILE_SHARE_READ,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        EXPECT_TRUE(test.m_held.IsValid());
        return 0;
    }

    // The shell's application-data folder below a file: it can be neither found nor made for
    // the window (nor for the service it starts).
    static int32_t NoAppDataFolder(ApplyTruthUnwritable& test)
    {
        const std::wstring blocker = test.Scratch() + L"\\file";
        EXPECT_TRUE(wtk::WriteFileBytes(blocker, "not a folder"));
        EXPECT_TRUE(test.m_shellFolder.Redirect(L"AppData", blocker + L"\\AppData"));
        return SystemLanguage();
    }
};

TEST_P(ApplyTruthUnwritable, ApplySaysSoKeepsFileAndServiceAndTheChangeStaysUnsaved)
{
    // Where the file would be: the test's own look-up may fail once arranged.
    const std::wstring path = SettingsPath();
    const int32_t lanId = GetParam().Arrange(*this);
    if (!m_bUnwritable)
        GTEST_SKIP() << "this system lets the program write there";
    const bool existed = wtk::PathExists(path);
    const std::string before = wtk::ReadFileBytes(path);
    Launch();
    ASSERT_NE(nullptr, wtk::WaitForWindow(kHidWindowTitle, kStartTimeoutMs));
    const DWORD service = ServicePid();
    const CLanguageReader words = WordsOf(lanId);

    ChangeAColour();
    PressApply();
    ExpectFailureBox(words, MessageText::SettingsNotSaved,
                     std::wstring(L"apply-unwritable-") +
                         std::wstring(GetParam().Name, GetParam().Name + strlen(GetParam().Name)));

    EXPECT_EQ(existed, wtk::PathExists(path));
    EXPECT_EQ(before, wtk::ReadFileBytes(path));
    // Not restarted: the service that runs keeps the last good settings.
    ::Sleep(1000);
    EXPECT_EQ(service, ServicePid());
    EXPECT_EQ(1, wtk::CountProcessesByImage(L"hid.exe"));
    // The change is still unsaved.
    EXPECT_TRUE(SwitchAsksToSave(words)) << "no question before the switch";
}

INSTANTIATE_TEST_SUITE_P(
    Places, ApplyTruthUnwritable,
    ::testing::Values(UnwritableSettings{"ReadOnlyFile", ApplyTruthUnwritable::ReadOnlyFile},
                      UnwritableSettings{"FileHeldByAnotherProgram",
                                         ApplyTruthUnwritable::FileHeldByAnotherProgram},
                      UnwritableSettings{"FolderCannotBeMade",
                                         ApplyTruthUnwritable::FolderCannotBeMade},
                      UnwritableSettings{"NoAppDataFolder", ApplyTruthUnwritable::NoAppDataFolder}),
    [](const ::testing::TestParamInfo<UnwritableSettings>& info) { return info.param.Name; });

TEST_F(ApplyTruth, ServiceThatCannotStartIsToldWhileTheSettingsAreSaved)
{
    struct Case {
        const wchar_t* Name;
        const char* ServiceBytes;  // null: no hid.exe at all
        int32_t LanId;
    } cases[] = {{L"Missing", nullptr, 2}, {L"NotAProgram", "MZ but not a program", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.Name)));
        // The install image without its service.
        const std::wstring install = Scratch() + L"\\" + c.Name;
        ::CreateDirectoryW(install.c_str(), nullptr);
        for (const wchar_t* part : {kGamingExe, L"Lan", L"skins"}) {
            ASSERT_TRUE(wtk::CopyTree(wtk::DistPath(part), install + L"\\" + part));
        }
        if (c.ServiceBytes != nullptr) {
            ASSERT_TRUE(wtk::WriteFileBytes(install + L"\\hid.exe", c.ServiceBytes));
        }
        Settings settings = DefaultSettings();
        settings.lan_id = c.LanId;
        StoreSettings(settings);
        const std::string before = wtk::ReadFileBytes(SettingsPath());
        Launch(install);
        const CLanguageReader words = WordsOf(c.LanId);

        ChangeAColour();
        PressApply();
        ExpectFailureBox(words, MessageText::ServiceNotStarted,
                         std::wstring(L"apply-service-") + c.Name);

        EXPECT_NE(before, wtk::ReadFileBytes(SettingsPath())) << "the change was not written";
        EXPECT_EQ(0, wtk::CountProcessesByImage(L"hid.exe"));
        EXPECT_FALSE(SwitchAsksToSave(words)) << "a saved change counts as unsaved";

        EndConfigAndService(m_gaming);
    }
}

TEST_F(ApplyTruth, SaveQuestionSpeaksTheUsersLanguage)
{
    for (int32_t lanId = 0; lanId < 4; ++lanId) {
        SCOPED_TRACE(lanId);
        Settings settings = DefaultSettings();
        settings.lan_id = lanId;
        StoreSettings(settings);
        Launch();
        const CLanguageReader words = WordsOf(lanId);
        if (lanId != 0) {
            EXPECT_NE(MessageTextEnglish(MessageText::SaveProfileQuestion),
                      words.GetMessageText(MessageText::SaveProfileQuestion));
        }
        ChangeAColour();
        EXPECT_TRUE(SwitchAsksToSave(words, L"save-profile-" + std::to_wstring(lanId)));
        EndConfigAndService(m_gaming);
    }
}

TEST_F(ApplyTruth, WindowPaintsAndAnswersWhileTheOldServiceTakesItsTimeToEnd)
{
    StoreSettings(DefaultSettings());
    const std::wstring title = kHidWindowTitle;
    m_slowService = wtk::CProcess::Start(
        wtk::TestBinPath(L"recordwnd.exe"),
        L"\"" + title + L"\" \"\" --close-after " + std::to_wstring(kSlowServiceEndMs));
    ASSERT_NE(nullptr, wtk::WaitForWindow(kHidWindowTitle, kWindowTimeoutMs));
    // The window takes the stand-in for its running service and starts none.
    Launch();
    const HWND hWnd = m_user.Window();
    RECT client = {};
    ::GetClientRect(hWnd, &client);
    RECT covered = {client.right / 4, client.bottom / 4, client.right * 3 / 4,
                    client.bottom * 3 / 4};
    ::MapWindowPoints(hWnd, nullptr, reinterpret_cast<POINT*>(&covered), 2);
    // Once the controls have drawn themselves: the same picture twice, a moment apart.
    wtk::Picture shown;
    EXPECT_TRUE(wtk::WaitUntil(
        [&] {
            const wtk::Picture earlier = wtk::ReadScreen(covered);
            ::Sleep(300);
            shown = wtk::ReadScreen(covered);
            return earlier.Pixels == shown.Pixels;
        },
        5000));
    const RECT applyPlace = Place(L"MAIN", 4);
    const HWND applyButton = ::ChildWindowFromPoint(
        hWnd, POINT{(applyPlace.left + applyPlace.right) / 2,
                    (applyPlace.top + applyPlace.bottom) / 2});
    ASSERT_NE(hWnd, applyButton);

    PressApply();
    ASSERT_TRUE(m_slowService.IsRunning()) << "the apply did not wait for the old service";
    EXPECT_FALSE(::IsWindowEnabled(applyButton));

    // Covered, then uncovered: painted again while the wait goes on.
    {
        CCover cover(covered);
        EXPECT_TRUE(wtk::WaitUntil([&] { return AllOf(wtk::ReadScreen(covered), kCoverColour); },
                                   kAnswerBoundMs));
        cover.Remove();
        const bool repainted = wtk::WaitUntil(
            [&] { return wtk::ReadScreen(covered).Pixels == shown.Pixels; }, kAnswerBoundMs);
        EXPECT_TRUE(repainted) << "not repainted";
        if (!repainted) {
            SavePicture(shown, L"apply-wait-before");
            SavePicture(wtk::ReadScreen(covered), L"apply-wait-uncovered");
        }
    }
    // Answers the system's probe within the bound, again and again.
    for (int probe = 0; probe < 4; ++probe) {
        DWORD_PTR answer = 0;
        EXPECT_NE(0, ::SendMessageTimeoutW(hWnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK,
                                           kAnswerBoundMs, &answer))
            << "probe " << probe;
        ::Sleep(150);
    }
    // Apply pressed again meanwhile starts no second apply.
    PressApply();
    EXPECT_TRUE(m_slowService.IsRunning()) << "the checks came after the wait";

    // The old service ends in its own time, then the new one starts.
    EXPECT_TRUE(m_slowService.WaitForExit(kSlowServiceEndMs + kEndTimeoutMs));
    EXPECT_TRUE(wtk::WaitUntil([] { return wtk::CountProcessesByImage(L"hid.exe") == 1; },
                               kStartTimeoutMs));
    EXPECT_TRUE(wtk::WaitUntil([&] { return ::IsWindowEnabled(applyButton) != FALSE; },
                               kStartTimeoutMs));
    // The new service's process may run before its window exists (a loaded machine).
    DWORD service = 0;
    EXPECT_TRUE(wtk::WaitUntil([&] { return (service = ServicePid()) != 0; }, kStartTimeoutMs));
    ::Sleep(1500);
    m_user.Settle();
    EXPECT_EQ(service, ServicePid()) << "a second apply replaced the service";
    EXPECT_EQ(1, wtk::CountProcessesByImage(L"hid.exe"));
}
