// A worker clock whose time moves only when the worker waits. Waits can overshoot (jitter or
// a chosen oversleep), and a stop can be requested at a given wait or a given time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "WorkerClock.h"

class CFakeClock : public IWorkerClock {
public:
    explicit CFakeClock(uint64_t start) : m_Now(start), m_Start(start) {}

    uint64_t NowMs() override { return m_Now; }

    bool Wait(uint32_t ms) override
    {
        ++m_WaitCount;
        m_Requested.push_back(ms);
        if (m_WaitCount == m_StopAtWait && !m_Stopped) {
            m_Stopped = true;
            m_CallsAtStop = m_CallLogSize ? m_CallLogSize() : 0;
            return false;
        }
        if (m_Stopped) {
            ++m_WaitsAfterStop;
            return false;
        }
        uint64_t end = m_Now + ms;
        if (ms > 0 && m_JitterMs > 0)
            end += std::uniform_int_distribution<uint32_t>(0, m_JitterMs)(m_Random);
        if (m_Overshoot)
            end += m_Overshoot(m_Now - m_Start, ms);
        // A stop requested during the wait ends it at that moment; a runaway worker is stopped
        // an hour in, so a broken loop fails a test instead of hanging it.
        const uint64_t stopAt = std::min(m_Start + m_StopAfterMs, m_Start + kRunawayMs);
        if (end >= stopAt) {
            m_Now = std::max(m_Now, stopAt);
            m_Stopped = true;
            m_CallsAtStop = m_CallLogSize ? m_CallLogSize() : 0;
            return false;
        }
        m_Now = end;
        if (m_AfterWait)
            m_AfterWait(m_Now - m_Start);
        return true;
    }

    uint64_t Elapsed() const { return m_Now - m_Start; }
    bool Stopped() const { return m_Stopped; }

    uint64_t m_Now;
    uint64_t m_Start;
    int m_StopAtWait = -1;  // this wait (1 = the first) reports a stop
    uint64_t m_StopAfterMs = std::numeric_limits<uint64_t>::max() / 2;
    uint32_t m_JitterMs = 0;  // each wait overshoots by 0..m_JitterMs
    std::mt19937 m_Random{1};
    std::function<uint64_t(uint64_t elapsed, uint32_t requested)> m_Overshoot;
    std::function<void(uint64_t elapsed)> m_AfterWait;  // e.g. to change live values
    std::function<size_t()> m_CallLogSize;  // how many device calls exist, read at the stop
    std::vector<uint32_t> m_Requested;
    int m_WaitCount = 0;
    int m_WaitsAfterStop = 0;
    size_t m_CallsAtStop = 0;

private:
    static const uint64_t kRunawayMs = 3600u * 1000u;
    bool m_Stopped = false;
};
