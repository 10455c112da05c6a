// The preview window: a simulation of the virtual modules, one row per module, its LEDs
// animated as the module would show the effect it was last sent (CEffectAnimator), what it
// was told beside them. A frame timer reads what the journal gained and redraws.
#pragma once

#include <windows.h>

#include <string>

#include "CJournalTail.h"
#include "CPreviewModel.h"
#include "CWindowBase.h"

class CPreviewWindow : public CWindowBase {
public:
    // An empty path shows how to give one instead of a journal.
    explicit CPreviewWindow(std::wstring journalPath);

    BOOL Create();

protected:
    int OnCreate(CREATESTRUCTW* pCreate) override;
    void OnDestroy() override;
    void OnTimer(UINT_PTR idEvent) override;
    void OnPaint() override;
    BOOL OnEraseBackground(HDC dc) override;

private:
    void PollJournal();
    void Draw(HDC dc, const RECT& client) const;
    int DrawModule(HDC dc, const PreviewModule& module, int top, int lineHeight,
                   int64_t nowMs) const;

    CJournalTail m_tail;
    CPreviewModel m_model;
    bool m_journalSeen = false;  // the journal existed at the last poll
};
