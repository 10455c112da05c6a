// The tray icon's mouse events, its menu and the menu's two commands, end to end: a real
// hid.exe under Wine runs from a temporary install folder, beside a stand-in configuration
// program installed as Gaming.exe. The menu is read from the service's own open popup by the
// menu probe, a hook DLL the system loads into the service (another process's menu handle is
// not readable from here); items are chosen with the keyboard, as a user would.
#include <windows.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../../standins/menuprobe/MenuProbe.h"
#include "CHidServiceTest.h"
#include "InterProgram.h"
#include "WinTestKit.h"

namespace {

const WPARAM kTrayIconId = 128;
const UINT kOpenCommand = 6001;
const UINT kExitCommand = 6002;
const ATOM kMenuWindowClass = 32768;
const DWORD kMenuTimeoutMs = 10000;
const DWORD kIconGoneTimeoutMs = 10000;  // Wine needs about 2 s under Xvfb
const wchar_t kConfigExe[] = L"Gaming.exe";

// One item as the menu probe recorded it. The record's state field is dropped, so two items
// compare equal on id, type and text alone.
struct MenuItem {
    UINT Id;
    UINT Type;
    std::wstring Text;
};

// EXPECT_EQ on vectors of MenuItem compares them element by element with this operator, in order,
// so the same items in a different order fail.
bool operator==(const MenuItem& a, const MenuItem& b)
{
    return a.Id == b.Id && a.Type == b.Type && a.Text == b.Text;
}

void PrintTo(const MenuItem& item, std::ostream* out)
{
    *out << "{" << item.Id << ", type " << item.Type << ", \"";
    for (wchar_t c : item.Text) {
        if (c >= 0x20 && c < 0x7F)
            *out << static_cast<char>(c);
        else
            *out << "\\u" << std::hex << static_cast<unsigned>(c) << std::dec;
    }
    *out << "\"}";
}

// The probe's record: "<id>\t<type>\t<state>\t<text>\r\n" per item, UTF-16LE.
std::vector<MenuItem> ParseProbeRecord(const std::string& bytes)
{
    // The record holds raw UTF-16LE bytes. Dividing by sizeof(wchar_t), which is 2 on Windows,
    // drops an odd trailing byte: nine bytes give four characters.
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    // An empty record gives an empty string and no items. The guard keeps memcpy away from an
    // empty string's storage.
    if (!text.empty())
        memcpy(&text[0], bytes.data(), text.size() * sizeof(wchar_t));
    std::vector<MenuItem> items;
    size_t start = 0;
    // Each pass takes one line ended by CRLF and moves start past the two characters. Text after
    // the last CRLF is never parsed.
    for (size_t end; (end = text.find(L"\r\n", start)) != std::wstring::npos; start = end + 2) {
        const std::wstring line = text.substr(start, end - start);
        const size_t tab1 = line.find(L'\t');
        // If tab1 is npos, tab1 + 1 wraps to 0, and a line without tabs still finds no third tab.
        const size_t tab2 = line.find(L'\t', tab1 + 1);
        const size_t tab3 = line.find(L'\t', tab2 + 1);
        // A line with fewer than three tabs stops the parse there, so it and every line after it
        // are dropped.
        if (tab3 == std::wstring::npos)
            break;
        // The id comes from before the first tab and the type from between the first and second
        // tab. The state between the second and third tab is skipped. The text is everything after
        // the third tab, so tabs inside it stay. std::stoul throws on a non-numeric field.
        items.push_back({static_cast<UINT>(std::stoul(line.substr(0, tab1))),
                         static_cast<UINT>(std::stoul(line.substr(tab1 + 1, tab2 - tab1 - 1))),
                         line.substr(tab3 + 1)});
    }
    return items;
}

// Carries the thread to match into EnumWindows through its LPARAM and brings the found window
// back. Found stays null if nothing matches.
struct MenuSearch {
    DWORD Thread;
    HWND Found;
};

// Returning FALSE stops EnumWindows at the first visible menu-class window owned by the searched
// thread. Hidden menu windows of that thread are passed over.
BOOL CALLBACK FindMenuOfThread(HWND hwnd, LPARAM param)
{
    MenuSearch* search = reinterpret_cast<MenuSearch*>(param);
    if (::GetWindowThreadProcessId(hwnd, nullptr) == search->Thread &&
        ::GetClassLongPtrW(hwnd, GCW_ATOM) == kMenuWindowClass && ::IsWindowVisible(hwnd)) {
        search->Found = hwnd;
        return FALSE;
    }
    return TRUE;
}

// The keys are posted, not sent, so the menu's own loop in the service reads them in order as
// keyboard input. The call returns before any of them is handled.
void PostKeys(HWND window, std::initializer_list<WPARAM> keys)
{
    for (WPARAM key : keys)
        ::PostMessageW(window, WM_KEYDOWN, key, 0);
}

// Runs a service copied into a fresh install folder. SetUp points the configuration program's
// environment and the probe's record file into the base fixture's folder, and loads the probe so
// its hook can be placed into the service's thread.
class HidTray : public CHidServiceTest {
protected:
    void SetUp() override
    {
        CHidServiceTest::SetUp();
        m_install = m_folder + L"\\install";
        m_configRecord = m_folder + L"\\config-record.txt";
        m_menuRecord = m_folder + L"\\menu-record.txt";
        // The service hands its environment on to the configuration program it starts.
        ::SetEnvironmentVariableW(L"RECORDWND_TITLE", kConfigWindowTitle);
        ::SetEnvironmentVariableW(L"RECORDWND_RECORD", m_configRecord.c_str());
        ::SetEnvironmentVariableW(kMenuProbeRecordVariable, m_menuRecord.c_str());
        // The probe is loaded here as well, because SetWindowsHookExW needs a module and a
        // procedure address in this process. The system then loads the same module into the hooked
        // thread of the service.
        m_probe = ::LoadLibraryW(wtk::TestBinPath(L"menuprobe.dll").c_str());
        ASSERT_NE(nullptr, m_probe);
        m_probeHook = reinterpret_cast<HOOKPROC>(
            reinterpret_cast<void*>(::GetProcAddress(m_probe, kMenuProbeHookName)));
        ASSERT_NE(nullptr, m_probeHook);
        // The same name gives the same message number in every process, so the probe inside the
        // service recognises the message ReadMenu sends.
        m_probeMessage = ::RegisterWindowMessageW(kMenuProbeMessage);
    }

    void TearDown() override
    {
        // A menu left open by a failed test is closed with Escape, so the service is not still
        // inside its menu loop when the base ends it.
        if (HWND menu = MenuWindow())
            PostKeys(menu, {VK_ESCAPE});
        // Before the base removes the folder: a running Gaming.exe keeps its file in use.
        while (HWND config = wtk::FindWindowByTitle(kConfigWindowTitle)) {
            ::PostMessageW(config, WM_CLOSE, 0, 0);
            // Closes configuration windows one at a time. If one does not go within the timeout,
            // the loop stops instead of posting to it forever.
            if (!wtk::WaitUntil([&] { return !::IsWindow(config); }, kEndTimeoutMs))
                break;
        }
        // A vanished window does not mean an ended process, so the fixture also waits until no
        // process runs under the configuration program's image name.
        EXPECT_TRUE(wtk::WaitUntil([] { return wtk::CountProcessesByImage(kConfigExe) == 0; },
                                   kEndTimeoutMs));
        CHidServiceTest::TearDown();
        ::SetEnvironmentVariableW(L"RECORDWND_TITLE", nullptr);
        ::SetEnvironmentVariableW(L"RECORDWND_RECORD", nullptr);
        ::SetEnvironmentVariableW(kMenuProbeRecordVariable, nullptr);
        // SetUp can fail before the probe is loaded, which leaves m_probe null.
        if (m_probe != nullptr)
            ::FreeLibrary(m_probe);
    }

    // A program folder with the service, the stand-in configuration program and, if asked,
    // the language files of the install image. Returns the service's path.
    std::wstring Install(bool withLanguageFiles)
    {
        ::CreateDirectoryW(m_install.c_str(), nullptr);
        // Copies overwrite earlier files. The service runs from this folder, and the configuration
        // program it starts and the language files it reads sit beside it.
        EXPECT_TRUE(::CopyFileW(wtk::DistPath(L"hid.exe").c_str(),
                                (m_install + L"\\hid.exe").c_str(), FALSE));
        // The recording window program is installed under the configuration program's name. It
        // takes its window title and record file from the RECORDWND_ variables that SetUp set and
        // the service passes on.
        EXPECT_TRUE(::CopyFileW(wtk::TestBinPath(L"recordwnd.exe").c_str(),
                                (m_install + L"\\" + kConfigExe).c_str(), FALSE));
        if (withLanguageFiles) {
            ::CreateDirectoryW((m_install + L"\\Lan").c_str(), nullptr);
            // Only these four language files are installed. The menu test expects a lan_id with no
            // file of its own, such as 4, to read English.
            for (const wchar_t* file : {L"Lan\\skin_En.ini", L"Lan\\skin_Cs.ini",
                                        L"Lan\\skin_Ct.ini", L"Lan\\skin_De.ini"}) {
                EXPECT_TRUE(::CopyFileW(wtk::DistPath(file).c_str(),
                                        (m_install + L"\\" + file).c_str(), FALSE))
                    << "missing from the install image";
            }
        }
        // The copy's path is returned, not the distribution's, so StartHid runs the service from
        // inside the install folder.
        return m_install + L"\\hid.exe";
    }

    // Stores the default settings with only lan_id changed, so every other setting is the same in
    // each test.
    static void StoreLanguage(int32_t lanId)
    {
        Settings settings = DefaultSettings();
        settings.lan_id = lanId;
        StoreSettings(settings);
    }

    // Gives 0 when no service window exists. MenuWindow then skips the enumeration and reports no
    // menu.
    DWORD HidThread() const
    {
        HWND hid = HidWindow();
        return hid != nullptr ? ::GetWindowThreadProcessId(hid, nullptr) : 0;
    }

    // The service's open popup menu, or null.
    HWND MenuWindow() const
    {
        MenuSearch search = {HidThread(), nullptr};
        if (search.Thread != 0)
            ::EnumWindows(FindMenuOfThread, reinterpret_cast<LPARAM>(&search));
        return search.Found;
    }

    // A right click on the icon; returns the menu once it shows.
    HWND RightClick()
    {
        HWND menu = nullptr;
        // Posts what the tray would post for a right-button press on the icon: the icon id as
        // wParam and the mouse message as lParam. The result stays null if the post fails or no
        // menu shows within kMenuTimeoutMs.
        if (::PostMessageW(HidWindow(), kTrayCallbackMessage, kTrayIconId, WM_RBUTTONDOWN))
            wtk::WaitUntil([&] { return (menu = MenuWindow()) != nullptr; }, kMenuTimeoutMs);
        return menu;
    }

    bool WaitForMenuClosed()
    {
        return wtk::WaitUntil([&] { return MenuWindow() == nullptr; }, kMenuTimeoutMs);
    }

    // The items of the open menu, as the service built them.
    std::vector<MenuItem> ReadMenu(HWND menu)
    {
        ::DeleteFileW(m_menuRecord.c_str());
        // The stale record is deleted first, so the PathExists check below can only pass on a
        // record written by this call. The WH_CALLWNDPROC hook covers the service's GUI thread
        // only, and CHookOwner unhooks it when ReadMenu returns.
        wtk::CHookOwner hook(::SetWindowsHookExW(WH_CALLWNDPROC, m_probeHook, m_probe, HidThread()),
                             ::UnhookWindowsHookEx);
        EXPECT_NE(nullptr, hook.get());
        DWORD_PTR answer = 0;
        // The menu window belongs to the service's thread, so the send passes through the hooked
        // thread and the probe writes the record before the send returns. The timeout keeps a
        // stuck service from blocking the test.
        EXPECT_NE(0, ::SendMessageTimeoutW(menu, m_probeMessage, 0, 0, SMTO_NORMAL,
                                           wtk::kSendTimeoutMs, &answer));
        EXPECT_TRUE(wtk::PathExists(m_menuRecord)) << "the probe did not run in the service";
        return ParseProbeRecord(wtk::ReadFileBytes(m_menuRecord));
    }

    // True once the service has handled the message.
    bool SendToHid(UINT msg, WPARAM wParam, LPARAM lParam)
    {
        // Gives true only when the service handled the message within wtk::kSendTimeoutMs.
        // Anything the service does synchronously in its handler has happened by then.
        DWORD_PTR answer = 0;
        return ::SendMessageTimeoutW(HidWindow(), msg, wParam, lParam, SMTO_NORMAL,
                                     wtk::kSendTimeoutMs, &answer) != 0;
    }

    std::wstring m_install;
    std::wstring m_configRecord;
    std::wstring m_menuRecord;
    // Loaded in SetUp and freed in TearDown. m_probeHook is a procedure inside this module, and
    // ReadMenu passes both to SetWindowsHookExW.
    HMODULE m_probe = nullptr;
    HOOKPROC m_probeHook = nullptr;
    UINT m_probeMessage = 0;
};

TEST_F(HidTray, MenuTextsFollowTheLanguageOfTheSettingsAtEveryRightClick)
{
    struct Language {
        int32_t LanId;
        const wchar_t* Open;
        const wchar_t* Exit;
    };
    // The wording of lan/skin_XX.ini; the order changes the language between right clicks.
    const Language kLanguages[] = {
        {0, L"Open Lumora Lighting Control", L"Exit"},
        // Lumora Lighting Control öffnen / Beenden
        {3, L"Lumora Lighting Control \u00F6ffnen", L"Beenden"},
        // 打开 Lumora Lighting Control / 退出
        {1, L"\u6253\u5F00 Lumora Lighting Control", L"\u9000\u51FA"},
        // 開啟 Lumora Lighting Control / 結束
        {2, L"\u958B\u555F Lumora Lighting Control", L"\u7D50\u675F"},
        // A language the service has no file for reads English.
        {4, L"Open Lumora Lighting Control", L"Exit"},
    };
    // The first language is stored before start. Each round then stores another language while the
    // service runs, so the expected texts can only come from the settings being read again at each
    // right click.
    StoreLanguage(kLanguages[0].LanId);
    StartHid(Install(true));

    for (const Language& language : kLanguages) {
        SCOPED_TRACE("lan_id " + std::to_string(language.LanId));
        StoreLanguage(language.LanId);
        HWND menu = RightClick();
        ASSERT_NE(nullptr, menu);
        // The menu holds exactly two string items, Open and then Exit, with no separator.
        const std::vector<MenuItem> expected = {{kOpenCommand, MFT_STRING, language.Open},
                                                {kExitCommand, MFT_STRING, language.Exit}};
        EXPECT_EQ(expected, ReadMenu(menu));
        // Escape closes the menu without a command. Waiting for the window to go keeps the next
        // RightClick from finding this menu again.
        PostKeys(menu, {VK_ESCAPE});
        ASSERT_TRUE(WaitForMenuClosed());
    }
    EXPECT_TRUE(m_hid.IsRunning());
}

TEST_F(HidTray, OpenStartsTheConfigurationProgramOnlyWhenItIsNotOpen)
{
    struct Trigger {
        const char* Name;
        UINT Message;
        WPARAM WParam;
        LPARAM LParam;
    };
    // Both ways to reach the Open action, sent with identical arguments twice per round.
    const Trigger kTriggers[] = {
        {"double click on the icon", kTrayCallbackMessage, kTrayIconId, WM_LBUTTONDBLCLK},
        {"menu command", WM_COMMAND, kOpenCommand, 0},
    };
    StartHid(Install(false));

    for (const Trigger& trigger : kTriggers) {
        SCOPED_TRACE(trigger.Name);
        // Each round starts with no configuration program running, so the counts below belong to
        // this round.
        ASSERT_EQ(0, wtk::CountProcessesByImage(kConfigExe));
        ASSERT_TRUE(SendToHid(trigger.Message, trigger.WParam, trigger.LParam));
        // Started before the send returned, which makes the count below conclusive.
        EXPECT_EQ(1, wtk::CountProcessesByImage(kConfigExe));
        HWND config = wtk::WaitForWindow(kConfigWindowTitle, kStartTimeoutMs);
        ASSERT_NE(nullptr, config) << "the configuration program was not started";

        // Open already: nothing is started, nothing is sent to it.
        ASSERT_TRUE(SendToHid(trigger.Message, trigger.WParam, trigger.LParam));
        EXPECT_EQ(1, wtk::CountProcessesByImage(kConfigExe));
        EXPECT_EQ(config, wtk::FindWindowByTitle(kConfigWindowTitle));

        ::PostMessageW(config, WM_CLOSE, 0, 0);
        ASSERT_TRUE(wtk::WaitUntil([] { return wtk::CountProcessesByImage(kConfigExe) == 0; },
                                   kEndTimeoutMs));
        // The record holds only the close this test posted, so the service sent and posted nothing
        // to the open program.
        EXPECT_EQ("posted WM_CLOSE\r\n", wtk::ReadFileBytes(m_configRecord));
        ::DeleteFileW(m_configRecord.c_str());
    }
    EXPECT_TRUE(m_hid.IsRunning());
}

TEST_F(HidTray, ExitClosesTheConfigurationProgramAndEndsTheServiceWithoutItsIcon)
{
    const std::wstring hidExe = Install(true);
    StoreLanguage(0);
    StartHid(hidExe);
    HWND hid = HidWindow();
    // Waits for the icon first, so the later check that it is gone cannot pass just because it
    // never appeared.
    ASSERT_TRUE(wtk::WaitUntil(
        [&] { return wtk::TrayIconExists(hid, static_cast<UINT>(kTrayIconId)); }, kStartTimeoutMs));
    // This configuration program is started by the test, not by the service, yet Exit must still
    // close it.
    wtk::CProcess config = wtk::CProcess::Start(m_install + L"\\" + kConfigExe);
    ASSERT_NE(nullptr, wtk::WaitForWindow(kConfigWindowTitle, kStartTimeoutMs));

    HWND menu = RightClick();
    ASSERT_NE(nullptr, menu);
    // Nothing is highlighted when the menu opens: the first Down selects Open, the second selects
    // Exit, and Return chooses it.
    PostKeys(menu, {VK_DOWN, VK_DOWN, VK_RETURN});

    ASSERT_TRUE(m_hid.WaitForExit(kEndTimeoutMs)) << "the service keeps running";
    EXPECT_EQ(0u, m_hid.ExitCode());
    ASSERT_TRUE(config.WaitForExit(kEndTimeoutMs)) << "the configuration program was not closed";
    EXPECT_EQ("posted WM_CLOSE\r\n", wtk::ReadFileBytes(m_configRecord));
    EXPECT_TRUE(
        wtk::WaitUntil([&] { return !wtk::TrayIconExists(hid, static_cast<UINT>(kTrayIconId)); },
                       kIconGoneTimeoutMs));
}

// With no language files the item texts are empty. The ids and types remain, so choosing by
// position with the keyboard still runs both commands.
TEST_F(HidTray, WithoutLanguageFilesBothItemsAreEmptyAndStillWork)
{
    StoreLanguage(0);
    StartHid(Install(false));

    HWND menu = RightClick();
    ASSERT_NE(nullptr, menu);
    const std::vector<MenuItem> expected = {{kOpenCommand, MFT_STRING, L""},
                                            {kExitCommand, MFT_STRING, L""}};
    EXPECT_EQ(expected, ReadMenu(menu));
    PostKeys(menu, {VK_DOWN, VK_RETURN});
    ASSERT_NE(nullptr, wtk::WaitForWindow(kConfigWindowTitle, kStartTimeoutMs))
        << "the first item did not open the configuration program";
    ASSERT_TRUE(WaitForMenuClosed());

    menu = RightClick();
    ASSERT_NE(nullptr, menu);
    PostKeys(menu, {VK_DOWN, VK_DOWN, VK_RETURN});
    ASSERT_TRUE(m_hid.WaitForExit(kEndTimeoutMs)) << "the second item did not end the service";
    EXPECT_EQ(0u, m_hid.ExitCode());
    EXPECT_TRUE(
        wtk::WaitUntil([] { return wtk::CountProcessesByImage(kConfigExe) == 0; }, kEndTimeoutMs));
}

}  // namespace
