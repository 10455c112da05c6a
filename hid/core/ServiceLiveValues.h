// The live values of the service as lock-free atomics: the window owns one, its threads write
// it, the LED worker reads it through IServiceLive. The Chroma colours are the exception: they
// live in g_ChromaColors, shared by every object.
#pragma once

#include <atomic>
#include <cstdint>

#include "ServiceLive.h"

// The colours Razer Chroma broadcast last, all 0 until the first broadcast. One set for the
// process: the broadcast library calls a plain function, without context, on its own thread.
extern std::atomic<ColorRef> g_ChromaColors[kChromaColors];

// Told when the engine starts showing the music meter (the update flag goes from 0 to 1), so
// that the capture thread can sleep while the meter is not shown. Called on the LED worker.
class IMusicWake {
public:
    virtual ~IMusicWake() = default;
    virtual void OnMusicUpdate() = 0;
};

class CServiceLiveValues : public IServiceLive {
public:
    CServiceLiveValues();

    int32_t Sleeping() const override { return m_Sleeping.load(); }
    int32_t SyncMode() const override { return m_SyncMode.load(); }
    int32_t RazerMode() const override { return m_RazerMode.load(); }
    int32_t AudioMode() const override { return m_AudioMode.load(); }
    int32_t DramFound() const override { return m_DramFound.load(); }
    int32_t SsdFound() const override { return m_SsdFound.load(); }
    ColorRef ChromaColor(int index) const override;
    float MusicLevel() const override { return m_MusicLevel.load(); }
    void SetMusicUpdateFlag(int32_t value) override;

    void SetSleeping(int32_t value) { m_Sleeping.store(value); }
    void SetSyncMode(int32_t value) { m_SyncMode.store(value); }
    void SetRazerMode(int32_t value) { m_RazerMode.store(value); }
    void SetAudioMode(int32_t value) { m_AudioMode.store(value); }
    void SetDramFound(int32_t value) { m_DramFound.store(value); }
    void SetSsdFound(int32_t value) { m_SsdFound.store(value); }
    void SetChromaColor(int index, ColorRef color);  // into g_ChromaColors
    void SetMusicLevel(float level) { m_MusicLevel.store(level); }
    int32_t MusicUpdateFlag() const { return m_MusicUpdateFlag.load(); }
    // Null for none. May be set while the worker runs; cleared only once it has stopped, as
    // it may be inside the call.
    void SetMusicWake(IMusicWake* wake) { m_pMusicWake.store(wake); }

private:
    std::atomic<int32_t> m_Sleeping;
    std::atomic<int32_t> m_SyncMode;
    std::atomic<int32_t> m_RazerMode;
    std::atomic<int32_t> m_AudioMode;
    std::atomic<int32_t> m_DramFound;
    std::atomic<int32_t> m_SsdFound;
    std::atomic<float> m_MusicLevel;
    std::atomic<int32_t> m_MusicUpdateFlag;
    std::atomic<IMusicWake*> m_pMusicWake;  // not owned
};
