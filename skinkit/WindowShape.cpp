#include "WindowShape.h"

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "BitmapCopy.h"
#include "CGdiSelection.h"
#include "HandleOwners.h"
#include "ImagePixels.h"

namespace {

// The system takes a region's rectangles in batches of this many at most.
const size_t kBatchRuns = 2000;
// The rectangle buffer grows in steps of this many.
const size_t kGrowRuns = 100;
const size_t kHeaderBytes = sizeof(RGNDATAHEADER);

// The region data block (a header and `capacity` rectangles), grown until it holds `runs`.
bool Reserve(CGlobalMemory& block, size_t& capacity, size_t runs)
{
    while (capacity < runs) {
        const size_t bytes = kHeaderBytes + (capacity + kGrowRuns) * sizeof(RECT);
        HGLOBAL grown = ::GlobalReAlloc(block.Get(), bytes, GMEM_MOVEABLE | GMEM_ZEROINIT);
        if (grown == nullptr)
            return false;  // a failed reallocation leaves the block as it is, ours
        block.Release();   // the handle belongs to the grown block, or is gone
        block.Reset(grown);
        capacity += kGrowRuns;
    }
    return true;
}

CRegionOwner RegionFromBatch(CGlobalMemory& block, size_t& capacity, const RunBatch& batch)
{
    if (!Reserve(block, capacity, batch.Runs.size()))
        return CRegionOwner();
    RGNDATA* data = static_cast<RGNDATA*>(::GlobalLock(block.Get()));
    if (data == nullptr)
        return CRegionOwner();
    data->rdh.dwSize = kHeaderBytes;
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = static_cast<DWORD>(batch.Runs.size());
    data->rdh.nRgnSize = 0;
    data->rdh.rcBound =
        RECT{batch.Bounds.Left, batch.Bounds.Top, batch.Bounds.Right, batch.Bounds.Bottom};
    RECT* rects = reinterpret_cast<RECT*>(data->Buffer);
    for (size_t i = 0; i < batch.Runs.size(); ++i) {
        const PixelRun& run = batch.Runs[i];
        rects[i] = RECT{run.Left, run.Top, run.Right, run.Bottom};
    }
    const DWORD bytes = static_cast<DWORD>(kHeaderBytes + batch.Runs.size() * sizeof(RECT));
    CRegionOwner region(::ExtCreateRegion(nullptr, bytes, data));
    ::GlobalUnlock(block.Get());
    return region;
}

// `batches` merged into one region (the first one becomes it); empty owner on any failure.
CRegionOwner MergeBatches(const std::vector<RunBatch>& batches)
{
    size_t capacity = kGrowRuns;
    CGlobalMemory block(
        ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kHeaderBytes + capacity * sizeof(RECT)));
    if (!block)
        return CRegionOwner();
    CRegionOwner result;
    for (const RunBatch& batch : batches) {
        CRegionOwner part = RegionFromBatch(block, capacity, batch);
        if (!part)
            return CRegionOwner();
        if (!result)
            result = std::move(part);
        else if (::CombineRgn(result.Get(), result.Get(), part.Get(), RGN_OR) == ERROR)
            return CRegionOwner();
    }
    return result;
}

}  // namespace

CRegionOwner BitmapToRegion(HBITMAP bitmap)
{
    if (bitmap == nullptr)
        return CRegionOwner();
    CMemoryDcOwner copyDc(::CreateCompatibleDC(nullptr));
    BITMAP source;
    if (!copyDc || ::GetObjectW(bitmap, sizeof(source), &source) != sizeof(source))
        return CRegionOwner();
    const int width = source.bmWidth;
    const int height = std::abs(source.bmHeight);
    // Our own 32-bit bottom-up copy, whatever the source's depth and layout.
    CBitmapOwner copy = CreateDib32(width, height);
    CMemoryDcOwner sourceDc(::CreateCompatibleDC(nullptr));
    if (!copy || !sourceDc)
        return CRegionOwner();
    {
        CGdiSelection copySelection(copyDc.Get(), copy.Get());
        CGdiSelection sourceSelection(sourceDc.Get(), bitmap);
        if (!copySelection.IsSelected() || !sourceSelection.IsSelected() ||
            !::BitBlt(copyDc.Get(), 0, 0, width, height, sourceDc.Get(), 0, 0, SRCCOPY))
            return CRegionOwner();
    }
    ::GdiFlush();
    BITMAP pixels;
    if (::GetObjectW(copy.Get(), sizeof(pixels), &pixels) != sizeof(pixels) ||
        pixels.bmBits == nullptr)
        return CRegionOwner();
    const size_t rowBytes = (static_cast<size_t>(width) * 4 + 3) & ~size_t(3);
    return MergeBatches(ScanOpaqueRuns(static_cast<const uint8_t*>(pixels.bmBits), width, height,
                                       rowBytes, true, kBatchRuns));
}
