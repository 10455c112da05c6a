// The diagnostic log on the system drive: silent as shipped, one stamped line per call when on.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "DiagLog.h"
#include "WinTestKit.h"

namespace {

const wchar_t kLogFolder[] = L"C:\\LOG";
const wchar_t kLogFile[] = L"C:\\LOG\\Lumora Lighting Control_Config.log";

// "HH:MM:SS:mmm ::  " and the text.
bool IsStampedLine(const std::string& line, const std::string& text)
{
    // Each '0' in the shape must be a digit in the line and every other character must match
    // exactly, with the text taking up the rest; "12:03:45:678 ::  In Sleep" passes, with 17 stamp
    // characters and 8 of text.
    const std::string shape = "00:00:00:000 ::  ";
    if (line.size() != shape.size() + text.size() ||
        line.compare(shape.size(), text.size(), text) != 0)
        return false;
    for (size_t i = 0; i < shape.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(line[i])) != 0;
        if (shape[i] == '0' ? !digit : line[i] != shape[i])
            return false;
    }
    return true;
}

class DiagLogFile : public ::testing::Test {
protected:
    // A folder left by an earlier run would make the "creates nothing" checks fail, so each test
    // starts without it.
    void SetUp() override { wtk::RemoveTree(kLogFolder); }
    void TearDown() override
    {
        // The switch is a global shared by every test in the program, so it is put back to the
        // shipped 0 before the folder is removed.
        g_nLogSwitch = 0;
        wtk::RemoveTree(kLogFolder);
    }
};

TEST_F(DiagLogFile, SwitchedOffAsShippedItCreatesNothing)
{
    ASSERT_EQ(g_nLogSwitch, 0);
    WriteLog(L"STEP CreateDlg");
    WriteLog(L"In Sleep");
    EXPECT_FALSE(wtk::PathExists(kLogFolder));
}

TEST_F(DiagLogFile, SwitchedOnItAppendsOneStampedLinePerCall)
{
    g_nLogSwitch = 1;
    // The text holds "%" and "%s", and the expectation below shows it is written as given, not
    // used as a format.
    WriteLog(L"100% in_SendLed2Dev %s");
    WriteLog(L"In Sleep");
    const std::string content = wtk::ReadFileBytes(kLogFile);
    const size_t firstEnd = content.find("\r\n");
    ASSERT_NE(firstEnd, std::string::npos) << content;
    EXPECT_TRUE(IsStampedLine(content.substr(0, firstEnd), "100% in_SendLed2Dev %s")) << content;
    // Past the first CRLF there must be exactly one more line, ending in CRLF, so the file holds
    // two lines and nothing else.
    const std::string rest = content.substr(firstEnd + 2);
    ASSERT_GE(rest.size(), 2u) << content;
    EXPECT_EQ(rest.substr(rest.size() - 2), "\r\n");
    EXPECT_TRUE(IsStampedLine(rest.substr(0, rest.size() - 2), "In Sleep")) << content;
}

TEST_F(DiagLogFile, AnyOtherSwitchValueIsOff)
{
    // The log is on only for 1; 2 behaves like 0.
    g_nLogSwitch = 2;
    WriteLog(L"text");
    EXPECT_FALSE(wtk::PathExists(kLogFolder));
}

}  // namespace
