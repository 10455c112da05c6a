#include "CCaptureSource.h"

#include <objbase.h>

#include <utility>

CCaptureSource::CCaptureSource(std::wstring captureName, bool comReady)
    : m_strCaptureName(std::move(captureName)), m_bComReady(comReady)
{
}

CCaptureSource::~CCaptureSource()
{
    Release();
}

bool CCaptureSource::OpenEnumerator()
{
    if (m_pEnumerator)
        return true;
    if (!m_bComReady ||
        FAILED(::CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL,
                                  __uuidof(IMMDeviceEnumerator), m_pEnumerator.ReceiveVoid()))) {
        m_pEnumerator.Reset();
        return false;
    }
    // Without the watch the stream still works; it only does not follow endpoint changes.
    m_pWatch = CAudioDeviceWatch::Create();
    if (m_pWatch && FAILED(m_pEnumerator->RegisterEndpointNotificationCallback(m_pWatch.Get())))
        m_pWatch.Reset();
    return true;
}

bool CCaptureSource::OpenStream()
{
    return OpenEnumerator() && m_Capture.Open(*m_pEnumerator.Get(), m_strCaptureName);
}

void CCaptureSource::Release()
{
    m_Capture.Close();
    // No notice may reach the watch once it is unregistered.
    if (m_pWatch) {
        m_pEnumerator->UnregisterEndpointNotificationCallback(m_pWatch.Get());
        m_pWatch.Reset();
    }
    const bool held = static_cast<bool>(m_pEnumerator);
    m_pEnumerator.Reset();
    // The sound system's libraries stay loaded after their last object unless asked to go.
    if (held)
        ::CoFreeUnusedLibraries();
}

bool CCaptureSource::IsOnTarget()
{
    return m_pEnumerator && m_Capture.IsOnTarget(*m_pEnumerator.Get(), m_strCaptureName);
}
