// Chroma mode end to end: a real hid.exe under Wine runs from a program folder of its own with
// a stand-in of Razer Chroma's broadcast library beside it (or not), on two virtual DRAM
// modules of eight and five LEDs. Broadcasts go to the stand-in's window, which calls the
// service's callback on the stand-in's thread; what the modules receive is read back from the
// plug-in's journal, what the service called in the library from the stand-in's journal.
#include <windows.h>

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "../../hid/ChromaBroadcastInterface.h"
#include "../../standins/chromastub/ChromaStubMessage.h"
#include "CHidServiceTest.h"
#include "Journal.h"
#include "InterProgram.h"
#include "WinTestKit.h"

namespace {

typedef std::vector<uint32_t> Colors;

// Which broadcast colour each LED shows, by the module's LED count.
const int kGroupsOf8[] = {0, 0, 1, 1, 2, 2, 3, 3};
const int kGroupsOf5[] = {0, 0, 1, 2, 3};
const Colors kBlack = {0, 0, 0, 0, 0};
const DWORD kPingTimeoutMs = 5000;
// Worker passes (one call per module each, every 50 ms) that must go by before the modules
// count as showing what is stored.
const size_t kSettlePasses = 6;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find("\r\n", at);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

bool HasModule(DWORD pid, const wchar_t* name)
{
    CFileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid));
    if (!snapshot.IsValid())
        return false;
    MODULEENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Module32FirstW(snapshot.Get(), &entry); more;
         more = ::Module32NextW(snapshot.Get(), &entry)) {
        if (::lstrcmpiW(entry.szModule, name) == 0)
            return true;
    }
    return false;
}

// The window's answer time in ms; a negative value when it does not answer in time.
int64_t PingMs(HWND hwnd)
{
    const DWORD start = ::GetTickCount();
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutW(hwnd, WM_NULL, 0, 0, SMTO_NORMAL, kPingTimeoutMs, &result))
        return -1;
    return static_cast<int64_t>(::GetTickCount() - start);
}

// One event through the stand-in's window: true once its callback call has returned. `bytes`
// below the full event leave the colours out (4: the event type alone, no data).
bool SendEventTo(HWND stub, uint32_t eventType, const Colors& colors,
                 DWORD bytes = sizeof(ChromaStubEvent))
{
    if (stub == nullptr)
        return false;
    ChromaStubEvent event = {eventType, {}};
    std::copy(colors.begin(), colors.end(), event.Colors);
    COPYDATASTRUCT data = {0, bytes, &event};
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutW(stub, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data), SMTO_NORMAL,
                                 kPingTimeoutMs, &result) != 0 &&
           result == TRUE;
}

bool SendEvent(uint32_t eventType, const Colors& colors, DWORD bytes = sizeof(ChromaStubEvent))
{
    return SendEventTo(wtk::FindWindowByTitle(kChromaStubTitle), eventType, colors, bytes);
}

class HidChroma : public CHidServiceTest {
protected:
    void SetUp() override
    {
        CHidServiceTest::SetUp();
        m_program = m_folder + L"\\program";
        m_stubJournal = m_folder + L"\\chroma.txt";
        ASSERT_TRUE(::CreateDirectoryW(m_program.c_str(), nullptr));
        ASSERT_TRUE(::CopyFileW(wtk::DistPath(L"hid.exe").c_str(), HidPath().c_str(), TRUE));
        ::SetEnvironmentVariableW(kChromaStubJournalVariable, m_stubJournal.c_str());
        Configure("modules=2\r\nleds0=8\r\nleds1=5\r\n");
        Register();
        Settings settings = DefaultSettings();
        settings.sync_sw = 1;
        settings.razer_sw = 1;
        StoreSettings(settings);
    }

    void TearDown() override
    {
        CHidServiceTest::TearDown();
        ::SetEnvironmentVariableW(kChromaStubJournalVariable, nullptr);
        ::SetEnvironmentVariableW(kChromaStubEarlyVariable, nullptr);
    }

    std::wstring HidPath() const { return m_program + L"\\hid.exe"; }

    // Copies the stand-in variant into `folder` under the real library's name.
    static void PlaceStub(const std::wstring& variant, const std::wstring& folder)
    {
        const std::wstring from =
            wtk::TestBinPath((L"chroma\\" + variant + L"\\" + kChromaLibraryName).c_str());
        const std::wstring to = folder + L"\\" + kChromaLibraryName;
        ASSERT_TRUE(::CopyFileW(from.c_str(), to.c_str(), TRUE))
            << std::string(from.begin(), from.end());  // the paths are ASCII
    }

    std::vector<std::string> StubCalls() const { return Lines(wtk::ReadFileBytes(m_stubJournal)); }

    // Waits until the stand-in's journal ends in `last`, then until the service's window
    // thread answers: by then its start-up has gone past the connection.
    void WaitConnected(const char* last)
    {
        ASSERT_TRUE(wtk::WaitUntil(
            [&] {
                const std::vector<std::string> calls = StubCalls();
                return !calls.empty() && calls.back() == last;
            },
            kStartTimeoutMs))
            << "the stand-in saw no " << last;
        ASSERT_GE(PingMs(HidWindow()), 0);
    }

    std::vector<wtk::JournalCall> Effects() const
    {
        std::vector<wtk::JournalCall> effects;
        for (const wtk::JournalCall& c : Calls()) {
            if (!c.IsPhase)
                effects.push_back(c);
        }
        return effects;
    }

    // True when the last call to each module shows `colors` spread over its LEDs.
    bool Shows(const Colors& colors) const
    {
        const std::vector<wtk::JournalCall> effects = Effects();
        std::map<int, const wtk::JournalCall*> last;
        for (const wtk::JournalCall& c : effects)
            last[c.Module] = &c;
        return last.size() == 2 && Spreads(*last[0], colors) && Spreads(*last[1], colors);
    }

    static bool Spreads(const wtk::JournalCall& c, const Colors& colors)
    {
        const int* groups = c.Module == 0 ? kGroupsOf8 : kGroupsOf5;
        const int32_t leds = c.Module == 0 ? 8 : 5;
        if (c.Effect != 1 || c.LedCount != leds || c.Speed != 0 || c.Direction != 0)
            return false;
        for (int32_t k = 0; k < leds; ++k) {
            if (c.Colors[k] != colors[groups[k]])
                return false;
        }
        return true;
    }

    bool WaitForShows(const Colors& colors, DWORD timeoutMs = 5000)
    {
        return wtk::WaitUntil([&] { return Shows(colors); }, timeoutMs, 50);
    }

    // Waits for `passes` more worker passes than the journal holds now.
    void WaitPasses(size_t passes)
    {
        const size_t now = Effects().size();
        ASSERT_TRUE(WaitForCalls(now + 2 * passes, IsSetEffect));
    }

    std::wstring m_program;
    std::wstring m_stubJournal;
};

TEST_F(HidChroma, BroadcastColoursReachTheModulesInFourGroups)
{
    PlaceStub(L"ok", m_program);
    StartHid(HidPath());
    WaitConnected("RegisterEventNotification");
    EXPECT_TRUE(HasModule(m_hid.Pid(), kChromaLibraryName));
    EXPECT_TRUE(WaitForShows(kBlack)) << "black before the first broadcast";

    const Colors first = {0x000000C1, 0x0000C200, 0x00C30000, 0x00C4C4C4, 0x00C5C5C5};
    ASSERT_TRUE(SendEvent(kChromaEventBroadcast, first));
    EXPECT_TRUE(WaitForShows(first));
    // The colours stay until the next broadcast replaces them.
    WaitPasses(kSettlePasses);
    EXPECT_TRUE(Shows(first));
    const Colors second = {0x00FFFFFF, 0x00800000, 0x00008000, 0x00000080, 0};
    ASSERT_TRUE(SendEvent(kChromaEventBroadcast, second));
    EXPECT_TRUE(WaitForShows(second));
}

struct EventCase {
    const char* Name;
    uint32_t EventType;
    DWORD Bytes;  // of the event sent: 4 is the type without data
    bool Counts;  // as a colour broadcast
};

const EventCase kEventCases[] = {
    {"StatusEvent", 2, sizeof(ChromaStubEvent), false},
    {"UpperBytesOnly", 0x00000100, sizeof(ChromaStubEvent), false},
    {"UpperBytesAndStatus", 0xABCDEF02, sizeof(ChromaStubEvent), false},
    {"UpperBytesAndBroadcast", 0x00000101, sizeof(ChromaStubEvent), true},
    {"AllUpperBytesAndBroadcast", 0xFFFFFF01, sizeof(ChromaStubEvent), true},
    {"BroadcastWithoutData", kChromaEventBroadcast, sizeof(uint32_t), false},
};

TEST_F(HidChroma, OnlyTheLowByteOfTheEventTypeSelectsABroadcast)
{
    PlaceStub(L"ok", m_program);
    StartHid(HidPath());
    WaitConnected("RegisterEventNotification");

    uint32_t n = 0;
    for (const EventCase& c : kEventCases) {
        SCOPED_TRACE(c.Name);
        ++n;
        const Colors before = {n, n << 8, n << 16, n * 0x010101, 0x00ABCDEF};
        const Colors event = {n + 0x40, (n + 0x40) << 8, (n + 0x40) << 16, 0x00777777, 0};
        ASSERT_TRUE(SendEvent(kChromaEventBroadcast, before));
        ASSERT_TRUE(WaitForShows(before));
        ASSERT_TRUE(SendEvent(c.EventType, event, c.Bytes));
        if (c.Counts) {
            EXPECT_TRUE(WaitForShows(event));
        } else {
            WaitPasses(kSettlePasses);
            EXPECT_TRUE(Shows(before));
        }
    }
}

TEST_F(HidChroma, BroadcastBeforeTheConnectionCompletesIsIgnored)
{
    PlaceStub(L"ok", m_program);
    const Colors early = {0x00E1E1E1, 0x00E2E2E2, 0x00E3E3E3, 0x00E4E4E4, 0x00E5E5E5};
    ::SetEnvironmentVariableW(kChromaStubEarlyVariable, L"E1E1E1,E2E2E2,E3E3E3,E4E4E4,E5E5E5");
    StartHid(HidPath());
    // The stand-in called the service's callback, and it returned, inside the registration:
    // before the service had learnt that its connection succeeded.
    WaitConnected("EarlyBroadcast");
    WaitPasses(kSettlePasses);
    for (const wtk::JournalCall& c : Effects()) {
        for (int k = 0; k < c.LedCount; ++k)
            ASSERT_EQ(0u, c.Colors[k]) << "module " << c.Module << " LED " << k;
    }

    // Connected all the same: the next broadcast arrives.
    const Colors later = {0x00000011, 0x00002200, 0x00330000, 0x00444444, 0};
    ASSERT_TRUE(SendEvent(kChromaEventBroadcast, later));
    EXPECT_TRUE(WaitForShows(later));
    EXPECT_FALSE(Shows(early));
}

struct UnavailableCase {
    const char* Name;
    const wchar_t* Variant;    // the stand-in placed, if any
    bool InCurrentFolderOnly;  // placed in the service's current folder, not its own
    std::vector<std::string> StubCalls;
};

class HidChromaUnavailable : public HidChroma,
                             public ::testing::WithParamInterface<UnavailableCase> {};

TEST_P(HidChromaUnavailable, LeavesEveryModuleBlackAndTheServiceRunning)
{
    const UnavailableCase& c = GetParam();
    const std::wstring current = m_folder + L"\\current";
    ASSERT_TRUE(::CreateDirectoryW(current.c_str(), nullptr));
    if (c.Variant != nullptr)
        PlaceStub(c.Variant, c.InCurrentFolderOnly ? current : m_program);
    m_startMs = wtk::WallClockMs();
    m_hid = wtk::CProcess::Start(HidPath(), L"", current);
    ASSERT_NE(nullptr, wtk::WaitForWindow(kHidWindowTitle, kStartTimeoutMs));
    ASSERT_TRUE(WaitForCalls(2 * kSettlePasses, IsSetEffect));

    EXPECT_GE(PingMs(HidWindow()), 0) << "the service does not answer";
    EXPECT_FALSE(HasModule(m_hid.Pid(), kChromaLibraryName)) << "the library stayed loaded";
    EXPECT_EQ(nullptr, wtk::FindWindowByTitle(kChromaStubTitle));
    EXPECT_TRUE(Shows(kBlack));
    StopHid();
    EXPECT_EQ(c.StubCalls, StubCalls());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HidChromaUnavailable,
    ::testing::Values(UnavailableCase{"NoLibrary", nullptr, false, {}},
                      UnavailableCase{"InitRefused", L"initfails", false, {"Init"}},
                      UnavailableCase{"NoInit", L"noinit", false, {}},
                      // Not even Init: a library that cannot register is never initialised.
                      UnavailableCase{"NoRegistration", L"noregister", false, {}},
                      // Initialised, registration refused: the initialisation is ended again.
                      UnavailableCase{"RegistrationRefused", L"registerfails", false,
                                      {"Init", "RegisterEventNotification", "UnInit"}},
                      UnavailableCase{"OnlyInTheCurrentFolder", L"ok", true, {}}),
    [](const ::testing::TestParamInfo<UnavailableCase>& info) { return info.param.Name; });

TEST_F(HidChroma, StaysResponsiveUnder500BroadcastsASecond)
{
    PlaceStub(L"ok", m_program);
    StartHid(HidPath());
    WaitConnected("RegisterEventNotification");
    HWND hid = HidWindow();
    HWND stub = wtk::FindWindowByTitle(kChromaStubTitle);

    const int kRate = 500;
    const int kSeconds = wtk::SoakLength(10, 3);
    const int total = kRate * kSeconds;
    const DWORD start = ::GetTickCount();
    int64_t slowestPing = 0;
    int failed = 0;
    Colors colors(5);
    for (int k = 0; k < total; ++k) {
        // Ahead of time: wait; behind it (a slow Sleep under Wine): catch up.
        while (static_cast<int64_t>(::GetTickCount() - start) < k * 1000LL / kRate)
            ::Sleep(1);
        for (uint32_t i = 0; i < 5; ++i)
            colors[i] = (static_cast<uint32_t>(k) * 5 + i) & 0x00FFFFFF;
        if (!SendEventTo(stub, kChromaEventBroadcast, colors))
            ++failed;
        if (k % (kRate / 10) == 0) {
            const int64_t ping = PingMs(hid);
            ASSERT_GE(ping, 0) << "no answer after " << k << " broadcasts";
            slowestPing = std::max(slowestPing, ping);
        }
    }
    const DWORD elapsed = ::GetTickCount() - start;

    EXPECT_EQ(0, failed);
    EXPECT_LT(elapsed, 2u * kSeconds * 1000) << "the stand-in took too long to answer";
    EXPECT_LT(slowestPing, 1000);
    EXPECT_TRUE(WaitForShows(colors)) << "the last broadcast did not arrive";
}

TEST_F(HidChroma, EndsTheRegistrationAndTheLibraryWhenTheServiceEnds)
{
    PlaceStub(L"ok", m_program);
    StartHid(HidPath());
    WaitConnected("RegisterEventNotification");
    ASSERT_TRUE(SendEvent(kChromaEventBroadcast, {1, 2, 3, 4, 5}));

    StopHid();
    EXPECT_FALSE(m_hid.IsRunning());
    EXPECT_EQ((std::vector<std::string>{"Init", "RegisterEventNotification",
                                        "UnRegisterEventNotification", "UnInit"}),
              StubCalls());
}

}  // namespace
