// Every control of the main window, made from the layout file at the first build and re-skinned,
// moved and re-labelled in place at each later one (a language change). All carry control
// identifier 0: the window tells senders apart by their handles.
#pragma once

#include <windows.h>

#include <string>

#include "CClrEdit.h"
#include "CColorBtn2.h"
#include "CLanguageReader.h"
#include "CPngHSliderBar.h"
#include "CPngListBtn.h"
#include "CPngRSliderBar2.h"
#include "CPngVSliderBar.h"
#include "CSkinPictureCache.h"
#include "GdiOwners.h"
#include "LightingModel.h"
#include "MainViewRules.h"

// The window buttons "MAIN" 1 to 9.
enum MainButton {
    kMinimiseButton,
    kCloseButton,
    kLanguageButton,
    kApplyButton,
    kDefaultButton,
    kMusicButton,
    kLedButton,
    kSyncButton,
    kChromaButton,
    kMainButtonCount
};

const int kKindTabCount = 4;
const int kPresetCount = 5;
const int kKindTabStep = 85;  // pixels between shown device-kind tabs

// The slider identifiers the window is told values with.
const int32_t kScrollSliderId = 10001;
const int32_t kRedSliderId = 10002;
const int32_t kGreenSliderId = 10003;
const int32_t kBlueSliderId = 10004;
const int32_t kSaturationSliderId = 10005;
const int32_t kHueWheelId = 10006;
const int32_t kBrightnessSliderId = 10007;
const int32_t kSpeedSliderId = 10008;
const int32_t kMusicLevelSliderId = 10010;

class CMainControls {
public:
    // `kinds` (the offered device kinds, `kindCount` of them) decides which tabs show;
    // `decoded` are pictures read ahead, the rest is read as the build goes.
    void Build(const CLanguageReader& language, const std::wstring& programFolder,
               const CBitmapOwner& background, HWND hParent, const int* kinds, int kindCount,
               int currentKind,
               CSkinPictureCache::PictureMap decoded = CSkinPictureCache::PictureMap());

    // Places the effect buttons of the scrolling list for scroll position `scroll`.
    void LayOutEffectList(int scroll);
    // Shows and hides what a view shows.
    void ShowView(const ViewVisibility& view);

    bool IsBuilt() const { return m_built; }

    CPngListBtn m_Main[kMainButtonCount];
    CPngListBtn m_KindTabs[kKindTabCount];
    CPngListBtn m_Profiles[kProfileCount];
    CPngListBtn m_Effects[kEffectIdCount];
    CPngVSliderBar m_EffectScroll;
    CPngHSliderBar m_Red;
    CPngHSliderBar m_Green;
    CPngHSliderBar m_Blue;
    CPngHSliderBar m_Saturation;
    CPngHSliderBar m_Brightness;
    CPngHSliderBar m_Speed;
    CPngRSliderBar2 m_HueWheel;
    CPngHSliderBar m_MusicLevel;
    CClrEdit m_NumberEdits[3];  // red, green, blue
    CClrEdit m_HexEdit;
    CPngListBtn m_EditCompanions[4];  // never shown
    CColorBtn2 m_Slots[kColorSlots];
    CColorBtn2 m_Presets[kPresetCount];
    CPngListBtn m_AllSlots;
    CPngListBtn m_Directions[2];

    ViewRect m_FirstEffectSlot = {0, 0, 0, 0};
    std::wstring m_FirstEffectName;

private:
    void BuildButton(CPngListBtn& button, const CLanguageReader& language, const wchar_t* section,
                     const wchar_t* key, HWND hParent, bool visible);
    void BuildBar(CPngHSliderBar& bar, const CLanguageReader& language, const wchar_t* key,
                  HWND hParent, int32_t identifier, int32_t minimum, int32_t maximum);
    void BuildScrollBar(const CLanguageReader& language, HWND hParent);
    // Pictures, place, background and range of a bar made from `entry`.
    void SkinBar(CSliderBarBase& bar, const SkinEntry& entry, int32_t minimum, int32_t maximum);
    void BuildHueWheel(const CLanguageReader& language, HWND hParent);
    void BuildEdit(CClrEdit& edit, const CLanguageReader& language, const wchar_t* key,
                   HWND hParent, bool hex);
    void BuildSwatch(CColorBtn2& swatch, const CLanguageReader& language, const wchar_t* key,
                     HWND hParent);
    void BuildKindTabs(const CLanguageReader& language, HWND hParent, const int* kinds,
                       int kindCount, int currentKind);

    CSkinPictureCache* m_cache = nullptr;        // not owned: the build's, during a build
    const CBitmapOwner* m_background = nullptr;  // not owned: the window's, which outlives us
    std::wstring m_fontFace;
    bool m_built = false;
};
