#include "MusicCaptureHold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "FakeClock.h"

namespace {

const uint32_t kGraceMs = 5000;
const uint32_t kStepMs = 10;

// From `From` to `To` (ms since the start) the engine shows the meter.
struct Shown {
    uint64_t From;
    uint64_t To;
};

struct Trace {
    std::vector<uint64_t> Opens;     // ms since the start
    std::vector<uint64_t> Releases;  // ms since the start
    int IdleSleeps = 0;
};

// The capture thread's use of the hold on a fake clock: a step every 10 ms while the meter is
// shown; while it is not, one sleep for IdleWaitMs or until the engine shows the meter again
// (its wake), whichever comes first.
Trace RunCaptureThread(const std::vector<Shown>& shown, uint64_t endMs)
{
    CFakeClock clock(1000000);
    CMusicCaptureHold hold(kGraceMs);
    auto isShown = [&](uint64_t t) {
        return std::any_of(shown.begin(), shown.end(),
                           [t](const Shown& s) { return t >= s.From && t < s.To; });
    };
    auto nextWake = [&](uint64_t t) {
        uint64_t next = endMs;
        for (const Shown& s : shown) {
            if (s.From > t)
                next = std::min(next, s.From);
        }
        return next;
    };

    Trace trace;
    while (clock.Elapsed() < endMs) {
        const uint64_t t = clock.Elapsed();
        if (!isShown(t)) {
            if (hold.TakeRelease(clock.NowMs())) {
                trace.Releases.push_back(t);
                continue;
            }
            const uint64_t wait = std::min<uint64_t>(hold.IdleWaitMs(clock.NowMs()), nextWake(t) - t);
            EXPECT_GT(wait, 0u) << "a sleep of 0 at " << t << " would spin";
            ++trace.IdleSleeps;
            clock.Wait(static_cast<uint32_t>(wait));
            continue;
        }
        if (!hold.IsHeld())
            trace.Opens.push_back(t);
        hold.OnStep(clock.NowMs());
        clock.Wait(kStepMs);
    }
    return trace;
}

struct HoldCase {
    const char* Name;
    std::vector<Shown> ShownPeriods;
    std::vector<uint64_t> Opens;
    std::vector<uint64_t> Releases;
    int IdleSleeps;
};

class MusicCaptureHold : public ::testing::TestWithParam<HoldCase> {};

TEST_P(MusicCaptureHold, OpensAtTheFirstStepAndReleasesAGraceAfterTheLast)
{
    const HoldCase& c = GetParam();
    const Trace trace = RunCaptureThread(c.ShownPeriods, 30000);
    EXPECT_EQ(c.Opens, trace.Opens);
    EXPECT_EQ(c.Releases, trace.Releases);
    EXPECT_EQ(c.IdleSleeps, trace.IdleSleeps);
}

// The last step of a period [From, To) is at To - 10.
INSTANTIATE_TEST_SUITE_P(
    Timelines, MusicCaptureHold,
    ::testing::Values(
        // Music mode off from the start: nothing is opened, and the thread sleeps for good.
        HoldCase{"NeverShown", {}, {}, {}, 1},
        HoldCase{"ShownOnce", {{2000, 3000}}, {2000}, {7990}, 3},
        // An apply hides the meter for about a second: the stream stays.
        HoldCase{"ApplyPause", {{1000, 3000}, {4000, 6000}}, {1000}, {10990}, 4},
        HoldCase{"ShownAgainJustWithinTheGrace", {{0, 1000}, {5980, 7000}}, {0}, {11990}, 3},
        HoldCase{"ShownAgainAfterTheGrace",
                 {{1000, 2000}, {9000, 10000}},
                 {1000, 9000},
                 {6990, 14990},
                 5}),
    [](const ::testing::TestParamInfo<HoldCase>& info) { return info.param.Name; });

TEST(MusicCaptureHoldWait, NothingHeldSleepsUntilWokenAndAFarClockStaysFinite)
{
    CMusicCaptureHold hold(kGraceMs);
    EXPECT_EQ(CMusicCaptureHold::kNoTimeout, hold.IdleWaitMs(0));
    EXPECT_FALSE(hold.TakeRelease(UINT64_MAX));
    // A reading taken before the last step (the clock of another thread) never waits forever.
    hold.OnStep(UINT64_MAX / 2);
    EXPECT_EQ(CMusicCaptureHold::kNoTimeout - 1, hold.IdleWaitMs(0));
    EXPECT_FALSE(hold.TakeRelease(0));
    EXPECT_TRUE(hold.TakeRelease(UINT64_MAX / 2 + kGraceMs));
    EXPECT_FALSE(hold.IsHeld());
}

}  // namespace
