// Everything the music meter holds of the sound system: the device enumerator, the watch it
// tells about endpoint changes, and the capture stream. Opened at the meter's first step and
// released whole once the meter has been off for a while: an idle service keeps neither the
// stream nor, as far as the system lets it go, the sound driver. All calls come from the
// capture thread, inside its multithreaded apartment.
#pragma once

#include <windows.h>

#include <mmdeviceapi.h>

#include <string>

#include "CAudioCapture.h"
#include "CAudioDeviceWatch.h"
#include "ComRef.h"
#include "MusicAnalysis.h"

class CCaptureSource {
public:
    // `captureName` as CAudioCapture::Open takes it. `comReady`: the thread is in an apartment;
    // without one nothing is ever opened.
    CCaptureSource(std::wstring captureName, bool comReady);
    ~CCaptureSource();
    CCaptureSource(const CCaptureSource&) = delete;
    CCaptureSource& operator=(const CCaptureSource&) = delete;

    // Creates the enumerator and its watch when missing and (re)opens the stream; false when
    // no stream could be started.
    bool OpenStream();
    // The stream only, after it failed; the enumerator and the watch stay.
    void CloseStream() { m_Capture.Close(); }
    // The stream, the watch and the enumerator, then the libraries no object needs any more.
    void Release();

    bool IsStreamOpen() const { return m_Capture.IsOpen(); }
    // Whether the open stream is on the endpoint OpenStream would choose now.
    bool IsOnTarget();
    CAudioCapture::DrainResult Drain(CMusicAnalysis& analysis) { return m_Capture.Drain(analysis); }

    // An endpoint changed since the last call; the event is set with it (null while nothing
    // is held).
    bool TakeChange() { return m_pWatch && m_pWatch->TakeChange(); }
    HANDLE ChangedEvent() const { return m_pWatch ? m_pWatch->ChangedEvent() : nullptr; }

private:
    bool OpenEnumerator();

    std::wstring m_strCaptureName;
    bool m_bComReady;
    CComRef<IMMDeviceEnumerator> m_pEnumerator;
    CComRef<CAudioDeviceWatch> m_pWatch;  // registered with m_pEnumerator while set
    CAudioCapture m_Capture;
};
