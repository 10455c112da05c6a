#include "PreviewText.h"

namespace {

const int64_t kMsPerSecond = 1000;
const int64_t kTenthsUntilMs = 10 * kMsPerSecond;
const int64_t kSecondsUntilMs = 120 * kMsPerSecond;
const int64_t kMsPerMinute = 60 * kMsPerSecond;

}  // namespace

std::string PreviewAgeText(int64_t thenMs, int64_t nowMs)
{
    const int64_t age = nowMs > thenMs ? nowMs - thenMs : 0;
    if (age < kTenthsUntilMs) {
        const int64_t tenths = age / 100;
        return std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10) + " s ago";
    }
    if (age < kSecondsUntilMs)
        return std::to_string(age / kMsPerSecond) + " s ago";
    return std::to_string(age / kMsPerMinute) + " min ago";
}

std::string PreviewEffectText(const PreviewModule& module, int64_t nowMs)
{
    if (!module.HasEffect)
        return "no effect set yet";
    return "effect " + std::to_string(module.Effect) + ", speed " + std::to_string(module.Speed) +
           ", direction " + std::to_string(module.Direction) + ", " +
           std::to_string(module.LedCount) + (module.LedCount == 1 ? " LED" : " LEDs") + ", set " +
           PreviewAgeText(module.EffectTimeMs, nowMs);
}

std::string PreviewPhaseText(const PreviewModule& module, int64_t nowMs)
{
    if (!module.HasPhase)
        return "no phase sent yet";
    return "phase " + std::to_string(module.Phase) + " of effect " +
           std::to_string(module.PhaseEffect) + ", " + PreviewAgeText(module.PhaseTimeMs, nowMs);
}
