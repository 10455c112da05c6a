// How long the music meter's capture thread holds the sound system (the device enumerator, the
// capture stream and through them the system's sound driver): from the first meter step on
// until the meter has not been shown for a grace period. Most users leave music mode off, and
// then the service never opens the sound system at all. The grace lets a quick toggle or an
// apply (which hides the meter for about a second) keep the open stream.
#pragma once

#include <cstdint>

class CMusicCaptureHold {
public:
    static constexpr uint32_t kDefaultGraceMs = 5000;
    // IdleWaitMs when nothing is held: sleep until woken (the value of INFINITE).
    static constexpr uint32_t kNoTimeout = 0xFFFFFFFFu;

    explicit CMusicCaptureHold(uint32_t graceMs = kDefaultGraceMs);

    // The sound system is held: opened, or being reopened after a lost stream.
    bool IsHeld() const { return m_bHeld; }
    // A meter step at `nowMs`. When nothing was held the caller opens the sound system first.
    void OnStep(uint64_t nowMs);
    // The meter is not shown at `nowMs`: true once the grace since the last step has run out;
    // the caller releases the sound system now, and nothing is held any more.
    bool TakeRelease(uint64_t nowMs);
    // How long the idle thread may sleep from `nowMs` before TakeRelease is due: kNoTimeout
    // when nothing is held, 0 when it is due.
    uint32_t IdleWaitMs(uint64_t nowMs) const;

private:
    uint32_t m_GraceMs;
    bool m_bHeld;
    uint64_t m_LastStepMs;
};
