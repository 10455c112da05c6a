// Device discovery against the virtual DRAM plug-in (vdram.dll), registered in the test prefix.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DeviceDiscovery.h"
#include "DeviceInterfaces.h"
#include "WinTestKit.h"

namespace {

// Matches DllRegisterServer, DllUnregisterServer and DllCanUnloadNow, which all take nothing and
// return an HRESULT.
typedef HRESULT(STDAPICALLTYPE* ServerFunction)();
// The library, thread and key owners release their handles on scope exit, including when an ASSERT
// returns early.
typedef std::unique_ptr<HINSTANCE__, decltype(&::FreeLibrary)> CLoadedLibrary;
typedef std::unique_ptr<void, decltype(&::CloseHandle)> CThreadHandle;
typedef std::unique_ptr<HKEY__, decltype(&::RegCloseKey)> CKeyHandle;

const wchar_t kDramClass[] = L"{84D8717B-4E1F-4607-9C1A-14E1BDB7B675}";
const wchar_t kSsdClass[] = L"{406AD147-D56D-4818-9E37-9D91F07DF7B5}";
const wchar_t kNotAClass[] = L"not a class";

const char kModuleName[] = "Modul \xC3\x84 \xE5\x86\x85\xE5\xAD\x98";  // "Modul Ä 内存"

ServerFunction Export(HMODULE module, const char* name)
{
    return reinterpret_cast<ServerFunction>(
        reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

std::wstring InstanceSubkey(const wchar_t* name)
{
    return std::wstring(kPluginInstanceKey) + L"\\" + name;
}

// The journal's lines as their blank-separated fields, without the time and process fields.
std::vector<std::vector<std::string>> JournalCalls(const std::string& journal)
{
    // Each line is split on blanks and its first two fields are dropped; "t p 1 SetEffectPhase 255
    // 123456789012" becomes {"1", "SetEffectPhase", "255", "123456789012"}, and lines of two
    // fields or fewer are skipped.
    std::vector<std::vector<std::string>> calls;
    std::istringstream lines(journal);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::vector<std::string> call;
        std::string field;
        while (fields >> field)
            call.push_back(field);
        if (call.size() > 2)
            calls.emplace_back(call.begin() + 2, call.end());
    }
    return calls;
}

// The test thread holds COM like the programs do; vdram.dll is loaded by the test as well, so
// that its unload check can be asked while COM has it loaded too.
class DiscoveryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The result is kept so that TearDown uninitialises only after a successful call; S_FALSE
        // also counts as success and needs its own CoUninitialize.
        m_comInit = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // The test's own load reference lets it call DllCanUnloadNow directly, whatever COM has
        // loaded.
        m_plugin.reset(::LoadLibraryW(wtk::TestBinPath(L"vdram.dll").c_str()));
        ASSERT_NE(m_plugin, nullptr);
        m_register = Export(m_plugin.get(), "DllRegisterServer");
        m_unregister = Export(m_plugin.get(), "DllUnregisterServer");
        m_canUnload = Export(m_plugin.get(), "DllCanUnloadNow");
        ASSERT_TRUE(m_register && m_unregister && m_canUnload);
        // Unregistering first lets each test decide for itself whether the plug-in is registered.
        m_unregister();  // whatever an earlier run left behind

        m_folder = wtk::MakeTempDir();
        ASSERT_FALSE(m_folder.empty());
        // VDRAM_CONFIG points the plug-in at the temporary ini, and clearing VDRAM_JOURNAL leaves
        // the ini's journal line as the only setting for it.
        m_journal = m_folder + L"\\journal.txt";
        ::SetEnvironmentVariableW(L"VDRAM_CONFIG", (m_folder + L"\\vdram.ini").c_str());
        ::SetEnvironmentVariableW(L"VDRAM_JOURNAL", nullptr);
        // The rawdescN settings pick these: one file that is not XML, one whose type is written in
        // hexadecimal, and one whose decimal type has a leading blank and whose name is not ANSI.
        WriteFile(L"garbage.xml", "this is no description");
        WriteFile(L"hextype.xml",
                  "<root><type>0x70000</type><device><layout>"
                  "<led_count>8</led_count></layout></device></root>");
        WriteFile(L"named.xml", std::string("<root><type> 458752</type><device><name>") +
                                    kModuleName +
                                    "</name><layout><led_count>6</led_count></layout>"
                                    "</device></root>");
        // The plug-in holds nothing before the test starts, so a later S_OK shows that everything
        // the test made was released.
        ASSERT_EQ(m_canUnload(), S_OK);
    }

    void TearDown() override
    {
        ::RegDeleteKeyW(HKEY_CLASSES_ROOT, InstanceSubkey(kSsdClass).c_str());
        ::RegDeleteKeyW(HKEY_CLASSES_ROOT, InstanceSubkey(kNotAClass).c_str());
        // The pointer stays null when SetUp failed before the exports were looked up.
        if (m_unregister)
            m_unregister();
        ::SetEnvironmentVariableW(L"VDRAM_CONFIG", nullptr);
        if (!m_folder.empty())
            wtk::RemoveTree(m_folder);
        m_plugin.reset();
        if (SUCCEEDED(m_comInit))
            ::CoUninitialize();
    }

    void WriteFile(const wchar_t* name, const std::string& bytes)
    {
        ASSERT_TRUE(wtk::WriteFileBytes(m_folder + L"\\" + name, bytes));
    }
    // `settings` are "key=value" lines of the [vdram] section; the journal is always kept.
    void Configure(const std::string& settings)
    {
        // Settings follow the journal line, one per CRLF-separated line, so every configuration
        // leaves a journal for Journal() to read.
        WriteFile(L"vdram.ini", "[vdram]\r\njournal=journal.txt\r\n" + settings + "\r\n");
    }
    void Register() { ASSERT_EQ(m_register(), S_OK); }
    HRESULT CanUnload() { return m_canUnload(); }
    std::string Journal() { return wtk::ReadFileBytes(m_journal); }

    HRESULT m_comInit = E_FAIL;
    CLoadedLibrary m_plugin{nullptr, &::FreeLibrary};
    ServerFunction m_register = nullptr;
    ServerFunction m_unregister = nullptr;
    ServerFunction m_canUnload = nullptr;
    std::wstring m_folder;
    std::wstring m_journal;
};

// A slot from an earlier discovery, to show that discovery empties the list first.
DeviceList StaleList()
{
    // The same stale slot goes into both lists, so a test can see which of the two lists discovery
    // empties.
    DeviceList list;
    DeviceSlot stale;
    stale.Description.HasType = true;
    stale.Description.Type = kDramTypeValue;
    list.Kinds[DeviceKindDram].push_back(stale);
    list.Kinds[DeviceKindSsd].push_back(stale);
    return list;
}

TEST_F(DiscoveryTest, FindsTheRegisteredModulesWithTheirDescriptions)
{
    // Two modules with 8 and 5 LEDs, matched by the LedCount checks below.
    Configure("modules=2\r\nleds0=8\r\nleds1=5");
    Register();
    // Other entries of the plug-in list are passed over: one that names no class, and the SSD
    // class, which has no server here.
    for (const wchar_t* name : {kNotAClass, kSsdClass}) {
        HKEY created = nullptr;
        // The keys are empty: one name that does not parse as a class, and the SSD class with no
        // server registered.
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CLASSES_ROOT, InstanceSubkey(name).c_str(), 0, nullptr, 0,
                                    KEY_READ, nullptr, &created, nullptr),
                  ERROR_SUCCESS);
        // Only the handle closes here; the keys stay until TearDown deletes them.
        CKeyHandle key(created, &::RegCloseKey);
    }

    DeviceList list = StaleList();
    // Discovery returns true when it finds devices of the kind, and false when that kind's list
    // ends empty, as in DiscoveryFindsNothing.
    ASSERT_TRUE(DiscoverDevices(DeviceKindDram, list));
    const std::vector<DeviceSlot>& dram = list.Of(DeviceKindDram);
    ASSERT_EQ(dram.size(), 2u);
    for (size_t i = 0; i < dram.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dram[i].Description.Type, kDramTypeValue);
        ASSERT_NE(dram[i].Description.FirstEntry(), nullptr);
        // Modules without a rawdesc setting are named "Virtual DRAM " followed by their index.
        EXPECT_EQ(dram[i].Description.FirstEntry()->Name, "Virtual DRAM " + std::to_string(i));
        EXPECT_NE(dram[i].Output, nullptr);
    }
    EXPECT_EQ(dram[0].Description.LedCount(), 8);
    EXPECT_EQ(dram[1].Description.LedCount(), 5);
    // The stale SSD slot is still there after a DRAM discovery.
    EXPECT_EQ(list.Of(DeviceKindSsd).size(), 1u) << "only the kind's own list is emptied";

    // No plug-in of the other kind: its list ends empty, the DRAM list stays.
    EXPECT_FALSE(DiscoverDevices(DeviceKindSsd, list));
    EXPECT_TRUE(list.Of(DeviceKindSsd).empty());
    EXPECT_EQ(list.Of(DeviceKindDram).size(), 2u);
}

TEST_F(DiscoveryTest, KeepsOnlyTheKindsDevicesInTheirOrder)
{
    // Module 1 cannot be parsed; the name of module 0 is beyond the ANSI code page.
    Configure("modules=3\r\nrawdesc0=named.xml\r\nrawdesc1=garbage.xml\r\nleds2=4");
    Register();

    // Of the three modules, the unparsable module 1 is dropped, so slot 0 comes from named.xml and
    // slot 1 is module 2 under its default name.
    DeviceList list;
    ASSERT_TRUE(DiscoverDevices(DeviceKindDram, list));
    const std::vector<DeviceSlot>& dram = list.Of(DeviceKindDram);
    ASSERT_EQ(dram.size(), 2u);
    ASSERT_NE(dram[0].Description.FirstEntry(), nullptr);
    EXPECT_EQ(dram[0].Description.FirstEntry()->Name, kModuleName);
    EXPECT_EQ(dram[0].Description.LedCount(), 6);
    ASSERT_NE(dram[1].Description.FirstEntry(), nullptr);
    EXPECT_EQ(dram[1].Description.FirstEntry()->Name, "Virtual DRAM 2");
    EXPECT_EQ(dram[1].Description.LedCount(), 4);

    // The rejected module was released at once: the kept ones are all that holds the plug-in.
    list.Clear();
    // This can only be S_OK if the rejected module was released during discovery and Clear
    // released the two that were kept.
    EXPECT_EQ(CanUnload(), S_OK);
}

// Settings goes to Configure, Registered decides whether Register runs, and a false Creatable
// deletes the class's CLSID tree while the plug-in list still names it.
struct NothingFoundCase {
    const char* Label;
    const char* Settings;
    bool Registered;
    bool Creatable;
};

// gtest prints a parameter through this, so a failing case shows its label.
std::ostream& operator<<(std::ostream& out, const NothingFoundCase& nothing)
{
    return out << nothing.Label;
}

class DiscoveryFindsNothing : public DiscoveryTest,
                              public ::testing::WithParamInterface<NothingFoundCase> {};

TEST_P(DiscoveryFindsNothing, EmptiesTheListAndKeepsNoPluginObject)
{
    Configure(GetParam().Settings);
    if (GetParam().Registered)
        Register();
    if (!GetParam().Creatable) {
        // The tree is deleted after registration, so the instance entry remains while the class
        // can no longer be created.
        ASSERT_EQ(
            ::RegDeleteTreeW(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + kDramClass).c_str()),
            ERROR_SUCCESS);
    }

    DeviceList list = StaleList();
    EXPECT_FALSE(DiscoverDevices(DeviceKindDram, list));
    EXPECT_TRUE(list.Of(DeviceKindDram).empty());
    // Every case must leave no plug-in object behind, even when something was listed or created
    // along the way.
    EXPECT_EQ(CanUnload(), S_OK);
}

INSTANTIATE_TEST_SUITE_P(
    Configurations, DiscoveryFindsNothing,
    ::testing::Values(
        NothingFoundCase{"no modules", "modules=0", true, true},
        NothingFoundCase{"SSD modules", "type=393216", true, true},
        NothingFoundCase{"unparsable description", "modules=1\r\nrawdesc0=garbage.xml", true, true},
        NothingFoundCase{"hexadecimal type", "modules=1\r\nrawdesc0=hextype.xml", true, true},
        NothingFoundCase{"not registered", "modules=2", false, true},
        NothingFoundCase{"listed but not creatable", "modules=2", true, false}));

TEST_F(DiscoveryTest, EffectCallsReachTheDevice)
{
    Configure("modules=2");
    Register();
    DeviceList list;
    ASSERT_TRUE(DiscoverDevices(DeviceKindDram, list));
    ASSERT_EQ(list.Of(DeviceKindDram).size(), 2u);

    // One colour per slot; the journal writes each one as eight hexadecimal digits in this order.
    const ColorRef colors[kColorSlots] = {0x000000FF, 0x0000FFFF, 0x0000FF00, 0x00FFFF00,
                                          0x00FF0000, 0x00FF00FF, 0x00FFFFFF, 0x007D007D};
    IDeviceOutput& second = *list.Of(DeviceKindDram)[1].Output;
    // The journal's first field is the device index, so calls to the second device show up as "1".
    second.SetEffect(255, colors, 5, -2, 1);
    second.SetEffectPhase(255, 123456789012LL);

    const auto calls = JournalCalls(Journal());
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"1", "SetEffect", "255", "5", "-2", "1",
                                                  "000000FF", "0000FFFF", "0000FF00", "00FFFF00",
                                                  "00FF0000", "00FF00FF", "00FFFFFF", "007D007D"}));
    // The 64-bit phase must arrive whole, beyond the 32-bit range.
    EXPECT_EQ(calls[1], (std::vector<std::string>{"1", "SetEffectPhase", "255", "123456789012"}));
}

TEST_F(DiscoveryTest, TheLastCopyOfAListReleasesThePlugin)
{
    Configure("modules=2");
    Register();
    DeviceList list;
    ASSERT_TRUE(DiscoverDevices(DeviceKindDram, list));
    // S_FALSE while the list still holds devices.
    EXPECT_EQ(CanUnload(), S_FALSE);

    {
        // The copy shares the devices, so replacing the original with an empty list leaves only
        // the copy holding them.
        const DeviceList copy = list;
        list = DeviceList();
        EXPECT_EQ(CanUnload(), S_FALSE) << "a copy alone keeps the devices";
        const ColorRef colors[kColorSlots] = {};
        // A call through the copy still reaches the device and adds one journal line.
        copy.Of(DeviceKindDram)[0].Output->SetEffect(1, colors, 8, 0, 0);
        EXPECT_EQ(JournalCalls(Journal()).size(), 1u);
    }
    EXPECT_EQ(CanUnload(), S_OK);

    // One device's output alone keeps that device and its provider.
    ASSERT_TRUE(DiscoverDevices(DeviceKindDram, list));
    // Holding just this output keeps its device and the provider loaded after the list is cleared.
    std::shared_ptr<IDeviceOutput> kept = list.Of(DeviceKindDram)[1].Output;
    list.Clear();
    EXPECT_EQ(CanUnload(), S_FALSE);
    kept.reset();
    EXPECT_EQ(CanUnload(), S_OK);

    // Discovering again replaces what the list held.
    ASSERT_TRUE(DiscoverDevices(DeviceKindDram, list));
    // A second discovery replaces the first one's slots instead of adding to them: there are 2,
    // not 4, and S_OK after Clear shows the first set was released.
    ASSERT_TRUE(DiscoverDevices(DeviceKindDram, list));
    EXPECT_EQ(list.Of(DeviceKindDram).size(), 2u);
    list.Clear();
    EXPECT_EQ(CanUnload(), S_OK);
}

// How the thread stood with COM before discovery; afterwards it must stand there again.
struct ApartmentCase {
    const char* Label;
    bool CallerInitialises;
    DWORD Model;
};

std::ostream& operator<<(std::ostream& out, const ApartmentCase& apartment)
{
    return out << apartment.Label;
}

// The thread fills these in and the test reads them only after the thread has ended; ProbeAfter
// starts at E_FAIL so a thread that never probes fails the check.
struct ThreadRun {
    ApartmentCase Case;
    bool Found = false;
    size_t Devices = 0;
    HRESULT CallerProbe = S_FALSE;
    HRESULT ProbeAfter = E_FAIL;
};

DWORD WINAPI DiscoverOnThread(void* parameter)
{
    ThreadRun& run = *static_cast<ThreadRun*>(parameter);
    // With E_FAIL, the "without COM" case skips both the caller probe and the matching
    // uninitialise.
    HRESULT callerInit = E_FAIL;
    if (run.Case.CallerInitialises)
        callerInit = ::CoInitializeEx(nullptr, run.Case.Model);
    {
        DeviceList list;
        run.Found = DiscoverDevices(DeviceKindDram, list);
        run.Devices = list.Of(DeviceKindDram).size();
    }
    // S_FALSE while the caller's own initialisation is still in place.
    if (SUCCEEDED(callerInit)) {
        // A repeated CoInitializeEx with the same model returns S_FALSE while the caller's
        // initialisation is in place, and that success still needs its own CoUninitialize.
        run.CallerProbe = ::CoInitializeEx(nullptr, run.Case.Model);
        if (SUCCEEDED(run.CallerProbe))
            ::CoUninitialize();
    }
    if (SUCCEEDED(callerInit))
        ::CoUninitialize();
    // S_OK only when no initialisation is left over on the thread.
    run.ProbeAfter = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(run.ProbeAfter))
        ::CoUninitialize();
    return 0;
}

class DiscoveryApartment : public DiscoveryTest,
                           public ::testing::WithParamInterface<ApartmentCase> {};

TEST_P(DiscoveryApartment, GivesBackItsOwnComInitialisation)
{
    Configure("modules=2");
    Register();
    ThreadRun run;
    run.Case = GetParam();
    // A fresh thread keeps the test thread's own COM initialisation from SetUp out of the case.
    CThreadHandle thread(::CreateThread(nullptr, 0, &DiscoverOnThread, &run, 0, nullptr),
                         &::CloseHandle);
    ASSERT_NE(thread, nullptr);
    // Not bounded: `run` must outlive the thread (the test's own time limit ends a hang).
    ASSERT_EQ(::WaitForSingleObject(thread.get(), INFINITE), WAIT_OBJECT_0);

    EXPECT_TRUE(run.Found);
    EXPECT_EQ(run.Devices, 2u);
    EXPECT_EQ(run.CallerProbe, S_FALSE);
    EXPECT_EQ(run.ProbeAfter, S_OK);
    // Once the thread has ended and its list is gone, the plug-in holds nothing.
    EXPECT_EQ(CanUnload(), S_OK);
}

INSTANTIATE_TEST_SUITE_P(
    Threads, DiscoveryApartment,
    ::testing::Values(ApartmentCase{"without COM", false, 0},
                      ApartmentCase{"single-threaded apartment", true, COINIT_APARTMENTTHREADED},
                      ApartmentCase{"multithreaded apartment", true, COINIT_MULTITHREADED}));

}  // namespace
