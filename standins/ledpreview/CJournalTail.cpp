#include "CJournalTail.h"

#include "HandleOwners.h"

namespace {

const DWORD kChunkBytes = 64 * 1024;

}  // namespace

CJournalTail::Poll CJournalTail::Read(std::string& appended)
{
    appended.clear();
    // Opened per poll, sharing everything, so the writer and deleters are never in the way.
    CFileHandle file(::CreateFileW(m_path.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    BY_HANDLE_FILE_INFORMATION info = {};
    if (!file || !::GetFileInformationByHandle(file.Get(), &info)) {
        m_open = false;
        m_offset = 0;
        return Poll::Missing;
    }
    const Identity identity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
    const uint64_t size = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    // Another file under the same name, or this one cut short: its start is new to us.
    const bool restarted = !m_open || !(identity == m_identity) || size < m_offset;
    if (restarted)
        m_offset = 0;
    m_open = true;
    m_identity = identity;

    LARGE_INTEGER position;
    position.QuadPart = static_cast<LONGLONG>(m_offset);
    if (::SetFilePointerEx(file.Get(), position, nullptr, FILE_BEGIN)) {
        char buffer[kChunkBytes];
        DWORD got = 0;
        while (::ReadFile(file.Get(), buffer, kChunkBytes, &got, nullptr) && got > 0) {
            appended.append(buffer, got);
            m_offset += got;
        }
    }
    return restarted ? Poll::Restarted : Poll::Continued;
}
