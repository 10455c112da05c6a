// What a virtual module's LEDs show at a given moment: our simulation of a module running the
// effect it was last sent, kept in step by the phases the service sends. Free of <windows.h>.
//
// Speed and phase. The service keeps modules in step by telling each, at whole seconds of its
// own clock, the phase  elapsed ms * 30 / T(effect, speed),  T being its period table (larger
// speed values have larger T). A module's animation must therefore advance 30 / T phase units
// per millisecond, and the simulation does exactly that:
//  - SetEffect starts the effect at phase 0 (a device starts it at once);
//  - a SetEffectPhase of the same effect, sent after it, puts the animation at the phase sent
//    at the moment it was sent;
//  - in between, the phase grows by 30 / T per millisecond of wall clock since the later of
//    the two.
// Cycle length. One animation cycle is kPhasePerCycle = 7500 phase units, that is 250 * T ms:
// the period at which the service restarts effect 5 on five-LED modules instead of sending
// phases; we take it as every effect's cycle. So Breathing at speed 0 (T = 30) has a 7.5 s
// cycle and Rainbow Wave at speed 0 (T = 15) 3.75 s; of the five speed steps 2 is the slowest
// and -2 the fastest. EffectPatterns draws the picture at each point of the cycle.
#pragma once

#include <cstdint>
#include <vector>

#include "CPreviewModel.h"

class CEffectAnimator {
public:
    static constexpr double kPhasePerCycle = 7500.0;

    explicit CEffectAnimator(const PreviewModule& module) : m_module(module) {}

    // Phase units per millisecond; 0 for an effect that does not move or has no period.
    double PhasePerMs() const;
    // Milliseconds of one cycle; 0 when the effect does not move.
    double CycleMs() const;
    // A phase of the running effect arrived after the effect was set.
    bool PhaseApplies() const;
    // Where the animation stands at nowMs (ms since 1970, the journal's clock), in phase units
    // and in cycles since the start of the effect.
    double PhaseAt(int64_t nowMs) const;
    double CyclesAt(int64_t nowMs) const { return PhaseAt(nowMs) / kPhasePerCycle; }

    // The colours (0x00BBGGRR) of LEDs 0 to count - 1 at nowMs; black before any SetEffect.
    void Frame(int64_t nowMs, int count, std::vector<uint32_t>& colors) const;

private:
    PreviewModule m_module;
};
