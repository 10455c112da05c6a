#include "MusicAnalysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;
const int kHistorySamples = CMusicAnalysis::kHistory / 2;
// A 10 ms packet of 48 kHz stereo: 480 frames, of which the meter reads 480 values.
const size_t kGroupsPerStep = 120;
// One cycle over the whole history: the frequency of band 1, the band the level shows.
const double kBandOneGroups = kHistorySamples;

// A tone fed sample by sample: each group of four equal values becomes one history sample.
class CTone {
public:
    CTone(double amplitude, double groupsPerCycle)
        : m_Amplitude(amplitude), m_GroupsPerCycle(groupsPerCycle)
    {
    }

    std::vector<float> Next(size_t groups)
    {
        std::vector<float> values;
        for (size_t g = 0; g < groups; ++g, ++m_Group) {
            const double s = m_Amplitude * std::sin(2.0 * kPi * m_Group / m_GroupsPerCycle);
            values.insert(values.end(), 4, static_cast<float>(s));
        }
        return values;
    }

private:
    double m_Amplitude;
    double m_GroupsPerCycle;
    uint64_t m_Group = 0;
};

class MusicAnalysis : public ::testing::Test {
protected:
    void Step(const std::vector<float>& values)
    {
        m_Analysis.BeginStep();
        m_Analysis.AddValues(values.data(), values.size());
        m_Analysis.EndStep();
    }

    void Steps(CTone& tone, int steps)
    {
        for (int i = 0; i < steps; ++i)
            Step(tone.Next(kGroupsPerStep));
    }

    static std::vector<float> Silence(size_t groups) { return std::vector<float>(4 * groups); }

    CMusicAnalysis m_Analysis;
};

TEST_F(MusicAnalysis, SilenceKeepsTheLevelAtZero)
{
    EXPECT_EQ(m_Analysis.Level(), 0.0f);
    for (int i = 0; i < 10; ++i) {
        Step(Silence(kGroupsPerStep));
        EXPECT_EQ(m_Analysis.Level(), 0.0f);
    }
    Step({});  // a step without any packet
    EXPECT_EQ(m_Analysis.Level(), 0.0f);
}

TEST_F(MusicAnalysis, LoudLowToneDrivesTheLevelToFull)
{
    CTone tone(0.5, kBandOneGroups);
    Steps(tone, 3);
    EXPECT_EQ(m_Analysis.Level(), 1.0f);
}

TEST_F(MusicAnalysis, GainZeroKeepsTheLevelAtZero)
{
    m_Analysis.SetGain(0);
    CTone tone(1.0, kBandOneGroups);
    Steps(tone, 5);
    EXPECT_EQ(m_Analysis.Level(), 0.0f);
}

TEST_F(MusicAnalysis, AfterTheSoundStopsTheLevelFallsByAFifthPerStep)
{
    CTone tone(0.5, kBandOneGroups);
    Steps(tone, 3);
    ASSERT_EQ(m_Analysis.Level(), 1.0f);

    // While any of the last 256 samples is loud the level holds; it falls from the step whose
    // history is silent throughout, whether or not that step brought new packets.
    Step(Silence(kHistorySamples - 16));
    EXPECT_EQ(m_Analysis.Level(), 1.0f);
    float expected = 1.0f;
    Step(Silence(16));
    for (int i = 0; i < 12; ++i) {
        expected *= 0.8f;
        EXPECT_NEAR(m_Analysis.Level(), expected, 1e-6f * expected) << "step " << i;
        i % 2 ? Step(Silence(kGroupsPerStep)) : Step({});
    }

    // A louder value replaces the decaying one at once.
    Steps(tone, 1);
    EXPECT_EQ(m_Analysis.Level(), 1.0f);
}

TEST_F(MusicAnalysis, QuietLowTonesMoveTheMeterWithTheirLoudness)
{
    // At the default gain the meter spans about -100 to -90 dB of full scale.
    const double amplitudes[] = {1.2e-5, 1.6e-5, 2.0e-5, 2.4e-5};
    float previous = 0.0f;
    for (double amplitude : amplitudes) {
        CMusicAnalysis analysis;
        CTone tone(amplitude, kBandOneGroups);
        for (int i = 0; i < 6; ++i) {
            std::vector<float> values = tone.Next(kGroupsPerStep);
            analysis.BeginStep();
            analysis.AddValues(values.data(), values.size());
            analysis.EndStep();
        }
        SCOPED_TRACE(testing::Message() << "amplitude " << amplitude);
        EXPECT_GT(analysis.Level(), previous);
        EXPECT_LT(analysis.Level(), 0.95f);
        previous = analysis.Level();
    }
    EXPECT_GT(previous, 0.3f);
}

TEST_F(MusicAnalysis, HigherTonesLeaveTheLevelBandDark)
{
    // As quiet as a tone that lights band 1 well, but 40 cycles over the history.
    CTone tone(2.4e-5, kHistorySamples / 40.0);
    Steps(tone, 6);
    EXPECT_EQ(m_Analysis.Level(), 0.0f);
}

// --- edge inputs: the level is always a number in 0..1 ---

struct EdgeCase {
    const char* Name;
    float Value;  // every value of the packet, alternating in sign when Alternate
    bool Alternate;
    int32_t Gain;
};

void PrintTo(const EdgeCase& c, std::ostream* os)
{
    *os << c.Name;
}

class MusicAnalysisEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(MusicAnalysisEdge, LevelStaysWithinZeroAndOne)
{
    const EdgeCase& c = GetParam();
    CMusicAnalysis analysis;
    analysis.SetGain(c.Gain);
    std::vector<float> values(4 * kGroupsPerStep);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = c.Alternate && (i / 4) % 2 ? -c.Value : c.Value;
    for (int i = 0; i < 8; ++i) {
        analysis.BeginStep();
        analysis.AddValues(values.data(), i < 4 ? values.size() : 0);
        analysis.EndStep();
        ASSERT_FALSE(std::isnan(analysis.Level())) << "step " << i;
        ASSERT_GE(analysis.Level(), 0.0f) << "step " << i;
        ASSERT_LE(analysis.Level(), 1.0f) << "step " << i;
    }
}

const float kMax = std::numeric_limits<float>::max();
const float kTiny = std::numeric_limits<float>::denorm_min();

INSTANTIATE_TEST_SUITE_P(
    Inputs, MusicAnalysisEdge,
    ::testing::Values(EdgeCase{"Zeros", 0.0f, false, CMusicAnalysis::kDefaultGain},
                      EdgeCase{"NegativeZeros", -0.0f, false, CMusicAnalysis::kDefaultGain},
                      EdgeCase{"FullScaleSquare", 1.0f, true, CMusicAnalysis::kDefaultGain},
                      EdgeCase{"Denormals", kTiny, true, CMusicAnalysis::kDefaultGain},
                      EdgeCase{"LargestGain", 1.0f, true, INT32_MAX},
                      EdgeCase{"NegativeGain", 1.0f, false, -2000},
                      // beyond what the converter gives: the transform overflows
                      EdgeCase{"LargestFloats", kMax, false, CMusicAnalysis::kDefaultGain},
                      EdgeCase{"LargestFloatsSquare", kMax, true, CMusicAnalysis::kDefaultGain},
                      EdgeCase{"LargestFloatsGainZero", kMax, true, 0}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return info.param.Name; });

}  // namespace

TEST_F(MusicAnalysis, WithoutASoundSourceTheLevelFallsInsteadOfHolding)
{
    CTone tone(0.5, kBandOneGroups);
    Steps(tone, 3);
    ASSERT_EQ(m_Analysis.Level(), 1.0f);
    // No packets, history untouched: the transform finds the same sound again.
    Step({});
    EXPECT_EQ(m_Analysis.Level(), 1.0f);

    m_Analysis.ForgetSound();
    float expected = 1.0f;
    for (int i = 0; i < 5; ++i) {
        Step({});
        expected *= 0.8f;
        EXPECT_NEAR(m_Analysis.Level(), expected, 1e-6f * expected) << "step " << i;
    }
}
