/*
 * Numbers each menu request so that Serve accepts only the newest one still pending; Close cancels
 * any pending request.
 */
#include "CMenuRequests.h"

uint16_t CMenuRequests::Request()
{
    ++m_last;
    m_pending = true;
    return m_last;
}

bool CMenuRequests::Serve(uint16_t number)
{
    if (!m_pending || number != m_last)
        return false;
    m_pending = false;
    return true;
}

bool CMenuRequests::Close(bool shown)
{
    const bool asked = m_pending;
    m_pending = false;
    return shown || asked;
}
