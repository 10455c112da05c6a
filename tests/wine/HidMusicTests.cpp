// The music meter end to end: the test plays tones into the PulseAudio null sink of the Wine
// environment (scripts/wine-env.sh), a real hid.exe captures the sink's monitor and drives a
// virtual module, and the module's journal shows the meter. Wine refuses loopback capture, so
// the service is pointed at the monitor through LUMORA_CAPTURE_ENDPOINT.
#include <windows.h>
#include <tlhelp32.h>

#include <audioclient.h>
#include <mmdeviceapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "CHidServiceTest.h"
#include "ComRef.h"
#include "HandleOwners.h"
#include "Journal.h"
#include "InterProgram.h"
#include "WinTestKit.h"

namespace {

const wchar_t kSinkName[] = L"Lumora-Test-Sink";
const wchar_t kMonitorName[] = L"Monitor of Lumora-Test-Sink";
// The sink as scripts/wine-env.sh loads it, for taking it away and bringing it back.
const wchar_t kUnloadSink[] = L"unload-module module-null-sink";
const wchar_t kLoadSink[] =
    L"load-module module-null-sink sink_name=lumora_test "
    L"sink_properties=device.description=Lumora-Test-Sink";
const int kLeds = 8;
// The meter's marker in the journal: reversed, which neither the dark nor the profile output is.
const int32_t kMeterDirection = 1;

// {A45C254E-DF1C-4EFD-8020-67D146A850E0}, 14: the endpoint's friendly name.
const PROPERTYKEY kFriendlyNameKey = {
    {0xa45c254e, 0xdf1c, 0x4efd, {0x80, 0x20, 0x67, 0xd1, 0x46, 0xa8, 0x50, 0xe0}}, 14};

ColorRef PaletteColor(int j)
{
    return 0x00102030u + 0x00010101u * static_cast<ColorRef>(j);
}

// A sine of adjustable amplitude, played without pause into the named output; amplitude 0 is
// silence. Shared mode, 32-bit float as the engine mixes.
class CTonePlayer {
public:
    ~CTonePlayer() { Close(); }

    bool Open(const wchar_t* endpointName, double frequency)
    {
        Close();
        CComRef<IMMDeviceEnumerator> enumerator;
        CComRef<IMMDeviceCollection> endpoints;
        UINT count = 0;
        if (FAILED(::CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                                      __uuidof(IMMDeviceEnumerator), enumerator.ReceiveVoid())) ||
            FAILED(enumerator->EnumAudioEndpoints(eRender, DEVICE_STATE_ACTIVE,
                                                  endpoints.Receive())) ||
            FAILED(endpoints->GetCount(&count)))
            return false;
        CComRef<IMMDevice> device;
        for (UINT i = 0; i < count && !m_pClient; ++i) {
            if (SUCCEEDED(endpoints->Item(i, device.Receive())) &&
                NameContains(device.Get(), endpointName))
                device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr,
                                 m_pClient.ReceiveVoid());
        }
        if (!m_pClient)
            return false;
        WAVEFORMATEX* format = nullptr;
        if (FAILED(m_pClient->GetMixFormat(&format)))
            return false;
        const bool isFloat =
            format->wBitsPerSample == 32 && (format->wFormatTag == WAVE_FORMAT_IEEE_FLOAT ||
                                             format->wFormatTag == WAVE_FORMAT_EXTENSIBLE);
        m_channels = format->nChannels;
        m_step = 2.0 * 3.14159265358979 * frequency / format->nSamplesPerSec;
        const REFERENCE_TIME kBuffer50ms = 500000;
        const HRESULT hr = isFloat ? m_pClient->Initialize(AUDCLNT_SHAREMODE_SHARED, 0, kBuffer50ms,
                                                           0, format, nullptr)
                                   : E_FAIL;
        ::CoTaskMemFree(format);
        if (FAILED(hr) || FAILED(m_pClient->GetBufferSize(&m_bufferFrames)) ||
            FAILED(m_pClient->GetService(__uuidof(IAudioRenderClient), m_pRender.ReceiveVoid())))
            return false;
        Fill();  // a full buffer before the start: no underrun at once
        if (FAILED(m_pClient->Start()))
            return false;
        m_bRunning = true;
        m_thread = std::thread([this] { Run(); });
        return true;
    }

    void SetAmplitude(float amplitude) { m_amplitude.store(amplitude); }

    void Close()
    {
        m_bRunning = false;
        if (m_thread.joinable())
            m_thread.join();
        if (m_pClient)
            m_pClient->Stop();
        m_pRender.Reset();
        m_pClient.Reset();
    }

private:
    static bool NameContains(IMMDevice* device, const wchar_t* part)
    {
        CComRef<IPropertyStore> store;
        PROPVARIANT name;
        ::PropVariantInit(&name);
        const bool found = SUCCEEDED(device->OpenPropertyStore(STGM_READ, store.Receive())) &&
                           SUCCEEDED(store->GetValue(kFriendlyNameKey, &name)) &&
                           name.vt == VT_LPWSTR && std::wcsstr(name.pwszVal, part) != nullptr;
        ::PropVariantClear(&name);
        return found;
    }

    void Run()
    {
        // The render thread joins the test's apartment kind: multithreaded.
        ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        while (m_bRunning) {
            Fill();
            ::Sleep(5);
        }
        ::CoUninitialize();
    }

    void Fill()
    {
        UINT32 padding = 0;
        if (FAILED(m_pClient->GetCurrentPadding(&padding)) || padding >= m_bufferFrames)
            return;
        const UINT32 frames = m_bufferFrames - padding;
        BYTE* data = nullptr;
        if (FAILED(m_pRender->GetBuffer(frames, &data)))
            return;
        float* out = reinterpret_cast<float*>(data);
        const float amplitude = m_amplitude.load();
        for (UINT32 f = 0; f < frames; ++f, m_phase += m_step) {
            const float value = amplitude * static_cast<float>(std::sin(m_phase));
            for (int c = 0; c < m_channels; ++c)
                *out++ = value;
        }
        m_phase = std::fmod(m_phase, 2.0 * 3.14159265358979);
        m_pRender->ReleaseBuffer(frames, 0);
    }

    CComRef<IAudioClient> m_pClient;
    CComRef<IAudioRenderClient> m_pRender;
    UINT32 m_bufferFrames = 0;
    int m_channels = 0;
    double m_phase = 0.0;
    double m_step = 0.0;
    std::atomic<float> m_amplitude{0.0f};
    std::atomic<bool> m_bRunning{false};
    std::thread m_thread;
};

// Lit LEDs of one meter call, or -1 when the call is not a well-formed meter: effect 1, the
// reversed direction, every LED either its palette colour or dark, the lit ones at the top.
int LitLeds(const wtk::JournalCall& c)
{
    if (c.IsPhase || c.Effect != 1 || c.Direction != kMeterDirection || c.LedCount != kLeds)
        return -1;
    int lit = 0;
    for (int j = 0; j < kLeds; ++j) {
        const ColorRef color = c.Colors[kLeds - 1 - j];
        if (color == PaletteColor(j) && lit == j)
            ++lit;
        else if (color != 0)
            return -1;
    }
    return lit;
}

bool IsMeter(const wtk::JournalCall& c)
{
    return LitLeds(c) >= 0;
}

bool IsLitMeter(const wtk::JournalCall& c)
{
    return LitLeds(c) > 0;
}

// Starts a Unix program on the environment's sound server. Wine starts it but hands back no
// handle to wait on, so callers wait for its effect.
bool StartUnixProgram(std::wstring command)
{
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    if (!::CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &startup, &process))
        return false;
    if (process.hThread != nullptr)
        ::CloseHandle(process.hThread);
    if (process.hProcess != nullptr)
        ::CloseHandle(process.hProcess);
    return true;
}

bool StartPactl(const wchar_t* arguments)
{
    return StartUnixProgram(std::wstring(L"Z:\\usr\\bin\\pactl ") + arguments);
}

// The capture streams the sound server has open (its source outputs) by index: every stream
// opened gets a new one. The shell moves pactl's list into place once it is complete.
bool ReadCaptureStreams(std::vector<int>& streams)
{
    static int s_reads = 0;
    const std::wstring unixPath = L"/tmp/lumora-hidmusic-" +
                                  std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(++s_reads);
    std::wstring path = L"Z:" + unixPath;
    std::replace(path.begin(), path.end(), L'/', L'\\');
    if (!StartUnixProgram(L"Z:\\bin\\sh -c \"pactl list short source-outputs >" + unixPath +
                          L".part && mv " + unixPath + L".part " + unixPath + L"\""))
        return false;
    if (!wtk::WaitUntil([&] { return wtk::PathExists(path); }, 10000, 50))
        return false;
    const std::string list = wtk::ReadFileBytes(path);
    ::DeleteFileW(path.c_str());
    streams.clear();
    size_t line = 0;
    while (line < list.size()) {
        const size_t end = std::min(list.find('\n', line), list.size());
        if (end > line)
            streams.push_back(std::atoi(list.c_str() + line));
        line = end + 1;
    }
    return true;
}

// Whether a module of this name is loaded into the process.
bool IsLoaded(DWORD pid, const wchar_t* module)
{
    CFileHandle snapshot(::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid));
    MODULEENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    bool found = false;
    for (BOOL more = snapshot && ::Module32FirstW(snapshot.Get(), &entry); more && !found;
         more = ::Module32NextW(snapshot.Get(), &entry))
        found = ::lstrcmpiW(entry.szModule, module) == 0;
    return found;
}

class HidMusic : public CHidServiceTest {
protected:
    void SetUp() override
    {
        CHidServiceTest::SetUp();
        ::SetEnvironmentVariableW(L"LUMORA_CAPTURE_ENDPOINT", kMonitorName);
        ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        ASSERT_TRUE(m_tone.Open(kSinkName, 100.0))
            << "no output \"Lumora-Test-Sink\": scripts/wine-env.sh starts PulseAudio with it";
        Configure("modules=1\r\nleds=8\r\n");
        Register();
    }

    void TearDown() override
    {
        CHidServiceTest::TearDown();
        if (m_bSinkRemoved) {
            StartPactl(kLoadSink);
            ::Sleep(1000);
        }
        m_tone.Close();
        ::CoUninitialize();
        ::SetEnvironmentVariableW(L"LUMORA_CAPTURE_ENDPOINT", nullptr);
    }

    static Settings MusicSettings(int32_t audioSw, int32_t level)
    {
        Settings settings = DefaultSettings();
        settings.audio_sw = audioSw;
        settings.music.Level = level;
        settings.music.Direction = kMeterDirection;
        for (int j = 0; j < kLeds; ++j)
            settings.music.Colors[j] = PaletteColor(j);
        // The profile output while music mode is off, plainly not a meter: one module is
        // driven by its own record.
        settings.Profiles[0].Kinds[DeviceKindDram].Effects[1] = DefaultEffectInfo(3);
        return settings;
    }

    // Music mode off from the start, the profile output shown, and `amplitude` playing.
    void StartWithMusicOff(float amplitude)
    {
        m_tone.SetAmplitude(amplitude);
        StoreSettings(MusicSettings(0, 1));
        StartHid();
        ASSERT_TRUE(WaitForCalls(1, [](const wtk::JournalCall& c) { return c.Effect == 3; }));
    }

    // Stores the settings and has the service apply them; returns the time just before.
    int64_t Apply(int32_t audioSw, int32_t level)
    {
        const int64_t now = wtk::WallClockMs();
        StoreSettings(MusicSettings(audioSw, level));
        EXPECT_TRUE(wtk::PostToWindow(kHidWindowTitle, kApplySettingsMessage));
        return now;
    }

    // A lit meter call from `fromMs` on.
    bool WaitForLitMeterFrom(int64_t fromMs)
    {
        return WaitForCalls(
            1, [&](const wtk::JournalCall& c) { return c.TimeMs >= fromMs && IsLitMeter(c); });
    }

    // The lit counts of the meter calls from `fromMs` to `toMs`.
    std::vector<int> LitBetween(int64_t fromMs, int64_t toMs) const
    {
        std::vector<int> lit;
        for (const wtk::JournalCall& c : Calls()) {
            if (c.TimeMs >= fromMs && c.TimeMs < toMs && !c.IsPhase)
                lit.push_back(LitLeds(c));
        }
        return lit;
    }

    // Plays `amplitude` for a while and returns the meter's lit counts once it has settled.
    std::vector<int> Listen(float amplitude)
    {
        m_tone.SetAmplitude(amplitude);
        ::Sleep(1000);
        const int64_t from = wtk::WallClockMs();
        ::Sleep(1500);
        return LitBetween(from, wtk::WallClockMs());
    }

    CTonePlayer m_tone;
    bool m_bSinkRemoved = false;
};

int Median(std::vector<int> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Sine amplitudes a few dB apart where the meter of Level 1 moves: silence, then louder and
// louder, then silence again. The meter is read as the median of 1.5 s of calls, 20 a second.
TEST_F(HidMusic, LouderSoundLightsMoreLedsAndSilenceLeavesThemDark)
{
    StoreSettings(MusicSettings(1, 1));
    StartHid();
    ASSERT_TRUE(WaitForCalls(1, IsMeter));

    const float amplitudes[] = {0.0f, 0.0009f, 0.0018f, 0.004f, 0.0f};
    std::vector<int> medians;
    for (float amplitude : amplitudes) {
        const std::vector<int> lit = Listen(amplitude);
        ASSERT_GE(lit.size(), 20u) << "amplitude " << amplitude << ": the meter stalled";
        for (int count : lit)
            ASSERT_GE(count, 0) << "amplitude " << amplitude << ": not a meter call";
        medians.push_back(Median(lit));
        if (amplitude == 0.0f) {
            EXPECT_EQ(0, *std::max_element(lit.begin(), lit.end())) << "silence lit the meter";
        }
    }
    // The meter of one tone swings by a few LEDs with the tone's phase in the history, so
    // neighbours 6 dB apart may tie; quiet against loud, 13 dB apart, never does.
    const std::string all = ::testing::PrintToString(medians);
    EXPECT_GT(medians[3], medians[1]) << all;
    EXPECT_LE(medians[1], medians[2]) << all;
    EXPECT_LE(medians[2], medians[3]) << all;
}

// Music mode off: the meter is not shown whatever plays. Apply turns it on with the Level of
// the settings: Level 0 is a gain of 0 and keeps it dark; Level 1 lights it at once, the
// capture thread woken by the engine's first meter pass.
TEST_F(HidMusic, ApplyTurnsTheMeterOnWithTheGainOfTheLevel)
{
    StartWithMusicOff(0.01f);
    ::Sleep(1500);
    const std::vector<wtk::JournalCall> profile = Calls();
    EXPECT_EQ(0, std::count_if(profile.begin(), profile.end(), IsMeter));

    const int64_t levelZero = wtk::WallClockMs();
    StoreSettings(MusicSettings(1, 0));
    ASSERT_TRUE(wtk::PostToWindow(kHidWindowTitle, kApplySettingsMessage));
    ASSERT_TRUE(WaitForCalls(
        1, [&](const wtk::JournalCall& c) { return c.TimeMs >= levelZero && IsMeter(c); }));
    ::Sleep(1500);
    const std::vector<int> dark = LitBetween(levelZero, wtk::WallClockMs());
    ASSERT_GE(dark.size(), 20u);
    EXPECT_EQ(0, *std::max_element(dark.begin(), dark.end())) << "a gain of 0 lit the meter";

    const int64_t levelOne = wtk::WallClockMs();
    StoreSettings(MusicSettings(1, 1));
    ASSERT_TRUE(wtk::PostToWindow(kHidWindowTitle, kApplySettingsMessage));
    ASSERT_TRUE(WaitForCalls(
        1, [&](const wtk::JournalCall& c) { return c.TimeMs >= levelOne && LitLeds(c) > 0; }));
    // The new worker starts after the pause of apply; its first pass still shows the level of
    // gain 0, and the capture thread, woken by that pass, has the tone's level ready for one
    // of the next passes.
    int64_t previous = levelOne;
    int64_t firstMeter = -1;
    int64_t firstLit = -1;
    for (const wtk::JournalCall& c : Calls()) {
        if (c.TimeMs < levelOne || !IsMeter(c))
            continue;
        if (firstMeter < 0 && c.TimeMs - previous > 500)
            firstMeter = c.TimeMs;
        if (firstMeter >= 0 && firstLit < 0 && LitLeds(c) > 0)
            firstLit = c.TimeMs;
        previous = c.TimeMs;
    }
    ASSERT_GE(firstMeter, 0) << "no pause between the two workers";
    ASSERT_GE(firstLit, 0);
    EXPECT_LE(firstLit - firstMeter, 300);
}

// While music mode is off nothing is analysed, so nothing reads the stream: the level the
// meter showed last is still there when music mode comes back, and the first meter pass shows
// it although the sound stopped long ago. Had the stream been read meanwhile, the silence
// would have brought the level down to 0 within a fraction of a second.
TEST_F(HidMusic, MusicModeOffReadsNothing)
{
    m_tone.SetAmplitude(0.004f);
    StoreSettings(MusicSettings(1, 1));
    StartHid();
    ASSERT_TRUE(WaitForCalls(1, IsLitMeter));
    ::Sleep(500);

    const int64_t off = wtk::WallClockMs();
    StoreSettings(MusicSettings(0, 1));
    ASSERT_TRUE(wtk::PostToWindow(kHidWindowTitle, kApplySettingsMessage));
    ASSERT_TRUE(WaitForCalls(
        1, [&](const wtk::JournalCall& c) { return c.TimeMs >= off && c.Effect == 3; }));
    m_tone.SetAmplitude(0.0f);
    ::Sleep(2500);

    const int64_t on = wtk::WallClockMs();
    StoreSettings(MusicSettings(1, 1));
    ASSERT_TRUE(wtk::PostToWindow(kHidWindowTitle, kApplySettingsMessage));
    ASSERT_TRUE(
        WaitForCalls(4, [&](const wtk::JournalCall& c) { return c.TimeMs >= on && IsMeter(c); }));
    ::Sleep(1500);
    std::vector<int> lit = LitBetween(on, wtk::WallClockMs());
    ASSERT_GE(lit.size(), 4u);
    EXPECT_GT(lit.front(), 0) << "the level was brought down while music mode was off";
    // Then the first steps read the silence, and the meter goes dark.
    EXPECT_EQ(0, lit.back());
}

// The sound server loses the sink under the running meter and gets it back: the capture
// thread sees its stream fail, tries again after growing pauses and lights the meter again.
TEST_F(HidMusic, MeterComesBackWhenTheSoundDeviceReturns)
{
    m_tone.SetAmplitude(0.004f);
    StoreSettings(MusicSettings(1, 1));
    StartHid();
    ASSERT_TRUE(WaitForCalls(1, IsLitMeter));

    m_tone.Close();
    m_bSinkRemoved = true;
    ASSERT_TRUE(StartPactl(kUnloadSink));
    const int64_t gone = wtk::WallClockMs();
    ASSERT_TRUE(WaitForCalls(1, [&](const wtk::JournalCall& c) {
        return c.TimeMs >= gone && LitLeds(c) == 0;
    })) << "the meter stayed lit without a device";
    const int64_t dark = wtk::WallClockMs();
    ::Sleep(2000);
    const std::vector<int> lost = LitBetween(dark, wtk::WallClockMs());
    ASSERT_GE(lost.size(), 20u) << "the meter stalled without a device";
    EXPECT_EQ(0, *std::max_element(lost.begin(), lost.end()));

    ASSERT_TRUE(StartPactl(kLoadSink));
    const int64_t back = wtk::WallClockMs();
    // The tone plays again as soon as the sink is there.
    ASSERT_TRUE(wtk::WaitUntil([&] { return m_tone.Open(kSinkName, 100.0); }, 5000, 100));
    m_bSinkRemoved = false;
    // The pauses between the service's attempts have grown to a few seconds by now.
    EXPECT_TRUE(WaitForCalls(
        1, [&](const wtk::JournalCall& c) { return c.TimeMs >= back && IsLitMeter(c); }, 10000));
}

// Music mode off from the start, as most users leave it: the service loads no sound driver and
// opens no stream. Switched on, the meter captures and shows the sound at once.
TEST_F(HidMusic, IdleStartOpensNothingUntilMusicModeIsSwitchedOn)
{
    StartWithMusicOff(0.004f);
    ::Sleep(1000);
    std::vector<int> streams;
    ASSERT_TRUE(ReadCaptureStreams(streams));
    EXPECT_EQ(std::vector<int>(), streams);
    EXPECT_FALSE(IsLoaded(m_hid.Pid(), L"mmdevapi.dll"));
    EXPECT_FALSE(IsLoaded(m_hid.Pid(), L"winepulse.drv"));

    EXPECT_TRUE(WaitForLitMeterFrom(Apply(1, 1)));
    ASSERT_TRUE(ReadCaptureStreams(streams));
    EXPECT_EQ(1u, streams.size());
}

// An apply hides the meter for about a second and keeps the stream; music mode off releases it
// a few seconds later, and music mode on opens a new one that lights the meter again.
TEST_F(HidMusic, StreamIsReleasedAfterMusicModeGoesOffAndOpenedAgain)
{
    m_tone.SetAmplitude(0.004f);
    StoreSettings(MusicSettings(1, 1));
    StartHid();
    ASSERT_TRUE(WaitForCalls(1, IsLitMeter));
    std::vector<int> first;
    ASSERT_TRUE(ReadCaptureStreams(first));
    ASSERT_EQ(1u, first.size());

    // The new worker's passes come after the apply's pause of a second.
    ASSERT_TRUE(WaitForLitMeterFrom(Apply(1, 1) + 900));
    std::vector<int> streams;
    ASSERT_TRUE(ReadCaptureStreams(streams));
    EXPECT_EQ(first, streams) << "the apply reopened the stream";

    Apply(0, 1);
    EXPECT_TRUE(wtk::WaitUntil(
        [&] { return ReadCaptureStreams(streams) && streams.empty(); }, 20000, 500))
        << "the stream stayed open with music mode off";

    EXPECT_TRUE(WaitForLitMeterFrom(Apply(1, 1)));
    ASSERT_TRUE(ReadCaptureStreams(streams));
    ASSERT_EQ(1u, streams.size());
    EXPECT_NE(first, streams);
}

}  // namespace
