// The capture stream of the music meter: a shared-mode audio client on one endpoint and its
// capture client, and the conversion of each packet into the floats the analysis reads. By
// default it is the loopback of the default output (what the computer plays). All calls come
// from the capture thread, inside its multithreaded apartment.
#pragma once

#include <windows.h>

#include <audioclient.h>
#include <mmdeviceapi.h>

#include <string>
#include <vector>

#include "ComRef.h"
#include "MusicAnalysis.h"
#include "SampleConversion.h"

class CAudioCapture {
public:
    enum class DrainResult {
        NoData,  // nothing was waiting
        Data,    // at least one packet went to the analysis
        Failed   // the stream is gone (device invalidated, packet without data, ...)
    };

    CAudioCapture();
    ~CAudioCapture();
    CAudioCapture(const CAudioCapture&) = delete;
    CAudioCapture& operator=(const CAudioCapture&) = delete;

    // `captureName` empty: loopback of the default render endpoint for the console role.
    // Otherwise the first active capture endpoint whose friendly name contains it (for systems
    // without loopback capture, such as Wine). Closes an open stream first; false when no
    // stream could be started, and then nothing is open.
    bool Open(IMMDeviceEnumerator& enumerator, const std::wstring& captureName);
    void Close();
    bool IsOpen() const { return static_cast<bool>(m_pCaptureClient); }
    // Whether the open stream is on the endpoint that Open would choose now.
    bool IsOnTarget(IMMDeviceEnumerator& enumerator, const std::wstring& captureName) const;

    // Hands every waiting packet to `analysis` (AddValues): a packet of F frames gives its
    // first F values, rounded up to a group of four. Allocates nothing.
    DrainResult Drain(CMusicAnalysis& analysis);

private:
    CComRef<IAudioClient> m_pAudioClient;
    CComRef<IAudioCaptureClient> m_pCaptureClient;
    std::wstring m_strEndpointId;
    CaptureFormat m_Format;
    std::vector<float> m_Values;  // one packet converted; sized for the buffer at Open
};
