/*
 * Builds the main window's drawn skin from the language file and paints it in three layers. Build
 * makes the picture set at the language's scale, composes the background, sets the global skin
 * font face, reads the caption entries and takes as m_viewArea the union of the 25 caption
 * rectangles and the 2 sync picture rectangles. Paint draws the background, main picture 1 and the
 * version, then the captions of the current view. The two sync pictures are loaded at the first
 * sync-view paint after each Build. Build must run before Paint.
 */
#include "CMainSkin.h"

#include "GamingGlobals.h"
#include "MainViewRules.h"
#include "SkinFontFace.h"

void CMainSkin::Build(const CLanguageReader& language, const std::wstring& programFolder)
{
    m_pictures = CSkinPictureSet(programFolder, language.Scale());
    m_background.Build(language, m_pictures);
    // Assigned before the text painter makes its font.
    g_SkinFontFace = language.GetText(L"GLOBAL", L"FONT", kDefaultSkinFontFace);
    m_textPainter.MakeFont(language.Scale());
    m_mainPic1.Load(m_pictures, language.GetEntry(L"MAINPIC", L"1"));
    m_syncEntries[0] = language.GetEntry(L"MAINPIC", L"5");
    m_syncEntries[1] = language.GetEntry(L"MAINPIC", L"6");
    // Dropped at each build, so a new language or scale reloads them at the next sync-view paint.
    for (CSkinPicture& picture : m_syncPictures)
        picture.Clear();
    m_bSyncPicturesLoaded = false;
    m_versionEntry = language.GetEntry(L"MAIN_TEXT", L"VER");
    m_syncTitle = language.GetText(L"LED_STRING", L"6");
    m_musicTitle = language.GetText(L"LED_STRING", L"1");

    // 27 areas: the 25 caption entries, then the 2 sync picture entries.
    ViewRect areas[27];
    for (int i = 0; i < 25; ++i) {
        m_textEntries[i] = language.GetEntry(L"LED_TEXT", std::to_wstring(i).c_str());
        const SkinEntry& e = m_textEntries[i];
        areas[i] = ViewRect{e.Left, e.Top, e.Right, e.Bottom};
    }
    for (int i = 0; i < 2; ++i) {
        const SkinEntry& e = m_syncEntries[i];
        areas[25 + i] = ViewRect{e.Left, e.Top, e.Right, e.Bottom};
    }
    const ViewRect area = UnionOfRects(areas, 27);
    m_viewArea = RECT{area.Left, area.Top, area.Right, area.Bottom};
}

void CMainSkin::Paint(const CMemoryCanvas& canvas, const RECT& area, HRGN update, int viewIndex,
                      const std::wstring& effectName) const
{
    m_background.Paint(canvas, area, update);
    HDC dc = canvas.Dc();
    m_mainPic1.Draw(dc);
    // The version is kVersionText, drawn in its entry's rectangle with the centred flag set.
    m_textPainter.Draw(dc, m_versionEntry, kVersionText, true);
    PaintTexts(dc, area, update, viewIndex, effectName);
}

void CMainSkin::LoadSyncPictures() const
{
    // Loaded once per build; the members are mutable so that const Paint can load them.
    if (m_bSyncPicturesLoaded)
        return;
    for (int i = 0; i < 2; ++i)
        m_syncPictures[i].Load(m_pictures, m_syncEntries[i]);
    m_bSyncPicturesLoaded = true;
}

void CMainSkin::PaintTexts(HDC dc, const RECT& area, HRGN update, int viewIndex,
                           const std::wstring& effectName) const
{
    const auto draw = [&](int key, const std::wstring& supplied, bool centred) {
        const SkinEntry& entry = m_textEntries[key];
        const RECT rect = {entry.Left, entry.Top, entry.Right, entry.Bottom};
        RECT common = {};
        // A caption is drawn only when its rectangle meets `area` and also falls in the update
        // region.
        if (::IntersectRect(&common, &rect, &area) && ::RectInRegion(update, &rect))
            m_textPainter.Draw(dc, entry, supplied, centred);
    };
    // Caption 1 shows in every view; caption 2 is the title, by view.
    draw(1, L"", false);
    if (viewIndex == kSyncViewIndex) {
        draw(2, m_syncTitle, false);
        LoadSyncPictures();
        m_syncPictures[0].Draw(dc);
        m_syncPictures[1].Draw(dc);
    } else if (viewIndex == kMusicViewIndex) {
        draw(2, m_musicTitle, false);
        draw(22, L"", false);
    } else {
        draw(2, effectName, false);
    }
    // `viewIndex` picks a row of EffectParamTable, whose Colors, Speed and Direction flags pick
    // the caption groups.
    const EffectParams& row = EffectParamTable[viewIndex];
    if (row.Colors) {
        for (int key : {3, 5, 7, 8, 9, 10, 11, 12, 16})
            draw(key, L"", key == 12 || key == 16);
        if (viewIndex == kMusicViewIndex) {
            // Captions 23 and 24 appear only in the music view, and only when its row has colours.
            draw(23, L"", true);
            draw(24, L"", true);
        }
    }
    if (row.Speed)
        draw(4, L"", false);
    if (row.Direction)
        draw(6, L"", false);
}
