// Stand-in for the program a file association starts: appends one line with the document it
// was given, in UTF-8, to the record file, and ends.
//   openrecord.exe RECORD_FILE DOCUMENT
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "FileSystem.h"
#include "DeviceDescriptionParser.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int count = 0;
    LPWSTR* args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (args == nullptr)
        return 2;
    int result = 2;
    if (count == 3)
        result = AppendToFile(args[1], WideToUtf8(args[2]) + "\r\n") ? 0 : 1;
    ::LocalFree(args);
    return result;
}
