// The music meter's analysis step (decay, one 10 ms packet of 480 values, transform, bands)
// against FFTW's single-precision 512-point real transform alone, and our transform alone.
// Prints nanoseconds per call, the best of several rounds, and the ratios; exits 1 when a step
// takes longer than the target.
#include <fftw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "MusicAnalysis.h"
#include "RealFft.h"

namespace {

const int kRounds = 7;
const int kCallsPerRound = 20000;
const size_t kValuesPerStep = 480;
const double kTargetStepNs = 20000.0;
const double kPi = 3.14159265358979323846;

volatile float g_Sink;

// Best time per call over the rounds, in nanoseconds.
template <typename Call>
double BestNs(Call call)
{
    double best = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kCallsPerRound; ++i)
            call(i);
        const auto end = std::chrono::steady_clock::now();
        const double ns = std::chrono::duration<double, std::nano>(end - start).count();
        best = std::min(best, ns / kCallsPerRound);
    }
    return best;
}

}  // namespace

int main()
{
    // Something like music: a few tones and some noise, well below full scale.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-0.05f, 0.05f);
    std::vector<float> packet(kValuesPerStep * 16);
    for (size_t n = 0; n < packet.size(); ++n) {
        const double t = static_cast<double>(n) / 96000.0;
        packet[n] = static_cast<float>(0.2 * std::sin(2 * kPi * 80 * t) +
                                       0.1 * std::sin(2 * kPi * 440 * t) +
                                       0.05 * std::sin(2 * kPi * 3100 * t)) +
                    noise(random);
    }
    const size_t packets = packet.size() / kValuesPerStep;

    CMusicAnalysis analysis;
    const double stepNs = BestNs([&](int i) {
        analysis.BeginStep();
        analysis.AddValues(packet.data() + (i % packets) * kValuesPerStep, kValuesPerStep);
        analysis.EndStep();
        g_Sink = analysis.Level();
    });

    CRealFft fft;
    std::vector<float> work(CRealFft::kSize);
    const double oursNs = BestNs([&](int i) {
        // 512 values from the start of a packet: the last one has too few after it.
        std::memcpy(work.data(), packet.data() + (i % (packets - 1)) * kValuesPerStep,
                    CRealFft::kSize * sizeof(float));
        fft.Forward(work.data());
        g_Sink = work[2];
    });

    float* in = fftwf_alloc_real(CRealFft::kSize);
    fftwf_complex* out = fftwf_alloc_complex(CRealFft::kSize / 2 + 1);
    fftwf_plan plan = fftwf_plan_dft_r2c_1d(CRealFft::kSize, in, out, FFTW_MEASURE);
    std::memcpy(in, packet.data(), CRealFft::kSize * sizeof(float));
    const double fftwNs = BestNs([&](int) {
        fftwf_execute(plan);
        g_Sink = out[1][0];
    });
    fftwf_destroy_plan(plan);
    fftwf_free(out);
    fftwf_free(in);

    std::printf("analysis step (decay + %zu values + transform + bands): %8.0f ns\n",
                kValuesPerStep, stepNs);
    std::printf("our 512-point real transform (with a 2 KB input copy): %8.0f ns\n", oursNs);
    std::printf("FFTW 512-point r2c, single precision, planned once:   %8.0f ns\n", fftwNs);
    std::printf("step / FFTW: %.1f x; our transform / FFTW: %.1f x\n", stepNs / fftwNs,
                oursNs / fftwNs);
    const bool met = stepNs <= kTargetStepNs;
    std::printf("target: a step within %.0f ns: %s\n", kTargetStepNs, met ? "met" : "MISSED");
    return met ? 0 : 1;
}
