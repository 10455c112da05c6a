#include "SliderPainting.h"

#include <cstring>

#include "BitmapCopy.h"
#include "CGdiSelection.h"
#include "SourceOverBlend.h"

bool CSliderCanvas::Prepare(HDC target, int width, int height)
{
    if (!m_canvasDc)
        m_canvasDc.Reset(::CreateCompatibleDC(target));
    if (!m_pictureDc)
        m_pictureDc.Reset(::CreateCompatibleDC(target));
    if (!m_canvas || width != m_width || height != m_height) {
        m_canvas = CreateDib32(width, height);
        DIBSECTION dib = {};
        m_bits = nullptr;
        if (m_canvas && ::GetObjectW(m_canvas.Get(), sizeof dib, &dib) == sizeof dib)
            m_bits = dib.dsBm.bmBits;
        m_width = width;
        m_height = height;
    } else {
        ::GdiFlush();  // nothing may still be on its way to the pixels
        std::memset(m_bits, 0, static_cast<size_t>(width) * height * 4);
    }
    return m_canvasDc && m_pictureDc && m_bits != nullptr;
}

void CSliderCanvas::Paint(
    HWND hWnd, HDC dc,
    const std::function<void(HDC canvas, HDC pictureDc, int width, int height)>& compose)
{
    RECT client = {};
    ::GetClientRect(hWnd, &client);
    const int width = client.right;
    const int height = client.bottom;
    if (width <= 0 || height <= 0 || !Prepare(dc, width, height))
        return;
    CGdiSelection selection(m_canvasDc.Get(), m_canvas.Get());
    compose(m_canvasDc.Get(), m_pictureDc.Get(), width, height);
    ::BitBlt(dc, 0, 0, width, height, m_canvasDc.Get(), 0, 0, SRCCOPY);
}

void BlendWholePicture(HDC canvas, HDC pictureDc, const CBitmapOwner& picture, int x, int y)
{
    if (!picture)
        return;
    const SIZE size = BitmapSize(picture.Get());
    CGdiSelection selection(pictureDc, picture.Get());
    BlendSourceOver(canvas, x, y, size.cx, size.cy, pictureDc, 0, 0, size.cx, size.cy);
}

void CopyWholePicture(HDC dc, CBitmapOwner& dest, const CBitmapOwner* src)
{
    if (src == nullptr || !*src)
        return;
    const SIZE size = BitmapSize(src->Get());
    CopyBitmapRectDib32(dc, dest, *src, 0, 0, size.cx, size.cy);
}
