/*
 * Formats the text lines shown beside each module from PreviewModule fields and a caller-supplied
 * current time in milliseconds. The effect and phase lines embed PreviewAgeText for their
 * timestamps. The animation line builds a CEffectAnimator from the module to get the cycle length
 * and the current position within the cycle.
 */
#include "PreviewText.h"

#include <cmath>

#include "CEffectAnimator.h"
#include "EffectPatterns.h"

namespace {

const int64_t kMsPerSecond = 1000;
// Ages under 10 s show tenths, ages under 120 s show whole seconds, and longer ones show whole
// minutes.
const int64_t kTenthsUntilMs = 10 * kMsPerSecond;
const int64_t kSecondsUntilMs = 120 * kMsPerSecond;
const int64_t kMsPerMinute = 60 * kMsPerSecond;
// SetEffect calls this close together are the live outputs' frames (every 50 ms).
const int64_t kLiveFrameIntervalMs = 250;

// "7.5 s" or "12 s".
std::string SecondsText(double ms)
{
    // The value is rounded to tenths first, so 7460 ms gives 75 tenths and "7.5 s". From 100
    // tenths upward it is rounded again to whole seconds, so 12345 ms gives 123 tenths and then
    // "12 s".
    const int64_t tenths = static_cast<int64_t>(std::llround(ms / 100.0));
    if (tenths >= 100)
        return std::to_string((tenths + 5) / 10) + " s";
    return std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10) + " s";
}

}  // namespace

std::string PreviewAgeText(int64_t thenMs, int64_t nowMs)
{
    const int64_t age = nowMs > thenMs ? nowMs - thenMs : 0;
    if (age < kTenthsUntilMs) {
        // Tenths are truncated rather than rounded, so 1549 ms reads "1.5 s ago".
        const int64_t tenths = age / 100;
        return std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10) + " s ago";
    }
    if (age < kSecondsUntilMs)
        return std::to_string(age / kMsPerSecond) + " s ago";
    // Minutes are truncated too, so 150000 ms reads "2 min ago".
    return std::to_string(age / kMsPerMinute) + " min ago";
}

std::string PreviewEffectText(const PreviewModule& module, int64_t nowMs)
{
    if (!module.HasEffect)
        return "no effect set yet";
    std::string text = std::string(EffectName(module.Effect)) + " (effect " +
                       std::to_string(module.Effect) + "), speed " + std::to_string(module.Speed) +
                       ", direction " + std::to_string(module.Direction) + ", " +
                       std::to_string(module.LedCount) + (module.LedCount == 1 ? " LED" : " LEDs") +
                       ", set " + PreviewAgeText(module.EffectTimeMs, nowMs);
    // The live-frame note is added only for a known resend interval of at most 250 ms. A negative
    // interval never adds it.
    if (module.EffectIntervalMs >= 0 && module.EffectIntervalMs <= kLiveFrameIntervalMs)
        text += ", resent every " + std::to_string(module.EffectIntervalMs) +
                " ms (live frames: music meter, Chroma or dark)";
    return text;
}

std::string PreviewAnimationText(const PreviewModule& module, int64_t nowMs)
{
    if (!module.HasEffect)
        return "";
    const CEffectAnimator animator(module);
    const double cycleMs = animator.CycleMs();
    // A cycle length of zero or less means the effect does not animate.
    if (cycleMs <= 0.0)
        return "steady";
    const double cycles = animator.CyclesAt(nowMs);
    // Only the fraction of the cycle counts, truncated, so 3.427 cycles shows 42 %. Using floor
    // keeps the result in 0..99 for negative cycle counts as well.
    const int percent = static_cast<int>((cycles - std::floor(cycles)) * 100.0);
    return "animated: cycle " + SecondsText(cycleMs) + ", at " + std::to_string(percent) +
           (animator.PhaseApplies() ? " %, in step with the last phase"
                                    : " %, running since SetEffect (no phase yet)");
}

std::string PreviewPhaseText(const PreviewModule& module, int64_t nowMs)
{
    if (!module.HasPhase)
        return "no phase sent yet";
    return "phase " + std::to_string(module.Phase) + " of effect " +
           std::to_string(module.PhaseEffect) + ", " + PreviewAgeText(module.PhaseTimeMs, nowMs);
}
