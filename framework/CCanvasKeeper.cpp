#include "CCanvasKeeper.h"

#include <algorithm>

#include "DibSection.h"

HBITMAP CCanvasKeeper::Lend(int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    if (!m_bitmap || width > m_width || height > m_height) {
        // Grown to hold both sizes: a drag's paints alternate between a few areas.
        const int keptWidth = std::max(width, m_bitmap ? m_width : 0);
        const int keptHeight = std::max(height, m_bitmap ? m_height : 0);
        m_bitmap.Reset();
        m_bitmap = CreateDibSection(keptWidth, keptHeight, 32, DibRows::TopDown);
        m_width = m_bitmap ? keptWidth : 0;
        m_height = m_bitmap ? keptHeight : 0;
    }
    m_lentSinceCheck = true;
    return m_bitmap.Get();
}

bool CCanvasKeeper::ReleaseIfUnused()
{
    if (!m_lentSinceCheck) {
        m_bitmap.Reset();
        m_width = 0;
        m_height = 0;
    }
    m_lentSinceCheck = false;
    return Holds();
}
