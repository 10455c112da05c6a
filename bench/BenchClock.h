// The benchmarks' clock: the performance counter, in milliseconds or microseconds.
#pragma once

#include <windows.h>

inline double PerformanceSeconds()
{
    LARGE_INTEGER count, frequency;
    ::QueryPerformanceCounter(&count);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

inline double NowMs()
{
    return 1e3 * PerformanceSeconds();
}

inline double NowUs()
{
    return 1e6 * PerformanceSeconds();
}
