#include "CDibSection.h"

BOOL CDibSection::Create(int width, int height)
{
    m_bitmap.Reset();
    m_pPixels = nullptr;
    m_width = 0;
    m_height = 0;
    if (width <= 0 || height <= 0)
        return FALSE;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down: row 0 is the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    m_bitmap.Reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    if (!m_bitmap || pixels == nullptr) {
        m_bitmap.Reset();
        return FALSE;
    }
    m_pPixels = static_cast<uint32_t*>(pixels);
    m_width = width;
    m_height = height;
    return TRUE;
}
