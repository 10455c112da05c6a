// The service through a user's day, end to end: power and session events, applies, device
// changes and a recreated notification area, posted to the real window of a running hid.exe
// (Wine raises no power or session events itself) and observed in the virtual modules'
// journal, the settings file and the notification area.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "CHidServiceTest.h"
#include "Journal.h"
#include "InterProgram.h"
#include "WinTestKit.h"

namespace {

const WPARAM kSuspend = 4;
const WPARAM kResumeSuspend = 7;
const WPARAM kResumeAutomatic = 18;
const UINT kIconId = 128;

bool IsDark(const wtk::JournalCall& c)
{
    if (c.IsPhase || c.Effect != 1 || c.Speed != 0 || c.Direction != 0)
        return false;
    for (uint32_t color : c.Colors) {
        if (color != 0)
            return false;
    }
    return true;
}

// Calls from `fromMs` on, by module.
std::map<int, std::vector<wtk::JournalCall>> ByModule(const std::vector<wtk::JournalCall>& calls,
                                                      int64_t fromMs, bool phases)
{
    std::map<int, std::vector<wtk::JournalCall>> modules;
    for (const wtk::JournalCall& c : calls) {
        if (c.TimeMs >= fromMs && c.IsPhase == phases)
            modules[c.Module].push_back(c);
    }
    return modules;
}

// Every module receives one phase per second: no second twice, none missed.
void ExpectOnePhasePerSecond(const std::vector<wtk::JournalCall>& calls, int64_t fromMs,
                             int64_t toMs, int modules)
{
    std::map<int, std::vector<wtk::JournalCall>> phases = ByModule(calls, fromMs, true);
    ASSERT_EQ(static_cast<size_t>(modules), phases.size()) << "modules kept in step";
    const size_t expected = static_cast<size_t>((toMs - fromMs) / 1000);
    for (const auto& module : phases) {
        const std::vector<wtk::JournalCall>& list = module.second;
        EXPECT_GE(list.size() + 1, expected) << "module " << module.first;
        EXPECT_LE(list.size(), expected + 1) << "module " << module.first;
        for (size_t i = 1; i < list.size(); ++i) {
            const int64_t gap = list[i].TimeMs - list[i - 1].TimeMs;
            EXPECT_GT(gap, 500) << "module " << module.first << ": a second sent twice";
            EXPECT_LT(gap, 1500) << "module " << module.first << ": a second missed";
        }
    }
}

class HidEvents : public CHidServiceTest {
protected:
    // Two modules; all of them on effect 12, which the service keeps in step.
    void StartInStep()
    {
        Configure("modules=2\r\nleds=8\r\n");
        Register();
        Settings settings = DefaultSettings();
        settings.Profiles[0].Kinds[DeviceKindDram].Effects[0] = DefaultEffectInfo(12);
        StoreSettings(settings);
        StartHid();
        ASSERT_TRUE(WaitForCalls(2, IsInStepEffect));
    }

    static bool IsInStepEffect(const wtk::JournalCall& c) { return !c.IsPhase && c.Effect == 12; }

    bool Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::PostMessageW(HidWindow(), message, wParam, lParam) != FALSE;
    }

    int HidIcons() { return wtk::CountTrayIcons(HidWindow()); }
};

enum class LiveMode { Profile, Music, Chroma };

struct SuspendCase {
    const char* Name;
    LiveMode Mode;
};

class HidSuspend : public HidEvents, public ::testing::WithParamInterface<SuspendCase> {};

TEST_P(HidSuspend, DarkensEveryModuleWithinASecondAndResumeBringsTheLightBack)
{
    const SuspendCase& c = GetParam();
    Configure("modules=3\r\nleds=8\r\n");
    Register();
    Settings settings = DefaultSettings();
    settings.Profiles[0].Kinds[DeviceKindDram].Effects[0] = DefaultEffectInfo(3);
    // The meter's direction tells its output from the dark pass, which always sends 0.
    settings.music.Direction = 1;
    if (c.Mode == LiveMode::Music)
        settings.audio_sw = 1;
    if (c.Mode == LiveMode::Chroma) {
        settings.sync_sw = 1;
        settings.razer_sw = 1;
    }
    StoreSettings(settings);
    StartHid();
    auto isLit = [&](const wtk::JournalCall& call) {
        switch (c.Mode) {
            case LiveMode::Profile:
                return !call.IsPhase && call.Effect == 3;
            case LiveMode::Music:
                return !call.IsPhase && call.Effect == 1 && call.Direction == 1;
            case LiveMode::Chroma:  // no broadcast here: Chroma output is black too
                return IsDark(call);
        }
        return false;
    };
    ASSERT_TRUE(WaitForCalls(3, isLit));

    const int64_t suspendMs = wtk::WallClockMs();
    ASSERT_TRUE(Post(WM_POWERBROADCAST, kSuspend));
    ASSERT_TRUE(
        wtk::WaitUntil([&] { return ByModule(Calls(), suspendMs, false).size() == 3; }, 5000, 50));
    ::Sleep(300);
    std::map<int, std::vector<wtk::JournalCall>> after = ByModule(Calls(), suspendMs, false);
    for (int module = 0; module < 3; ++module) {
        // The old worker may drive the modules until the new one starts: discovery runs
        // first. From the first dark call on, everything is dark.
        const std::vector<wtk::JournalCall>& list = after[module];
        const auto firstDark = std::find_if(list.begin(), list.end(), IsDark);
        ASSERT_NE(list.end(), firstDark) << "module " << module;
        EXPECT_EQ(8, firstDark->LedCount);
        EXPECT_LE(firstDark->TimeMs - suspendMs, 1000) << "module " << module;
        for (auto call = firstDark; call != list.end(); ++call)
            EXPECT_TRUE(IsDark(*call)) << "module " << module << " effect " << call->Effect;
    }
    const int64_t resumeMs = wtk::WallClockMs();
    ASSERT_TRUE(Post(WM_POWERBROADCAST, kResumeSuspend));
    if (c.Mode != LiveMode::Chroma) {
        ASSERT_TRUE(wtk::WaitUntil(
            [&] {
                const auto modules = ByModule(Calls(), resumeMs, false);
                size_t lit = 0;
                for (const auto& module : modules)
                    lit += std::count_if(module.second.begin(), module.second.end(), isLit) > 0;
                return lit == 3;
            },
            10000, 50));
    }
    EXPECT_NE(nullptr, HidWindow());
}

INSTANTIATE_TEST_SUITE_P(Modes, HidSuspend,
                         ::testing::Values(SuspendCase{"Profile", LiveMode::Profile},
                                           SuspendCase{"Music", LiveMode::Music},
                                           SuspendCase{"Chroma", LiveMode::Chroma}),
                         [](const ::testing::TestParamInfo<SuspendCase>& info) {
                             return info.param.Name;
                         });

TEST_F(HidEvents, TwoResumesInARowLeaveOneWorker)
{
    StartInStep();
    ASSERT_TRUE(Post(WM_POWERBROADCAST, kResumeSuspend));
    ASSERT_TRUE(Post(WM_POWERBROADCAST, kResumeAutomatic));
    // A lock queued behind them marks their end: the icon goes when the window reaches it.
    ASSERT_TRUE(Post(WM_WTSSESSION_CHANGE, 7, 1));
    ASSERT_TRUE(wtk::WaitUntil([&] { return HidIcons() == 0; }, 20000));
    ::Sleep(1500);
    const int64_t fromMs = wtk::WallClockMs();
    ::Sleep(6000);
    ExpectOnePhasePerSecond(Calls(), fromMs, wtk::WallClockMs(), 2);
}

TEST_F(HidEvents, ManySuspendResumeCyclesAndAppliesLeaveOneWorkerAndNoLeak)
{
    StartInStep();
    // Suspend/resume cycles, then applies in a row, then a lock queued behind them that
    // marks the end: the icon goes when the window reaches it. The unlock brings it back.
    auto storm = [&](int cycles, int applies) {
        for (int i = 0; i < cycles; ++i) {
            ASSERT_TRUE(Post(WM_POWERBROADCAST, kSuspend));
            ASSERT_TRUE(Post(WM_POWERBROADCAST, i % 2 == 0 ? kResumeSuspend : kResumeAutomatic));
        }
        for (int i = 0; i < applies; ++i)
            ASSERT_TRUE(Post(kApplySettingsMessage));
        ASSERT_TRUE(Post(WM_WTSSESSION_CHANGE, 7, 1));
        ASSERT_TRUE(wtk::WaitUntil([&] { return HidIcons() == 0; }, 400000, 200));
        ASSERT_TRUE(Post(WM_WTSSESSION_CHANGE, 8, 1));
        ASSERT_TRUE(wtk::WaitUntil([&] { return HidIcons() == 1; }, 10000));
        ::Sleep(2500);  // the last worker is keeping the modules in step
    };
    // Once through every path first: what the system sets up on first use stays.
    storm(1, 1);
    wtk::ProcessLoad before;
    ASSERT_TRUE(wtk::ReadProcessLoad(m_hid.Pid(), before));
    ASSERT_GT(before.Handles, 0u);

    const int cycles = wtk::SoakLength(100, 10);
    const int applies = wtk::SoakLength(20, 5);
    const int64_t stormMs = wtk::WallClockMs();
    storm(cycles, applies);
    const int64_t fromMs = wtk::WallClockMs();
    ::Sleep(5000);
    std::vector<wtk::JournalCall> calls = Calls();
    ExpectOnePhasePerSecond(calls, fromMs, wtk::WallClockMs(), 2);
    calls.erase(std::remove_if(calls.begin(), calls.end(),
                               [&](const wtk::JournalCall& c) { return c.TimeMs < stormMs; }),
                calls.end());
    // Suspends darken the modules and resumes light them again, but with the events back to
    // back a pass may be left out: a resume clears the found flag while it rediscovers, and
    // a suspend's worker whose first pass falls into that time sends nothing; a worker
    // stopped by the message right behind it may not have sent anything yet (the applies in
    // a row). Which of the two a pass sends follows the sleeping flag when the pass runs: on a
    // loaded machine a resume's worker may first run after the next suspend has set it, and
    // a suspend's worker after the resume has cleared it. Each event starts one worker, and a
    // worker sends one pass: never more than one call per module and event.
    const auto dark = std::count_if(calls.begin(), calls.end(), IsDark);
    const auto lit = std::count_if(calls.begin(), calls.end(), IsInStepEffect);
    EXPECT_GT(dark, 0);
    EXPECT_GT(lit, 0);
    EXPECT_LE(dark + lit, 2 * (2 * cycles + applies));

    wtk::ProcessLoad after;
    ASSERT_TRUE(wtk::ReadProcessLoad(m_hid.Pid(), after));
    EXPECT_EQ(before.Threads, after.Threads);
    // Wine may make a one-off allocation of its own on a path that load makes it take; a
    // handle lost per cycle or apply shows as many more.
    EXPECT_LE(after.Handles, before.Handles + 2);
}

TEST_F(HidEvents, CloseDuringAnApplyEndsTheServiceAfterIt)
{
    StartInStep();
    const DWORD posted = ::GetTickCount();
    ASSERT_TRUE(Post(kApplySettingsMessage));
    ASSERT_TRUE(Post(WM_CLOSE));
    ASSERT_TRUE(m_hid.WaitForExit(kEndTimeoutMs));
    EXPECT_EQ(0u, m_hid.ExitCode());
    // The apply's pause ran to its end before the close was read.
    EXPECT_GE(::GetTickCount() - posted, 1000u);
}

TEST_F(HidEvents, ADeviceArrivingIsDrivenOnlyAfterTheNextResume)
{
    Configure("modules=2\r\nleds=8\r\n");
    Register();
    StartHid();
    ASSERT_TRUE(WaitForCalls(2, IsSetEffect));

    Configure("modules=3\r\nleds=8\r\n");
    const LRESULT answer = ::SendMessageW(HidWindow(), WM_DEVICECHANGE, 0x8000 /*arrival*/, 0);
    EXPECT_EQ(TRUE, answer);
    // An apply queued behind it marks its end: it drives the modules the service knows of.
    // Had the arrival rediscovered (and applied), the third module would have been driven
    // by then.
    const int64_t markerMs = wtk::WallClockMs();
    ASSERT_TRUE(Post(kApplySettingsMessage));
    auto sinceMarker = [&](const wtk::JournalCall& c) {
        return IsSetEffect(c) && c.TimeMs >= markerMs;
    };
    ASSERT_TRUE(WaitForCalls(2, sinceMarker, 10000));
    auto onThird = [](const wtk::JournalCall& c) { return c.Module == 2; };
    const std::vector<wtk::JournalCall> calls = Calls();
    EXPECT_EQ(0, std::count_if(calls.begin(), calls.end(), onThird));

    ASSERT_TRUE(Post(WM_POWERBROADCAST, kResumeAutomatic));
    EXPECT_TRUE(WaitForCalls(1, onThird, 10000));
}

// A stand-in for the configuration program's window in this process: it records the close
// requests it receives.
class CConfigWindowDummy {
public:
    CConfigWindowDummy()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = &CConfigWindowDummy::WindowProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"LumoraTestConfigDummy";
        ::RegisterClassW(&wc);
        m_hWnd = ::CreateWindowExW(0, wc.lpszClassName, kConfigWindowTitle, WS_POPUP, 0, 0, 10, 10,
                                   nullptr, nullptr, wc.hInstance, nullptr);
        ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~CConfigWindowDummy() { ::DestroyWindow(m_hWnd); }
    CConfigWindowDummy(const CConfigWindowDummy&) = delete;
    CConfigWindowDummy& operator=(const CConfigWindowDummy&) = delete;

    std::vector<WPARAM> m_closeRequests;

private:
    static LRESULT CALLBACK WindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        auto* self =
            reinterpret_cast<CConfigWindowDummy*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
        if (self != nullptr && message == kConfigCloseRequest)
            self->m_closeRequests.push_back(wParam);
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }

    HWND m_hWnd;
};

struct SessionCase {
    const char* Name;
    WPARAM Leave;
    WPARAM Return;
};

class HidSession : public HidEvents, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(HidSession, LeaveRemovesTheIconAndStoresNoDeviceReturnClosesTheConfigurationAndRestoresIt)
{
    const SessionCase& c = GetParam();
    Configure("modules=2\r\nleds=8\r\n");
    Register();
    StartHid();
    ASSERT_TRUE(WaitForCalls(2, IsSetEffect));
    ASSERT_TRUE(wtk::WaitUntil([&] { return HidIcons() == 1; }, 5000));
    CConfigWindowDummy config;

    ASSERT_TRUE(Post(WM_WTSSESSION_CHANGE, c.Leave, 1));
    EXPECT_TRUE(wtk::WaitUntil([&] { return HidIcons() == 0; }, 5000));
    EXPECT_TRUE(wtk::WaitUntil(
        [] {
            // Only the global section has this key.
            return wtk::ReadFileBytes(SettingsPath()).find("\r\nDevice=0\r\n") != std::string::npos;
        },
        5000));
    EXPECT_TRUE(config.m_closeRequests.empty());

    ASSERT_TRUE(Post(WM_WTSSESSION_CHANGE, c.Return, 1));
    EXPECT_TRUE(wtk::WaitUntil([&] { return config.m_closeRequests.size() == 1; }, 5000));
    EXPECT_EQ(std::vector<WPARAM>{kCloseRequestSessionResumed}, config.m_closeRequests);
    EXPECT_TRUE(wtk::WaitUntil([&] { return HidIcons() == 1; }, 5000));

    // Other session events change nothing.
    ASSERT_TRUE(Post(WM_WTSSESSION_CHANGE, 5 /*logon*/, 1));
    ::Sleep(500);
    EXPECT_EQ(1u, config.m_closeRequests.size());
    EXPECT_EQ(1, HidIcons());
}

INSTANTIATE_TEST_SUITE_P(Events, HidSession,
                         ::testing::Values(SessionCase{"LockUnlock", 7, 8},
                                           SessionCase{"ConsoleDisconnectConnect", 2, 1}),
                         [](const ::testing::TestParamInfo<SessionCase>& info) {
                             return info.param.Name;
                         });

TEST_F(HidEvents, RecreatedNotificationAreaGetsTheIconBackOnce)
{
    Configure("modules=1\r\nleds=8\r\n");
    Register();
    StartHid();
    ASSERT_TRUE(wtk::WaitUntil([&] { return HidIcons() == 1; }, 5000));

    // The notification area forgets the icon, as a restarted Explorer has never seen it.
    NOTIFYICONDATAW nid = {};
    nid.cbSize = sizeof(nid);
    nid.hWnd = HidWindow();
    nid.uID = kIconId;
    ASSERT_TRUE(::Shell_NotifyIconW(NIM_DELETE, &nid));
    ASSERT_TRUE(wtk::WaitUntil([&] { return HidIcons() == 0; }, 5000));

    const UINT taskbarCreated = ::RegisterWindowMessageW(L"TaskbarCreated");
    ASSERT_TRUE(::PostMessageW(HWND_BROADCAST, taskbarCreated, 0, 0));
    EXPECT_TRUE(wtk::WaitUntil([&] { return HidIcons() == 1; }, 5000));
    // A second announcement adds no second icon.
    ASSERT_TRUE(::PostMessageW(HWND_BROADCAST, taskbarCreated, 0, 0));
    ::Sleep(1000);
    EXPECT_EQ(1, HidIcons());
}

// A notification area that refuses every icon, as at logon before the shell has made its own:
// a window of the shell's tray class in this process, found before the real one, answers each
// request with FALSE. It goes with the object, and the real notification area is found again.
class CRefusingTray {
public:
    CRefusingTray()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = WndProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = kClass;
        m_atom = ::RegisterClassW(&wc);
        m_hwnd = ::CreateWindowExW(0, kClass, L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                   wc.hInstance, nullptr);
    }
    ~CRefusingTray()
    {
        if (m_hwnd != nullptr)
            ::DestroyWindow(m_hwnd);
        if (m_atom != 0)
            ::UnregisterClassW(kClass, ::GetModuleHandleW(nullptr));
    }
    CRefusingTray(const CRefusingTray&) = delete;
    CRefusingTray& operator=(const CRefusingTray&) = delete;

    bool IsFirst() const { return m_hwnd != nullptr && ::FindWindowW(kClass, nullptr) == m_hwnd; }
    static int Refused() { return s_refused; }

private:
    static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == WM_COPYDATA) {
            ++s_refused;
            return FALSE;
        }
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }

    static constexpr const wchar_t* kClass = L"Shell_TrayWnd";
    static int s_refused;
    ATOM m_atom = 0;
    HWND m_hwnd = nullptr;  // owned: destroyed with the object
};

int CRefusingTray::s_refused = 0;

// The icon refused at the start is added once the notification area is there: when the shell
// announces it, or at the next show (a resume with modules found).
struct RefusedIconCase {
    const char* Name;
    UINT Message;
    WPARAM WParam;
};

class HidRefusedIcon : public HidEvents, public ::testing::WithParamInterface<RefusedIconCase> {};

TEST_P(HidRefusedIcon, IsAddedWhenTheNotificationAreaIsThere)
{
    Configure("modules=1\r\nleds=8\r\n");
    Register();
    {
        CRefusingTray tray;
        ASSERT_TRUE(tray.IsFirst()) << "the shell's own notification area is found first";
        const int refusedBefore = CRefusingTray::Refused();
        StartHid();
        ASSERT_TRUE(WaitForCalls(1, IsSetEffect));
        EXPECT_GT(CRefusingTray::Refused(), refusedBefore) << "the service asked elsewhere";
        EXPECT_EQ(0, HidIcons());
    }

    const RefusedIconCase& c = GetParam();
    const UINT message = c.Message != 0 ? c.Message : ::RegisterWindowMessageW(L"TaskbarCreated");
    ASSERT_TRUE(Post(message, c.WParam));
    EXPECT_TRUE(wtk::WaitUntil([&] { return HidIcons() == 1; }, 10000));
    // Shown now: a leave takes it and the return brings it back.
    ASSERT_TRUE(Post(WM_WTSSESSION_CHANGE, 7 /*lock*/, 1));
    EXPECT_TRUE(wtk::WaitUntil([&] { return HidIcons() == 0; }, 10000));
    ASSERT_TRUE(Post(WM_WTSSESSION_CHANGE, 8 /*unlock*/, 1));
    EXPECT_TRUE(wtk::WaitUntil([&] { return HidIcons() == 1; }, 10000));
}

INSTANTIATE_TEST_SUITE_P(Events, HidRefusedIcon,
                         ::testing::Values(RefusedIconCase{"Announced", 0, 0},
                                           RefusedIconCase{"Resume", WM_POWERBROADCAST,
                                                           kResumeSuspend}),
                         [](const ::testing::TestParamInfo<RefusedIconCase>& info) {
                             return info.param.Name;
                         });

}  // namespace
