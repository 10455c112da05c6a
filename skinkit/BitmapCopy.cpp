#include "BitmapCopy.h"

#include <cstring>

#include "CClientDc.h"
#include "CGdiSelection.h"
#include "DibSection.h"

namespace {

// Copies [left, left + width) x [top, top + height) of `src` to (0, 0) of `dest`, through
// memory contexts compatible with `dc`.
void BlitRect(HDC dc, HBITMAP dest, HBITMAP src, int left, int top, int width, int height)
{
    CMemoryDcOwner srcDc(::CreateCompatibleDC(dc));
    CMemoryDcOwner destDc(::CreateCompatibleDC(dc));
    if (!srcDc || !destDc)
        return;
    CGdiSelection srcSelection(srcDc.Get(), src);
    CGdiSelection destSelection(destDc.Get(), dest);
    if (srcSelection.IsSelected() && destSelection.IsSelected())
        ::BitBlt(destDc.Get(), 0, 0, width, height, srcDc.Get(), left, top, SRCCOPY);
}

enum class CopyKind { Compatible, Dib32 };

// `dest` is empty already; `dc` is a real context.
void CopyRectWith(CopyKind kind, HDC dc, CBitmapOwner& dest, HBITMAP src, int left, int top,
                  int width, int height)
{
    if (kind == CopyKind::Dib32)
        CreateDib32(width, height, dest);
    else
        dest = CreateDibSection(width, height, 32, DibRows::TopDown);
    if (dest)
        BlitRect(dc, dest.Get(), src, left, top, width, height);
}

void CopyRect(CopyKind kind, HDC dc, CBitmapOwner& dest, const CBitmapOwner& src, int left, int top,
              int right, int bottom)
{
    if (!src)
        return;
    dest.Reset();
    const int width = right - left;
    const int height = bottom - top;
    // An empty rectangle gives no bitmap (a compatible one would be the stock 1 x 1 one).
    if (width <= 0 || height <= 0)
        return;
    if (dc != nullptr) {
        CopyRectWith(kind, dc, dest, src.Get(), left, top, width, height);
        return;
    }
    CClientDc screen(nullptr);
    if (screen)
        CopyRectWith(kind, screen.Get(), dest, src.Get(), left, top, width, height);
}

}  // namespace

CBitmapOwner CreateDib32(int width, int height)
{
    void* bits = nullptr;
    CBitmapOwner bitmap = CreateDibSection(width, height, 32, DibRows::BottomUp, &bits);
    if (!bitmap)
        return CBitmapOwner();
    // The system hands out fresh pages, but zero is a promise here, not a habit of theirs.
    std::memset(bits, 0, static_cast<size_t>(width) * 4 * static_cast<size_t>(height));
    return bitmap;
}

HBITMAP CreateDib32(int width, int height, CBitmapOwner& dest)
{
    dest = CreateDib32(width, height);
    return dest.Get();
}

void CopyBitmapRect(HDC dc, CBitmapOwner& dest, const CBitmapOwner& src, int left, int top,
                    int right, int bottom)
{
    CopyRect(CopyKind::Compatible, dc, dest, src, left, top, right, bottom);
}

void CopyBitmapRectDib32(HDC dc, CBitmapOwner& dest, const CBitmapOwner& src, int left, int top,
                         int right, int bottom)
{
    CopyRect(CopyKind::Dib32, dc, dest, src, left, top, right, bottom);
}

SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP info = {};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(info), &info) == 0)
        return SIZE{0, 0};
    return SIZE{info.bmWidth, info.bmHeight < 0 ? -info.bmHeight : info.bmHeight};
}
