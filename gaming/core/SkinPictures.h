// Which picture files a skinned control uses, from its layout entry's image base and kind:
// "skins\<base>_normal.png" and the hover, pressed and disabled pictures that fall back to it,
// a slider's "_bar" set for its moving part, a colour slot's alternative normal picture, the
// generic "btnPng" frame with an icon set named after the entry, and the "_mask.bmp" shape.
// Paths are relative to the program folder.
#pragma once

#include <functional>
#include <string>

#include "DisplayScale.h"

// The controls' pictures lie in this folder of the program folder.
const wchar_t kSkinFolder[] = L"skins\\";
// The layout's picture entries ("MAINPIC") lie in this one.
const wchar_t kSkinPicFolder[] = L"skins\\Pic\\";

enum class SkinControlKind { Button, Slider, ColorSlot };

// One set of state pictures: the normal one is required, the others fall back to it.
struct SkinStatePictures {
    std::wstring Normal;
    std::wstring Over;
    std::wstring Down;  // pressed or checked
    std::wstring Disable;
};

struct SkinPictureFiles {
    SkinStatePictures Face;  // the control's own pictures ("btnPng" frame for such buttons)
    SkinStatePictures Icon;  // "btnPng" buttons: the icon drawn on the frame; else empty
    SkinStatePictures Bar;   // sliders: the moving part; else empty
    std::wstring Normal2;    // colour slots: the alternative normal picture; else empty
    std::wstring Mask;       // the window region's shape, if the file exists
};

// The files a control looks for, before any fallback: `base` is the entry's name, `oneImage`
// its flag (then every state is the normal picture).
SkinPictureFiles SkinPictureCandidates(const std::wstring& base, bool oneImage,
                                       SkinControlKind kind);

// The pictures to load: each missing hover, pressed or disabled picture becomes the set's
// normal one; a missing mask or alternative normal picture becomes empty (rectangular
// control, no alternative).
SkinPictureFiles ResolveSkinPictures(const SkinPictureFiles& candidates,
                                     const std::function<bool(const std::wstring&)>& exists);

// The pop-up menu faces: kind "Len" (languages) or "Device".
std::wstring MenuFacePicture(const std::wstring& menuKind, bool over);

// Whether `path` ends with `extension` (".png"), without regard to case.
bool HasExtension(const std::wstring& path, const wchar_t* extension);

// A path of the 100 % pictures ("skins\..." in any case) in the set of another scale step
// ("skins@150\..."); other paths as they are.
std::wstring SkinPictureInSet(const std::wstring& relative, int32_t stepPercent);
