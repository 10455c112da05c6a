// Selects an object into a DC for the lifetime of the selection and puts back what the DC
// had before. An object must not be deleted while selected, so a selection is declared after
// the owner of what it selects (and so goes first).
#pragma once

#include <windows.h>

class CGdiSelection {
public:
    CGdiSelection(HDC dc, HGDIOBJ object);
    ~CGdiSelection();
    CGdiSelection(const CGdiSelection&) = delete;
    CGdiSelection& operator=(const CGdiSelection&) = delete;

    bool IsSelected() const { return m_previous != nullptr; }

private:
    HDC m_dc;            // not owned
    HGDIOBJ m_previous;  // not owned: the DC's own object, given back
};
