// One repaint of a window timed on the window's own thread: invalidated and painted at once
// (RedrawWindow), the median of a number of rounds, in microseconds.
#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

#include "BenchClock.h"

// `flags` add to invalidate, erase and paint now: which children take part.
inline double MedianRepaintUs(HWND hWnd, UINT flags, int rounds)
{
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        const double start = NowUs();
        ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | flags);
        times.push_back(NowUs() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
