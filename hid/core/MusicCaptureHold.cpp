/*
 * Tracks whether capture is held by recent steps, and reports a single release once graceMs pass
 * after the last step with no newer step.
 */
#include "MusicCaptureHold.h"

CMusicCaptureHold::CMusicCaptureHold(uint32_t graceMs)
    : m_GraceMs(graceMs), m_bHeld(false), m_LastStepMs(0)
{
}

void CMusicCaptureHold::OnStep(uint64_t nowMs)
{
    m_bHeld = true;
    m_LastStepMs = nowMs;
}

bool CMusicCaptureHold::TakeRelease(uint64_t nowMs)
{
    // A release is reported once per hold; m_bHeld then stays false until the next OnStep.
    if (!m_bHeld || IdleWaitMs(nowMs) != 0)
        return false;
    m_bHeld = false;
    return true;
}

uint32_t CMusicCaptureHold::IdleWaitMs(uint64_t nowMs) const
{
    if (!m_bHeld)
        return kNoTimeout;
    // For example, a last step at 1000 ms with a grace of 500 is due at 1500, so at 1200 the wait
    // is 300.
    const uint64_t dueMs = m_LastStepMs + m_GraceMs;
    if (nowMs >= dueMs)
        return 0;
    const uint64_t left = dueMs - nowMs;
    // Never kNoTimeout itself, which would wait for good.
    return left < kNoTimeout ? static_cast<uint32_t>(left) : kNoTimeout - 1;
}
