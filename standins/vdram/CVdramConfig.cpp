/*
 * Builds the virtual DRAM configuration from the [vdram] section of an INI file. That file is the
 * one named by VDRAM_CONFIG, else vdram.ini beside the loaded module, else none, in which case
 * every setting takes its default. Load reads one shared effect list and per-module LED counts,
 * and turns each module into a wide-text description, either generated XML or the contents of a
 * raw file named per module. It then picks the journal path, preferring the environment over the
 * INI. Relative paths in the INI are resolved against the INI's own folder.
 */
#include "CVdramConfig.h"

#include <windows.h>

#include <algorithm>
#include <new>

#include "LightingModel.h"
#include "EnvironmentText.h"
#include "HandleOwners.h"
#include "VdramModule.h"
#include "VdramText.h"

namespace {

const wchar_t kSection[] = L"vdram";
const int kMaxModules = 32;
const int kDefaultModules = 2;
const int kDefaultLeds = 8;
const int kMaxLeds = 1024;
const DWORD kMaxRawBytes = 1 << 20;

std::wstring FolderOf(const std::wstring& path)
{
    // The trailing separator is kept, so "C:\cfg\vdram.ini" gives "C:\cfg\". A name with no
    // separator gives an empty folder.
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

bool IsFile(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::wstring IniPath()
{
    const std::wstring named = EnvironmentText(L"VDRAM_CONFIG");
    if (!named.empty())
        return named;
    wchar_t module[MAX_PATH * 2] = {};
    // A returned length at or above the buffer size means the path was truncated, so no INI is
    // used.
    const DWORD length = ::GetModuleFileNameW(VdramModuleHandle(), module, MAX_PATH * 2);
    if (length == 0 || length >= MAX_PATH * 2)
        return std::wstring();
    const std::wstring beside = FolderOf(module) + L"vdram.ini";
    return IsFile(beside) ? beside : std::wstring();
}

// Paths in the INI file may be relative to its folder.
std::wstring Resolve(const std::wstring& iniPath, const std::wstring& path)
{
    // A leading slash, or a colon in the second position as in "D:x", counts as absolute. With an
    // INI at "C:\cfg\vdram.ini", the value "sub\raw.bin" becomes "C:\cfg\sub\raw.bin".
    const bool absolute = (!path.empty() && (path[0] == L'\\' || path[0] == L'/')) ||
                          (path.size() > 1 && path[1] == L':');
    return absolute || path.empty() ? path : FolderOf(iniPath) + path;
}

int ReadInt(const std::wstring& iniPath, const std::wstring& key, int fallback)
{
    if (iniPath.empty())
        return fallback;
    return static_cast<int>(
        ::GetPrivateProfileIntW(kSection, key.c_str(), fallback, iniPath.c_str()));
}

// False when the key is missing, so that an empty list stays distinct from the default.
bool ReadText(const std::wstring& iniPath, const std::wstring& key, std::wstring& value)
{
    if (iniPath.empty())
        return false;
    // The sentinel default is what comes back only when the key is absent, so a key that is
    // present but empty still reads as present. Values longer than the buffer are truncated.
    const wchar_t kMissing[] = L"\x01";
    wchar_t text[4096] = {};
    ::GetPrivateProfileStringW(kSection, key.c_str(), kMissing, text, 4096, iniPath.c_str());
    if (std::wstring(text) == kMissing)
        return false;
    value = text;
    return true;
}

std::vector<int32_t> ReadIds(const std::wstring& iniPath, const wchar_t* key,
                             const std::vector<int32_t>& fallback)
{
    std::wstring text;
    // A present key is parsed even when it is empty, so it replaces the default list instead of
    // falling back to it.
    return ReadText(iniPath, key, text) ? ParseVdramIdList(text) : fallback;
}

std::wstring Widen(const std::string& utf8)
{
    if (utf8.empty())
        return std::wstring();
    const int size = static_cast<int>(utf8.size());
    // The first call only measures the needed length; the second call converts into a string of
    // exactly that length.
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(length > 0 ? length : 0, L'\0');
    if (length > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, &wide[0], length);
    return wide;
}

// Empty when the file cannot be read.
std::string ReadBytes(const std::wstring& path)
{
    CFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size = {};
    // Missing files, unreadable sizes and files over 1 MiB all yield an empty result.
    if (!file || !::GetFileSizeEx(file.Get(), &size) || size.QuadPart > kMaxRawBytes)
        return std::string();
    std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty() &&
        !::ReadFile(file.Get(), &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr))
        read = 0;
    // After a failed read nothing is kept. After a short read only the bytes actually read are
    // kept.
    bytes.resize(read);
    return bytes;
}

bool Contains(const std::vector<int32_t>& ids, int32_t id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

std::shared_ptr<const CVdramConfig> CVdramConfig::Load()
{
    const std::wstring ini = IniPath();
    // The module count is clamped to 0..32, and 0 gives no descriptions at all.
    const int modules = std::clamp(ReadInt(ini, L"modules", kDefaultModules), 0, kMaxModules);
    // The shared LED count is not clamped here; it is clamped per module below.
    const int leds = ReadInt(ini, L"leds", kDefaultLeds);

    VdramModule module;
    module.Type = ReadInt(ini, L"type", kDramTypeValue);
    const std::vector<int32_t> color = ReadIds(ini, L"color", VdramDefaultIds(VdramParam::Colors));
    const std::vector<int32_t> speed = ReadIds(ini, L"speed", VdramDefaultIds(VdramParam::Speed));
    const std::vector<int32_t> direction =
        ReadIds(ini, L"direction", VdramDefaultIds(VdramParam::Direction));
    // Without a sync key, exactly the effects that support speed are synchronizable.
    const std::vector<int32_t> sync = ReadIds(ini, L"sync", speed);
    // Each listed effect gets its four flags from its membership in the color, speed, direction
    // and sync lists.
    for (int32_t id : ReadIds(ini, L"effects", VdramDefaultEffectIds())) {
        VdramEffect effect;
        effect.Id = id;
        effect.Synchronizable = Contains(sync, id);
        effect.CustomizedColor = Contains(color, id);
        effect.SpeedSupported = Contains(speed, id);
        effect.DirectionSupported = Contains(direction, id);
        module.Effects.push_back(effect);
    }

    std::vector<std::wstring> descriptions;
    for (int index = 0; index < modules; ++index) {
        const std::wstring suffix = std::to_wstring(index);
        std::wstring raw;
        // A non-empty rawdesc key replaces the generated description for that module. An
        // unreadable raw file leaves that module with an empty description.
        if (ReadText(ini, L"rawdesc" + suffix, raw) && !raw.empty()) {
            descriptions.push_back(Widen(ReadBytes(Resolve(ini, raw))));
            continue;
        }
        // The same module value is reused for every index, so all generated modules share one
        // effect list and differ only in index and LED count.
        module.Index = index;
        // A per-module leds key overrides the shared count, and either is clamped to 0..1024.
        module.LedCount = std::clamp(ReadInt(ini, L"leds" + suffix, leds), 0, kMaxLeds);
        descriptions.push_back(Widen(VdramDescriptionXml(module)));
    }

    std::wstring journal = EnvironmentText(L"VDRAM_JOURNAL");
    // The environment variable wins over the INI. Only an INI journal path is resolved against the
    // INI's folder.
    if (journal.empty() && ReadText(ini, L"journal", journal))
        journal = Resolve(ini, journal);
    // If allocation fails the result tests false, which CreateInstance reports as E_OUTOFMEMORY.
    return std::shared_ptr<const CVdramConfig>(
        new (std::nothrow) CVdramConfig(std::move(descriptions), std::move(journal)));
}
