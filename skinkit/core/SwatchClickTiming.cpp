/*
 * Both handlers compare the tick with the last reported one and, when they report, move it to now.
 */
#include "SwatchClickTiming.h"

bool CSwatchClickTiming::OnRelease(uint32_t now)
{
    if (static_cast<uint32_t>(now - m_lastClickTick) <= kSwatchReleaseGapMs)
        return false;
    m_lastClickTick = now;
    return true;
}

bool CSwatchClickTiming::OnDoubleClick(uint32_t now)
{
    if (now == m_lastClickTick)
        return false;
    m_lastClickTick = now;
    return true;
}
