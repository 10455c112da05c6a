/*
 * Builds time-stamped log lines and passes them to the platform's appender only while the switch
 * is exactly 1.
 */
#include "DiagLog.h"

#include <cwchar>

int g_nLogSwitch = 0;

std::wstring FormatLogLine(const LogTime& time, const wchar_t* text)
{
    wchar_t stamp[32];
    // Fields are zero-padded: 9:05:03.007 gives "09:05:03:007 ::  ".
    std::swprintf(stamp, sizeof stamp / sizeof stamp[0], L"%02d:%02d:%02d:%03d ::  ", time.Hour,
                  time.Minute, time.Second, time.Millisecond);
    std::wstring line = stamp;
    if (text != nullptr)
        line += text;
    return line;
}

void WriteLog(const wchar_t* text)
{
    if (g_nLogSwitch != 1)
        return;
    AppendLogLine(FormatLogLine(CurrentLogTime(), text));
}
