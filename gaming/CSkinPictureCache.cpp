#include "CSkinPictureCache.h"

#include "BitmapCopy.h"

SIZE CSkinStateImages::Size() const
{
    return BitmapSize(Normal->Get());
}

CSkinPictureCache::CSkinPictureCache(const CSkinPictureSet& pictures)
    : m_set(pictures), m_none(std::make_shared<CBitmapOwner>())
{
}

CSkinImages CSkinPictureCache::ImagesOf(const SkinEntry& entry, SkinControlKind kind)
{
    const SkinPictureFiles files =
        ResolveSkinPictures(SkinPictureCandidates(entry.Name, entry.Flag != 0, kind),
                            [this](const std::wstring& relative) { return Exists(relative); });
    return CSkinImages{StateImages(files.Face), StateImages(files.Icon), StateImages(files.Bar),
                       Png(files.Normal2), Picture(files.Mask)};
}

CSkinStateImages CSkinPictureCache::StateImages(const SkinStatePictures& files)
{
    return CSkinStateImages{Png(files.Normal), Png(files.Over), Png(files.Down),
                            Png(files.Disable)};
}

CSharedBitmap CSkinPictureCache::Png(const std::wstring& relative)
{
    return Load(relative, &CSkinPictureSet::LoadPng);
}

CSharedBitmap CSkinPictureCache::Picture(const std::wstring& relative)
{
    return Load(relative, &CSkinPictureSet::LoadPicture);
}

CSharedBitmap CSkinPictureCache::Load(const std::wstring& relative, Loader loader)
{
    if (relative.empty())
        return m_none;
    auto found = m_pictures.find(relative);
    if (found == m_pictures.end()) {
        auto picture = std::make_shared<CBitmapOwner>();
        (m_set.*loader)(relative, *picture, nullptr);
        found = m_pictures.emplace(relative, std::move(picture)).first;
    }
    return found->second;
}

bool CSkinPictureCache::Exists(const std::wstring& relative)
{
    auto decoded = m_pictures.find(relative);
    if (decoded != m_pictures.end() && *decoded->second)
        return true;
    auto found = m_exists.find(relative);
    if (found == m_exists.end()) {
        found = m_exists.emplace(relative, m_set.Exists(relative)).first;
    }
    return found->second;
}
