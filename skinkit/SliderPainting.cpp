#include "SliderPainting.h"

#include "BitmapCopy.h"
#include "CGdiSelection.h"
#include "CPaintDc.h"

void PaintClientThroughDib32(
    HWND hWnd, const std::function<void(HDC canvas, HDC pictureDc, int width, int height)>& compose)
{
    CPaintDc dc(hWnd);
    if (!dc)
        return;
    RECT client = {};
    ::GetClientRect(hWnd, &client);
    const int width = client.right;
    const int height = client.bottom;
    if (width <= 0 || height <= 0)
        return;
    CMemoryDcOwner canvasDc(::CreateCompatibleDC(dc.Get()));
    CMemoryDcOwner pictureDc(::CreateCompatibleDC(dc.Get()));
    CBitmapOwner canvas = CreateDib32(width, height);
    if (!canvasDc || !pictureDc || !canvas)
        return;
    CGdiSelection selection(canvasDc.Get(), canvas.Get());
    compose(canvasDc.Get(), pictureDc.Get(), width, height);
    ::BitBlt(dc.Get(), 0, 0, width, height, canvasDc.Get(), 0, 0, SRCCOPY);
}

void BlendWholePicture(HDC canvas, HDC pictureDc, const CBitmapOwner& picture, int x, int y)
{
    if (!picture)
        return;
    const SIZE size = BitmapSize(picture.Get());
    CGdiSelection selection(pictureDc, picture.Get());
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::AlphaBlend(canvas, x, y, size.cx, size.cy, pictureDc, 0, 0, size.cx, size.cy, blend);
}

void CopyWholePicture(HDC dc, CBitmapOwner& dest, const CBitmapOwner* src)
{
    if (src == nullptr || !*src)
        return;
    const SIZE size = BitmapSize(src->Get());
    CopyBitmapRectDib32(dc, dest, *src, 0, 0, size.cx, size.cy);
}
