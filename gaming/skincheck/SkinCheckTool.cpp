// The build's skin check: reads the four shipped language files of an install image through
// the portable profile reader and checks the pictures they name in one set of its skin
// pictures, against the layout scaled as the program scales it. Runs on the build machine;
// prints the problems and fails when there are any.
//   skincheck DIST_DIR STAMP_FILE [PERCENT]    (100, the "skins" folder, when not given)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "DisplayScale.h"
#include "IniTextStore.h"
#include "SkinFileCheck.h"
#include "SkinPictures.h"
#include "Utf8Text.h"

namespace fs = std::filesystem;

namespace {

std::string Utf8(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        AppendUtf8(out, static_cast<uint32_t>(c));
    return out;
}

std::string Lower(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The program's relative path ("Skins\\Menu\\x.png") below `root`, its parts matched without
// regard to case as the platform matches file names.
bool FindFile(const fs::path& root, const std::wstring& relative, fs::path& found)
{
    fs::path at = root;
    size_t start = 0;
    while (start <= relative.size()) {
        const size_t end = std::min(relative.find(L'\\', start), relative.size());
        const std::string part = Utf8(relative.substr(start, end - start));
        std::error_code error;
        if (fs::exists(at / part, error)) {
            at /= part;
        } else {
            bool matched = false;
            for (const fs::directory_entry& entry : fs::directory_iterator(at, error)) {
                if (Lower(entry.path().filename().string()) == Lower(part)) {
                    at = entry.path();
                    matched = true;
                    break;
                }
            }
            if (!matched)
                return false;
        }
        start = end + 1;
    }
    found = at;
    return fs::is_regular_file(found);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: skincheck DIST_DIR STAMP_FILE [PERCENT]\n");
        return 2;
    }
    const fs::path dist = argv[1];
    const int percent = argc == 4 ? std::atoi(argv[3]) : 100;
    if (percent < 100 || percent * kBaseDpi % 100 != 0) {
        std::fprintf(stderr, "skincheck: no scale of %s %%\n", argv[3]);
        return 2;
    }
    const DisplayScale scale = ScaleForDpi(percent * kBaseDpi / 100);
    CSkinFileCheck check([&](const std::wstring& relative, std::string& bytes) {
        // The program's paths name the 100 % folder: the set's own stands in for it.
        fs::path file;
        if (!FindFile(dist, SkinPictureInSet(relative, percent), file))
            return false;
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return static_cast<bool>(in) || in.eof();
    }, scale);
    for (const wchar_t* name : {L"skin_En.ini", L"skin_Cs.ini", L"skin_Ct.ini", L"skin_De.ini"}) {
        fs::path file;
        if (!FindFile(dist, std::wstring(L"Lan\\") + name, file)) {
            std::fprintf(stderr, "skincheck: Lan/%s is missing\n", Utf8(name).c_str());
            return 1;
        }
        CIniTextStore store(fs::absolute(file).wstring());
        check.CheckLanguageFile(
            name, [&store](const std::wstring& section, const std::wstring& key,
                           std::wstring& value) { return store.ReadText(section, key, value); });
    }
    check.CheckMenuFaces();
    for (const std::wstring& problem : check.Problems())
        std::fprintf(stderr, "skincheck: %s\n", Utf8(problem).c_str());
    if (!check.Problems().empty())
        return 1;
    std::ofstream(argv[2]) << "skin checked\n";
    return 0;
}
