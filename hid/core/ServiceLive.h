// What the LED engine and worker read live from the service window on every pass. The window
// thread, the Chroma callback and the capture thread write these values while the worker runs;
// each is one value read whole, so a pass sees either the old or the new one.
#pragma once

#include <cstdint>

#include "LightingModel.h"

const int kChromaColors = 5;  // as Razer Chroma broadcasts them; the engine uses the first four

class IServiceLive {
public:
    virtual ~IServiceLive() = default;

    virtual int32_t Sleeping() const = 0;
    virtual int32_t SyncMode() const = 0;
    virtual int32_t RazerMode() const = 0;
    virtual int32_t AudioMode() const = 0;
    virtual int32_t DramFound() const = 0;
    virtual int32_t SsdFound() const = 0;
    virtual ColorRef ChromaColor(int index) const = 0;  // index 0..kChromaColors - 1
    virtual float MusicLevel() const = 0;
    // Tells the music analyser whether the meter is being shown (1) or not (0).
    virtual void SetMusicUpdateFlag(int32_t value) = 0;
};
