#include "SwatchClickTiming.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

enum class Event { Release, DoubleClick };

struct Step {
    Event Kind;
    uint32_t Now;
    bool Reported;
};

struct TimingCase {
    const char* Name;
    uint32_t Start;  // reached by a first reported release
    Step Steps[3];
};

TEST(SwatchClickTimingTest, ReportsAsTheFakeClockSays)
{
    const TimingCase cases[] = {
        {"two releases within 500 ms, a third 501 ms after the first",
         1000,
         {{Event::Release, 1400, false},
          {Event::Release, 1500, false},
          {Event::Release, 1501, true}}},
        {"the gap counts from the last reported release",
         1000,
         {{Event::Release, 1501, true},
          {Event::Release, 2000, false},
          {Event::Release, 2002, true}}},
        {"the tick count wraps",
         0xFFFFFF00u,
         {{Event::Release, 0xF3u, false},
          {Event::Release, 0xF5u, true},
          {Event::Release, 0xF6u, false}}},
        {"a double click at the tick of the release is not reported",
         7000,
         {{Event::DoubleClick, 7000, false},
          {Event::DoubleClick, 7001, true},
          {Event::Release, 7300, false}}},
        {"a double click at another tick restarts the release gap",
         7000,
         {{Event::DoubleClick, 7100, true},
          {Event::Release, 7550, false},
          {Event::Release, 7601, true}}},
        {"a clock that went back is a long gap",
         7000,
         {{Event::Release, 6999, true},
          {Event::DoubleClick, 6999, false},
          {Event::Release, 7499, false}}},
    };
    for (const TimingCase& c : cases) {
        CSwatchClickTiming timing;
        ASSERT_TRUE(timing.OnRelease(c.Start)) << c.Name;
        for (const Step& step : c.Steps) {
            const uint32_t before = timing.LastClickTick();
            const bool reported = step.Kind == Event::Release ? timing.OnRelease(step.Now)
                                                              : timing.OnDoubleClick(step.Now);
            EXPECT_EQ(step.Reported, reported) << c.Name << " at " << step.Now;
            EXPECT_EQ(step.Reported ? step.Now : before, timing.LastClickTick()) << c.Name;
        }
    }
}

TEST(SwatchClickTimingTest, StartsFromTickZero)
{
    CSwatchClickTiming timing;
    EXPECT_EQ(0u, timing.LastClickTick());
    EXPECT_FALSE(timing.OnRelease(500));
    EXPECT_TRUE(timing.OnRelease(501));
}

}  // namespace
