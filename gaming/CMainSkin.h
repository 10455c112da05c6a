// What the main window draws itself: the background with its layout pictures, the version, and
// the captions and pictures of the current view, made from the language file at each build
// (a language change builds it again). The controls draw themselves over it.
#pragma once

#include <windows.h>

#include <string>

#include "CLanguageReader.h"
#include "CSkinBackground.h"
#include "CSkinPicture.h"
#include "CSkinPictureSet.h"
#include "CSkinTextPainter.h"
#include "SkinEntry.h"

class CMainSkin {
public:
    // `programFolder` ends with a backslash. Sets the process's skin font face from the
    // language file, for every control text.
    void Build(const CLanguageReader& language, const std::wstring& programFolder);

    const CSkinBackground& Background() const { return m_background; }
    // What a view change repaints: every caption and the sync view's pictures.
    const RECT& ViewArea() const { return m_viewArea; }

    // `area` of the window's skin into `canvas` (the window's client coordinates), in view
    // `viewIndex` with the current effect's name; captions outside `update` are left out.
    void Paint(const CMemoryCanvas& canvas, const RECT& area, HRGN update, int viewIndex,
               const std::wstring& effectName) const;

private:
    // The captions and title by view; those outside `area` are skipped.
    void PaintTexts(HDC dc, const RECT& area, HRGN update, int viewIndex,
                    const std::wstring& effectName) const;

    CSkinBackground m_background;
    CSkinPicture m_mainPic1;
    // "MAINPIC" 5 and 6, the largest pictures of the skin, read at the sync view's first
    // paint: the window in the other views does not hold them.
    void LoadSyncPictures() const;
    CSkinPictureSet m_pictures{std::wstring(), DisplayScale()};
    SkinEntry m_syncEntries[2];
    mutable CSkinPicture m_syncPictures[2];
    mutable bool m_bSyncPicturesLoaded = false;
    SkinEntry m_versionEntry;
    SkinEntry m_textEntries[25];  // "LED_TEXT" 0 to 24
    std::wstring m_syncTitle;     // "LED_STRING" 6
    std::wstring m_musicTitle;    // "LED_STRING" 1
    RECT m_viewArea = {0, 0, 0, 0};
    CSkinTextPainter m_textPainter;
};
