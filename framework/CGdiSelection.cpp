#include "CGdiSelection.h"

CGdiSelection::CGdiSelection(HDC dc, HGDIOBJ object) : m_dc(dc), m_previous(nullptr)
{
    if (dc == nullptr || object == nullptr)
        return;
    HGDIOBJ previous = ::SelectObject(dc, object);
    if (previous != HGDI_ERROR)
        m_previous = previous;
}

CGdiSelection::~CGdiSelection()
{
    if (m_previous != nullptr)
        ::SelectObject(m_dc, m_previous);
}
