// The installer as a user's machine meets it, in a Wine prefix of its own that starts empty
// of anything of ours: the silent install, the installed programs, installing over the running
// suite, an uninstall that has to wait, and the silent uninstall while the suite runs. The
// tests run in order and each leaves the state the next one starts from.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ComRef.h"
#include "HandleOwners.h"
#include "InterProgram.h"
#include "WinTestKit.h"

namespace {

const wchar_t kUninstallKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Lumora Lighting Control";
const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t kRunValue[] = L"Lumora Lighting Control";
const wchar_t kUninstaller[] = L"Uninstall.exe";
// Generous: the suite starts and ends under a loaded Wine.
const DWORD kStartMs = 60000;
const DWORD kSetupMs = 120000;

std::wstring InstallFolder()
{
    return wtk::KnownFolder(CSIDL_PROGRAM_FILES) + L"\\Orvane\\Lumora Lighting Control";
}

std::wstring Installed(const wchar_t* file)
{
    return InstallFolder() + L"\\" + file;
}

std::wstring Shortcut()
{
    return wtk::KnownFolder(CSIDL_COMMON_PROGRAMS) + L"\\Lumora Lighting Control.lnk";
}

std::wstring SettingsFile()
{
    return wtk::AppDataFolder() + kSettingsFileSuffix;
}

// Names of ours: the product's and the publisher's.
bool SpeaksOfUs(const std::wstring& text)
{
    const std::wstring lower = wtk::Lower(text);
    return lower.find(L"lumora") != std::wstring::npos ||
           lower.find(L"orvane") != std::wstring::npos;
}

// Everything below `folder`, depth first: its path and whether it is a folder.
void Walk(const std::wstring& folder, const std::function<void(const std::wstring&, bool)>& visit)
{
    WIN32_FIND_DATAW data = {};
    CFindHandle find(::FindFirstFileW((folder + L"\\*").c_str(), &data));
    if (!find.IsValid())
        return;
    do {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const std::wstring path = folder + L"\\" + name;
        const bool isFolder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        visit(path, isFolder);
        if (isFolder && !(data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))
            Walk(path, visit);
    } while (::FindNextFileW(find.Get(), &data));
}

// Every file below `root`, by its path relative to `root`, with its bytes.
std::map<std::wstring, std::string> ListFiles(const std::wstring& root)
{
    std::map<std::wstring, std::string> files;
    Walk(root, [&](const std::wstring& path, bool isFolder) {
        if (!isFolder)
            files[path.substr(root.size() + 1)] = wtk::ReadFileBytes(path);
    });
    return files;
}

// Every file or folder below `folder` whose name speaks of us.
void FindOurNames(const std::wstring& folder, std::vector<std::wstring>& found)
{
    Walk(folder, [&](const std::wstring& path, bool) {
        if (SpeaksOfUs(path.substr(path.rfind(L'\\') + 1)))
            found.push_back(path);
    });
}

CRegKeyHandle OpenKey(HKEY root, const wchar_t* path)
{
    HKEY key = nullptr;
    return CRegKeyHandle(::RegOpenKeyExW(root, path, 0, KEY_READ, &key) == ERROR_SUCCESS ? key
                                                                                         : nullptr);
}

const int kAllLevels = 64;

// Every key, value name or text value below `key`, down to `levels` below it, that speaks of
// us. The component and file-type registrations ("Classes") are left out: the installer makes
// none, and reading their tens of thousands of keys under Wine takes minutes.
void FindOurEntries(HKEY key, const std::wstring& path, int levels,
                    std::vector<std::wstring>& found)
{
    for (DWORD i = 0;; ++i) {
        wchar_t name[16384];
        DWORD nameLength = 16384;
        BYTE value[4096];
        DWORD valueSize = sizeof(value) - sizeof(wchar_t);
        DWORD type = 0;
        const LONG result =
            ::RegEnumValueW(key, i, name, &nameLength, nullptr, &type, value, &valueSize);
        if (result == ERROR_NO_MORE_ITEMS)
            break;
        if (result != ERROR_SUCCESS)
            continue;
        value[valueSize] = 0;
        value[valueSize + 1] = 0;
        const bool text = type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ;
        if (SpeaksOfUs(name) || (text && SpeaksOfUs(reinterpret_cast<const wchar_t*>(value))))
            found.push_back(path + L" : " + name);
    }
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD nameLength = 256;
        if (::RegEnumKeyExW(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        const std::wstring child = path + L"\\" + name;
        if (SpeaksOfUs(name))
            found.push_back(child);
        if (levels == 0 || ::lstrcmpiW(name, L"Classes") == 0)
            continue;
        CRegKeyHandle sub = OpenKey(key, name);
        if (sub.IsValid())
            FindOurEntries(sub.Get(), child, levels - 1, found);
    }
}

void FindOurEntries(HKEY root, const wchar_t* path, int levels, std::vector<std::wstring>& found)
{
    CRegKeyHandle key = OpenKey(root, path);
    ASSERT_TRUE(key.IsValid()) << path;
    FindOurEntries(key.Get(), std::wstring(path), levels, found);
}

bool ReadRegistry(HKEY root, const wchar_t* key, const wchar_t* name, std::wstring& text,
                  DWORD* number = nullptr)
{
    CRegKeyHandle opened = OpenKey(root, key);
    if (!opened.IsValid())
        return false;
    BYTE data[4096] = {};
    DWORD size = sizeof(data) - sizeof(wchar_t);
    DWORD type = 0;
    if (::RegQueryValueExW(opened.Get(), name, nullptr, &type, data, &size) != ERROR_SUCCESS)
        return false;
    if (type == REG_DWORD && number != nullptr)
        *number = *reinterpret_cast<const DWORD*>(data);
    if (type == REG_SZ)
        text = reinterpret_cast<const wchar_t*>(data);
    return type == REG_SZ || (type == REG_DWORD && number != nullptr);
}

bool KeyExists(HKEY root, const wchar_t* key)
{
    return OpenKey(root, key).IsValid();
}

// The program a shortcut starts.
std::wstring ShortcutTarget(const std::wstring& link)
{
    CComRef<IShellLinkW> shellLink;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                  reinterpret_cast<void**>(shellLink.Receive()))))
        return L"";
    CComRef<IPersistFile> file;
    if (FAILED(shellLink->QueryInterface(IID_IPersistFile,
                                         reinterpret_cast<void**>(file.Receive()))) ||
        FAILED(file->Load(link.c_str(), STGM_READ)))
        return L"";
    wchar_t target[MAX_PATH] = {};
    return SUCCEEDED(shellLink->GetPath(target, MAX_PATH, nullptr, 0)) ? target : L"";
}

std::wstring ProcessImage(HANDLE process)
{
    wchar_t path[MAX_PATH * 2] = {};
    DWORD length = MAX_PATH * 2;
    return ::QueryFullProcessImageNameW(process, 0, path, &length) ? std::wstring(path, length)
                                                                   : L"";
}

// The process behind a window, opened to wait for it and to read its image.
CKernelHandle OpenWindowProcess(HWND window)
{
    return CKernelHandle(::OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                       wtk::ProcessOfWindow(window)));
}

bool HasEnded(HANDLE process, DWORD ms)
{
    return process != nullptr && ::WaitForSingleObject(process, ms) == WAIT_OBJECT_0;
}

// Runs a program to its end; its exit code, or 0xFFFFFFFF when it did not start or end.
DWORD RunToEnd(const std::wstring& exe, const std::wstring& args)
{
    wtk::CProcess process = wtk::CProcess::Start(exe, args);
    if (!process.IsStarted() || !process.WaitForExit(kSetupMs))
        return 0xFFFFFFFF;
    return process.ExitCode();
}

DWORD RunInstaller()
{
    return RunToEnd(wtk::ToWindowsPath(LUMORA_INSTALLER), L"/S");
}

// The configuration program started as from the start menu, which starts the service.
struct RunningSuite {
    wtk::CProcess Config;
    CKernelHandle ConfigProcess;
    CKernelHandle ServiceProcess;
};

void StartInstalledSuite(RunningSuite& suite)
{
    suite.Config = wtk::CProcess::Start(Installed(L"Gaming.exe"));
    ASSERT_TRUE(suite.Config.IsStarted());
    HWND config = wtk::WaitForWindow(kConfigWindowTitle, kStartMs);
    HWND service = wtk::WaitForWindow(kHidWindowTitle, kStartMs);
    ASSERT_NE(config, nullptr);
    ASSERT_NE(service, nullptr);
    suite.ConfigProcess = OpenWindowProcess(config);
    suite.ServiceProcess = OpenWindowProcess(service);
    ASSERT_TRUE(suite.ConfigProcess.IsValid());
    ASSERT_TRUE(suite.ServiceProcess.IsValid());
}

void ExpectInstalledImage()
{
    std::map<std::wstring, std::string> image = ListFiles(wtk::ToWindowsPath(LUMORA_INSTALL_IMAGE));
    std::map<std::wstring, std::string> installed = ListFiles(InstallFolder());
    ASSERT_FALSE(image.empty());
    // The help in its four languages is part of the image.
    for (const wchar_t* help : {L"Help\\Help.pdf", L"Help\\Help_Cs.pdf", L"Help\\Help_Ct.pdf",
                                L"Help\\Help_De.pdf"})
        EXPECT_EQ(1u, installed.count(help)) << "not installed: " << help;
    ASSERT_EQ(installed.count(kUninstaller), 1u);
    installed.erase(kUninstaller);
    std::vector<std::wstring> imageNames, installedNames;
    for (const auto& file : image)
        imageNames.push_back(file.first);
    for (const auto& file : installed)
        installedNames.push_back(file.first);
    ASSERT_EQ(installedNames, imageNames);
    for (const auto& file : image)
        EXPECT_TRUE(installed[file.first] == file.second) << "differs: " << file.first.c_str();
}

class InstallerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    static void TearDownTestSuite() { ::CoUninitialize(); }
};

TEST_F(InstallerTest, SilentInstallPutsTheImageAndItsEntriesInPlace)
{
    std::vector<std::wstring> before;
    FindOurNames(L"C:", before);
    ASSERT_TRUE(before.empty()) << "the prefix is not fresh: " << before[0].c_str();

    ASSERT_EQ(RunInstaller(), 0u);
    ExpectInstalledImage();

    std::wstring text;
    ASSERT_TRUE(ReadRegistry(HKEY_LOCAL_MACHINE, kRunKey, kRunValue, text));
    EXPECT_EQ(text, L"\"" + Installed(L"hid.exe") + L"\"");
    EXPECT_EQ(wtk::Lower(ShortcutTarget(Shortcut())), wtk::Lower(Installed(L"Gaming.exe")));
    // What the uninstall test looks through finds them.
    std::vector<std::wstring> entries;
    FindOurEntries(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion", kAllLevels,
                   entries);
    EXPECT_GE(entries.size(), 2u);

    const std::map<std::wstring, std::wstring> expected = {
        {L"DisplayName", L"Lumora Lighting Control"},
        {L"DisplayVersion", LUMORA_VERSION},
        {L"Publisher", L"Orvane"},
        {L"InstallLocation", InstallFolder()},
        {L"UninstallString", L"\"" + Installed(kUninstaller) + L"\""},
        {L"QuietUninstallString", L"\"" + Installed(kUninstaller) + L"\" /S"},
        {L"DisplayIcon", L"\"" + Installed(L"Gaming.exe") + L"\""},
    };
    for (const auto& entry : expected) {
        ASSERT_TRUE(ReadRegistry(HKEY_LOCAL_MACHINE, kUninstallKey, entry.first.c_str(), text))
            << entry.first.c_str();
        EXPECT_EQ(text, entry.second) << entry.first.c_str();
    }
    // The size in KiB, of what was installed.
    uint64_t bytes = 0;
    for (const auto& file : ListFiles(InstallFolder()))
        bytes += file.second.size();
    DWORD size = 0;
    ASSERT_TRUE(ReadRegistry(HKEY_LOCAL_MACHINE, kUninstallKey, L"EstimatedSize", text, &size));
    EXPECT_GE(size, bytes / 1024);
    EXPECT_LE(size, bytes / 1024 + 200);  // each file rounds up to a whole KiB
}

TEST_F(InstallerTest, InstalledConfigurationStartsTheInstalledService)
{
    RunningSuite suite;
    StartInstalledSuite(suite);
    EXPECT_EQ(wtk::Lower(ProcessImage(suite.ServiceProcess.Get())),
              wtk::Lower(Installed(L"hid.exe")));
    EXPECT_EQ(wtk::Lower(ProcessImage(suite.ConfigProcess.Get())),
              wtk::Lower(Installed(L"Gaming.exe")));
    // Ended as a user's exit from the tray menu ends it.
    ASSERT_TRUE(wtk::PostToWindow(kHidWindowTitle, WM_CLOSE));
    ASSERT_TRUE(
        wtk::PostToWindow(kConfigWindowTitle, kConfigCloseRequest, kCloseRequestFromOutside));
    EXPECT_TRUE(HasEnded(suite.ServiceProcess.Get(), kStartMs));
    EXPECT_TRUE(HasEnded(suite.ConfigProcess.Get(), kStartMs));
}

TEST_F(InstallerTest, InstallingOverTheRunningSuiteEndsItAndReplacesItsFiles)
{
    RunningSuite suite;
    StartInstalledSuite(suite);
    // A damaged file of the installation is whole again afterwards.
    ASSERT_TRUE(wtk::WriteFileBytes(Installed(L"Help\\Help.pdf"), "damaged"));

    ASSERT_EQ(RunInstaller(), 0u);
    EXPECT_TRUE(HasEnded(suite.ConfigProcess.Get(), 0));
    EXPECT_TRUE(HasEnded(suite.ServiceProcess.Get(), 0));
    ExpectInstalledImage();
}

TEST_F(InstallerTest, UninstallDeletesNothingWhileTheServiceWillNotEnd)
{
    // A window with the service's title that stops answering for a minute.
    wtk::CProcess hung =
        wtk::CProcess::Start(wtk::TestBinPath(L"recordwnd.exe"),
                             std::wstring(L"\"") + kHidWindowTitle + L"\" \"\" --hang");
    ASSERT_TRUE(hung.IsStarted());
    ASSERT_NE(wtk::WaitForWindow(kHidWindowTitle, kStartMs), nullptr);

    // Run in place (as the uninstaller's temporary copy runs), so its exit code is its own.
    const DWORD result = RunToEnd(Installed(kUninstaller), L"/S _?=" + InstallFolder());
    EXPECT_EQ(result, 2u);
    EXPECT_TRUE(hung.IsRunning());
    hung.Terminate();
    ExpectInstalledImage();
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey));
    std::wstring text;
    EXPECT_TRUE(ReadRegistry(HKEY_LOCAL_MACHINE, kRunKey, kRunValue, text));
    EXPECT_TRUE(wtk::PathExists(Shortcut()));
}

TEST_F(InstallerTest, SilentUninstallWhileTheSuiteRunsEndsItAndKeepsOnlyTheSettings)
{
    RunningSuite suite;
    StartInstalledSuite(suite);
    ASSERT_TRUE(wtk::PathExists(SettingsFile()));
    const std::string settings = wtk::ReadFileBytes(SettingsFile());

    // As Apps & features runs it: the uninstaller hands over to a copy of itself and ends.
    ASSERT_EQ(RunToEnd(Installed(kUninstaller), L"/S"), 0u);
    ASSERT_TRUE(wtk::WaitUntil([] { return !KeyExists(HKEY_LOCAL_MACHINE, kUninstallKey); },
                               kSetupMs, 100));
    ASSERT_TRUE(
        wtk::WaitUntil([] { return wtk::CountProcessesByImage(L"Un.exe") == 0; }, kSetupMs, 100));

    EXPECT_TRUE(HasEnded(suite.ConfigProcess.Get(), 0));
    EXPECT_TRUE(HasEnded(suite.ServiceProcess.Get(), 0));
    EXPECT_FALSE(wtk::PathExists(InstallFolder()));
    EXPECT_FALSE(wtk::PathExists(wtk::KnownFolder(CSIDL_PROGRAM_FILES) + L"\\Orvane"));

    // Of ours, only the settings file and its folders remain, untouched.
    std::vector<std::wstring> files;
    FindOurNames(L"C:", files);
    const std::wstring settingsFolder = wtk::AppDataFolder() + L"\\Orvane";
    const std::vector<std::wstring> kept = {
        wtk::Lower(settingsFolder), wtk::Lower(settingsFolder + L"\\Lumora Lighting Control"),
        wtk::Lower(SettingsFile())};
    for (const std::wstring& file : files)
        EXPECT_NE(std::find(kept.begin(), kept.end(), wtk::Lower(file)), kept.end())
            << "left: " << file.c_str();
    EXPECT_EQ(wtk::ReadFileBytes(SettingsFile()), settings);

    std::vector<std::wstring> entries;
    FindOurEntries(HKEY_LOCAL_MACHINE, L"Software", 0, entries);
    FindOurEntries(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion", kAllLevels,
                   entries);
    FindOurEntries(HKEY_CURRENT_USER, L"Software", kAllLevels, entries);
    for (const std::wstring& entry : entries)
        ADD_FAILURE() << "left: " << entry.c_str();
}

}  // namespace
