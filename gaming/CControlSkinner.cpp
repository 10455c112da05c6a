/*
 * Makes and re-skins the main window's controls from layout entries. Each method reads a scaled
 * entry from the language reader and fetches its pictures from the cache. It creates the control
 * only while it has no window yet, registering it then with the command table and the composed
 * children. On every call it moves the control and sets its pictures, background part, scale and
 * font, so the first call builds a control and later calls with the same object only restyle it.
 */
#include "CControlSkinner.h"

#include "SkinFontFace.h"

namespace {

// Design height of control text; ScaleEdge turns it into pixels at the reader's scale.
const int kTextHeight = 15;  // at 100 %
// Button text colours: grey, white on hover, grey pressed, dark grey disabled.
const GroupColours kDefaultColours = {0x999999, 0xFFFFFF, 0x999999, 0x464646};

// Layout entries hold edges, not width and height, and RECT keeps them the same way.
RECT RectOf(const SkinEntry& entry)
{
    return RECT{entry.Left, entry.Top, entry.Right, entry.Bottom};
}

}  // namespace

void SetGroupColours(CPngListBtn& button, const GroupColours& colours)
{
    button.SetTextColors(colours.Normal, colours.Hover, colours.Pressed, colours.Disabled);
}

// MoveWindow wants origin and size, so the edges become width and height; TRUE repaints at the new
// place.
void MoveControl(HWND hWnd, const RECT& rect)
{
    ::MoveWindow(hWnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void ShowControl(HWND hWnd, bool shown)
{
    if (hWnd == nullptr)
        return;
    // ShowWindow is called only when the WS_VISIBLE bit differs from the wanted state; a null
    // window is ignored.
    const bool visible = (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
    if (visible != shown)
        ::ShowWindow(hWnd, shown ? SW_SHOW : SW_HIDE);
}

// Holds references only; nothing passed in is owned.
CControlSkinner::CControlSkinner(const CLanguageReader& language, CSkinPictureCache& cache,
                                 const CBitmapOwner& background, HWND hParent,
                                 CMainCommandTable& commands, CComposedChildren& composed)
    : m_language(language),
      m_cache(cache),
      m_background(background),
      m_hParent(hParent),
      m_commands(commands),
      m_composed(composed)
{
}

void CControlSkinner::Button(CPngListBtn& button, const wchar_t* section, const wchar_t* key,
                             bool visible, MainCommand command, int index)
{
    const SkinEntry entry = m_language.GetEntry(section, key);
    const CSkinImages images = m_cache.ImagesOf(entry, SkinControlKind::Button);
    const RECT rect = RectOf(entry);
    // Only the first build creates and registers the button; on later builds `visible`, `command`
    // and `index` go unused and the existing window is re-skinned in place.
    if (button.Hwnd() == nullptr) {
        button.Create(L"", visible ? WS_VISIBLE : 0, rect, m_hParent, 0);
        m_commands.Add(button.Hwnd(), command, index);
        m_composed.Add(button);
    }
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // The background is given in the parent's coordinates so the button draws the matching part of
    // the one background bitmap behind it, while its state images start at 0,0 of the button.
    button.SetBackground(rect.left, rect.top, rect.right, rect.bottom, m_background);
    button.SetStateImages(0, 0, width, height, images.Face.Normal, images.Face.Over,
                          images.Face.Down, images.Face.Disable);
    // SetIcons is called only when the entry's images include an icon, sized by the icon itself.
    if (!images.Icon.IsEmpty()) {
        const SIZE icon = images.Icon.Size();
        button.SetIcons(images.Icon.Normal.get(), images.Icon.Over.get(), images.Icon.Down.get(), 0,
                        0, icon.cx, icon.cy);
    }
    MoveControl(button.Hwnd(), rect);
    button.SetFontHeight(ScaleEdge(kTextHeight, m_language.Scale()));
    button.SetScale(m_language.Scale());
    SetGroupColours(button, kDefaultColours);
    button.SetText(entry.Text, 0, -1);
}

void CControlSkinner::ScrollBar(CPngVSliderBar& bar, const wchar_t* key, int32_t minimum,
                                int32_t maximum)
{
    // Bars, the wheel, edits and swatches all read section "LED"; only Button takes its section
    // from the caller.
    const SkinEntry entry = m_language.GetEntry(L"LED", key);
    const RECT rect = RectOf(entry);
    if (bar.Hwnd() == nullptr) {
        bar.CreateSlider(rect.left, rect.top, rect.right, rect.bottom, m_hParent);
        m_composed.Add(bar);
    }
    // Creation differs between the bar kinds; the skinning is shared through SkinBar.
    SkinBar(bar, entry, minimum, maximum);
}

void CControlSkinner::Bar(CPngHSliderBar& bar, const wchar_t* key, int32_t identifier,
                          int32_t minimum, int32_t maximum)
{
    const SkinEntry entry = m_language.GetEntry(L"LED", key);
    const RECT rect = RectOf(entry);
    if (bar.Hwnd() == nullptr) {
        // Only the horizontal bar is created with a caller-given identifier.
        bar.CreateSlider(rect.left, rect.top, rect.right, rect.bottom, m_hParent, identifier);
        m_composed.Add(bar);
    }
    SkinBar(bar, entry, minimum, maximum);
}

void CControlSkinner::SkinBar(CSliderBarBase& bar, const SkinEntry& entry, int32_t minimum,
                              int32_t maximum)
{
    bar.SetScale(m_language.Scale());
    const CSkinImages images = m_cache.ImagesOf(entry, SkinControlKind::Slider);
    const RECT rect = RectOf(entry);
    MoveControl(bar.Hwnd(), rect);
    bar.SetBackground(rect.left, rect.top, rect.right, rect.bottom, m_background);
    // Horizontally the first track lies right of the thumb and the second (the filled part)
    // left of it; vertically the first lies above.
    bar.SetTrackImages(0, 0, rect.right - rect.left, rect.bottom - rect.top,
                       images.Face.Normal.get(), images.Face.Down.get(), images.Face.Disable.get());
    bar.SetThumbImages(images.Bar.Normal.get(), images.Bar.Over.get(), images.Bar.Down.get(),
                       images.Bar.Disable.get(), false);
    bar.SetRange(minimum, maximum);
}

void CControlSkinner::HueWheel(CPngRSliderBar2& wheel, const wchar_t* key, int32_t minimum,
                               int32_t maximum)
{
    const SkinEntry entry = m_language.GetEntry(L"LED", key);
    const CSkinImages images = m_cache.ImagesOf(entry, SkinControlKind::Slider);
    const RECT rect = RectOf(entry);
    if (wheel.Hwnd() == nullptr) {
        wheel.CreateSlider(rect.left, rect.top, rect.right, rect.bottom, m_hParent);
        m_composed.Add(wheel);
    }
    MoveControl(wheel.Hwnd(), rect);
    wheel.SetScale(m_language.Scale());
    // The wheel takes one track picture and one thumb picture; the other state pictures are passed
    // as null.
    wheel.SetTrackImages(0, 0, rect.right - rect.left, rect.bottom - rect.top,
                         images.Face.Normal.get(), nullptr);
    wheel.SetThumbImages(images.Bar.Normal.get(), nullptr, false);
    // SetShape runs only when the entry has a mask picture, and is given the language's text for a
    // failed shape.
    if (*images.Mask)
        wheel.SetShape(*images.Mask,
                       m_language.GetMessageText(MessageText::HueWheelShapeFailed).c_str());
    wheel.SetRange(minimum, maximum);
}

void CControlSkinner::Edit(CClrEdit& edit, const wchar_t* key, bool hex, MainCommand command,
                           int index)
{
    const SkinEntry entry = m_language.GetEntry(L"LED", key);
    const CSkinImages images = m_cache.ImagesOf(entry, SkinControlKind::Button);
    const RECT rect = RectOf(entry);
    if (edit.Hwnd() == nullptr) {
        // Decimal boxes get ES_NUMBER to refuse non-digits; hex boxes rely on SetHexOnly instead.
        const DWORD style = WS_VISIBLE | ES_CENTER | ES_AUTOHSCROLL | (hex ? 0 : ES_NUMBER);
        edit.Create(style, rect, m_hParent, 0);
        m_commands.Add(edit.Hwnd(), command, index);
        m_composed.Add(edit);
        ::SendMessageW(edit.Hwnd(), EM_LIMITTEXT, hex ? 6 : 3, 0);
        if (hex)
            edit.SetHexOnly();
        // Style, limit, hex filter and text colour are set once at creation; later builds only
        // move and restyle the box.
        edit.SetTextColor(RGB(255, 255, 255));
    }
    MoveControl(edit.Hwnd(), rect);
    edit.SetStateImages(0, 0, rect.right - rect.left, rect.bottom - rect.top, *images.Face.Normal,
                        *images.Face.Over, *images.Face.Down, *images.Face.Disable);
    // The edit font follows the same scaled design height as the buttons.
    edit.SetEditFont(ScaleEdge(kTextHeight, m_language.Scale()), g_SkinFontFace.c_str());
}

void CControlSkinner::Swatch(CColorBtn2& swatch, const wchar_t* key, MainCommand command, int index)
{
    const SkinEntry entry = m_language.GetEntry(L"LED", key);
    const CSkinImages images = m_cache.ImagesOf(entry, SkinControlKind::ColorSlot);
    const RECT rect = RectOf(entry);
    if (swatch.Hwnd() == nullptr) {
        swatch.Create(L"", WS_VISIBLE, rect, m_hParent, 0);
        m_commands.Add(swatch.Hwnd(), command, index);
        m_composed.Add(swatch);
    }
    MoveControl(swatch.Hwnd(), rect);
    swatch.SetScale(m_language.Scale());
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    swatch.SetStateImages(0, 0, width, height, *images.Face.Normal, *images.Face.Over,
                          *images.Face.Down, *images.Face.Disable);
    // When the entry has no second normal picture, the face picture also serves as the colour
    // image.
    const CBitmapOwner& colour = *images.Normal2 ? *images.Normal2 : *images.Face.Normal;
    swatch.SetColorImages(0, 0, width, height, colour, colour);
    swatch.SetBackground(rect.left, rect.top, rect.right, rect.bottom, m_background);
    swatch.SetText(entry.Text, 0);
    // A new tint from the new pictures, in the colour the swatch already stands for.
    const COLORREF current = swatch.GetColor();
    swatch.SetColor(GetRValue(current), GetGValue(current), GetBValue(current));
}
