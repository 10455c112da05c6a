/*
 * Turns captured audio into the single level the music meter shows. Each step decays the held
 * peaks and appends packets of values to a ring of samples. EndStep then lays the ring out oldest
 * first as doubled entries, windows the first half, transforms and scales it, and turns each of 64
 * complex pairs into a value that can raise the held peak of its four-entry band. Band values are
 * smoothed and one is published. Steps run on the capture thread; only the gain and the level
 * cross threads, both as relaxed atomics.
 */
#include "MusicAnalysis.h"

#include <algorithm>
#include <cmath>

namespace {

const double kTwoPi = 6.283185307179586476925286766559;
const int32_t kDecayPercent = 80;
const int32_t kWindowHann = 1;
const int32_t kWindowHamming = 2;
const int32_t kWindowBlackman = 3;
const float kSmoothing = 1.0f;
const int kLevelEntry = 5;  // band 1: the first pair of the transform after the DC term

}  // namespace

CMusicAnalysis::CMusicAnalysis()
    : m_Gain(kDefaultGain),
      m_DecayPercent(kDecayPercent),
      m_WindowType(kWindowHann),
      m_Smoothing(kSmoothing),
      m_Samples(),
      m_Oldest(0),
      m_Work(),
      m_Peaks(),
      m_Smoothed(),
      m_Level(0.0f)
{
    // The windows are computed once, so a step only multiplies by them; for example, Hann is 0 at
    // i = 0 and 1 at i = 128.
    for (int i = 0; i < kWindowLength; ++i) {
        const double a = kTwoPi * i / kWindowLength;
        m_Hann[i] = static_cast<float>(0.5 * (1.0 - std::cos(a)));
        m_Hamming[i] = static_cast<float>(0.54 - 0.46 * std::cos(a));
        m_Blackman[i] = static_cast<float>(0.42 - 0.5 * std::cos(a) + 0.08 * std::cos(2.0 * a));
    }
    // The equaliser rises linearly from 0.04; entry 128 gets 0.04 + 0.25 = 0.29.
    for (int i = 0; i < kBands; ++i)
        m_Equaliser[i] = static_cast<float>(0.04 + 0.5 * i / kBands);
}

void CMusicAnalysis::SetGain(int32_t gain)
{
    m_Gain.store(gain, std::memory_order_relaxed);
}

void CMusicAnalysis::BeginStep()
{
    // At 80 percent, a held peak of 1.0 falls to 0.8, then 0.64, over successive steps unless it
    // is renewed.
    const float decay = static_cast<float>(m_DecayPercent) / 100.0f;
    for (float& peak : m_Peaks)
        peak *= decay;
}

void CMusicAnalysis::AddValues(const float* values, size_t count)
{
    if (!values)
        return;
    const float gain = static_cast<float>(m_Gain.load(std::memory_order_relaxed));
    // Trailing values that do not fill a group of four are dropped; with count 10, two samples are
    // added.
    for (size_t i = 0; i + 4 <= count; i += 4) {
        const float sum = values[i] + values[i + 1] + values[i + 2] + values[i + 3];
        // A sample is the mean of four values times two times the gain: four values of 0.01 with
        // gain 2000 give 40.
        m_Samples[m_Oldest] = sum / 4.0f * 2.0f * gain;
        m_Oldest = (m_Oldest + 1) % kSamples;
    }
}

void CMusicAnalysis::ForgetSound()
{
    std::fill(m_Samples, m_Samples + kSamples, 0.0f);
}

void CMusicAnalysis::EndStep()
{
    // Reading from m_Oldest gives the samples oldest first, and each sample fills two adjacent
    // entries.
    for (int i = 0; i < kSamples; ++i) {
        const float sample = m_Samples[(m_Oldest + i) % kSamples];
        m_Work[2 * i] = sample;
        m_Work[2 * i + 1] = sample;
    }
    // Only the first 256 entries, the older 128 samples, are weighted; with an unknown window type
    // nothing is weighted.
    if (const float* window = SelectedWindow()) {
        for (int i = 0; i < kWindowLength; ++i)
            m_Work[i] *= window[i];
    }

    m_Fft.Forward(m_Work);
    m_Work[0] = m_Work[2];  // the DC term would swamp band 0
    for (int i = 0; i < kBands; ++i)
        m_Work[i] *= m_Equaliser[i];

    for (int j = 0; j < kBandCount; ++j) {
        const float re = m_Work[2 * j];
        const float im = m_Work[2 * j + 1];
        const float m = std::sqrt(re * re + im * im);
        // Silence gives log10(0) = -inf and an overflowing transform NaN: neither compares
        // greater, so both leave the peak as it is. The cap must keep NaN, not turn it into 1.
        float v = 0.5f * std::log10(1.1f * m) + 0.9f * m;
        if (v > 1.0f)
            v = 1.0f;
        float* peak = m_Peaks + 4 * j;
        if (v > peak[0])
            peak[0] = v;
        // This keeps a held peak from going below zero.
        if (peak[0] < 0.0f)
            peak[0] = 0.0f;
        // All four entries of a band hold the same value, so smoothing per entry still follows 64
        // bands.
        peak[1] = peak[0];
        peak[2] = peak[0];
        peak[3] = peak[0];
    }

    for (int k = 0; k < kBands; ++k)
        m_Smoothed[k] += (m_Peaks[k] - m_Smoothed[k]) * m_Smoothing;
    // Entry 5 lies in the band of pair 1, which covers entries 4 to 7.
    m_Level.store(m_Smoothed[kLevelEntry], std::memory_order_relaxed);
}

float CMusicAnalysis::Level() const
{
    return m_Level.load(std::memory_order_relaxed);
}

const float* CMusicAnalysis::SelectedWindow() const
{
    switch (m_WindowType) {
        case kWindowHann:
            return m_Hann;
        case kWindowHamming:
            return m_Hamming;
        case kWindowBlackman:
            return m_Blackman;
        default:
            return nullptr;
    }
}
