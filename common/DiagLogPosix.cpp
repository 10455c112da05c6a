#include "DiagLog.h"

#include <sys/time.h>

#include <cstdio>
#include <ctime>

LogTime CurrentLogTime()
{
    struct timeval now = {};
    ::gettimeofday(&now, nullptr);
    struct tm local = {};
    const time_t seconds = now.tv_sec;
    ::localtime_r(&seconds, &local);
    return LogTime{local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_usec / 1000)};
}

void AppendLogLine(const std::wstring& line)
{
    // The native build has no system drive to log to: the trace goes to the error stream.
    std::string narrow;
    for (wchar_t c : line)
        narrow += c < 0x80 ? static_cast<char>(c) : '?';
    std::fprintf(stderr, "%s\n", narrow.c_str());
}
