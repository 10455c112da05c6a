/*
 * Turns skin picture files into bitmaps. PNGs go through the imaging component: a decoder from the
 * current run's PNG decoder class or the factory, the first frame converted to straight 32-bit
 * BGRA or 24-bit BGR, copied into a top-down DIB section, and premultiplied when it has alpha.
 * Other pictures are read whole into movable memory, loaded by OleLoadPicture from a stream over
 * it, and their bitmap is copied. Both public loaders report the size through ReportSize.
 */
#include "PictureLoading.h"

#include <ole2.h>
#include <olectl.h>
#include <wincodec.h>

#include <climits>
#include <cstdint>

#include "CPictureDecoding.h"
#include "ComRef.h"
#include "DibSection.h"
#include "HandleOwners.h"
#include "ImagePixels.h"

namespace {

// The decoder's formats whose pixels are 32 bits with an alpha byte: these are blended.
bool IsAlpha32(const WICPixelFormatGUID& format)
{
    // Premultiplied formats count too: the converter below turns them into straight BGRA before
    // PremultiplyBgra premultiplies again.
    const GUID* const alphaFormats[] = {
        &GUID_WICPixelFormat32bppBGRA,
        &GUID_WICPixelFormat32bppRGBA,
        &GUID_WICPixelFormat32bppPBGRA,
        &GUID_WICPixelFormat32bppPRGBA,
    };
    for (const GUID* alphaFormat : alphaFormats) {
        if (IsEqualGUID(format, *alphaFormat))
            return true;
    }
    return false;
}

// A decoder over the file: through the PNG decoder class of `run` when there is one (no
// registry search), else as the factory finds one for the file.
CComRef<IWICBitmapDecoder> OpenDecoder(const CPictureDecoding* run, IWICImagingFactory* factory,
                                       const wchar_t* path)
{
    CComRef<IWICBitmapDecoder> decoder;
    if (run != nullptr && run->PngDecoders() != nullptr) {
        CComRef<IWICStream> stream;
        if (FAILED(factory->CreateStream(stream.Receive())) ||
            FAILED(stream->InitializeFromFilename(path, GENERIC_READ)))
            return decoder;  // no file to read
        if (SUCCEEDED(run->PngDecoders()->CreateInstance(nullptr, IID_IWICBitmapDecoder,
                                                         decoder.ReceiveVoid())) &&
            SUCCEEDED(decoder->Initialize(stream.Get(), WICDecodeMetadataCacheOnDemand)))
            return decoder;
        // A file that the PNG decoder cannot open falls back to the factory's own search.
        decoder.Reset();  // not a PNG inside: let the factory find the decoder
    }
    if (FAILED(factory->CreateDecoderFromFilename(path, nullptr, GENERIC_READ,
                                                  WICDecodeMetadataCacheOnDemand,
                                                  decoder.Receive())))
        decoder.Reset();
    return decoder;
}

CBitmapOwner DecodePng(const wchar_t* path)
{
    const CPictureDecoding* run = CPictureDecoding::Current();
    CComRef<IWICImagingFactory> ownFactory;
    IWICImagingFactory* factory = run != nullptr ? run->Factory() : nullptr;
    if (factory == nullptr) {
        // Without a run's factory, one is created for this call and held by ownFactory.
        if (FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IWICImagingFactory, ownFactory.ReceiveVoid())))
            return CBitmapOwner();
        factory = ownFactory.Get();
    }
    CComRef<IWICBitmapDecoder> decoder = OpenDecoder(run, factory, path);
    if (!decoder)
        return CBitmapOwner();
    CComRef<IWICBitmapFrameDecode> frame;
    UINT width = 0;
    UINT height = 0;
    WICPixelFormatGUID format;
    // Only the first frame is read.
    if (FAILED(decoder->GetFrame(0, frame.Receive())) || FAILED(frame->GetSize(&width, &height)) ||
        FAILED(frame->GetPixelFormat(&format)))
        return CBitmapOwner();
    // Straight alpha in blue, green, red, alpha order for the premultiplication; every other
    // depth as plain 24-bit colour, so that nothing blends it.
    const bool alpha = IsAlpha32(format);
    const WORD bitCount = alpha ? 32 : 24;
    // Rows are padded to 4 bytes: a width of 5 at 24 bits is 15 bytes, and (15 + 3) & ~3 gives 16.
    const uint64_t stride = (static_cast<uint64_t>(width) * bitCount / 8 + 3) & ~uint64_t(3);
    // The limits keep the width within int for the DIB section and the whole buffer within the
    // UINT that CopyPixels takes.
    if (width == 0 || height == 0 || width > INT_MAX || stride * height > UINT_MAX)
        return CBitmapOwner();
    // A frame already in the wanted order is read as it is.
    const GUID& wanted = alpha ? GUID_WICPixelFormat32bppBGRA : GUID_WICPixelFormat24bppBGR;
    CComRef<IWICFormatConverter> converter;
    IWICBitmapSource* source = frame.Get();
    if (!IsEqualGUID(format, wanted)) {
        if (FAILED(factory->CreateFormatConverter(converter.Receive())) ||
            FAILED(converter->Initialize(frame.Get(), wanted, WICBitmapDitherTypeNone, nullptr,
                                         0.0, WICBitmapPaletteTypeCustom)))
            return CBitmapOwner();
        source = converter.Get();
    }
    void* bits = nullptr;
    // Top-down rows match the decoder's row order, so the copy needs no flipping.
    CBitmapOwner bitmap = CreateDibSection(static_cast<int>(width), static_cast<int>(height),
                                           bitCount, DibRows::TopDown, &bits);
    if (!bitmap ||
        FAILED(source->CopyPixels(nullptr, static_cast<UINT>(stride),
                                  static_cast<UINT>(stride * height), static_cast<BYTE*>(bits))))
        return CBitmapOwner();
    if (alpha)
        PremultiplyBgra(static_cast<uint8_t*>(bits), static_cast<size_t>(width) * height);
    return bitmap;
}

// The whole file in a movable block, as the stream over it wants it.
CGlobalMemory ReadFileToGlobal(const wchar_t* path, DWORD& bytes)
{
    bytes = 0;
    CFileHandle file(::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size;
    // Empty files and sizes above LONG_MAX are refused; the size is later narrowed to DWORD and
    // LONG.
    if (!file || !::GetFileSizeEx(file.Get(), &size) || size.QuadPart <= 0 ||
        size.QuadPart > LONG_MAX)
        return CGlobalMemory();
    CGlobalMemory block(::GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(size.QuadPart)));
    void* data = block ? ::GlobalLock(block.Get()) : nullptr;
    if (data == nullptr)
        return CGlobalMemory();
    DWORD read = 0;
    const BOOL ok = ::ReadFile(file.Get(), data, static_cast<DWORD>(size.QuadPart), &read, nullptr);
    ::GlobalUnlock(block.Get());
    // A short read is refused.
    if (!ok || read != size.QuadPart)
        return CGlobalMemory();
    bytes = read;
    return block;
}

CBitmapOwner LoadOlePicture(const wchar_t* path)
{
    DWORD bytes = 0;
    CGlobalMemory block = ReadFileToGlobal(path, bytes);
    CComRef<IStream> stream;
    if (!block || FAILED(::CreateStreamOnHGlobal(block.Get(), TRUE, stream.Receive())))
        return CBitmapOwner();
    // With TRUE, the stream frees the block when it is released, so the owner gives it up to avoid
    // a second free.
    block.Release();  // the stream frees it
    CComRef<IPicture> picture;
    const HRESULT loaded = ::OleLoadPicture(stream.Get(), static_cast<LONG>(bytes), FALSE,
                                            IID_IPicture, picture.ReceiveVoid());
    stream.Reset();
    SHORT type = PICTYPE_NONE;
    OLE_HANDLE handle = 0;
    // Only bitmap pictures are accepted; icons and metafiles leave the result empty.
    if (FAILED(loaded) || !picture || FAILED(picture->get_Type(&type)) || type != PICTYPE_BITMAP ||
        FAILED(picture->get_Handle(&handle)))
        return CBitmapOwner();
    // The picture deletes its bitmap when it is released: keep a device bitmap of our own.
    const HANDLE pictureBitmap = LongToHandle(static_cast<LONG>(handle));
    // CopyImage with zero sizes copies at the picture's own size.
    return CBitmapOwner(static_cast<HBITMAP>(::CopyImage(pictureBitmap, IMAGE_BITMAP, 0, 0, 0)));
}

void ReportSize(HBITMAP bitmap, SIZE* size)
{
    if (size == nullptr)
        return;
    size->cx = 0;
    size->cy = 0;
    BITMAP info;
    if (bitmap != nullptr && ::GetObjectW(bitmap, sizeof(info), &info) == sizeof(info)) {
        size->cx = info.bmWidth;
        // A top-down bitmap reports a negative height, turned positive here.
        size->cy = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
    }
}

}  // namespace

bool LoadPngPremultiplied(const wchar_t* path, CBitmapOwner& dest, SIZE* size)
{
    dest = DecodePng(path);
    ReportSize(dest.Get(), size);
    return static_cast<bool>(dest);
}

bool LoadPictureFile(const wchar_t* path, CBitmapOwner& dest, SIZE* size)
{
    dest = LoadOlePicture(path);
    ReportSize(dest.Get(), size);
    return static_cast<bool>(dest);
}
