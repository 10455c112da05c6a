/*
 * Turns a module's last SetEffect and SetEffectPhase into a phase rate, a phase at a given moment
 * and a row of LED colours. PhasePerMs picks the period row, PhaseAt adds the elapsed time times
 * that rate to the starting phase, and Frame hands the resulting cycle count to EffectLedColor for
 * each LED.
 */
#include "CEffectAnimator.h"

#include <algorithm>

#include "EffectPatterns.h"
#include "SyncPeriods.h"

double CEffectAnimator::PhasePerMs() const
{
    if (!m_module.HasEffect || !EffectMoves(m_module.Effect))
        return 0.0;
    int row = PeriodRow(m_module.Effect);
    if (row < 0)
        return 0.0;
    // The service times effect 12 on five-LED modules by a row of its own.
    if (m_module.Effect == kFiveLedAltEffect && m_module.LedCount == kFiveLedWaveLedCount)
        row = kFiveLedAltRow;
    // For example, Breathing at speed 0 with T = 30 gives 30 / 30 = 1 phase unit per ms, so a
    // 7500-unit cycle lasts 7.5 s.
    return 30.0 / static_cast<double>(PeriodValue(row, m_module.Speed));
}

double CEffectAnimator::CycleMs() const
{
    const double rate = PhasePerMs();
    return rate > 0.0 ? kPhasePerCycle / rate : 0.0;
}

bool CEffectAnimator::PhaseApplies() const
{
    return m_module.HasEffect && m_module.HasPhase && m_module.PhaseEffect == m_module.Effect &&
           m_module.PhaseTimeMs >= m_module.EffectTimeMs;
}

double CEffectAnimator::PhaseAt(int64_t nowMs) const
{
    if (!m_module.HasEffect)
        return 0.0;
    const bool phased = PhaseApplies();
    // Without an applying phase the animation counts from 0 at the SetEffect stamp; with one, from
    // the phase sent at its own stamp.
    const double start = phased ? static_cast<double>(m_module.Phase) : 0.0;
    const int64_t since = phased ? m_module.PhaseTimeMs : m_module.EffectTimeMs;
    // A stamp from the future (two processes' clocks) counts as now.
    const double elapsed = nowMs > since ? static_cast<double>(nowMs - since) : 0.0;
    return start + elapsed * PhasePerMs();
}

void CEffectAnimator::Frame(int64_t nowMs, int count, std::vector<uint32_t>& colors) const
{
    // A negative count gives an empty vector, and every LED stays black (0) until an effect has
    // been set.
    colors.assign(static_cast<size_t>(std::max(count, 0)), 0);
    if (!m_module.HasEffect)
        return;
    EffectPicture picture;
    picture.Effect = m_module.Effect;
    picture.LedCount = m_module.LedCount;
    picture.Direction = m_module.Direction;
    picture.Colors = m_module.Colors;
    const double cycles = CyclesAt(nowMs);
    for (int led = 0; led < count; ++led)
        colors[static_cast<size_t>(led)] = EffectLedColor(picture, led, cycles);
}
