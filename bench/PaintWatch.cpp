// Times a program's start to its first complete paint, as a user sees it: starts the program,
// waits for its window, then reads the window's pixels from the screen until they show a
// picture (not one flat colour) that stays the same for a while. Prints the milliseconds from
// the start to the first reading of that picture.
//   paintwatch.exe EXE TITLE
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "HandleOwners.h"
#include "ScreenPixels.h"

namespace {

const DWORD kTimeoutMs = 30000;
const int kStableReadings = 10;  // 10 readings, 5 ms apart: the picture stays

// The window's pixels on the screen; empty when it has no area.
std::vector<uint32_t> ReadWindow(HWND hWnd)
{
    RECT rect;
    ::GetWindowRect(hWnd, &rect);
    return wtk::ReadScreen(rect).Pixels;
}

bool IsFlat(const std::vector<uint32_t>& pixels)
{
    for (uint32_t p : pixels) {
        if ((p & 0xFFFFFF) != (pixels[0] & 0xFFFFFF))
            return false;
    }
    return true;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int count = 0;
    LPWSTR* args = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (args == nullptr || count != 3)
        return 2;
    const std::wstring exe = args[1], title = args[2];
    ::LocalFree(args);

    std::wstring commandLine = L"\"" + exe + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started = {};
    const double startMs = NowMs();
    if (!::CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &started))
        return 1;
    CKernelHandle process(started.hProcess), thread(started.hThread);

    HWND hWnd = nullptr;
    std::vector<uint32_t> candidate;
    double candidateMs = 0;
    int same = 0;
    while (NowMs() - startMs < kTimeoutMs) {
        if (hWnd == nullptr) {
            hWnd = ::FindWindowW(nullptr, title.c_str());
        } else if (::IsWindowVisible(hWnd)) {
            std::vector<uint32_t> pixels = ReadWindow(hWnd);
            if (!pixels.empty() && !IsFlat(pixels) && pixels == candidate) {
                if (++same >= kStableReadings) {
                    wprintf(L"%.0f\n", candidateMs - startMs);
                    return 0;
                }
            } else {
                candidate.swap(pixels);
                candidateMs = NowMs();
                same = 0;
            }
        }
        ::Sleep(5);
    }
    return 1;
}
