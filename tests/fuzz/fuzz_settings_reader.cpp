// Arbitrary bytes as a settings file, read the way the portable store reads files.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "IniFile.h"
#include "IniTextStore.h"
#include "SettingsFile.h"

namespace {

// The portable store's behaviour on a file image kept in memory.
class CImageStore : public IIniStore {
public:
    explicit CImageStore(std::string& image) : m_Image(image) {}
    bool ReadText(const std::wstring& section, const std::wstring& key,
                  std::wstring& value) override
    {
        return CIniTextStore::ReadFromImage(m_Image, section, key, value);
    }
    bool WriteText(const std::wstring& section, const std::wstring& key,
                   const std::wstring& value) override
    {
        CIniTextStore::WriteToImage(m_Image, section, key, value);
        return true;
    }

private:
    std::string& m_Image;
};

void Require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void RequireUsableRecord(const Settings& settings)
{
    Require(settings.CurrentProfile >= 0 && settings.CurrentProfile < kProfileCount);
    for (const Profile& profile : settings.Profiles) {
        for (const KindProfile& kind : profile.Kinds) {
            for (const EffectInfo& effect : kind.Effects)
                Require(effect.EffectId >= 0 && effect.EffectId <= kLastEffectId);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string image(reinterpret_cast<const char*>(data), size);
    IniFile file(std::make_unique<CImageStore>(image));

    // Whatever the file holds, the record's users can index with what they get.
    Settings settings;
    std::memset(&settings, 0x55, sizeof settings);
    ReadSettings(settings, file);
    RequireUsableRecord(settings);

    // In a file as the platform writes files, what was written is what is read back: in place,
    // at the end of a section, and in a section of its own. Two rewrites settle what a rewrite
    // changes in a foreign file: names cut by a NUL lose their blanks, unnamed sections merge
    // into the one before, a leading byte-order mark may appear.
    file.WriteInt(L"Fuzz", L"Round", 1);
    file.WriteInt(L"Fuzz", L"Round", 2);
    const EffectInfo effect = DefaultEffectInfo(9);
    EffectInfo readEffect = DefaultEffectInfo(1);
    Require(file.WriteInt(L"Setting", L"lan_id", -7) &&
            file.GetInt(L"Setting", L"lan_id", 0) == -7);
    Require(file.WriteStruct(L"Profile0Setting", L"EffectInfo16", &effect, sizeof effect));
    Require(file.GetStruct(L"Profile0Setting", L"EffectInfo16", &readEffect, sizeof readEffect));
    Require(std::memcmp(&effect, &readEffect, sizeof effect) == 0);
    Require(file.WriteInt(L"Fuzz", L"Key", 1) && file.GetInt(L"Fuzz", L"Key", 0) == 1);
    return 0;
}
