/*
 * Loads the pictures of one layout entry. SkinPictureCandidates gives the possible file names from
 * the entry's name, its flag and the control kind. ResolveSkinPictures keeps those that exist
 * under the program folder, and each resolved file is loaded into its bitmap. Every bitmap is
 * reset first, so a picture missing now never leaves an earlier one in place.
 */
#include "CSkinImages.h"

#include "BitmapCopy.h"
#include "PictureLoading.h"

namespace {

void LoadSet(const std::wstring& folder, const SkinStatePictures& files, CSkinStateImages& set)
{
    // The table pairs each state's file name with its bitmap, so the four states load the same
    // way.
    const std::pair<const std::wstring*, CBitmapOwner*> parts[] = {{&files.Normal, &set.Normal},
                                                                   {&files.Over, &set.Over},
                                                                   {&files.Down, &set.Down},
                                                                   {&files.Disable, &set.Disable}};
    for (const auto& part : parts) {
        part.second->Reset();
        // An empty name means no file was resolved, so the bitmap stays empty.
        if (!part.first->empty())
            LoadPngPremultiplied((folder + *part.first).c_str(), *part.second);
    }
}

}  // namespace

SIZE CSkinStateImages::Size() const
{
    // Only the normal picture gives the size, whatever the other states hold.
    return BitmapSize(Normal.Get());
}

void CSkinImages::Load(const std::wstring& programFolder, const SkinEntry& entry,
                       SkinControlKind kind)
{
    const SkinPictureFiles candidates = SkinPictureCandidates(entry.Name, entry.Flag != 0, kind);
    const SkinPictureFiles files =
        ResolveSkinPictures(candidates, [&](const std::wstring& relative) {
            return ::GetFileAttributesW((programFolder + relative).c_str()) !=
                   INVALID_FILE_ATTRIBUTES;
        });
    LoadSet(programFolder, files.Face, Face);
    LoadSet(programFolder, files.Icon, Icon);
    LoadSet(programFolder, files.Bar, Bar);
    Normal2.Reset();
    if (!files.Normal2.empty())
        LoadPngPremultiplied((programFolder + files.Normal2).c_str(), Normal2);
    Mask.Reset();
    if (!files.Mask.empty())
        LoadPictureFile((programFolder + files.Mask).c_str(), Mask);
}
