// TEMPORARY STUB, replaced by the real analysis on merge: a peak-held RMS meter instead of the
// spectrum, so that the capture side can be built and tested end to end. The header has no
// room for state, so the one analyser of the process keeps it here.
#include "MusicAnalysis.h"

#include <algorithm>
#include <cmath>

namespace {

struct StubState {
    int32_t Gain = CMusicAnalysis::kDefaultGain;
    double SumOfSquares = 0.0;
    size_t Samples = 0;
    float Level = 0.0f;
};

StubState g_StubState;

const float kStubDecay = 0.8f;
const double kStubScale = 5.0;

}  // namespace

CMusicAnalysis::CMusicAnalysis()
{
    g_StubState = StubState();
}

void CMusicAnalysis::SetGain(int32_t gain)
{
    g_StubState.Gain = gain;
}

void CMusicAnalysis::BeginStep()
{
    g_StubState.Level *= kStubDecay;
    g_StubState.SumOfSquares = 0.0;
    g_StubState.Samples = 0;
}

void CMusicAnalysis::AddValues(const float* values, size_t count)
{
    for (size_t i = 0; i + 4 <= count; i += 4) {
        const double sample = (values[i] + values[i + 1] + values[i + 2] + values[i + 3]) / 4.0 *
                              2.0 * g_StubState.Gain;
        g_StubState.SumOfSquares += sample * sample;
        ++g_StubState.Samples;
    }
}

void CMusicAnalysis::EndStep()
{
    if (g_StubState.Samples == 0)
        return;
    const double rms = std::sqrt(g_StubState.SumOfSquares / g_StubState.Samples);
    const float value = static_cast<float>(std::min(1.0, kStubScale * rms));
    g_StubState.Level = std::max(g_StubState.Level, value);
}

float CMusicAnalysis::Level() const
{
    return g_StubState.Level;
}
