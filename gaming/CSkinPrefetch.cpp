#include "CSkinPrefetch.h"

#include <objbase.h>

#include "CPictureDecoding.h"
#include "PictureLoading.h"
#include "SkinPictures.h"

CSkinPrefetch::~CSkinPrefetch()
{
    Join();
}

void CSkinPrefetch::Start(const std::wstring& programFolder)
{
    Join();
    m_programFolder = programFolder;
    m_pictures.clear();
    m_thread.Reset(::CreateThread(nullptr, 0, &CSkinPrefetch::ThreadProc, this, 0, nullptr));
}

CSkinPictureCache::PictureMap CSkinPrefetch::Take()
{
    Join();
    return std::move(m_pictures);
}

DWORD WINAPI CSkinPrefetch::ThreadProc(void* param)
{
    // WIC needs COM on this thread; the decoder objects are free-threaded.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    {
        CPictureDecoding run;
        static_cast<CSkinPrefetch*>(param)->Decode();
    }
    if (SUCCEEDED(com))
        ::CoUninitialize();
    return 0;
}

void CSkinPrefetch::Decode()
{
    const std::wstring folder(kSkinFolder);
    WIN32_FIND_DATAW found = {};
    CFindHandle search(::FindFirstFileW((m_programFolder + folder + L"*.png").c_str(), &found));
    if (!search)
        return;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        const std::wstring relative = folder + found.cFileName;
        auto picture = std::make_shared<CBitmapOwner>();
        if (LoadPngPremultiplied((m_programFolder + relative).c_str(), *picture, nullptr))
            m_pictures.emplace(relative, std::move(picture));
    } while (::FindNextFileW(search.Get(), &found));
}

void CSkinPrefetch::Join()
{
    if (m_thread)
        ::WaitForSingleObject(m_thread.Get(), INFINITE);
    m_thread.Reset();
}
