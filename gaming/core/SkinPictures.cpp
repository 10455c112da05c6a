/*
 * Derives the picture file names a control of each kind may use from its layout name, then narrows
 * them to files that exist through a caller's existence test. SkinPictureCandidates gives every
 * name the program might look for, and ResolveSkinPictures applies the fallbacks, so a checker can
 * report a missing file under its candidate name.
 */
#include "SkinPictures.h"

#include <cwctype>

namespace {

const wchar_t kFrameBase[] = L"btnPng";

SkinStatePictures StateSet(const std::wstring& base, bool oneImage)
{
    const std::wstring stem = kSkinFolder + base;
    SkinStatePictures set;
    set.Normal = stem + L"_normal.png";
    // A one-image control uses its normal picture for every state.
    set.Over = oneImage ? set.Normal : stem + L"_over.png";
    set.Down = oneImage ? set.Normal : stem + L"_down.png";
    set.Disable = oneImage ? set.Normal : stem + L"_disable.png";
    return set;
}

SkinStatePictures Resolve(const SkinStatePictures& set,
                          const std::function<bool(const std::wstring&)>& exists)
{
    auto orNormal = [&](const std::wstring& file) {
        // Normal is kept even when absent, so the caller reports it; another state falls back to
        // normal when absent, and an empty path from an unnamed set stays empty.
        return file.empty() || exists(file) ? file : set.Normal;
    };
    SkinStatePictures resolved;
    resolved.Normal = set.Normal;
    resolved.Over = orNormal(set.Over);
    resolved.Down = orNormal(set.Down);
    resolved.Disable = orNormal(set.Disable);
    return resolved;
}

std::wstring IfExists(const std::wstring& file,
                      const std::function<bool(const std::wstring&)>& exists)
{
    return !file.empty() && exists(file) ? file : std::wstring();
}

}  // namespace

SkinPictureFiles SkinPictureCandidates(const std::wstring& base, bool oneImage,
                                       SkinControlKind kind)
{
    SkinPictureFiles files;
    std::wstring faceBase = base;
    // The frame name may stand anywhere in the base; the icon is what follows the first
    // underscore, so "btnPng_Apply" gives the btnPng_ face, the Apply_ icon and btnPng_mask.bmp.
    if (kind == SkinControlKind::Button && base.find(kFrameBase) != std::wstring::npos) {
        faceBase = kFrameBase;
        // btnPng_Apply: the icon set "Apply" (nothing when the name has no underscore).
        const size_t underscore = base.find(L'_');
        if (underscore != std::wstring::npos)
            files.Icon = StateSet(base.substr(underscore + 1), oneImage);
    }
    files.Face = StateSet(faceBase, oneImage);
    // A slider named "speed" also gets speed_bar_normal.png and its state files for the moving
    // part.
    if (kind == SkinControlKind::Slider)
        files.Bar = StateSet(base + L"_bar", oneImage);
    if (kind == SkinControlKind::ColorSlot)
        files.Normal2 = kSkinFolder + base + L"_normal2.png";
    // The shape is the face's: a "btnPng" button takes the frame's.
    files.Mask = kSkinFolder + faceBase + L"_mask.bmp";
    return files;
}

SkinPictureFiles ResolveSkinPictures(const SkinPictureFiles& candidates,
                                     const std::function<bool(const std::wstring&)>& exists)
{
    SkinPictureFiles resolved;
    resolved.Face = Resolve(candidates.Face, exists);
    resolved.Icon = Resolve(candidates.Icon, exists);
    resolved.Bar = Resolve(candidates.Bar, exists);
    // These two have no fallback: an absent file leaves an empty name.
    resolved.Normal2 = IfExists(candidates.Normal2, exists);
    resolved.Mask = IfExists(candidates.Mask, exists);
    return resolved;
}

std::wstring MenuFacePicture(const std::wstring& menuKind, bool over)
{
    return L"Skins\\Menu\\" + menuKind + (over ? L"_menu_over.png" : L"_menu_normal.png");
}

std::wstring SkinPictureInSet(const std::wstring& relative, int32_t stepPercent)
{
    const size_t folderLength = std::char_traits<wchar_t>::length(kSkinFolder);
    // Only paths under kSkinFolder, matched case-insensitively, move into the set's folder; at 100
    // %, and for any other path, the name is returned as given.
    if (stepPercent == 100 || relative.size() < folderLength)
        return relative;
    for (size_t i = 0; i < folderLength; ++i) {
        if (std::towlower(relative[i]) != std::towlower(kSkinFolder[i]))
            return relative;
    }
    return SkinSetFolder(stepPercent) + L"\\" + relative.substr(folderLength);
}

bool HasExtension(const std::wstring& path, const wchar_t* extension)
{
    const size_t length = std::char_traits<wchar_t>::length(extension);
    if (path.size() < length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        // Compares the last characters case-insensitively, so "a.PNG" ends with L".png".
        if (std::towlower(path[path.size() - length + i]) != std::towlower(extension[i]))
            return false;
    }
    return true;
}
