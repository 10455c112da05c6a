#include "CMainControls.h"

#include "CSkinPictureCache.h"
#include "SkinFontFace.h"

namespace {

const int kTextHeight = 15;

// The text colours of a button group: normal, hover, pressed, disabled (0x00BBGGRR).
struct GroupColours {
    COLORREF Normal;
    COLORREF Hover;
    COLORREF Pressed;
    COLORREF Disabled;
};
const GroupColours kDefaultColours = {0x999999, 0xFFFFFF, 0x999999, 0x464646};
const GroupColours kSwitchColours = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0x464646};
const GroupColours kProfileColours = {0x646464, 0x646464, 0xFFFFFF, 0x464646};
const GroupColours kEffectColours = {0x8A8A88, 0x8A8A88, 0xFFFFFF, 0x464646};
const GroupColours kTabColours = {0x000000, 0x000000, 0xFFFFFF, 0x646464};

void SetColours(CPngListBtn& button, const GroupColours& colours)
{
    button.SetTextColors(colours.Normal, colours.Hover, colours.Pressed, colours.Disabled);
}

RECT RectOf(const SkinEntry& entry)
{
    return RECT{entry.Left, entry.Top, entry.Right, entry.Bottom};
}

void MoveTo(HWND hWnd, const RECT& rect)
{
    ::MoveWindow(hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

// By the window's own style: while the main window is still hidden (its first build) every
// child counts as invisible.
void Show(HWND hWnd, bool shown)
{
    if (hWnd == nullptr)
        return;
    const bool visible = (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
    if (visible != shown)
        ::ShowWindow(hWnd, shown ? SW_SHOW : SW_HIDE);
}

const wchar_t* const kMainKeys[] = {L"1", L"2", L"3", L"4", L"5", L"7", L"6", L"8", L"9"};
const MainButton kMainOrder[] = {kMinimiseButton, kCloseButton,   kLanguageButton,
                                 kApplyButton,    kDefaultButton, kLedButton,
                                 kMusicButton,    kSyncButton,    kChromaButton};

std::wstring Key(int number)
{
    return std::to_wstring(number);
}

}  // namespace

void CMainControls::Build(const CLanguageReader& language, const std::wstring& programFolder,
                          const CBitmapOwner& background, HWND hParent, const int* kinds,
                          int kindCount, int currentKind, CSkinPictureCache::PictureMap decoded)
{
    CSkinPictureCache cache(programFolder, std::move(decoded));
    m_cache = &cache;
    m_background = &background;
    m_fontFace = g_SkinFontFace;

    for (int i = 0; i < kMainButtonCount; ++i) {
        CPngListBtn& button = m_Main[kMainOrder[i]];
        BuildButton(button, language, L"MAIN", kMainKeys[i], hParent, true);
        if (kMainOrder[i] >= kMusicButton)
            SetColours(button, kSwitchColours);
    }
    // Its clicks open and close the language menu: a quick second click is one too.
    m_Main[kLanguageButton].SetDoubleClickIsClick();

    for (int i = 0; i < kProfileCount; ++i) {
        BuildButton(m_Profiles[i], language, L"MAIN", Key(21 + i).c_str(), hParent, true);
        SetColours(m_Profiles[i], kProfileColours);
    }
    if (!m_built)
        m_Profiles[0].SetChecked(1);
    m_Main[kMinimiseButton].SetClickOnRelease();
    m_Main[kCloseButton].SetClickOnRelease();

    BuildKindTabs(language, hParent, kinds, kindCount, currentKind);

    for (int e = 0; e < kEffectIdCount; ++e) {
        BuildButton(m_Effects[e], language, L"LED", Key(1 + e).c_str(), hParent, true);
        SetColours(m_Effects[e], kEffectColours);
    }
    const SkinEntry first = language.GetEntry(L"LED", L"2");
    m_FirstEffectSlot = ViewRect{first.Left, first.Top, first.Right, first.Bottom};
    m_FirstEffectName = first.Text;
    if (!m_built)
        m_Effects[1].SetChecked(1);

    BuildScrollBar(language, hParent);
    LayOutEffectList(1);

    BuildBar(m_Red, language, L"22", hParent, kRedSliderId, 0, 255);
    BuildBar(m_Green, language, L"23", hParent, kGreenSliderId, 0, 255);
    BuildBar(m_Blue, language, L"24", hParent, kBlueSliderId, 0, 255);
    BuildBar(m_Saturation, language, L"25", hParent, kSaturationSliderId, 0, 100);
    BuildBar(m_Brightness, language, L"26", hParent, kBrightnessSliderId, 0, 255);
    BuildBar(m_Speed, language, L"27", hParent, kSpeedSliderId, 0, kSpeedSteps - 1);
    BuildHueWheel(language, hParent);
    BuildBar(m_MusicLevel, language, L"29", hParent, kMusicLevelSliderId, 1, 50);
    if (!m_built)
        m_Red.SetPos(255);

    for (int i = 0; i < 3; ++i)
        BuildEdit(m_NumberEdits[i], language, Key(31 + i).c_str(), hParent, false);
    BuildEdit(m_HexEdit, language, L"34", hParent, true);
    for (int i = 0; i < 4; ++i) {
        BuildButton(m_EditCompanions[i], language, L"LED", Key(31 + i).c_str(), hParent, false);
        SetColours(m_EditCompanions[i], kSwitchColours);
    }
    if (!m_built) {
        ::SetWindowTextW(m_NumberEdits[0].Hwnd(), L"255");
        ::SetWindowTextW(m_NumberEdits[1].Hwnd(), L"0");
        ::SetWindowTextW(m_NumberEdits[2].Hwnd(), L"0");
        ::SetWindowTextW(m_HexEdit.Hwnd(), L"FF0000");
    }

    for (int i = 0; i < kColorSlots; ++i) {
        BuildSwatch(m_Slots[i], language, Key(41 + i).c_str(), hParent);
        if (!m_built)
            m_Slots[i].SetColor(255, 0, 0);
    }
    if (!m_built)
        m_Slots[0].SetChecked(1);
    for (int i = 0; i < kPresetCount; ++i) {
        BuildSwatch(m_Presets[i], language, Key(51 + i).c_str(), hParent);
        const ColorRef colour = DefaultPalette[i];
        m_Presets[i].SetColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    }

    BuildButton(m_AllSlots, language, L"LED", L"63", hParent, true);
    BuildButton(m_Directions[0], language, L"LED", L"61", hParent, true);
    BuildButton(m_Directions[1], language, L"LED", L"62", hParent, true);
    for (CPngListBtn* button : {&m_AllSlots, &m_Directions[0], &m_Directions[1]})
        SetColours(*button, kSwitchColours);
    if (!m_built)
        m_Directions[0].SetChecked(1);

    m_cache = nullptr;
    m_built = true;
}

void CMainControls::BuildButton(CPngListBtn& button, const CLanguageReader& language,
                                const wchar_t* section, const wchar_t* key, HWND hParent,
                                bool visible)
{
    const SkinEntry entry = language.GetEntry(section, key);
    const CSkinImages images = m_cache->ImagesOf(entry, SkinControlKind::Button);
    const RECT rect = RectOf(entry);
    if (button.Hwnd() == nullptr)
        button.Create(L"", visible ? WS_VISIBLE : 0, rect, hParent, 0);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    button.SetBackground(rect.left, rect.top, rect.right, rect.bottom, *m_background);
    button.SetStateImages(0, 0, width, height, images.Face.Normal, images.Face.Over,
                          images.Face.Down, images.Face.Disable);
    if (!images.Icon.IsEmpty()) {
        const SIZE icon = images.Icon.Size();
        button.SetIcons(images.Icon.Normal.get(), images.Icon.Over.get(), images.Icon.Down.get(), 0,
                        0, icon.cx, icon.cy);
    }
    MoveTo(button.Hwnd(), rect);
    button.SetFontHeight(kTextHeight);
    SetColours(button, kDefaultColours);
    button.SetText(entry.Text, 0, -1);
}

void CMainControls::BuildKindTabs(const CLanguageReader& language, HWND hParent, const int* kinds,
                                  int kindCount, int currentKind)
{
    RECT rects[kKindTabCount];
    for (int k = 0; k < kKindTabCount; ++k) {
        BuildButton(m_KindTabs[k], language, L"MAIN", Key(11 + k).c_str(), hParent, false);
        SetColours(m_KindTabs[k], kTabColours);
        m_KindTabs[k].SetDoubleClickIsClick();  // the device menu, as the language button
        ::GetWindowRect(m_KindTabs[k].Hwnd(), &rects[k]);
        ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rects[k]), 2);
        Show(m_KindTabs[k].Hwnd(), false);
    }
    int shown = 0;
    for (int k = 0; k < kKindTabCount; ++k) {
        bool offered = false;
        for (int i = 0; i < kindCount; ++i)
            offered = offered || kinds[i] == k;
        if (!offered)
            continue;
        RECT place = rects[0];
        ::OffsetRect(&place, 0, kKindTabStep * shown++);
        m_KindTabs[k].SetBackground(place.left, place.top, place.right, place.bottom,
                                    *m_background);
        MoveTo(m_KindTabs[k].Hwnd(), place);
        Show(m_KindTabs[k].Hwnd(), true);
    }
    for (int k = 0; k < kKindTabCount; ++k)
        m_KindTabs[k].SetChecked(k == currentKind ? 1 : 0);
}

void CMainControls::BuildScrollBar(const CLanguageReader& language, HWND hParent)
{
    const SkinEntry entry = language.GetEntry(L"LED", L"21");
    const RECT rect = RectOf(entry);
    if (m_EffectScroll.Hwnd() == nullptr)
        m_EffectScroll.CreateSlider(rect.left, rect.top, rect.right, rect.bottom, hParent);
    SkinBar(m_EffectScroll, entry, 0, kEffectListLastScroll);
}

void CMainControls::BuildBar(CPngHSliderBar& bar, const CLanguageReader& language,
                             const wchar_t* key, HWND hParent, int32_t identifier, int32_t minimum,
                             int32_t maximum)
{
    const SkinEntry entry = language.GetEntry(L"LED", key);
    const RECT rect = RectOf(entry);
    if (bar.Hwnd() == nullptr)
        bar.CreateSlider(rect.left, rect.top, rect.right, rect.bottom, hParent, identifier);
    SkinBar(bar, entry, minimum, maximum);
}

void CMainControls::SkinBar(CSliderBarBase& bar, const SkinEntry& entry, int32_t minimum,
                            int32_t maximum)
{
    const CSkinImages images = m_cache->ImagesOf(entry, SkinControlKind::Slider);
    const RECT rect = RectOf(entry);
    MoveTo(bar.Hwnd(), rect);
    bar.SetBackground(rect.left, rect.top, rect.right, rect.bottom, *m_background);
    // Horizontally the first track lies right of the thumb and the second (the filled part)
    // left of it; vertically the first lies above.
    bar.SetTrackImages(0, 0, rect.right - rect.left, rect.bottom - rect.top,
                       images.Face.Normal.get(), images.Face.Down.get(), images.Face.Disable.get());
    bar.SetThumbImages(images.Bar.Normal.get(), images.Bar.Over.get(), images.Bar.Down.get(),
                       images.Bar.Disable.get(), false);
    bar.SetRange(minimum, maximum);
}

void CMainControls::BuildHueWheel(const CLanguageReader& language, HWND hParent)
{
    const SkinEntry entry = language.GetEntry(L"LED", L"28");
    const CSkinImages images = m_cache->ImagesOf(entry, SkinControlKind::Slider);
    const RECT rect = RectOf(entry);
    if (m_HueWheel.Hwnd() == nullptr)
        m_HueWheel.CreateSlider(rect.left, rect.top, rect.right, rect.bottom, hParent);
    MoveTo(m_HueWheel.Hwnd(), rect);
    m_HueWheel.SetTrackImages(0, 0, rect.right - rect.left, rect.bottom - rect.top,
                              images.Face.Normal.get(), nullptr);
    m_HueWheel.SetThumbImages(images.Bar.Normal.get(), nullptr, false);
    if (*images.Mask)
        m_HueWheel.SetShape(*images.Mask,
                            language.GetMessageText(MessageText::HueWheelShapeFailed).c_str());
    m_HueWheel.SetRange(0, 359);
}

void CMainControls::BuildEdit(CClrEdit& edit, const CLanguageReader& language, const wchar_t* key,
                              HWND hParent, bool hex)
{
    const SkinEntry entry = language.GetEntry(L"LED", key);
    const CSkinImages images = m_cache->ImagesOf(entry, SkinControlKind::Button);
    const RECT rect = RectOf(entry);
    if (edit.Hwnd() == nullptr) {
        const DWORD style = WS_VISIBLE | ES_CENTER | ES_AUTOHSCROLL | (hex ? 0 : ES_NUMBER);
        edit.Create(style, rect, hParent, 0);
        ::SendMessageW(edit.Hwnd(), EM_LIMITTEXT, hex ? 6 : 3, 0);
        if (hex)
            edit.SetHexOnly();
        edit.SetTextColor(RGB(255, 255, 255));
    }
    MoveTo(edit.Hwnd(), rect);
    edit.SetStateImages(0, 0, rect.right - rect.left, rect.bottom - rect.top, *images.Face.Normal,
                        *images.Face.Over, *images.Face.Down, *images.Face.Disable);
    edit.SetEditFont(kTextHeight, m_fontFace.c_str());
}

void CMainControls::BuildSwatch(CColorBtn2& swatch, const CLanguageReader& language,
                                const wchar_t* key, HWND hParent)
{
    const SkinEntry entry = language.GetEntry(L"LED", key);
    const CSkinImages images = m_cache->ImagesOf(entry, SkinControlKind::ColorSlot);
    const RECT rect = RectOf(entry);
    if (swatch.Hwnd() == nullptr)
        swatch.Create(L"", WS_VISIBLE, rect, hParent, 0);
    MoveTo(swatch.Hwnd(), rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    swatch.SetStateImages(0, 0, width, height, *images.Face.Normal, *images.Face.Over,
                          *images.Face.Down, *images.Face.Disable);
    const CBitmapOwner& colour = *images.Normal2 ? *images.Normal2 : *images.Face.Normal;
    swatch.SetColorImages(0, 0, width, height, colour, colour);
    swatch.SetBackground(rect.left, rect.top, rect.right, rect.bottom, *m_background);
    swatch.SetFontFace(m_fontFace.c_str());
    swatch.SetText(entry.Text, 0);
    // A new tint from the new pictures, in the colour the swatch already stands for.
    const COLORREF current = swatch.GetColor();
    swatch.SetColor(GetRValue(current), GetGValue(current), GetBValue(current));
}

void CMainControls::LayOutEffectList(int scroll)
{
    for (int e = 0; e < kEffectIdCount; ++e) {
        const EffectListPlace place = EffectListPlaceOf(e, scroll, m_FirstEffectSlot);
        HWND hButton = m_Effects[e].Hwnd();
        if (hButton == nullptr)
            continue;
        const RECT rect = {place.Rect.Left, place.Rect.Top, place.Rect.Right, place.Rect.Bottom};
        if (place.Shown && m_background != nullptr)
            m_Effects[e].SetBackground(rect.left, rect.top, rect.right, rect.bottom, *m_background);
        MoveTo(hButton, rect);
        Show(hButton, place.Shown);
    }
}

void CMainControls::ShowView(const ViewVisibility& view)
{
    Show(m_Main[kChromaButton].Hwnd(), view.ChromaSwitch);
    Show(m_MusicLevel.Hwnd(), view.MusicLevel);
    const HWND colourControls[] = {m_HueWheel.Hwnd(),
                                   m_Saturation.Hwnd(),
                                   m_Brightness.Hwnd(),
                                   m_HexEdit.Hwnd(),
                                   m_Red.Hwnd(),
                                   m_Green.Hwnd(),
                                   m_Blue.Hwnd(),
                                   m_NumberEdits[0].Hwnd(),
                                   m_NumberEdits[1].Hwnd(),
                                   m_NumberEdits[2].Hwnd()};
    for (HWND hWnd : colourControls)
        Show(hWnd, view.ColourControls);
    for (CColorBtn2& preset : m_Presets)
        Show(preset.Hwnd(), view.ColourControls);
    Show(m_AllSlots.Hwnd(), view.AllSlotsToggle);
    Show(m_Speed.Hwnd(), view.Speed);
    Show(m_Directions[0].Hwnd(), view.Direction);
    Show(m_Directions[1].Hwnd(), view.Direction);
    for (int i = 0; i < kColorSlots; ++i)
        Show(m_Slots[i].Hwnd(), view.Slots[i]);
}
