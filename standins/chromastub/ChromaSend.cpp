// chromasend: colour broadcasts through the Chroma stand-in at a steady rate, for benchmarks.
//   chromasend [-discard] RATE SECONDS [TITLE]
// Sends RATE broadcasts a second for SECONDS; with TITLE it also sends WM_NULL to that window
// every 100 ms and reports its slowest answer. The last broadcast is CL1..CL5 = 1..5. With
// -discard the stand-in takes the broadcasts in but does not pass them on to its callback.
// Exit codes: 0 every send answered, 1 the stand-in's window is missing or a send failed,
// 2 usage.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "ChromaStubMessage.h"
#include "WinTestKit.h"

namespace {

const DWORD kAnswerTimeoutMs = 5000;
const DWORD kPingEveryMs = 100;

double NowMs(const LARGE_INTEGER& frequency)
{
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Milliseconds the window takes to answer; a negative value when it does not.
double TimedSend(HWND hwnd, UINT msg, LPARAM lParam, const LARGE_INTEGER& frequency)
{
    const double start = NowMs(frequency);
    DWORD_PTR result = 0;
    if (!::SendMessageTimeoutW(hwnd, msg, 0, lParam, SMTO_NORMAL, kAnswerTimeoutMs, &result))
        return -1.0;
    return NowMs(frequency) - start;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const bool discard = argc > 1 && std::wcscmp(argv[1], L"-discard") == 0;
    if (discard) {
        --argc;
        ++argv;
    }
    if (argc < 3 || argc > 4) {
        std::fwprintf(stderr, L"usage: chromasend [-discard] RATE SECONDS [TITLE]\n");
        return 2;
    }
    const int rate = _wtoi(argv[1]);
    const int seconds = _wtoi(argv[2]);
    if (rate <= 0 || seconds <= 0)
        return 2;
    HWND stub = wtk::WaitForWindow(kChromaStubTitle, 20000);
    HWND pinged = argc == 4 ? wtk::FindWindowByTitle(argv[3]) : nullptr;
    if (stub == nullptr || (argc == 4 && pinged == nullptr))
        return 1;

    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    const long total = static_cast<long>(rate) * seconds;
    const double period = 1000.0 / rate;
    const double start = NowMs(frequency);
    double nextPing = start;
    double slowestSend = 0.0, slowestPing = 0.0;
    long failed = 0;
    for (long k = 0; k < total; ++k) {
        // Ahead of time: wait; behind it (a slow Sleep): catch up without waiting.
        while (NowMs(frequency) < start + k * period)
            ::Sleep(1);
        ChromaStubEvent event = {1, {}};
        for (uint32_t c = 0; c < 5; ++c)
            event.Colors[c] = k + 1 == total ? c + 1 : static_cast<uint32_t>(k * 5 + c) & 0xFFFFFF;
        COPYDATASTRUCT data = {discard ? kChromaStubDiscard : 0, sizeof event, &event};
        const double sent =
            TimedSend(stub, WM_COPYDATA, reinterpret_cast<LPARAM>(&data), frequency);
        if (sent < 0)
            ++failed;
        slowestSend = std::max(slowestSend, sent);
        if (pinged != nullptr && NowMs(frequency) >= nextPing) {
            nextPing += kPingEveryMs;
            const double answered = TimedSend(pinged, WM_NULL, 0, frequency);
            if (answered < 0)
                ++failed;
            slowestPing = std::max(slowestPing, answered);
        }
    }
    const double elapsed = (NowMs(frequency) - start) / 1000.0;
    std::wprintf(L"sent %ld in %.2f s (%.0f/s), %ld unanswered, slowest send %.1f ms", total,
                 elapsed, total / elapsed, failed, slowestSend);
    if (pinged != nullptr)
        std::wprintf(L", slowest WM_NULL %.1f ms", slowestPing);
    std::wprintf(L"\n");
    return failed == 0 ? 0 : 1;
}
