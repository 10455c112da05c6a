#include "CRegionOwner.h"

BOOL CRegionOwner::GiveToWindow(HWND hWnd, BOOL redraw)
{
    if (!m_region || !::SetWindowRgn(hWnd, m_region.Get(), redraw))
        return FALSE;
    m_region.Release();
    return TRUE;
}
