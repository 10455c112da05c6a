// Checks a skin against the language files that name its pictures, the way the configuration
// program will load them: every picture a layout entry names exists, and each is of a form
// the controls can use (8-bit RGBA PNG pictures, pure black-and-white uncompressed BMP shapes,
// colour-slot masks and their tint pictures of one size, pictures at least as large as the
// control that cuts them, menu faces taller than two rows, a JPG or BMP background that holds
// every control).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "DisplayScale.h"
#include "SkinEntry.h"
#include "SkinLanguageKeys.h"
#include "SkinPictureInfo.h"
#include "SkinPictures.h"

class CSkinFileCheck {
public:
    // A value of the language file; false when the key is missing.
    using ReadText = std::function<bool(const std::wstring& section, const std::wstring& key,
                                        std::wstring& value)>;
    // A file of the program folder by the relative path the program uses ("skins\\x.png");
    // false when there is none.
    using ReadFile = std::function<bool(const std::wstring& path, std::string& bytes)>;

    // `scale`: the set of pictures checked is the one rendered for it, and the layout's
    // rectangles are scaled as the program scales them. Rounded edges and rounded-up pictures
    // may leave a picture that has to match its control a pixel larger.
    explicit CSkinFileCheck(ReadFile readFile, DisplayScale scale = DisplayScale());

    // Every key of one language file and the pictures it names; `fileName` labels the problems.
    void CheckLanguageFile(const std::wstring& fileName, const ReadText& readText);
    // The faces of the language and device menus.
    void CheckMenuFaces();

    // One line per problem: "file [section] key: what".
    const std::vector<std::wstring>& Problems() const { return m_Problems; }

private:
    struct Picture {
        bool Exists = false;
        bool Readable = false;
        PictureInfo Info;
    };

    const Picture& Look(const std::wstring& path);
    bool Exists(const std::wstring& path) { return Look(path).Exists; }
    // Present, readable and an 8-bit RGBA PNG; a problem otherwise.
    bool CheckPng(const std::wstring& where, const std::wstring& path);
    void CheckControl(const std::wstring& where, const SkinEntry& entry, SkinKeyUse use);
    void CheckAtLeast(const std::wstring& where, const std::wstring& path, int width, int height);
    void CheckPicture(const std::wstring& where, const SkinEntry& entry);
    void Report(const std::wstring& where, const std::wstring& what);

    ReadFile m_ReadFile;
    DisplayScale m_Scale;
    int m_Slack = 0;  // pixels a picture may exceed a size it must match
    std::map<std::wstring, Picture> m_Pictures;
    std::vector<std::wstring> m_Problems;
};
