#include "ServiceLiveValues.h"

// The threads share these without locks: each must be a plain aligned load or store.
static_assert(std::atomic<int32_t>::is_always_lock_free, "32-bit values are shared lock-free");
static_assert(std::atomic<float>::is_always_lock_free, "the music level is shared lock-free");
static_assert(std::atomic<ColorRef>::is_always_lock_free, "colours are shared lock-free");

std::atomic<ColorRef> g_ChromaColors[kChromaColors];  // static storage: zero before any store

// The values the window has before its first apply: audio mode starts on, everything else off.
CServiceLiveValues::CServiceLiveValues()
    : m_Sleeping(0),
      m_SyncMode(0),
      m_RazerMode(0),
      m_AudioMode(1),
      m_DramFound(0),
      m_SsdFound(0),
      m_MusicLevel(0.0f),
      m_MusicUpdateFlag(0),
      m_pMusicWake(nullptr)
{
}

ColorRef CServiceLiveValues::ChromaColor(int index) const
{
    if (index < 0 || index >= kChromaColors)
        return 0;
    return g_ChromaColors[index].load();
}

void CServiceLiveValues::SetChromaColor(int index, ColorRef color)
{
    if (index < 0 || index >= kChromaColors)
        return;
    g_ChromaColors[index].store(color);
}

void CServiceLiveValues::SetMusicUpdateFlag(int32_t value)
{
    // Only the change from 0 wakes: the engine clears and sets the flag on every pass.
    if (m_MusicUpdateFlag.exchange(value) != 0 || value == 0)
        return;
    if (IMusicWake* wake = m_pMusicWake.load())
        wake->OnMusicUpdate();
}
