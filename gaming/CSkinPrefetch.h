// Decodes the skin folder's PNG pictures on a worker thread while the window waits its fixed
// half-second after device discovery, so that the first build finds them ready. The worker
// only makes bitmaps; it never touches a window.
#pragma once

#include <windows.h>

#include <string>

#include "CSkinPictureCache.h"
#include "HandleOwners.h"

class CSkinPrefetch {
public:
    CSkinPrefetch() = default;
    ~CSkinPrefetch();
    CSkinPrefetch(const CSkinPrefetch&) = delete;
    CSkinPrefetch& operator=(const CSkinPrefetch&) = delete;

    // `programFolder` ends with a backslash. Without a thread the build decodes as it goes.
    void Start(const std::wstring& programFolder);
    // Waits for the worker and hands over its pictures (once; empty afterwards).
    CSkinPictureCache::PictureMap Take();

private:
    static DWORD WINAPI ThreadProc(void* param);
    void Decode();
    void Join();

    std::wstring m_programFolder;
    CSkinPictureCache::PictureMap m_pictures;  // the worker's until it has ended
    CKernelHandle m_thread;
};
