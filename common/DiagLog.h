// The diagnostic trace of both programs: one time-stamped line per call, appended to
// C:\LOG\Lumora Lighting Control_Config.log. Switched off as shipped.
#pragma once

#include <string>

// 1 switches the log on. No program changes it; only test programs do.
extern int g_nLogSwitch;

struct LogTime {
    int Hour;
    int Minute;
    int Second;
    int Millisecond;
};

// "HH:MM:SS:mmm ::  " followed by the text as it is (no line end).
std::wstring FormatLogLine(const LogTime& time, const wchar_t* text);

// Returns at once while the switch is off: then nothing on disk is touched.
void WriteLog(const wchar_t* text);

// Supplied per platform: the local time, and where a finished line goes.
LogTime CurrentLogTime();
void AppendLogLine(const std::wstring& line);
