/*
 * Copies pixels from the screen, from a window's DC, from a bitmap or from a drawing callback into
 * a Picture, and writes a Picture out as a BMP file. Every reader goes through Capture. Capture
 * creates a 32-bit top-down DIB section compatible with the screen and fills it, either with
 * BitBlt from a source DC or by calling the draw callback. It then flushes GDI, copies the bits
 * out and clears each pixel's top byte. The three traits make the screen DC, memory DC and section
 * close themselves on every return path.
 */
#include "ScreenPixels.h"

#include <string>

#include "HandleOwners.h"
#include "WinTestKit.h"

namespace wtk {

namespace {

// The screen DC comes from GetDC(nullptr), so it is given back with ReleaseDC rather than deleted.
struct ScreenDcTraits : UntrackedHandleTraits {
    typedef HDC Type;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::ReleaseDC(nullptr, h); }
};
struct MemoryDcTraits : UntrackedHandleTraits {
    typedef HDC Type;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::DeleteDC(h); }
};
struct BitmapTraits : UntrackedHandleTraits {
    typedef HBITMAP Type;
    static Type Invalid() { return nullptr; }
    static void Close(Type h) { ::DeleteObject(h); }
};

// Into a 32-bit section: from `source` (the screen's when null) at `origin`, or by `draw`.
Picture Capture(int width, int height, HDC source, const POINT* origin, void (*draw)(HDC, void*),
                void* context)
{
    Picture picture;
    if (width <= 0 || height <= 0)
        return picture;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the section top-down, so element 0 of Pixels is the top-left pixel,
    // as Picture::At expects.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    CScopedHandle<ScreenDcTraits> screen(::GetDC(nullptr));
    CScopedHandle<MemoryDcTraits> memory(::CreateCompatibleDC(screen.Get()));
    CScopedHandle<BitmapTraits> section(
        ::CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    // This is checked only after all three are constructed, and each owner that did get a handle
    // still closes it. On this early return the picture stays 0 x 0 and empty.
    if (!screen || !memory || !section)
        return picture;
    // The section is selected back out before the owners' destructors run, so it is no longer
    // selected into the memory DC when DeleteObject frees it.
    const HGDIOBJ previous = ::SelectObject(memory.Get(), section.Get());
    // On the draw path `origin` is ignored and may be null, as ReadBitmap and DrawPicture pass it.
    // The BitBlt path needs a non-null origin.
    if (draw != nullptr)
        draw(memory.Get(), context);
    else
        ::BitBlt(memory.Get(), 0, 0, width, height, source != nullptr ? source : screen.Get(),
                 origin->x, origin->y, SRCCOPY);
    ::GdiFlush();
    ::SelectObject(memory.Get(), previous);
    // The GdiFlush above makes any batched GDI drawing land in `bits` before they are read.
    picture.Width = width;
    picture.Height = height;
    const uint32_t* pixels = static_cast<const uint32_t*>(bits);
    // The element count is computed in size_t, so width times height cannot overflow int. For
    // example, 100 x 50 copies 5000 values.
    picture.Pixels.assign(pixels, pixels + static_cast<size_t>(width) * height);
    // Whatever alpha the source left is dropped, so every value is 0x00RRGGBB and pictures compare
    // by colour alone.
    for (uint32_t& p : picture.Pixels)
        p &= 0xFFFFFF;
    return picture;
}

}  // namespace

Picture ReadScreen(const RECT& rect)
{
    // An inverted or empty rect gives a width or height of zero or less, and Capture returns an
    // empty Picture.
    const POINT origin = {rect.left, rect.top};
    return Capture(rect.right - rect.left, rect.bottom - rect.top, nullptr, &origin, nullptr,
                   nullptr);
}

namespace {

// The window rect is moved to 0,0 so its right and bottom become the width and height. The client
// rect already starts at 0,0.
Picture ReadWindowDc(HWND hWnd, bool wholeWindow)
{
    RECT area = {};
    if (wholeWindow) {
        ::GetWindowRect(hWnd, &area);
        ::OffsetRect(&area, -area.left, -area.top);
    } else {
        ::GetClientRect(hWnd, &area);
    }
    const POINT origin = {0, 0};
    // The window DC also covers the non-client area. Either DC is released against the same window
    // it came from.
    HDC dc = wholeWindow ? ::GetWindowDC(hWnd) : ::GetDC(hWnd);
    Picture picture = Capture(area.right, area.bottom, dc, &origin, nullptr, nullptr);
    ::ReleaseDC(hWnd, dc);
    return picture;
}

}  // namespace

Picture ReadWindowClient(HWND hWnd)
{
    return ReadWindowDc(hWnd, false);
}

Picture ReadWholeWindow(HWND hWnd)
{
    return ReadWindowDc(hWnd, true);
}

Picture ReadBitmap(HBITMAP bitmap)
{
    BITMAP info = {};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(info), &info) == 0)
        return Picture();
    // Bottom-up bitmaps report a positive height and top-down ones a negative height; the absolute
    // value is the row count either way.
    const int height = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    return Capture(
        info.bmWidth, height, nullptr, nullptr,
        [](HDC dc, void* context) {
            const HBITMAP source = static_cast<HBITMAP>(context);
            CScopedHandle<MemoryDcTraits> memory(::CreateCompatibleDC(dc));
            const HGDIOBJ previous = ::SelectObject(memory.Get(), source);
            if (previous == nullptr)
                return;
            // The size is read again here because the lambda has only the handle.
            BITMAP b = {};
            ::GetObjectW(source, sizeof(b), &b);
            ::BitBlt(dc, 0, 0, b.bmWidth, b.bmHeight < 0 ? -b.bmHeight : b.bmHeight, memory.Get(),
                     0, 0, SRCCOPY);
            ::SelectObject(memory.Get(), previous);
        },
        bitmap);
}

Picture DrawPicture(int width, int height, void (*draw)(HDC dc, void* context), void* context)
{
    return Capture(width, height, nullptr, nullptr, draw, context);
}

bool SaveBmp(const Picture& picture, const std::wstring& path)
{
    BITMAPINFOHEADER header = {};
    header.biSize = sizeof(header);
    header.biWidth = picture.Width;
    // The negative height writes a top-down file, matching the row order of Pixels, so the rows
    // are copied as they stand.
    header.biHeight = -picture.Height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    const DWORD pixelBytes = static_cast<DWORD>(picture.Pixels.size() * 4);
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;  // "BM"
    // A 32-bit bitmap has no colour table, so the pixel data starts right after the two headers,
    // and bfSize is that offset plus the pixel bytes.
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = file.bfOffBits + pixelBytes;
    // Both headers are copied as raw bytes in their in-memory layout, followed by the pixels with
    // their zeroed top bytes.
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
    bytes.append(reinterpret_cast<const char*>(&header), sizeof(header));
    bytes.append(reinterpret_cast<const char*>(picture.Pixels.data()), pixelBytes);
    return WriteFileBytes(path, bytes);
}

}  // namespace wtk
