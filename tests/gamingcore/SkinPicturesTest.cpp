/*
 * Checks how a skin control's name becomes picture paths. SkinPictureCandidates builds the paths
 * to look for per control kind, and ResolveSkinPictures keeps, replaces or empties them according
 * to an existence check. MenuFacePicture, SkinPictureInSet and HasExtension cover menu faces,
 * scaled picture sets and extension tests. The helpers at the top build and compare four-state
 * sets.
 */
#include "SkinPictures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Builds a state set in the order normal, over, down, disable.
SkinStatePictures Set(const std::wstring& normal, const std::wstring& over,
                      const std::wstring& down, const std::wstring& disable)
{
    return SkinStatePictures{normal, over, down, disable};
}

void ExpectSet(const SkinStatePictures& expected, const SkinStatePictures& actual)
{
    EXPECT_EQ(expected.Normal, actual.Normal);
    EXPECT_EQ(expected.Over, actual.Over);
    EXPECT_EQ(expected.Down, actual.Down);
    EXPECT_EQ(expected.Disable, actual.Disable);
}

// An all-empty set, expected wherever a control has no pictures for that part.
const SkinStatePictures kNone = Set(L"", L"", L"", L"");

TEST(SkinPicturesTest, ButtonLooksForItsFourStatesAndItsMask)
{
    // A button gets the four face states as skins\<name>_<state>.png and a mask as
    // <name>_mask.bmp, but no icon, bar or second normal.
    const SkinPictureFiles files = SkinPictureCandidates(L"Close", false, SkinControlKind::Button);
    ExpectSet(Set(L"skins\\Close_normal.png", L"skins\\Close_over.png", L"skins\\Close_down.png",
                  L"skins\\Close_disable.png"),
              files.Face);
    ExpectSet(kNone, files.Icon);
    ExpectSet(kNone, files.Bar);
    EXPECT_EQ(L"", files.Normal2);
    EXPECT_EQ(L"skins\\Close_mask.bmp", files.Mask);
}

TEST(SkinPicturesTest, FlagMeansOnePictureForEveryState)
{
    // With the flag set, every state points at the normal picture, the slider's bar included.
    const SkinPictureFiles files = SkinPictureCandidates(L"Slot", true, SkinControlKind::Slider);
    const std::wstring normal = L"skins\\Slot_normal.png";
    ExpectSet(Set(normal, normal, normal, normal), files.Face);
    const std::wstring bar = L"skins\\Slot_bar_normal.png";
    ExpectSet(Set(bar, bar, bar, bar), files.Bar);
}

TEST(SkinPicturesTest, SliderAddsTheBarSetAndColourSlotItsSecondNormal)
{
    const SkinPictureFiles slider = SkinPictureCandidates(L"Red", false, SkinControlKind::Slider);
    ExpectSet(Set(L"skins\\Red_bar_normal.png", L"skins\\Red_bar_over.png",
                  L"skins\\Red_bar_down.png", L"skins\\Red_bar_disable.png"),
              slider.Bar);
    // A colour slot adds only the second normal picture and has no bar.
    const SkinPictureFiles slot = SkinPictureCandidates(L"Clr1", false, SkinControlKind::ColorSlot);
    EXPECT_EQ(L"skins\\Clr1_normal2.png", slot.Normal2);
    ExpectSet(kNone, slot.Bar);
}

// The generic frame for the states and the shape; the part after the first underscore names
// the icon set. Only buttons are read this way.
TEST(SkinPicturesTest, BtnPngNamesTheFrameAndTheIcon)
{
    // For btnPng_Apply_2 the face and the mask come from btnPng, and the icon set comes from
    // Apply_2. That is everything after the first underscore, so later underscores stay in the
    // icon name.
    const SkinPictureFiles apply =
        SkinPictureCandidates(L"btnPng_Apply_2", false, SkinControlKind::Button);
    EXPECT_EQ(L"skins\\btnPng_normal.png", apply.Face.Normal);
    EXPECT_EQ(L"skins\\btnPng_down.png", apply.Face.Down);
    ExpectSet(Set(L"skins\\Apply_2_normal.png", L"skins\\Apply_2_over.png",
                  L"skins\\Apply_2_down.png", L"skins\\Apply_2_disable.png"),
              apply.Icon);
    EXPECT_EQ(L"skins\\btnPng_mask.bmp", apply.Mask);

    // Without an underscore there is only the frame and no icon set.
    const SkinPictureFiles bare = SkinPictureCandidates(L"btnPng", false, SkinControlKind::Button);
    EXPECT_EQ(L"skins\\btnPng_normal.png", bare.Face.Normal);
    ExpectSet(kNone, bare.Icon);

    // A slider with the same prefix keeps the whole name for its face and gets no icon.
    const SkinPictureFiles slider =
        SkinPictureCandidates(L"btnPng_Speed", false, SkinControlKind::Slider);
    EXPECT_EQ(L"skins\\btnPng_Speed_normal.png", slider.Face.Normal);
    ExpectSet(kNone, slider.Icon);
}

TEST(SkinPicturesTest, MissingPicturesFallBackToTheNormalOneOrToNothing)
{
    // For Red only these files exist: the normal and down face pictures, the normal and over bar
    // pictures, and the mask.
    const std::set<std::wstring> present = {L"skins\\Red_normal.png", L"skins\\Red_down.png",
                                            L"skins\\Red_bar_normal.png",
                                            L"skins\\Red_bar_over.png", L"skins\\Red_mask.bmp"};
    auto exists = [&](const std::wstring& file) { return present.count(file) > 0; };
    const SkinPictureFiles files =
        ResolveSkinPictures(SkinPictureCandidates(L"Red", false, SkinControlKind::Slider), exists);
    // Missing face states fall back to the face's normal picture. The bar's missing states fall
    // back to the bar's own normal picture, not the face's.
    ExpectSet(Set(L"skins\\Red_normal.png", L"skins\\Red_normal.png", L"skins\\Red_down.png",
                  L"skins\\Red_normal.png"),
              files.Face);
    ExpectSet(Set(L"skins\\Red_bar_normal.png", L"skins\\Red_bar_over.png",
                  L"skins\\Red_bar_normal.png", L"skins\\Red_bar_normal.png"),
              files.Bar);
    ExpectSet(kNone, files.Icon);
    EXPECT_EQ(L"skins\\Red_mask.bmp", files.Mask);

    // None of Clr1's files exist. The second normal and the mask become empty, while the missing
    // normal path is kept and also fills the other states.
    const SkinPictureFiles slot = ResolveSkinPictures(
        SkinPictureCandidates(L"Clr1", false, SkinControlKind::ColorSlot), exists);
    EXPECT_EQ(L"", slot.Normal2);
    EXPECT_EQ(L"", slot.Mask);  // rectangular
    // The normal picture is never replaced: a missing one leaves the control without picture.
    EXPECT_EQ(L"skins\\Clr1_normal.png", slot.Face.Normal);
    EXPECT_EQ(L"skins\\Clr1_normal.png", slot.Face.Over);
}

TEST(SkinPicturesTest, MenuFaces)
{
    // Menu faces live under Skins\Menu with a _menu_ part. The flag chooses over instead of
    // normal.
    EXPECT_EQ(L"Skins\\Menu\\Len_menu_normal.png", MenuFacePicture(L"Len", false));
    EXPECT_EQ(L"Skins\\Menu\\Device_menu_over.png", MenuFacePicture(L"Device", true));
}

}  // namespace

TEST(SkinPicturesTest, TheSetOfAScaleStepStandsInForTheSkinsFolder)
{
    // A leading skins folder, matched without case, becomes skins@<step> for any step but 100.
    // Other folders, and a name with no backslash after skins, are left alone.
    EXPECT_EQ(L"skins@150\\Btn_normal.png", SkinPictureInSet(L"skins\\Btn_normal.png", 150));
    EXPECT_EQ(L"skins@200\\Menu\\Len_menu_over.png",
              SkinPictureInSet(L"Skins\\Menu\\Len_menu_over.png", 200));
    EXPECT_EQ(L"skins\\Pic\\p.png", SkinPictureInSet(L"skins\\Pic\\p.png", 100));
    EXPECT_EQ(L"Lan\\skin_En.ini", SkinPictureInSet(L"Lan\\skin_En.ini", 150));
    EXPECT_EQ(L"skinsX", SkinPictureInSet(L"skinsX", 150));
}

TEST(SkinPicturesTest, ExtensionsAreComparedWithoutCase)
{
    // The extension is compared with its dot, so a bare name png has no .png extension.
    EXPECT_TRUE(HasExtension(L"skins\\Pic\\p.PNG", L".png"));
    EXPECT_TRUE(HasExtension(L"mask.bmp", L".BMP"));
    EXPECT_FALSE(HasExtension(L"bg.jpg", L".png"));
    EXPECT_FALSE(HasExtension(L"png", L".png"));
}
