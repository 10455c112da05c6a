// The music meter's analysis, free of any audio interface: a history of 256 samples (each kept
// twice), a window over its older half, a 512-point real transform, 64 bands with peak hold
// and decay, and smoothing. The capture thread feeds it; the LED worker reads Level().
// All buffers live inside the object: a step allocates nothing.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "RealFft.h"

class CMusicAnalysis {
public:
    static const int kHistory = 512;  // 256 samples, each stored in two adjacent entries
    static const int kBands = 256;    // four entries per band
    static const int32_t kDefaultGain = 2000;

    CMusicAnalysis();

    void SetGain(int32_t gain);  // 100 x the music Level of the settings

    // One analysis step: BeginStep decays the peaks; AddValues takes the values of one packet
    // already converted to floats (`count` a multiple of four; groups of four become one
    // sample); EndStep transforms the history and updates bands, peaks and the level.
    void BeginStep();
    void AddValues(const float* values, size_t count);
    void EndStep();
    // No sound source any more: the history becomes silence, so the level decays from the
    // next step on instead of holding the last sound for ever.
    void ForgetSound();

    // The level the engine shows: the smoothed value of band 1.
    float Level() const;

private:
    static const int kSamples = kHistory / 2;
    static const int kWindowLength = kHistory / 2;  // the window covers the older half
    static const int kBandCount = kBands / 4;

    const float* SelectedWindow() const;

    CRealFft m_Fft;
    // Written by the window thread while the capture thread runs steps.
    std::atomic<int32_t> m_Gain;
    const int32_t m_DecayPercent;
    const int32_t m_WindowType;  // 1 Hann, 2 Hamming, 3 Blackman, other: none
    const float m_Smoothing;
    float m_Hann[kWindowLength];
    float m_Hamming[kWindowLength];
    float m_Blackman[kWindowLength];
    float m_Equaliser[kBands];
    // The history as a ring of samples: each one stands for a pair of equal entries, which a
    // step writes out in order. A ring spares moving the whole history for every sample.
    float m_Samples[kSamples];
    int m_Oldest;  // index of the oldest sample, where the next one goes
    float m_Work[kHistory];
    float m_Peaks[kBands];
    float m_Smoothed[kBands];
    // m_Smoothed[5], published for the LED worker, which reads it without waiting for a step.
    std::atomic<float> m_Level;
};
