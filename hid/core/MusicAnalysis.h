// The music meter's analysis, free of any audio interface: a history of 256 samples (each kept
// twice), a window over its older half, a 512-point real transform, 64 bands with peak hold
// and decay, and smoothing. The capture thread feeds it; the LED worker reads Level().
// All buffers live inside the object: a step allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>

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

    // The level the engine shows: the smoothed value of band 1.
    float Level() const;
};
