// The virtual DRAM plug-in as COM and the service meet it: registration, configuration per
// creation, description documents, the journal's exact lines and object lifetimes.
#include <windows.h>
#include <olectl.h>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

#include "ComRef.h"
#include "DeviceInterfaces.h"
#include "Journal.h"
#include "LightingModel.h"
#include "WinTestKit.h"

namespace {

typedef HRESULT(STDAPICALLTYPE* ServerFn)();
typedef HRESULT(STDAPICALLTYPE* GetClassObjectFn)(REFCLSID, REFIID, void**);

// Registry path under HKEY_CLASSES_ROOT that registration fills with the in-process server entry.
// It carries the same GUID that kInstanceKey appends, so both keys name one class.
const wchar_t kClassKey[] = L"CLSID\\{84D8717B-4E1F-4607-9C1A-14E1BDB7B675}";
// This is the plug-in's own subkey under the instance key. Registration must create it, and
// unregistration must delete it while leaving sibling subkeys in place.
const std::wstring kInstanceKey =
    std::wstring(kPluginInstanceKey) + L"\\{84D8717B-4E1F-4607-9C1A-14E1BDB7B675}";

struct LibraryDeleter {
    void operator()(HMODULE module) const { ::FreeLibrary(module); }
};
// Frees the module when reset or destroyed. The suite keeps one instance loaded for its whole run,
// and each writer child keeps its own.
typedef std::unique_ptr<std::remove_pointer<HMODULE>::type, LibraryDeleter> CLibrary;

struct HandleDeleter {
    void operator()(HANDLE handle) const { ::CloseHandle(handle); }
};
// Closes the named event handle when it goes out of scope.
typedef std::unique_ptr<void, HandleDeleter> CEvent;

// The parent test creates the event under this name and each writer child opens it. The "Local\\"
// prefix keeps it in the session namespace.
const wchar_t kWritersGo[] = L"Local\\LumoraVdramTestWritersGo";
// Each writer makes this many SetEffect and SetEffectPhase pairs, so the parent expects 3 × 2 ×
// 300 = 1800 journal entries.
const int kWriterCalls = 300;

// One effect as read from a description. Id is the effect id, and the other fields are the
// synchronizable, customized_color, speed_supported and direction_supported values, in that order.
struct ParsedEffect {
    int Id, Sync, Color, Speed, Direction;
    bool operator==(const ParsedEffect& o) const
    {
        return Id == o.Id && Sync == o.Sync && Color == o.Color && Speed == o.Speed &&
               Direction == o.Direction;
    }
};

// gtest finds PrintTo by argument-dependent lookup, so failing comparisons of effect vectors print
// named fields instead of raw bytes.
void PrintTo(const ParsedEffect& e, std::ostream* os)
{
    *os << "{id " << e.Id << " sync " << e.Sync << " color " << e.Color << " speed " << e.Speed
        << " dir " << e.Direction << "}";
}

// The -1 defaults survive only when Parse returns early on malformed XML. Once parsing proceeds,
// an absent element reads as 0 through atoi of an empty string.
struct ParsedModule {
    bool WellFormed = false;
    int Type = 0;
    std::string Name;
    int Id = -1;
    int LedCount = -1;
    int Width = -1;
    int Height = -1;
    std::vector<std::string> LedNames;
    std::vector<ParsedEffect> Effects;
};

// A missing element and an element without text both give an empty string, so callers never handle
// a null pointer.
std::string Text(const TiXmlHandle& node)
{
    const TiXmlElement* element = node.ToElement();
    return element != nullptr && element->GetText() != nullptr ? element->GetText() : "";
}

int Number(const TiXmlHandle& node)
{
    // atoi gives 0 for empty or non-numeric text, so a missing number reads as 0 rather than
    // failing.
    return std::atoi(Text(node).c_str());
}

// Pulls out the fields the tests compare: root type, device name and id, the LED count and size,
// the LED names, and the effects under supported_effect. TiXmlHandle chains tolerate missing
// steps, so an absent branch yields empty or zero values instead of a crash.
ParsedModule Parse(const std::string& xml)
{
    ParsedModule module;
    TiXmlDocument document;
    document.Parse(xml.c_str(), nullptr, TIXML_ENCODING_UTF8);
    // Parse errors or a missing root are reported only through WellFormed, and every other field
    // keeps its default.
    module.WellFormed = !document.Error() && document.RootElement() != nullptr;
    if (!module.WellFormed)
        return module;
    TiXmlHandle root(document.RootElement());
    module.Type = Number(root.FirstChildElement("type"));
    TiXmlHandle device = root.FirstChildElement("device");
    module.Name = Text(device.FirstChildElement("name"));
    module.Id = Number(device.FirstChildElement("id"));
    TiXmlHandle layout = device.FirstChildElement("layout");
    module.LedCount = Number(layout.FirstChildElement("led_count"));
    module.Width = Number(layout.FirstChildElement("size").FirstChildElement("width"));
    module.Height = Number(layout.FirstChildElement("size").FirstChildElement("height"));
    // Walks the led siblings until NextSiblingElement returns null. A handle wrapping null then
    // ends the loop.
    for (TiXmlHandle led = layout.FirstChildElement("led_name").FirstChildElement("led");
         led.ToElement() != nullptr; led = TiXmlHandle(led.ToElement()->NextSiblingElement("led")))
        module.LedNames.push_back(Text(led));
    for (TiXmlHandle e = device.FirstChildElement("supported_effect").FirstChildElement("effect");
         e.ToElement() != nullptr; e = TiXmlHandle(e.ToElement()->NextSiblingElement("effect"))) {
        // Each effect's name must be "Effect " plus its id text; for example, id 40 must be named
        // "Effect 40". Checking it here means every parsed description is tested for this.
        EXPECT_EQ(Text(e.FirstChildElement("name")), "Effect " + Text(e.FirstChildElement("id")));
        module.Effects.push_back({Number(e.FirstChildElement("id")),
                                  Number(e.FirstChildElement("synchronizable")),
                                  Number(e.FirstChildElement("customized_color")),
                                  Number(e.FirstChildElement("speed_supported")),
                                  Number(e.FirstChildElement("direction_supported"))});
    }
    return module;
}

// GetDescription hands back a CoTaskMem buffer that the caller owns. It is copied and freed here,
// and a null result becomes an empty string.
std::wstring Description(ILightingDevice* device)
{
    wchar_t* text = nullptr;
    EXPECT_EQ(device->GetDescription(&text), S_OK);
    const std::wstring copy = text != nullptr ? text : L"";
    ::CoTaskMemFree(text);
    return copy;
}

// Empty input returns early because WideCharToMultiByte fails on a zero length. The first call
// with a null buffer measures the output, and the second fills it. Passing an explicit size means
// no terminator is converted, so the result holds exactly the text.
std::string Utf8(const std::wstring& wide)
{
    if (wide.empty())
        return std::string();
    const int size = static_cast<int>(wide.size());
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(length, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, &narrow[0], length, nullptr, nullptr);
    return narrow;
}

// Opening the key and closing it again only tests whether it exists under HKEY_CLASSES_ROOT.
bool KeyExists(const std::wstring& path)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

// Reads a REG_SZ value, where a null name reads the key's default value. Any failure, including a
// value too long for the buffer, returns "<missing>" so that comparisons fail with a visible
// value.
std::wstring ReadValue(const std::wstring& path, const wchar_t* name)
{
    wchar_t value[MAX_PATH * 2] = {};
    DWORD bytes = sizeof(value);
    if (::RegGetValueW(HKEY_CLASSES_ROOT, path.c_str(), name, RRF_RT_REG_SZ, nullptr, value,
                       &bytes) != ERROR_SUCCESS)
        return L"<missing>";
    return value;
}

// Keeps empty pieces: "a\n" splits into "a" and "". The journal-path test relies on this to count
// one line plus its newline as two parts.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + 1)
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

// The DLL is loaded and registered once for the suite. Each test gets a fresh temporary directory
// holding its INI and journal, and both paths reach the plug-in through environment variables.
class VdramPlugin : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // Loaded before registering, so DllRegisterServer records this module's path, which the
        // registration test then compares against.
        s_library.reset(::LoadLibraryW(wtk::TestBinPath(L"vdram.dll").c_str()));
        ASSERT_TRUE(s_library);
        ASSERT_EQ(Export<ServerFn>("DllRegisterServer")(), S_OK);
    }
    static void TearDownTestSuite()
    {
        // Unregisters only when the load succeeded, because GetProcAddress on a null module finds
        // nothing to call.
        if (s_library)
            Export<ServerFn>("DllUnregisterServer")();
        s_library.reset();
        ::CoUninitialize();
    }

    // By the plain names COM and regsvr32 look for; an @N decoration would fail here.
    template <typename Fn>
    static Fn Export(const char* name)
    {
        FARPROC proc = ::GetProcAddress(s_library.get(), name);
        // A missing export is recorded as a failure with its name. The double cast converts the
        // function pointer through void*.
        EXPECT_NE(proc, nullptr) << name;
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(proc));
    }
    // S_OK means no objects or server locks remain; S_FALSE means something still holds the DLL.
    static HRESULT CanUnloadNow() { return Export<ServerFn>("DllCanUnloadNow")(); }

    // The variables are set before any provider exists, because each creation reads its
    // configuration anew.
    void SetUp() override
    {
        m_dir = wtk::MakeTempDir();
        m_ini = m_dir + L"\\vdram.ini";
        m_journal = m_dir + L"\\journal.txt";
        ::SetEnvironmentVariableW(L"VDRAM_CONFIG", m_ini.c_str());
        ::SetEnvironmentVariableW(L"VDRAM_JOURNAL", m_journal.c_str());
        // Starts every test from an empty [vdram] section, so defaults apply unless a test writes
        // its own lines.
        WriteIni("");
    }
    void TearDown() override
    {
        ::SetEnvironmentVariableW(L"VDRAM_CONFIG", nullptr);
        ::SetEnvironmentVariableW(L"VDRAM_JOURNAL", nullptr);
        wtk::RemoveTree(m_dir);
    }

    void WriteIni(const std::string& lines)
    {
        // Replaces the whole file on each call. Callers separate several settings with CRLF inside
        // the string.
        ASSERT_TRUE(wtk::WriteFileBytes(m_ini, "[vdram]\r\n" + lines + "\r\n"));
    }

    // Goes through CoCreateInstance and so depends on the registration done in SetUpTestSuite. On
    // failure it records the error and returns an empty reference.
    static CComRef<IDeviceProvider> CreateProvider()
    {
        CComRef<IDeviceProvider> provider;
        EXPECT_EQ(::CoCreateInstance(CLSID_DramDeviceProvider, nullptr, CLSCTX_INPROC_SERVER,
                                     IID_LightingPlugin, provider.ReceiveVoid()),
                  S_OK);
        return provider;
    }

    // Uses two calls: the first passes a null array to learn the count, and the second fills a
    // buffer of that size. A negative count gives an empty buffer. Adopt takes over the reference
    // each returned pointer carries, as the reference counts in the lifetime test show.
    static std::vector<CComRef<ILightingDevice>> Devices(IDeviceProvider* provider)
    {
        int32_t count = -1;
        EXPECT_EQ(provider->GetDevices(nullptr, &count), S_OK);
        std::vector<ILightingDevice*> raw(count > 0 ? count : 0, nullptr);
        EXPECT_EQ(provider->GetDevices(raw.data(), &count), S_OK);
        std::vector<CComRef<ILightingDevice>> devices;
        for (ILightingDevice* device : raw)
            devices.push_back(CComRef<ILightingDevice>::Adopt(device));
        return devices;
    }

    // A fresh provider picks up the current INI. Every device description is parsed, and the
    // provider and devices are released on return.
    std::vector<ParsedModule> Modules()
    {
        std::vector<ParsedModule> modules;
        CComRef<IDeviceProvider> provider = CreateProvider();
        if (provider) {
            for (const CComRef<ILightingDevice>& device : Devices(provider.Get()))
                modules.push_back(Parse(Utf8(Description(device.Get()))));
        }
        return modules;
    }

    static CLibrary s_library;
    std::wstring m_dir;
    std::wstring m_ini;
    std::wstring m_journal;
};

CLibrary VdramPlugin::s_library;

TEST_F(VdramPlugin, RegistrationNamesThisDllAndListsTheClassForDiscovery)
{
    // Full path of the loaded DLL. It is compared case-insensitively because the registry value
    // and the module path may differ in letter case.
    wchar_t path[MAX_PATH * 2] = {};
    ::GetModuleFileNameW(s_library.get(), path, MAX_PATH * 2);
    const std::wstring server = std::wstring(kClassKey) + L"\\InprocServer32";
    EXPECT_EQ(::CompareStringOrdinal(ReadValue(server, nullptr).c_str(), -1, path, -1, TRUE),
              CSTR_EQUAL)
        << Utf8(ReadValue(server, nullptr));
    // "Both" lets COM create the object directly in either kind of apartment.
    EXPECT_EQ(ReadValue(server, L"ThreadingModel"), L"Both");
    EXPECT_TRUE(KeyExists(kInstanceKey));
}

TEST_F(VdramPlugin, DefaultModulesFollowTheEffectParameterTable)
{
    const std::vector<ParsedModule> modules = Modules();
    ASSERT_EQ(modules.size(), 2u);
    std::vector<ParsedEffect> expected;
    // Builds the expected effects from the shared table. Row k gives id DeviceEffectId(k), and its
    // sync flag equals its speed flag, because by default sync follows speed.
    for (int effect = 0; effect < kEffectIdCount; ++effect) {
        const EffectParams& row = EffectParamTable[effect];
        expected.push_back(
            {DeviceEffectId(effect), row.Speed, row.Colors, row.Speed, row.Direction});
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const ParsedModule& module = modules[i];
        ASSERT_TRUE(module.WellFormed);
        EXPECT_EQ(module.Type, kDramTypeValue);
        // By default there are two modules, "Virtual DRAM 0" and "Virtual DRAM 1", each with 8
        // LEDs laid out 8 by 1.
        EXPECT_EQ(module.Name, "Virtual DRAM " + std::to_string(i));
        EXPECT_EQ(module.Id, i);
        EXPECT_EQ(module.LedCount, 8);
        EXPECT_EQ(module.Width, 8);
        EXPECT_EQ(module.Height, 1);
        ASSERT_EQ(module.LedNames.size(), 8u);
        EXPECT_EQ(module.LedNames.front(), "LED 0");
        EXPECT_EQ(module.LedNames.back(), "LED 7");
        EXPECT_EQ(module.Effects, expected);
    }
}

// Each creation reads the file anew, so one provider per case shows the count it was given.
TEST_F(VdramPlugin, ModuleCountIsReadAtEachCreationAndKeptWithin0To32)
{
    // Counts above 32 clamp to 32 and negative counts clamp to 0. An empty INI gives the default
    // of 2 modules.
    const struct {
        const char* Ini;
        size_t Count;
    } cases[] = {{"modules=3", 3},   {"modules=0", 0},  {"modules=32", 32},
                 {"modules=33", 32}, {"modules=-1", 0}, {"", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Ini);
        WriteIni(c.Ini);
        EXPECT_EQ(Modules().size(), c.Count);
    }
}

TEST_F(VdramPlugin, LedCountPerModuleOverridesTheCommonOne)
{
    // leds sets every module, and ledsN overrides module N alone, even down to 0. type=393216
    // changes the reported type, checked against kSsdTypeValue. With 4 modules the counts come out
    // as 5, 12, 5 and 0.
    WriteIni("modules=4\r\nleds=5\r\nleds1=12\r\nleds3=0\r\ntype=393216");
    const std::vector<ParsedModule> modules = Modules();
    ASSERT_EQ(modules.size(), 4u);
    const int expected[] = {5, 12, 5, 0};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(modules[i].WellFormed);
        EXPECT_EQ(modules[i].Type, kSsdTypeValue);
        EXPECT_EQ(modules[i].LedCount, expected[i]);
        // Width follows the LED count, as in the default 8 by 1 layout.
        EXPECT_EQ(modules[i].Width, expected[i]);
        EXPECT_EQ(modules[i].LedNames.size(), static_cast<size_t>(expected[i]));
    }
    // Module 1 has 12 LEDs numbered from 0, so its last one is "LED 11".
    EXPECT_EQ(modules[1].LedNames.back(), "LED 11");
}

TEST_F(VdramPlugin, EffectListsSetTheFlagsAndSyncDefaultsToSpeed)
{
    const struct {
        const char* Ini;
        std::vector<ParsedEffect> Effects;
    } cases[] = {
        {"effects=1, 255 ,40\r\ncolor=40\r\nspeed=\r\ndirection=255\r\nsync=1",
         {{1, 1, 0, 0, 0}, {255, 0, 0, 0, 1}, {40, 0, 1, 0, 0}}},
        {"effects=3,4,9\r\nspeed=4,9", {{3, 0, 1, 0, 0}, {4, 1, 0, 1, 0}, {9, 1, 1, 1, 1}}},
        {"effects=", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Ini);
        WriteIni(c.Ini);
        const std::vector<ParsedModule> modules = Modules();
        ASSERT_EQ(modules.size(), 2u);
        // The flags are compared on module 1.
        EXPECT_EQ(modules[1].Effects, c.Effects);
    }
}

TEST_F(VdramPlugin, RawDescriptionIsReturnedVerbatimAsWideText)
{
    // Malformed on purpose, with a non-ASCII letter; relative paths are beside the INI file.
    ASSERT_TRUE(wtk::WriteFileBytes(m_dir + L"\\raw.xml",
                                    "<root><type>458752</type><device><name>Modul\xC3\xA9"));
    // rawdesc0 is a relative name, resolved beside the INI, while rawdesc2 is an absolute path.
    // Module 1 has no raw file and keeps its generated description.
    WriteIni("modules=3\r\nrawdesc0=raw.xml\r\nrawdesc2=" + Utf8(m_dir) + "\\raw.xml");
    CComRef<IDeviceProvider> provider = CreateProvider();
    ASSERT_TRUE(provider);
    const std::vector<CComRef<ILightingDevice>> devices = Devices(provider.Get());
    ASSERT_EQ(devices.size(), 3u);
    // The file's UTF-8 bytes for é must come back as U+00E9. The text is otherwise unchanged even
    // though it is not valid XML.
    const std::wstring raw = L"<root><type>458752</type><device><name>Modul\u00E9";
    EXPECT_EQ(Description(devices[0].Get()), raw);
    EXPECT_EQ(Description(devices[2].Get()), raw);
    EXPECT_TRUE(Parse(Utf8(Description(devices[1].Get()))).WellFormed);
}

TEST_F(VdramPlugin, JournalHasOneExactLinePerEffectCall)
{
    CComRef<IDeviceProvider> provider = CreateProvider();
    ASSERT_TRUE(provider);
    const std::vector<CComRef<ILightingDevice>> devices = Devices(provider.Get());
    ASSERT_EQ(devices.size(), 2u);
    // Colors with high bytes set must print as eight uppercase hex digits without masking:
    // 0x12345678 appears as 12345678, and 0 as 00000000.
    const uint32_t colors[8] = {0x00ABCDEF, 0xFFFFFFFF, 0,          0x000000FF,
                                0x0000FF00, 0x00FF0000, 0x007D007D, 0x12345678};
    // Wall-clock readings taken around the calls. A stamp may fall up to one second outside them.
    const int64_t before = wtk::WallClockMs();
    devices[1]->SetEffect(255, colors, 8, -2, 1);
    devices[0]->SetEffectPhase(5, -9000000000123LL);
    // GetDescription and Reserved4 write no line, so only the two effect calls appear.
    Description(devices[0].Get());
    devices[0]->Reserved4();
    const int64_t after = wtk::WallClockMs();

    const std::string journal = wtk::ReadFileBytes(m_journal);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.find('\r'), std::string::npos);
    ASSERT_EQ(journal.back(), '\n');
    // The final newline is dropped before splitting, so no empty trailing piece is counted.
    const std::vector<std::string> lines = Split(journal.substr(0, journal.size() - 1), '\n');
    ASSERT_EQ(lines.size(), 2u) << journal;
    const std::string pid = std::to_string(::GetCurrentProcessId());
    // After the time and process id, each line holds the device index, the method name and the
    // arguments in call order. SetEffect prints its color count and then every color last.
    const std::string rest[] = {
        "1 SetEffect 255 8 -2 1 00ABCDEF FFFFFFFF 00000000 000000FF 0000FF00 00FF0000 007D007D "
        "12345678",
        "0 SetEffectPhase 5 -9000000000123"};
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(lines[i]);
        const size_t timeEnd = lines[i].find(' ');
        ASSERT_NE(timeEnd, std::string::npos);
        const std::string time = lines[i].substr(0, timeEnd);
        ASSERT_EQ(time.find_first_not_of("0123456789"), std::string::npos);
        const int64_t stamp = std::stoll(time);
        EXPECT_GE(stamp + 1000, before);
        EXPECT_LE(stamp, after + 1000);
        EXPECT_EQ(lines[i].substr(timeEnd + 1), pid + " " + rest[i]);
    }
}

// Appending processes that race would cut lines into each other: three copies of this program
// write at once, released together by a named event.
TEST_F(VdramPlugin, ConcurrentProcessesNeverMixTheirLines)
{
    // A manual-reset event created unsignalled before the children start, so each child's
    // OpenEventW finds it. One SetEvent releases every waiter at once and stays signalled.
    CEvent go(::CreateEventW(nullptr, TRUE, FALSE, kWritersGo));
    ASSERT_NE(go.get(), nullptr);
    wchar_t self[MAX_PATH * 2] = {};
    ::GetModuleFileNameW(nullptr, self, MAX_PATH * 2);
    ::SetEnvironmentVariableW(L"VDRAM_TEST_WRITER", L"1");
    std::vector<wtk::CProcess> writers;
    for (int i = 0; i < 3; ++i)
        writers.push_back(wtk::CProcess::Start(self, L"--gtest_filter=VdramJournalWriter.*"));
    ::SetEnvironmentVariableW(L"VDRAM_TEST_WRITER", nullptr);
    ::SetEvent(go.get());
    for (wtk::CProcess& writer : writers) {
        ASSERT_TRUE(writer.IsStarted());
        ASSERT_TRUE(writer.WaitForExit(60000));
        EXPECT_EQ(writer.ExitCode(), 0u);
    }
    // Starts at -1, so the check fails unless ReadJournal sets it.
    int bad = -1;
    const std::vector<wtk::JournalCall> calls = wtk::ReadJournal(m_journal, &bad);
    EXPECT_EQ(bad, 0);
    // 3 writers × 2 calls × 300 iterations = 1800 entries.
    EXPECT_EQ(calls.size(), 3u * 2 * kWriterCalls);
}

TEST_F(VdramPlugin, JournalGoesToTheEnvironmentPathElseTheIniPathElseNowhere)
{
    const std::wstring other = m_dir + L"\\other.txt";
    // The INI names a journal beside itself, but in the first call the VDRAM_JOURNAL path set in
    // SetUp wins.
    WriteIni("journal=other.txt");
    const uint32_t colors[8] = {};
    const auto callOnce = [&] {
        CComRef<IDeviceProvider> provider = CreateProvider();
        ASSERT_TRUE(provider);
        Devices(provider.Get())[0]->SetEffect(1, colors, 8, 0, 0);
    };
    callOnce();
    EXPECT_TRUE(wtk::PathExists(m_journal));
    EXPECT_FALSE(wtk::PathExists(other));

    ::SetEnvironmentVariableW(L"VDRAM_JOURNAL", nullptr);
    callOnce();
    // With the variable cleared, the INI path is used. One line plus its newline splits into 2
    // pieces.
    EXPECT_EQ(Split(wtk::ReadFileBytes(other), '\n').size(), 2u);

    ::DeleteFileW(other.c_str());
    WriteIni("");
    // With neither the variable nor an INI entry, no journal file is written.
    callOnce();
    EXPECT_FALSE(wtk::PathExists(other));
}

TEST_F(VdramPlugin, DeviceOutlivesItsProviderAndTheDllCanUnloadOnceAllIsReleased)
{
    CComRef<IDeviceProvider> provider = CreateProvider();
    ASSERT_TRUE(provider);
    // The new provider holds one reference from creation, so AddRef gives 2 and Release returns it
    // to 1.
    EXPECT_EQ(provider->AddRef(), 2u);
    EXPECT_EQ(provider->Release(), 1u);
    CComRef<IUnknown> identity;
    EXPECT_EQ(provider->QueryInterface(IID_IUnknown, identity.ReceiveVoid()), S_OK);
    // For COM identity, IUnknown must give the same pointer as the provider.
    EXPECT_EQ(static_cast<void*>(identity.Get()), static_cast<void*>(provider.Get()));
    identity.Reset();
    // Pointing the variable at itself shows that the failed call actively clears the out pointer.
    void* none = &none;
    EXPECT_EQ(provider->QueryInterface(IID_IClassFactory, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);

    std::vector<CComRef<ILightingDevice>> first = Devices(provider.Get());
    std::vector<CComRef<ILightingDevice>> second = Devices(provider.Get());
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 2u);
    // Asking again returns the same device objects rather than new ones.
    EXPECT_EQ(first[1].Get(), second[1].Get());

    CComRef<ILightingDevice> kept = std::move(first[1]);
    first.clear();
    // The provider is released while a device is still held, and the device must keep working on
    // its own.
    provider.Reset();
    EXPECT_EQ(kept->AddRef(), 3u);  // `second` still holds one
    EXPECT_EQ(kept->Release(), 2u);
    EXPECT_EQ(Parse(Utf8(Description(kept.Get()))).Id, 1);
    const uint32_t colors[8] = {};
    EXPECT_EQ(kept->SetEffect(2, colors, 8, 1, 0), S_OK);
    // The spaces around the match keep it from hitting the middle of a number. The line shows
    // device index 1, effect 2, eight colors, speed 1 and direction 0.
    EXPECT_NE(wtk::ReadFileBytes(m_journal).find(" 1 SetEffect 2 8 1 0 "), std::string::npos);

    // Any live device keeps the DLL loaded. Only after the last reference, held in second, goes
    // away does CanUnloadNow return S_OK.
    EXPECT_EQ(CanUnloadNow(), S_FALSE);
    kept.Reset();
    EXPECT_EQ(CanUnloadNow(), S_FALSE);
    second.clear();
    EXPECT_EQ(CanUnloadNow(), S_OK);
}

TEST_F(VdramPlugin, ClassObjectRefusesOtherClassesAndAggregationAndHonoursLocks)
{
    const auto getClassObject = Export<GetClassObjectFn>("DllGetClassObject");
    void* none = &none;
    // This DLL does not serve that class, and the out pointer is still cleared.
    EXPECT_EQ(getClassObject(CLSID_SsdDeviceProvider, IID_IClassFactory, &none),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(none, nullptr);

    CComRef<IClassFactory> factory;
    ASSERT_EQ(getClassObject(CLSID_DramDeviceProvider, IID_IClassFactory, factory.ReceiveVoid()),
              S_OK);
    CComRef<IUnknown> outer;
    EXPECT_EQ(getClassObject(CLSID_DramDeviceProvider, IID_IUnknown, outer.ReceiveVoid()), S_OK);
    // The class object fetched as IUnknown acts as the outer object, and the factory must refuse
    // to aggregate into it.
    EXPECT_EQ(factory->CreateInstance(outer.Get(), IID_IUnknown, &none), CLASS_E_NOAGGREGATION);
    outer.Reset();
    // The lock outlives the factory that took it. A later class object releases it, which shows
    // the lock count is held for the module and not per object.
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(CanUnloadNow(), S_FALSE);
    factory.Reset();
    EXPECT_EQ(CanUnloadNow(), S_FALSE);
    CComRef<IClassFactory> again;
    ASSERT_EQ(getClassObject(CLSID_DramDeviceProvider, IID_IClassFactory, again.ReceiveVoid()),
              S_OK);
    EXPECT_EQ(again->LockServer(FALSE), S_OK);
    again.Reset();
    EXPECT_EQ(CanUnloadNow(), S_OK);
}

TEST_F(VdramPlugin, UnregisterRemovesOnlyItsOwnKeys)
{
    // A sibling subkey standing for another plug-in under the same parent key.
    const std::wstring sibling =
        std::wstring(kPluginInstanceKey) + L"\\{00000000-0000-0000-0000-00000000A11E}";
    HKEY key = nullptr;
    ASSERT_EQ(::RegCreateKeyExW(HKEY_CLASSES_ROOT, sibling.c_str(), 0, nullptr, 0, KEY_WRITE,
                                nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ::RegCloseKey(key);

    EXPECT_EQ(Export<ServerFn>("DllUnregisterServer")(), S_OK);
    EXPECT_FALSE(KeyExists(kClassKey));
    EXPECT_FALSE(KeyExists(kInstanceKey));
    EXPECT_TRUE(KeyExists(sibling));
    // A second call succeeds with nothing left to remove.
    EXPECT_EQ(Export<ServerFn>("DllUnregisterServer")(), S_OK);  // nothing left to remove
    void* provider = nullptr;
    // Once its keys are gone, COM can no longer find the class.
    EXPECT_EQ(::CoCreateInstance(CLSID_DramDeviceProvider, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_LightingPlugin, &provider),
              REGDB_E_CLASSNOTREG);

    ::RegDeleteKeyW(HKEY_CLASSES_ROOT, sibling.c_str());
    EXPECT_EQ(Export<ServerFn>("DllRegisterServer")(), S_OK);  // for the tests after this one
}

// The child of ConcurrentProcessesNeverMixTheirLines; it does nothing in a run of its own.
// It creates the provider through the DLL directly, so the registry is left alone.
TEST(VdramJournalWriter, WritesItsShareWhenStartedAsAWriter)
{
    wchar_t flag[8] = {};
    if (::GetEnvironmentVariableW(L"VDRAM_TEST_WRITER", flag, 8) == 0)
        GTEST_SKIP() << "runs only as a writer process";
    CLibrary library(::LoadLibraryW(wtk::TestBinPath(L"vdram.dll").c_str()));
    ASSERT_TRUE(library);
    const auto getClassObject = reinterpret_cast<GetClassObjectFn>(
        reinterpret_cast<void*>(::GetProcAddress(library.get(), "DllGetClassObject")));
    ASSERT_NE(getClassObject, nullptr);
    CComRef<IClassFactory> factory;
    ASSERT_EQ(getClassObject(CLSID_DramDeviceProvider, IID_IClassFactory, factory.ReceiveVoid()),
              S_OK);
    CComRef<IDeviceProvider> provider;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_LightingPlugin, provider.ReceiveVoid()), S_OK);
    ILightingDevice* device = nullptr;
    // count goes in as the capacity of the one-element array and comes back as the number of
    // devices written.
    int32_t count = 1;
    ASSERT_EQ(provider->GetDevices(&device, &count), S_OK);
    // Adopted before the count check, so the reference is released even if that assertion returns
    // early.
    auto owned = CComRef<ILightingDevice>::Adopt(device);
    ASSERT_EQ(count, 1);
    CEvent go(::OpenEventW(SYNCHRONIZE, FALSE, kWritersGo));
    ASSERT_NE(go.get(), nullptr);
    // Waits up to 30 seconds for the parent's SetEvent. A timeout fails the child's run.
    ASSERT_EQ(::WaitForSingleObject(go.get(), 30000), WAIT_OBJECT_0);
    // Only the first color is set; the other seven are zero-initialized.
    const uint32_t colors[8] = {0x00FFFFFF};
    for (int i = 0; i < kWriterCalls; ++i) {
        // Each iteration writes one SetEffect line and one SetEffectPhase line, matching the
        // parent's count of two per call.
        owned->SetEffect(i, colors, 8, -1, 1);
        owned->SetEffectPhase(i, -i);
    }
}

}  // namespace
