// The packed real transform against FFTW's real-to-complex transform in double precision.
// Native only: the Windows builds do not carry FFTW. (Not named *Test.cpp on purpose: those
// all go into the program that also runs under Wine.)
#include "RealFft.h"

#include <fftw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <random>
#include <vector>

namespace {

const int kN = CRealFft::kSize;
const double kPi = 3.14159265358979323846;
// Single precision over nine stages: errors stay a few ulps of the largest bin.
const double kRelativeTolerance = 2e-6;

// Compares our packed result with FFTW's for one input. FFTW uses e^{-i}: its bins are the
// conjugates of ours. The tolerance scales with the largest bin magnitude.
void ExpectMatchesFftw(const std::vector<float>& input)
{
    std::vector<double> in(input.begin(), input.end());
    fftw_complex* out = fftw_alloc_complex(kN / 2 + 1);
    fftw_plan plan = fftw_plan_dft_r2c_1d(kN, in.data(), out, FFTW_ESTIMATE);
    fftw_execute(plan);
    fftw_destroy_plan(plan);

    std::vector<double> expected(kN);
    expected[0] = out[0][0];
    expected[1] = out[kN / 2][0];
    for (int k = 1; k < kN / 2; ++k) {
        expected[2 * k] = out[k][0];
        expected[2 * k + 1] = -out[k][1];
    }
    double largest = 0.0;
    for (int k = 0; k <= kN / 2; ++k)
        largest = std::max(largest, std::hypot(out[k][0], out[k][1]));
    fftw_free(out);

    CRealFft fft;
    std::vector<float> data = input;
    fft.Forward(data.data());
    const double tolerance = kRelativeTolerance * std::max(largest, 1e-30);
    for (int i = 0; i < kN; ++i)
        ASSERT_NEAR(data[i], expected[i], tolerance) << "entry " << i;
}

std::vector<float> Signal(const std::function<double(int)>& sample)
{
    std::vector<float> v(kN);
    for (int n = 0; n < kN; ++n)
        v[n] = static_cast<float>(sample(n));
    return v;
}

struct SignalCase {
    const char* Name;
    std::function<double(int)> Sample;
};

void PrintTo(const SignalCase& c, std::ostream* os)
{
    *os << c.Name;
}

class RealFftSignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(RealFftSignal, MatchesFftw)
{
    ExpectMatchesFftw(Signal(GetParam().Sample));
}

double Sine(double bin, double phase, int n)
{
    return std::sin(2.0 * kPi * bin * n / kN + phase);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, RealFftSignal,
    ::testing::Values(
        SignalCase{"Zero", [](int) { return 0.0; }},
        SignalCase{"Constant", [](int) { return 0.75; }},
        SignalCase{"Impulse", [](int n) { return n == 0 ? 1.0 : 0.0; }},
        SignalCase{"LateImpulse", [](int n) { return n == 301 ? -2.0 : 0.0; }},
        SignalCase{"Alternating", [](int n) { return n % 2 ? -1.0 : 1.0; }},
        SignalCase{"SineBin1", [](int n) { return Sine(1, 0.3, n); }},
        SignalCase{"CosineBin2", [](int n) { return Sine(2, kPi / 2, n); }},
        SignalCase{"SineBin127", [](int n) { return Sine(127, 1.0, n); }},
        SignalCase{"SineBin128", [](int n) { return Sine(128, 0.7, n); }},
        SignalCase{"SineBin129", [](int n) { return Sine(129, 2.0, n); }},
        SignalCase{"SineBin255", [](int n) { return Sine(255, 0.1, n); }},
        SignalCase{"BetweenBins", [](int n) { return 4000.0 * Sine(7.37, 0.0, n); }},
        // What the meter transforms: every sample twice, a window over the first half.
        SignalCase{"HeldPairsHalfWindowed",
                   [](int n) {
                       const double s = 3000.0 * Sine(2, 0.4, n - n % 2);
                       return n < kN / 2 ? s * 0.5 * (1.0 - std::cos(2.0 * kPi * n / 256)) : s;
                   }}),
    [](const ::testing::TestParamInfo<SignalCase>& info) { return info.param.Name; });

TEST(RealFft, MatchesFftwOnRandomInputs)
{
    std::mt19937 random(20240611);
    std::uniform_real_distribution<float> uniform(-1.0f, 1.0f);
    const float scales[] = {1e-6f, 1.0f, 4000.0f, 1e12f};
    for (float scale : scales) {
        for (int round = 0; round < 20; ++round) {
            std::vector<float> input(kN);
            for (float& x : input)
                x = scale * uniform(random);
            SCOPED_TRACE(testing::Message() << "scale " << scale << " round " << round);
            ExpectMatchesFftw(input);
        }
    }
}

}  // namespace
