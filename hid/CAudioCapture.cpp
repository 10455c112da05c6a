/*
 * Opens one shared-mode capture stream and drains it into the music analysis. Open picks the
 * endpoint, checks the engine's mix format and initialises the client with it, then sizes the
 * packet buffer from the engine's buffer. Members are assigned only after every step has
 * succeeded. Drain takes packets until the engine has none, converts each into m_Values and hands
 * the values to the analysis. Close stops and drops the clients, and IsOnTarget compares the
 * stored endpoint id with the endpoint a fresh search would choose.
 */
#include "CAudioCapture.h"

#include <algorithm>
#include <cwchar>
#include <memory>

namespace {

// Enough for every packet of a full buffer: the drain never runs unbounded on a stream that
// delivers as fast as it is read.
const int kMaxPacketsPerDrain = 512;

// {A45C254E-DF1C-4EFD-8020-67D146A850E0}, 14: the endpoint's friendly name.
const PROPERTYKEY kFriendlyNameKey = {
    {0xa45c254e, 0xdf1c, 0x4efd, {0x80, 0x20, 0x67, 0xd1, 0x46, 0xa8, 0x50, 0xe0}}, 14};

// The mix format and endpoint id come back in COM task memory, so the unique_ptr types below free
// them through CoTaskMemFree.
struct CCoTaskMemFree {
    void operator()(void* p) const { ::CoTaskMemFree(p); }
};
typedef std::unique_ptr<WAVEFORMATEX, CCoTaskMemFree> CMixFormat;
typedef std::unique_ptr<wchar_t, CCoTaskMemFree> CCoTaskString;

// Owner of one property value.
class CPropVariant {
public:
    CPropVariant() { ::PropVariantInit(&m_value); }
    ~CPropVariant() { ::PropVariantClear(&m_value); }
    CPropVariant(const CPropVariant&) = delete;
    CPropVariant& operator=(const CPropVariant&) = delete;
    PROPVARIANT* Receive() { return &m_value; }
    // Only a string-valued property yields text; any other variant type gives null, which
    // NameContains treats as no match.
    const wchar_t* Text() const { return m_value.vt == VT_LPWSTR ? m_value.pwszVal : nullptr; }

private:
    PROPVARIANT m_value;
};

// The subformat GUID that stands for a plain format tag in an extensible format.
GUID SubformatOfTag(WORD tag)
{
    // Subformats standing for plain tags share this base and differ only in Data1, which holds the
    // tag.
    GUID guid = {0x00000000, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
    guid.Data1 = tag;
    return guid;
}

// The engine's format as the conversion knows it; false for anything but PCM or IEEE float.
bool ToCaptureFormat(const WAVEFORMATEX& wave, CaptureFormat& format)
{
    WORD tag = wave.wFormatTag;
    if (tag == WAVE_FORMAT_EXTENSIBLE) {
        // cbSize must cover the extensible tail before SubFormat is read through the cast.
        if (wave.cbSize < sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX))
            return false;
        const GUID& sub = reinterpret_cast<const WAVEFORMATEXTENSIBLE&>(wave).SubFormat;
        if (IsEqualGUID(sub, SubformatOfTag(WAVE_FORMAT_PCM)))
            tag = WAVE_FORMAT_PCM;
        else if (IsEqualGUID(sub, SubformatOfTag(WAVE_FORMAT_IEEE_FLOAT)))
            tag = WAVE_FORMAT_IEEE_FLOAT;
        else
            return false;
    }
    if (tag != WAVE_FORMAT_PCM && tag != WAVE_FORMAT_IEEE_FLOAT)
        return false;
    format.Channels = wave.nChannels;
    format.BitsPerSample = wave.wBitsPerSample;
    format.BlockAlign = wave.nBlockAlign;
    format.IsFloat = tag == WAVE_FORMAT_IEEE_FLOAT;
    // A PCM or float format still fails here when the conversion cannot handle its channel or bit
    // counts.
    return IsSupportedFormat(format);
}

bool NameContains(IMMDevice& device, const std::wstring& part)
{
    CComRef<IPropertyStore> store;
    if (FAILED(device.OpenPropertyStore(STGM_READ, store.Receive())))
        return false;
    CPropVariant name;
    if (FAILED(store->GetValue(kFriendlyNameKey, name.Receive())) || name.Text() == nullptr)
        return false;
    // The match is case-sensitive: a name containing "USB" does not match "usb".
    return std::wcsstr(name.Text(), part.c_str()) != nullptr;
}

// The endpoint to capture from, and whether it is an output read back through loopback.
CComRef<IMMDevice> FindEndpoint(IMMDeviceEnumerator& enumerator, const std::wstring& captureName,
                                bool& loopback)
{
    CComRef<IMMDevice> device;
    loopback = captureName.empty();
    if (loopback) {
        if (FAILED(enumerator.GetDefaultAudioEndpoint(eRender, eConsole, device.Receive())))
            device.Reset();
        return device;
    }
    CComRef<IMMDeviceCollection> endpoints;
    UINT count = 0;
    if (FAILED(enumerator.EnumAudioEndpoints(eCapture, DEVICE_STATE_ACTIVE, endpoints.Receive())) ||
        FAILED(endpoints->GetCount(&count)))
        return device;
    for (UINT i = 0; i < count; ++i) {
        // The first matching endpoint in the enumeration's order wins.
        if (SUCCEEDED(endpoints->Item(i, device.Receive())) &&
            NameContains(*device.Get(), captureName))
            return device;
    }
    // Without this the last endpoint tried would be returned although its name did not match.
    device.Reset();
    return device;
}

std::wstring EndpointId(IMMDevice& device)
{
    wchar_t* raw = nullptr;
    if (FAILED(device.GetId(&raw)))
        return std::wstring();
    CCoTaskString id(raw);
    return id ? std::wstring(id.get()) : std::wstring();
}

size_t RoundUpToFour(size_t n)
{
    // Example: 10 gives 12, 8 stays 8 and 0 stays 0.
    return (n + 3) / 4 * 4;
}

}  // namespace

CAudioCapture::CAudioCapture() : m_Format() {}

CAudioCapture::~CAudioCapture()
{
    Close();
}

bool CAudioCapture::Open(IMMDeviceEnumerator& enumerator, const std::wstring& captureName)
{
    // Closing first means any failure below leaves nothing open.
    Close();
    bool loopback = false;
    CComRef<IMMDevice> device = FindEndpoint(enumerator, captureName, loopback);
    if (!device)
        return false;
    CComRef<IAudioClient> audioClient;
    if (FAILED(device->Activate(__uuidof(IAudioClient), CLSCTX_ALL, nullptr,
                                audioClient.ReceiveVoid())))
        return false;
    WAVEFORMATEX* rawFormat = nullptr;
    if (FAILED(audioClient->GetMixFormat(&rawFormat)) || rawFormat == nullptr)
        return false;
    const CMixFormat mixFormat(rawFormat);
    CaptureFormat format = {};
    if (!ToCaptureFormat(*mixFormat, format))
        return false;
    // Buffer duration and period 0: the engine's defaults.
    const DWORD flags = loopback ? AUDCLNT_STREAMFLAGS_LOOPBACK : 0;
    // Initialising with the mix format itself makes the engine deliver packets in exactly the
    // format ToCaptureFormat accepted.
    if (FAILED(audioClient->Initialize(AUDCLNT_SHAREMODE_SHARED, flags, 0, 0, mixFormat.get(),
                                       nullptr)))
        return false;
    UINT32 bufferFrames = 0;
    if (FAILED(audioClient->GetBufferSize(&bufferFrames)) || bufferFrames == 0)
        return false;
    CComRef<IAudioCaptureClient> captureClient;
    if (FAILED(audioClient->GetService(__uuidof(IAudioCaptureClient), captureClient.ReceiveVoid())))
        return false;
    if (FAILED(audioClient->Start()))
        return false;

    // Example: 441 frames of stereo give 882 values, rounded up to 884.
    m_Values.assign(RoundUpToFour(static_cast<size_t>(bufferFrames) * format.Channels), 0.0f);
    m_Format = format;
    // An empty id, from a failed GetId, never counts as on target in IsOnTarget.
    m_strEndpointId = EndpointId(*device.Get());
    m_pAudioClient = std::move(audioClient);
    m_pCaptureClient = std::move(captureClient);
    return true;
}

void CAudioCapture::Close()
{
    // Stop comes before the clients are dropped. m_Values and m_Format stay until the next Open
    // replaces them.
    if (m_pAudioClient)
        m_pAudioClient->Stop();
    m_pCaptureClient.Reset();
    m_pAudioClient.Reset();
    m_strEndpointId.clear();
}

bool CAudioCapture::IsOnTarget(IMMDeviceEnumerator& enumerator,
                               const std::wstring& captureName) const
{
    if (!IsOpen())
        return false;
    bool loopback = false;
    CComRef<IMMDevice> device = FindEndpoint(enumerator, captureName, loopback);
    return device && !m_strEndpointId.empty() && EndpointId(*device.Get()) == m_strEndpointId;
}

CAudioCapture::DrainResult CAudioCapture::Drain(CMusicAnalysis& analysis)
{
    if (!IsOpen())
        return DrainResult::Failed;
    DrainResult result = DrainResult::NoData;
    // The loop is capped so a stream that delivers as fast as it is read cannot keep Drain running
    // forever.
    for (int packet = 0; packet < kMaxPacketsPerDrain; ++packet) {
        // GetBuffer itself, not the next packet's size: some systems report a lost device only
        // there, and an empty buffer answers with zero frames all the same.
        BYTE* data = nullptr;
        UINT32 frames = 0;
        DWORD flags = 0;
        const HRESULT hr = m_pCaptureClient->GetBuffer(&data, &frames, &flags, nullptr, nullptr);
        if (FAILED(hr))
            return DrainResult::Failed;
        // With AUDCLNT_S_BUFFER_EMPTY nothing was acquired, so nothing is released; a successful
        // get of zero frames is released with 0.
        if (hr == AUDCLNT_S_BUFFER_EMPTY || frames == 0) {
            if (hr != AUDCLNT_S_BUFFER_EMPTY)
                m_pCaptureClient->ReleaseBuffer(0);
            return result;
        }
        const bool silent = (flags & AUDCLNT_BUFFERFLAGS_SILENT) != 0;
        if (data == nullptr && !silent) {
            // Frames without data: the stream cannot be trusted any more.
            m_pCaptureClient->ReleaseBuffer(frames);
            return DrainResult::Failed;
        }
        // Silent packets go through the conversion with their flag, because their data pointer may
        // be null.
        const size_t written =
            ConvertPacket(data, frames, m_Format, silent, m_Values.data(), m_Values.size());
        // As many values as the packet has frames, in whole groups of four.
        const size_t used = std::min(written, RoundUpToFour(frames)) / 4 * 4;
        analysis.AddValues(m_Values.data(), used);
        // The packet is released only after the analysis has read its values.
        if (FAILED(m_pCaptureClient->ReleaseBuffer(frames)))
            return DrainResult::Failed;
        result = DrainResult::Data;
    }
    return result;
}
