/*
 * Checks the diagnostic log: FormatLogLine stamps a text with a zero-padded time, and WriteLog
 * writes only while the global g_nLogSwitch is non-zero.
 */
#include "DiagLog.h"

#include <gtest/gtest.h>

namespace {

struct LineCase {
    LogTime Time;
    const wchar_t* Text;
    const wchar_t* Line;
};

class LogLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(LogLine, StampsTheTextWithoutFormattingIt)
{
    EXPECT_EQ(FormatLogLine(GetParam().Time, GetParam().Text), GetParam().Line);
}

// The text is copied after the stamp as it is, so percent signs are never taken as format
// directives; {9, 5, 3, 7} becomes 09:05:03:007.
INSTANTIATE_TEST_SUITE_P(
    Lines, LogLine,
    ::testing::Values(
        LineCase{{9, 5, 3, 7}, L"text", L"09:05:03:007 ::  text"},
        LineCase{{23, 59, 59, 999}, L"100% done %s %d %%", L"23:59:59:999 ::  100% done %s %d %%"},
        LineCase{{0, 0, 0, 0}, L"", L"00:00:00:000 ::  "},
        LineCase{{12, 30, 0, 50}, L"in_SendLed2Dev", L"12:30:00:050 ::  in_SendLed2Dev"}));

TEST(DiagLog, ShipsSwitchedOff)
{
    EXPECT_EQ(g_nLogSwitch, 0);
}

#ifndef _WIN32
TEST(DiagLog, WritesOnlyWhileSwitchedOn)
{
    ::testing::internal::CaptureStderr();
    WriteLog(L"off");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    g_nLogSwitch = 1;
    ::testing::internal::CaptureStderr();
    WriteLog(L"50% on");
    const std::string written = ::testing::internal::GetCapturedStderr();
    // Switched off again before the check, so a failed match cannot leave logging on for later
    // tests.
    g_nLogSwitch = 0;
    EXPECT_TRUE(::testing::internal::RE::FullMatch(
        written, "[0-2][0-9]:[0-5][0-9]:[0-5][0-9]:[0-9][0-9][0-9] ::  50% on\n"))
        << written;
}
#endif

}  // namespace
