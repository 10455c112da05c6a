// The pictures of the layout entries, loaded from the skin folder as the naming rules say: the
// four state pictures of the face, and where the control has them the icon set of a "btnPng"
// button, a slider's moving part, a colour slot's alternative picture and the shape mask.
// Each file is read once per build (fifteen effect buttons share one set); the cache lives for
// the build only, as the controls keep their own cuts.
#pragma once

#include <windows.h>

#include <map>
#include <string>

#include "CSkinPictureSet.h"
#include "GdiOwners.h"
#include "SharedBitmap.h"
#include "SkinEntry.h"
#include "SkinPictures.h"

// The cached pictures, shared with the controls that draw from them; a missing picture is an
// empty one (never null).
struct CSkinStateImages {
    CSharedBitmap Normal;
    CSharedBitmap Over;
    CSharedBitmap Down;
    CSharedBitmap Disable;
    bool IsEmpty() const { return !*Normal; }
    // The normal picture's size (0 x 0 without one).
    SIZE Size() const;
};

struct CSkinImages {
    CSkinStateImages Face;
    CSkinStateImages Icon;
    CSkinStateImages Bar;
    CSharedBitmap Normal2;
    CSharedBitmap Mask;  // a BMP, read as a picture file
};

// Paths compared as the file system does, without case.
struct CPathLess {
    bool operator()(const std::wstring& a, const std::wstring& b) const
    {
        return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                      static_cast<int>(b.size()), TRUE) == CSTR_LESS_THAN;
    }
};

class CSkinPictureCache {
public:
    // Decoded pictures by their path relative to the program folder.
    typedef std::map<std::wstring, CSharedBitmap, CPathLess> PictureMap;

    // The pictures come from `pictures`, at its display scale.
    explicit CSkinPictureCache(const CSkinPictureSet& pictures);

    CSkinImages ImagesOf(const SkinEntry& entry, SkinControlKind kind);

private:
    CSkinStateImages StateImages(const SkinStatePictures& files);
    CSharedBitmap Png(const std::wstring& relative);
    CSharedBitmap Picture(const std::wstring& relative);
    typedef bool (CSkinPictureSet::*Loader)(const std::wstring& relative, CBitmapOwner& dest,
                                            SIZE* size) const;
    // Read once; a missing or undecodable file is cached as an empty picture.
    CSharedBitmap Load(const std::wstring& relative, Loader loader);
    bool Exists(const std::wstring& relative);

    const CSkinPictureSet& m_set;
    PictureMap m_pictures;
    std::map<std::wstring, bool, CPathLess> m_exists;
    const CSharedBitmap m_none;
};
