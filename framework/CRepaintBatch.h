// Repaints that children ask of the parent that draws them (CWindowBase::Repaint), gathered while
// one message of the parent runs and handed to each parent as one invalidation when the batch
// ends: under Wine every invalidation is a wineserver round trip, and one command (a view
// switch, a colour change) repaints dozens of controls. Outside a batch a repaint is asked for
// at once. The window thread's batches nest: an inner one joins the outermost. Only a parent
// that draws its children (CComposedChildren) runs a batch: what it gathers is invalidated in
// the parent alone.
#pragma once

#include <windows.h>

#include <vector>

#include "CRegionOwner.h"

class CRepaintBatch {
public:
    CRepaintBatch();
    ~CRepaintBatch();
    CRepaintBatch(const CRepaintBatch&) = delete;
    CRepaintBatch& operator=(const CRepaintBatch&) = delete;

    // When a batch of this thread is gathering, adds `rect` (client coordinates) to what
    // `hParent` repaints at its end and returns true.
    static bool Gather(HWND hParent, const RECT& rect);
    // Hands over what the thread's batch gathered so far: before anything that waits for the
    // user or pumps messages (a message box, a responsive wait), so the window shows its state.
    static void FlushCurrent();

private:
    struct Pending {
        HWND hParent;  // not owned
        CRegionOwner region;
    };

    void Flush();

    CRepaintBatch* m_pOuter;  // not owned: the batch this one joins, or nullptr
    std::vector<Pending> m_pending;
};
