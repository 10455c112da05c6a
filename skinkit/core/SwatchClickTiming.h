// When a colour swatch reports a click: a release counts only when more than 500 ms have
// passed since the last one it reported (a second release of a quick double click is not a
// second click), and a double click only when it comes at another tick than the last report.
// Tick counts wrap after 49.7 days, so the time between them is their unsigned difference.
#pragma once

#include <cstdint>

const uint32_t kSwatchReleaseGapMs = 500;

class CSwatchClickTiming {
public:
    // Both return true when the event is reported, and then remember `now`.
    bool OnRelease(uint32_t now);
    bool OnDoubleClick(uint32_t now);

    uint32_t LastClickTick() const { return m_lastClickTick; }

private:
    uint32_t m_lastClickTick = 0;
};
