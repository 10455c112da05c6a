/*
 * Collects skin problems as "where: what" lines by walking every key a language file must hold,
 * parsing and scaling each layout entry and checking the pictures it would load. Files come
 * through the ReadFile callback and are cached by path in m_Pictures, so a picture shared by many
 * controls is read once. CheckLanguageFile and CheckMenuFaces are independent, and each call
 * appends to the same problem list.
 */
#include "SkinFileCheck.h"

#include <algorithm>
#include <utility>

namespace {

std::wstring SizeText(const PictureInfo& info)
{
    return std::to_wstring(info.Width) + L" x " + std::to_wstring(info.Height);
}

struct Rect {
    int32_t Left, Top, Right, Bottom;
};

// A picture of a control's size, or up to `slack` pixels larger.
bool Fits(const PictureInfo& info, int width, int height, int slack)
{
    // With a slack of 1, a 40 x 20 control accepts pictures from 40 x 20 up to 41 x 21; with a
    // slack of 0 it accepts only the exact size.
    return info.Width >= width && info.Width <= width + slack && info.Height >= height &&
           info.Height <= height + slack;
}

// A set's files once each: missing states fall back to the normal picture.
std::vector<std::wstring> Distinct(const SkinStatePictures& set)
{
    std::vector<std::wstring> files;
    // Normal comes first, so the list keeps state order; empty paths, as in an unnamed icon or bar
    // set, are skipped.
    for (const std::wstring* path : {&set.Normal, &set.Over, &set.Down, &set.Disable}) {
        if (!path->empty() && std::find(files.begin(), files.end(), *path) == files.end())
            files.push_back(*path);
    }
    return files;
}

}  // namespace

// Off the base DPI, rounded edges may leave pictures a pixel over, so m_Slack is 1 there and 0 at
// the base.
CSkinFileCheck::CSkinFileCheck(ReadFile readFile, DisplayScale scale)
    : m_ReadFile(std::move(readFile)), m_Scale(scale), m_Slack(scale.Dpi == kBaseDpi ? 0 : 1)
{
}

const CSkinFileCheck::Picture& CSkinFileCheck::Look(const std::wstring& path)
{
    // A missing or unparsable file is cached too, keeping a default PictureInfo (format Unknown, 0
    // x 0).
    auto found = m_Pictures.find(path);
    if (found != m_Pictures.end())
        return found->second;
    Picture picture;
    std::string bytes;
    picture.Exists = m_ReadFile(path, bytes);
    picture.Readable = picture.Exists && ReadPictureInfo(bytes, picture.Info);
    // std::map nodes never move on insertion, so this reference survives later Look calls;
    // CheckControl holds one picture's info while looking up others.
    return m_Pictures.emplace(path, picture).first->second;
}

void CSkinFileCheck::Report(const std::wstring& where, const std::wstring& what)
{
    m_Problems.push_back(where + L": " + what);
}

bool CSkinFileCheck::CheckPng(const std::wstring& where, const std::wstring& path)
{
    const Picture& picture = Look(path);
    if (!picture.Exists) {
        Report(where, path + L" is missing");
        return false;
    }
    // A file that exists but cannot be parsed has format Unknown, so it is reported here as no
    // RGBA PNG.
    if (!IsRgba8Png(picture.Info)) {
        Report(where, path + L" is no 8-bit RGBA PNG");
        return false;
    }
    return true;
}

// The controls cut their rectangle's size from the top-left of the picture.
void CSkinFileCheck::CheckAtLeast(const std::wstring& where, const std::wstring& path, int width,
                                  int height)
{
    const PictureInfo& info = Look(path).Info;
    if (info.Width < width || info.Height < height)
        Report(where, path + L" is " + SizeText(info) + L", smaller than the control's " +
                          std::to_wstring(width) + L" x " + std::to_wstring(height));
}

void CSkinFileCheck::CheckControl(const std::wstring& where, const SkinEntry& entry, SkinKeyUse use)
{
    // Edit boxes and buttons share the button pictures; the knob takes a slider's pictures and
    // differs only in requiring the mask below.
    const SkinControlKind kind = use == SkinKeyUse::ColorSlot ? SkinControlKind::ColorSlot
                                 : use == SkinKeyUse::Slider || use == SkinKeyUse::Knob
                                     ? SkinControlKind::Slider
                                     : SkinControlKind::Button;
    const int width = entry.Right - entry.Left;
    const int height = entry.Bottom - entry.Top;
    const SkinPictureFiles candidates = SkinPictureCandidates(entry.Name, entry.Flag != 0, kind);
    // A missing over, down or disable picture falls back to normal, so only files that would be
    // used are checked.
    const SkinPictureFiles files =
        ResolveSkinPictures(candidates, [this](const std::wstring& path) { return Exists(path); });

    // The face (a slider's track, a swatch's grey masks): each state as large as the control.
    const std::vector<std::wstring> face = Distinct(files.Face);
    for (const std::wstring& path : face) {
        // A bad face ends the control's check, mask included, leaving one problem line instead of
        // several.
        if (!CheckPng(where, path))
            return;
        CheckAtLeast(where, path, width, height);
    }
    // The moving part and the icon: required when named, no larger than the control.
    for (const SkinStatePictures* set : {&files.Bar, &files.Icon}) {
        for (const std::wstring& path : Distinct(*set)) {
            // Here a bad picture ends only its own set, so the icon is still checked after a bad
            // bar.
            if (!CheckPng(where, path))
                break;
            const PictureInfo& info = Look(path).Info;
            if (info.Width > width + m_Slack || info.Height > height + m_Slack)
                Report(where, path + L" is " + SizeText(info) + L", larger than the control");
        }
    }
    if (kind == SkinControlKind::ColorSlot) {
        // The grey masks are read with the tint picture's size: all of one size.
        if (files.Normal2.empty()) {
            // Reported under the candidate name, since the resolved one is empty when the file is
            // absent.
            Report(where, candidates.Normal2 + L" is missing");
        } else if (CheckPng(where, files.Normal2)) {
            const PictureInfo& tint = Look(files.Normal2).Info;
            for (const std::wstring& path : face) {
                const PictureInfo& mask = Look(path).Info;
                if (mask.Width != tint.Width || mask.Height != tint.Height)
                    Report(where, path + L" is " + SizeText(mask) + L", " + files.Normal2 + L" " +
                                      SizeText(tint) + L": they must be of one size");
            }
        }
    }
    if (files.Mask.empty()) {
        if (use == SkinKeyUse::Knob)
            Report(where, candidates.Mask + L" is missing");
        return;
    }
    const Picture& mask = Look(files.Mask);
    // A mask that exists but cannot be parsed has format Unknown and fails here as no BMP.
    if (!IsShapeMask(mask.Info))
        Report(where, files.Mask + L" is no uncompressed BMP of pure black and white");
    else if (!Fits(mask.Info, width, height, m_Slack))
        Report(where, files.Mask + L" is " + SizeText(mask.Info) + L", not the control's size");
}

void CSkinFileCheck::CheckPicture(const std::wstring& where, const SkinEntry& entry)
{
    const std::wstring path = kSkinPicFolder + std::wstring(entry.Text);
    const Picture& picture = Look(path);
    if (!picture.Exists) {
        Report(where, path + L" is missing");
        return;
    }
    const PictureFormat format = picture.Info.Format;
    // JPG and BMP pass at any depth; only a PNG must be 8-bit RGBA.
    if (!picture.Readable || (format == PictureFormat::Png && !IsRgba8Png(picture.Info))) {
        Report(where, path + L" is no 8-bit RGBA PNG, JPG or BMP picture");
        return;
    }
    // Unlike a control's face, an entry picture must match its rectangle within the slack, not
    // just cover it.
    if (!Fits(picture.Info, entry.Right - entry.Left, entry.Bottom - entry.Top, m_Slack))
        Report(where, path + L" is " + SizeText(picture.Info) + L", not the entry's size");
}

void CSkinFileCheck::CheckLanguageFile(const std::wstring& fileName, const ReadText& readText)
{
    PictureInfo background;
    std::vector<std::pair<std::wstring, Rect>> rectangles;
    for (const SkinLanguageKey& key : SkinLanguageKeys()) {
        const std::wstring where = fileName + L" [" + key.Section + L"] " + key.Key;
        std::wstring value;
        if (!readText(key.Section, key.Key, value)) {
            Report(where, L"missing");
            continue;
        }
        if (value.empty()) {
            Report(where, L"empty");
            continue;
        }
        if (key.Use == SkinKeyUse::Text)
            continue;
        if (key.Use == SkinKeyUse::Background) {
            // Only the format is checked here; a missing or wrong background leaves background at
            // 0 x 0, which skips the bounds check at the end.
            const std::wstring path = kSkinFolder + value;
            const Picture& picture = Look(path);
            if (!picture.Exists)
                Report(where, path + L" is missing");
            else if (picture.Info.Format != PictureFormat::Jpeg &&
                     picture.Info.Format != PictureFormat::Bmp)
                Report(where, path + L" is no JPG or BMP picture");
            else
                background = picture.Info;
            continue;
        }
        // Seven fields: with fewer the text would be one of the numbers.
        if (std::count(value.begin(), value.end(), L',') != 6) {
            Report(where, L"\"" + value + L"\" has not seven fields");
            continue;
        }
        SkinEntry entry;
        ParseSkinEntry(value, entry);
        // Scaled first, so the empty test and the bounds test both work in device pixels.
        ScaleSkinEntry(entry, m_Scale);
        // A width or height of 0 or less, such as w = 0, leaves no area; the entry is then left
        // out of the picture and bounds checks.
        if (entry.Right <= entry.Left || entry.Bottom <= entry.Top) {
            Report(where, L"empty rectangle");
            continue;
        }
        rectangles.push_back({where, {entry.Left, entry.Top, entry.Right, entry.Bottom}});
        if (key.Use == SkinKeyUse::Picture)
            CheckPicture(where, entry);
        else if (key.Use != SkinKeyUse::Caption)
            CheckControl(where, entry, key.Use);
    }
    if (background.Width <= 0 || background.Height <= 0)
        return;
    // The window takes the background's size: everything must lie inside.
    for (const auto& item : rectangles) {
        const Rect& r = item.second;
        // Right and Bottom are exclusive, so a control may end exactly at the background's edge.
        if (r.Left < 0 || r.Top < 0 || r.Right > background.Width || r.Bottom > background.Height)
            Report(item.first, L"lies outside the " + SizeText(background) + L" window");
    }
}

void CSkinFileCheck::CheckMenuFaces()
{
    const struct {
        const wchar_t* Kind;
        int RowHeight;
    } menus[] = {{L"Len", 20}, {L"Device", 24}};
    for (const auto& menu : menus) {
        const std::wstring where = std::wstring(L"menu ") + menu.Kind;
        const std::wstring normal = MenuFacePicture(menu.Kind, false);
        const std::wstring over = MenuFacePicture(menu.Kind, true);
        if (!CheckPng(where, normal) || !CheckPng(where, over))
            continue;
        const PictureInfo& a = Look(normal).Info;
        const PictureInfo& b = Look(over).Info;
        // A longer list repeats the middle band: it must hold at least one row.
        const int rowHeight = ScaleEdge(menu.RowHeight, m_Scale);
        // At 100 % the language menu's row is 20, so its normal face must be at least 41 pixels
        // tall.
        if (a.Height <= 2 * rowHeight)
            Report(where, normal + L" is " + SizeText(a) + L", not taller than two rows of " +
                              std::to_wstring(rowHeight));
        // The over face must match the normal one exactly, with no slack.
        if (a.Width != b.Width || a.Height != b.Height)
            Report(where, over + L" is " + SizeText(b) + L", " + normal + L" " + SizeText(a));
    }
}
