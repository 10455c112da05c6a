#include "CUiApartment.h"

#include <ole2.h>
#include <windows.h>

bool CUiApartment::Enter()
{
    if (!m_bEntered)
        m_bEntered = SUCCEEDED(::OleInitialize(nullptr));
    return m_bEntered;
}

void CUiApartment::Leave()
{
    if (m_bEntered)
        ::OleUninitialize();
    m_bEntered = false;
}
