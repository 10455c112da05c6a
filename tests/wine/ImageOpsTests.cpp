// The skinned control kit's image operations under Wine: PNG loading with premultiplied
// alpha, BMP and JPEG loading through the OLE picture loader, cutting rectangles out of
// bitmaps, and the window shape of a picture. Every test ends with as many GDI objects held
// as it started with.
#include <gtest/gtest.h>

#include <objbase.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "BitmapCopy.h"
#include "CClientDc.h"
#include "CGdiObjectCount.h"
#include "CPictureDecoding.h"
#include "PictureLoading.h"
#include "WindowShape.h"
#include "WinTestKit.h"

namespace {

std::wstring FixturePath(const char* file)
{
    // LUMORA_IMAGEOPS_FIXTURES is a build-time macro holding a path with forward slashes, which is
    // converted here into a path Windows can open.
    return wtk::ToWindowsPath((std::string(LUMORA_IMAGEOPS_FIXTURES) + "/" + file).c_str());
}

// The fields follow the byte order of a 32-bit DIB pixel in memory, blue first, so Pixel and
// SetPixel map bytes to fields one to one.
struct Bgra {
    uint8_t B, G, R, A;
};

bool operator==(const Bgra& a, const Bgra& b)
{
    return a.B == b.B && a.G == b.G && a.R == b.R && a.A == b.A;
}

// Google Test uses this to print a pixel in failure messages. The int casts keep the bytes from
// printing as characters.
std::ostream& operator<<(std::ostream& out, const Bgra& p)
{
    return out << "(" << int(p.B) << ", " << int(p.G) << ", " << int(p.R) << ", " << int(p.A)
               << ")";
}

// Memory rows of a DIB section as its maker laid them out (GetObject reports every section's
// height as positive, so the layout cannot be asked for).
enum class Rows { TopDown, BottomUp };

// What a DIB section holds, read and written in place.
class CDibView {
public:
    // GetObjectW fills the whole DIBSECTION only for a DIB section. For a device bitmap it returns
    // sizeof(BITMAP), so IsSection is false.
    explicit CDibView(HBITMAP bitmap, Rows rows = Rows::BottomUp) : m_rows(rows)
    {
        m_isSection = ::GetObjectW(bitmap, sizeof(m_section), &m_section) == sizeof(m_section);
    }

    bool IsSection() const { return m_isSection; }
    int BitCount() const { return m_section.dsBmih.biBitCount; }
    int Width() const { return m_section.dsBm.bmWidth; }
    int Height() const { return std::abs(m_section.dsBmih.biHeight); }
    void* Bits() const { return m_section.dsBm.bmBits; }

    // Of a 24- or 32-bit section; alpha 0 for 24 bits.
    Bgra Pixel(int x, int y) const
    {
        // In a bottom-up section, picture row y is memory row Height() - 1 - y. With height 2, y 0
        // reads memory row 1.
        const int row = m_rows == Rows::TopDown ? y : Height() - 1 - y;
        const uint8_t* p = static_cast<const uint8_t*>(m_section.dsBm.bmBits) +
                           row * m_section.dsBm.bmWidthBytes + x * BitCount() / 8;
        return Bgra{p[0], p[1], p[2], BitCount() == 32 ? p[3] : uint8_t(0)};
    }
    // Always writes four bytes, so it is only for 32-bit sections.
    void SetPixel(int x, int y, Bgra value)
    {
        const int row = m_rows == Rows::TopDown ? y : Height() - 1 - y;
        uint8_t* p = static_cast<uint8_t*>(m_section.dsBm.bmBits) +
                     row * m_section.dsBm.bmWidthBytes + x * 4;
        p[0] = value.B;
        p[1] = value.G;
        p[2] = value.R;
        p[3] = value.A;
    }

private:
    Rows m_rows;
    DIBSECTION m_section = {};
    bool m_isSection = false;
};

// Any bitmap's colours as 0x00RRGGBB, row by row from the top (alpha left out: device
// bitmaps do not keep it).
std::vector<uint32_t> ReadColours(HBITMAP bitmap, SIZE& size)
{
    // The BITMAP form of GetObjectW answers for both device bitmaps and sections, so any bitmap's
    // size can be read.
    BITMAP info = {};
    ::GetObjectW(bitmap, sizeof(info), &info);
    size = SIZE{info.bmWidth, std::abs(info.bmHeight)};
    std::vector<uint32_t> pixels(static_cast<size_t>(size.cx) * size.cy);
    BITMAPINFO request = {};
    request.bmiHeader.biSize = sizeof(request.bmiHeader);
    request.bmiHeader.biWidth = size.cx;
    // A negative height asks GetDIBits for top-down rows, so pixels[y * cx + x] is pixel (x, y)
    // counted from the top, whatever the bitmap's own layout.
    request.bmiHeader.biHeight = -size.cy;
    request.bmiHeader.biPlanes = 1;
    request.bmiHeader.biBitCount = 32;
    request.bmiHeader.biCompression = BI_RGB;
    CClientDc screen(nullptr);
    ::GetDIBits(screen.Get(), bitmap, 0, size.cy, pixels.data(), &request, DIB_RGB_COLORS);
    // Clears the top byte, so colours compare the same whether or not the source kept alpha.
    for (uint32_t& p : pixels)
        p &= 0xFFFFFF;
    return pixels;
}

// A 32-bit picture from rows of characters: '.' white, '#' black, 'g' almost white (blue 254),
// all opaque.
CBitmapOwner MakePicture(const std::vector<std::string>& rows)
{
    // CreateDib32 makes bottom-up sections, which matches CDibView's default, so rows[0] becomes
    // the picture's top row.
    CBitmapOwner picture =
        CreateDib32(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    CDibView view(picture.Get());
    for (size_t y = 0; y < rows.size(); ++y) {
        for (size_t x = 0; x < rows[y].size(); ++x) {
            const char c = rows[y][x];
            const uint8_t level = c == '#' ? 0 : 255;
            // 'g' changes only blue, to 254, leaving green and red at 255 as for white.
            view.SetPixel(static_cast<int>(x), static_cast<int>(y),
                          Bgra{c == 'g' ? uint8_t(254) : level, level, level, 255});
        }
    }
    return picture;
}

std::vector<RECT> RegionRects(HRGN region)
{
    // The first call asks only for the size needed. A zero size or a short second read gives no
    // rectangles.
    const DWORD bytes = ::GetRegionData(region, 0, nullptr);
    std::vector<uint8_t> buffer(bytes);
    RGNDATA* data = reinterpret_cast<RGNDATA*>(buffer.data());
    if (bytes == 0 || ::GetRegionData(region, bytes, data) != bytes)
        return {};
    const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
    // The rectangles come in the order the region stores them, which the expected lists in the
    // tests are written against.
    return std::vector<RECT>(rects, rects + data->rdh.nCount);
}

// One region made from all the rectangles at once.
HRGN RegionAtOnce(const std::vector<RECT>& rects)
{
    // The header is followed at once by the rectangles, which is the layout ExtCreateRegion reads.
    std::vector<uint8_t> buffer(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    RGNDATA* data = reinterpret_cast<RGNDATA*>(buffer.data());
    data->rdh.dwSize = sizeof(RGNDATAHEADER);
    data->rdh.iType = RDH_RECTANGLES;
    data->rdh.nCount = static_cast<DWORD>(rects.size());
    data->rdh.rcBound = RECT{0, 0, 0, 0};
    // The bound starts as the empty rectangle {0, 0, 0, 0}. UnionRect ignores an empty rectangle,
    // so the first union gives the first rectangle, and the origin is only included if some
    // rectangle covers it.
    for (const RECT& r : rects)
        ::UnionRect(&data->rdh.rcBound, &data->rdh.rcBound, &r);
    std::copy(rects.begin(), rects.end(), reinterpret_cast<RECT*>(data->Buffer));
    return ::ExtCreateRegion(nullptr, static_cast<DWORD>(buffer.size()), data);
}

// LoadPngPremultiplied and LoadPictureFile share this signature. The size pointer may be null, as
// LoadingDeletesWhatTheDestinationHeld passes.
typedef bool (*Loader)(const wchar_t*, CBitmapOwner&, SIZE*);

testing::AssertionResult LoadsWithSize(Loader load, const char* file, CBitmapOwner& dest,
                                       LONG width, LONG height)
{
    SIZE size = {};
    // Both the result and the destination must hold, so a loader that returns true with an empty
    // owner still fails.
    if (!load(FixturePath(file).c_str(), dest, &size) || !dest)
        return testing::AssertionFailure() << file << " did not load";
    if (size.cx != width || size.cy != height)
        return testing::AssertionFailure() << file << " is " << size.cx << " x " << size.cy;
    return testing::AssertionSuccess();
}

class ImageOpsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The OLE picture loader needs COM on this thread. CoUninitialize is matched only to a
        // success, S_FALSE included, and not to a call that failed.
        m_comInit = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // Counted after COM starts and compared in TearDown. The test body's locals are destroyed
        // by then, so any difference comes from the code under test.
        m_gdiBefore = CGdiObjectCount::Live();
    }
    void TearDown() override
    {
        EXPECT_EQ(m_gdiBefore, CGdiObjectCount::Live()) << "GDI objects left behind";
        if (SUCCEEDED(m_comInit))
            ::CoUninitialize();
    }

private:
    HRESULT m_comInit = E_FAIL;
    long m_gdiBefore = 0;
};

TEST_F(ImageOpsTest, PngWithAlphaArrivesPremultipliedTopDown)
{
    CBitmapOwner picture;
    ASSERT_TRUE(LoadsWithSize(LoadPngPremultiplied, "alpha.png", picture, 4, 2));
    const CDibView view(picture.Get(), Rows::TopDown);
    ASSERT_TRUE(view.IsSection());
    EXPECT_EQ(32, view.BitCount());
    const Bgra expected[] = {
        {0, 0, 0, 0},             // transparent (0x408080): black
        {128, 128, 128, 128},     // half-transparent white
        {0x30, 0x20, 0x10, 255},  // opaque: unchanged
        {20, 10, 50, 64},         // 0xC82850 at alpha 64, truncated
    };
    // Premultiplied channels are value × alpha / 255, truncated. At alpha 64, red 0xC8 (200) gives
    // 50, green 0x28 (40) gives 10 and blue 0x50 (80) gives 20. Half-transparent white gives 255 ×
    // 128 / 255 = 128.
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(expected[x], view.Pixel(x, 0)) << "pixel " << x;
        // The second row is opaque blue in every column.
        EXPECT_EQ((Bgra{255, 0, 0, 255}), view.Pixel(x, 1)) << "pixel " << x;
    }
    // And the section says so: the system sees the blue row at the bottom.
    SIZE read = {};
    const std::vector<uint32_t> colours = ReadColours(picture.Get(), read);
    ASSERT_EQ(8u, colours.size());
    // ReadColours returns rows from the top, so index 2 is row 0, column 2 and index 6 is row 1,
    // column 2. The expected values match only if the section really is top-down.
    EXPECT_EQ(0x102030u, colours[2]);
    EXPECT_EQ(0x0000FFu, colours[6]);
}

TEST_F(ImageOpsTest, PngWithoutAlphaKeepsItsColoursAndDoesNotBlend)
{
    CBitmapOwner picture;
    ASSERT_TRUE(LoadsWithSize(LoadPngPremultiplied, "rgb.png", picture, 3, 1));
    const CDibView view(picture.Get(), Rows::TopDown);
    ASSERT_TRUE(view.IsSection());
    // A PNG without alpha does not come back as 32 bits. Pixel then reports alpha 0, which the
    // expected values below carry.
    EXPECT_NE(32, view.BitCount());
    EXPECT_EQ((Bgra{0x30, 0x20, 0x10, 0}), view.Pixel(0, 0));
    EXPECT_EQ((Bgra{255, 255, 255, 0}), view.Pixel(1, 0));
    EXPECT_EQ((Bgra{0x50, 0x28, 0xC8, 0}), view.Pixel(2, 0));
}

TEST_F(ImageOpsTest, LoadingDeletesWhatTheDestinationHeld)
{
    const struct {
        Loader Load;
        const char* File;
    } cases[] = {
        {LoadPngPremultiplied, "alpha.png"},
        {LoadPictureFile, "pic.bmp"},
    };
    for (const auto& c : cases) {
        CBitmapOwner dest = CreateDib32(2, 2);
        const HBITMAP old = dest.Get();
        EXPECT_TRUE(c.Load(FixturePath(c.File).c_str(), dest, nullptr)) << c.File;
        EXPECT_TRUE(dest) << c.File;
        // GetObjectType returns 0 for a handle that no longer names a GDI object, so the loader
        // deleted the bitmap it replaced.
        EXPECT_EQ(0u, ::GetObjectType(old)) << c.File;
    }
}

TEST_F(ImageOpsTest, MissingOrUndecodableFileEmptiesTheDestination)
{
    const std::wstring folder = wtk::MakeTempDir();
    const std::wstring garbage = folder + L"\\garbage.png";
    ASSERT_TRUE(wtk::WriteFileBytes(garbage, "this is not a picture at all"));
    const std::wstring empty = folder + L"\\empty.bmp";
    ASSERT_TRUE(wtk::WriteFileBytes(empty, ""));
    const std::wstring missing = folder + L"\\missing.png";
    const struct {
        Loader Load;
        const char* Name;
    } loaders[] = {{LoadPngPremultiplied, "png"}, {LoadPictureFile, "picture"}};
    for (const auto& loader : loaders) {
        for (const std::wstring* path : {&garbage, &empty, &missing}) {
            CBitmapOwner dest = CreateDib32(2, 2);
            const HBITMAP old = dest.Get();
            // The size starts at a non-zero value, so the zero checks below show that the loader
            // wrote a size on failure.
            SIZE size = {7, 7};
            EXPECT_FALSE(loader.Load(path->c_str(), dest, &size)) << loader.Name;
            EXPECT_FALSE(dest) << loader.Name;
            EXPECT_EQ(0u, ::GetObjectType(old)) << loader.Name;
            EXPECT_EQ(0, size.cx) << loader.Name;
            EXPECT_EQ(0, size.cy) << loader.Name;
        }
    }
    wtk::RemoveTree(folder);
}

// Inside a run of loads the PNG decoder is opened directly; the pictures must be the same,
// and a file that is no PNG inside must still be found a decoder or be refused as before.
TEST_F(ImageOpsTest, PngLoadsGiveTheSamePicturesInsideARun)
{
    const std::wstring folder = wtk::MakeTempDir();
    const std::wstring jpegNamedPng = folder + L"\\photo.png";
    ASSERT_TRUE(wtk::WriteFileBytes(jpegNamedPng, wtk::ReadFileBytes(FixturePath("pic.jpg"))));
    const std::wstring garbage = folder + L"\\garbage.png";
    ASSERT_TRUE(wtk::WriteFileBytes(garbage, "this is not a picture at all"));
    const std::wstring paths[] = {FixturePath("alpha.png"), FixturePath("rgb.png"), jpegNamedPng,
                                  garbage, folder + L"\\missing.png"};
    struct Loaded {
        bool Ok;
        SIZE Size;
        int BitCount;
        std::vector<uint32_t> Colours;
    };
    // A failed load leaves BitCount 0 and Colours empty, so failures compare equal between the two
    // runs as well.
    const auto load = [](const std::wstring& path) {
        CBitmapOwner picture;
        Loaded loaded = {};
        loaded.Ok = LoadPngPremultiplied(path.c_str(), picture, &loaded.Size);
        if (picture) {
            loaded.BitCount = CDibView(picture.Get(), Rows::TopDown).BitCount();
            SIZE read = {};
            loaded.Colours = ReadColours(picture.Get(), read);
        }
        return loaded;
    };
    for (const std::wstring& path : paths) {
        SCOPED_TRACE(testing::PrintToString(path));
        const Loaded alone = load(path);
        Loaded inRun;
        {
            // While it lives, the run is the thread's current decoding run, and Current goes back
            // to null when it is destroyed.
            const CPictureDecoding run;
            ASSERT_EQ(&run, CPictureDecoding::Current());
            inRun = load(path);
        }
        EXPECT_EQ(nullptr, CPictureDecoding::Current());
        EXPECT_EQ(alone.Ok, inRun.Ok);
        EXPECT_EQ(alone.Size.cx, inRun.Size.cx);
        EXPECT_EQ(alone.Size.cy, inRun.Size.cy);
        EXPECT_EQ(alone.BitCount, inRun.BitCount);
        EXPECT_EQ(alone.Colours, inRun.Colours);
    }
    // A file holding a JPEG under a .png name still loads through the PNG loader.
    EXPECT_TRUE(load(jpegNamedPng).Ok);  // a decoder for what the file holds
    wtk::RemoveTree(folder);
}

TEST_F(ImageOpsTest, BmpLoadsAsDeviceBitmapWithItsPixels)
{
    CBitmapOwner picture;
    ASSERT_TRUE(LoadsWithSize(LoadPictureFile, "pic.bmp", picture, 3, 2));
    // The OLE loader gives a device bitmap, not a section, so its pixels can only be read through
    // ReadColours.
    EXPECT_FALSE(CDibView(picture.Get()).IsSection());
    SIZE read = {};
    const std::vector<uint32_t> pixels = ReadColours(picture.Get(), read);
    ASSERT_EQ(6u, pixels.size());
    // Rows from the top: row 0 is 0x102030, white and 0xC82850, and row 1 is blue three times,
    // each as 0x00RRGGBB.
    const uint32_t expected[] = {0x102030, 0xFFFFFF, 0xC82850, 0x0000FF, 0x0000FF, 0x0000FF};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], pixels[i]) << "pixel " << i;
}

TEST_F(ImageOpsTest, JpegLoadsWithItsSizeAndColour)
{
    CBitmapOwner picture;
    ASSERT_TRUE(LoadsWithSize(LoadPictureFile, "pic.jpg", picture, 16, 8));
    SIZE read = {};
    const std::vector<uint32_t> pixels = ReadColours(picture.Get(), read);
    ASSERT_EQ(16u * 8u, pixels.size());
    // Index 4 × 16 + 8 = 72 is row 4, column 8, the middle of the 16 × 8 picture. Each channel may
    // differ by up to 8.
    const uint32_t centre = pixels[4 * 16 + 8];
    // Lossy: near the colour it was saved with.
    EXPECT_NEAR(0xC8, int(centre >> 16 & 0xFF), 8);
    EXPECT_NEAR(0x28, int(centre >> 8 & 0xFF), 8);
    EXPECT_NEAR(0x50, int(centre & 0xFF), 8);
}

TEST_F(ImageOpsTest, CreateDib32MakesZeroedBottomUpSections)
{
    CBitmapOwner own = CreateDib32(5, 3);
    const CDibView view(own.Get());
    ASSERT_TRUE(view.IsSection());
    EXPECT_EQ(32, view.BitCount());
    EXPECT_EQ(5, view.Width());
    EXPECT_EQ(3, view.Height());
    const uint8_t* bits = static_cast<const uint8_t*>(view.Bits());
    // 5 × 4 × 3 = 60 bytes cover the whole section, because 32-bit rows never need padding.
    EXPECT_TRUE(std::all_of(bits, bits + 5 * 4 * 3, [](uint8_t b) { return b == 0; }));
    // Bottom-up: the first row in memory is the picture's bottom row.
    std::fill(static_cast<uint8_t*>(view.Bits()), static_cast<uint8_t*>(view.Bits()) + 5 * 4,
              uint8_t(0x7F));
    SIZE read = {};
    const std::vector<uint32_t> colours = ReadColours(own.Get(), read);
    // Index 0 is the top-left pixel, still zero. Index 2 × 5 = 10 is the bottom row, which the
    // fill wrote as the first row in memory.
    EXPECT_EQ(0u, colours[0]);
    EXPECT_EQ(0x7F7F7Fu, colours[2 * 5]);

    CBitmapOwner dest = CreateDib32(1, 1);
    const HBITMAP old = dest.Get();
    // The overload that takes a destination replaces the bitmap it held, deleting the old one, and
    // returns the new handle, which the owner now holds.
    const HBITMAP made = CreateDib32(2, 7, dest);
    EXPECT_EQ(dest.Get(), made);
    EXPECT_EQ(7, CDibView(made).Height());
    EXPECT_EQ(0u, ::GetObjectType(old));

    // A zero or negative width or height makes no section. The form with a destination also
    // empties the destination and returns null.
    for (const SIZE bad : {SIZE{0, 3}, SIZE{3, 0}, SIZE{-2, 3}}) {
        EXPECT_FALSE(CreateDib32(bad.cx, bad.cy));
        EXPECT_EQ(nullptr, CreateDib32(bad.cx, bad.cy, dest));
        EXPECT_FALSE(dest);
    }
}

// A 6 x 4 source whose pixel (x, y) is blue x, green y, red 0x80, alpha 16 x + y.
CBitmapOwner MakeCodedSource()
{
    // Each pixel encodes where it was taken from, so a cut shows its origin: (3, 2) holds blue 3,
    // green 2, red 0x80 and alpha 16 × 3 + 2 = 50.
    CBitmapOwner source = CreateDib32(6, 4);
    CDibView view(source.Get());
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x)
            view.SetPixel(x, y, Bgra{uint8_t(x), uint8_t(y), 0x80, uint8_t(16 * x + y)});
    }
    return source;
}

TEST_F(ImageOpsTest, CopyBitmapRectCutsTheRectangleWithOrWithoutContext)
{
    const CBitmapOwner source = MakeCodedSource();
    CClientDc screen(nullptr);
    for (const HDC dc : {HDC(nullptr), screen.Get()}) {
        CBitmapOwner cut;
        // The arguments read as left 1, top 2, right 4, bottom 4, which gives 3 × 2 pixels. The
        // cut's (0, 0) is the source's (1, 2), with and without a device context.
        CopyBitmapRect(dc, cut, source, 1, 2, 4, 4);
        ASSERT_TRUE(cut);
        SIZE size = {};
        const std::vector<uint32_t> pixels = ReadColours(cut.Get(), size);
        EXPECT_EQ(3, size.cx);
        EXPECT_EQ(2, size.cy);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                // Red stays 0x80, green is the source row and blue is the source column. Alpha is
                // not compared, because ReadColours drops it.
                const uint32_t expected = 0x800000u | uint32_t(2 + y) << 8 | uint32_t(1 + x);
                EXPECT_EQ(expected, pixels[y * 3 + x]) << x << "," << y;
            }
        }
    }
}

TEST_F(ImageOpsTest, CopyBitmapRectDib32KeepsAlpha)
{
    const CBitmapOwner source = MakeCodedSource();
    CClientDc screen(nullptr);
    for (const HDC dc : {HDC(nullptr), screen.Get()}) {
        CBitmapOwner cut;
        // The rectangle (2, 1)-(6, 3) gives 4 × 2. Alpha is kept: the cut's (1, 1) is the source's
        // (3, 2) with alpha 50.
        CopyBitmapRectDib32(dc, cut, source, 2, 1, 6, 3);
        const CDibView view(cut.Get());
        ASSERT_TRUE(view.IsSection());
        EXPECT_EQ(32, view.BitCount());
        EXPECT_EQ(4, view.Width());
        EXPECT_EQ(2, view.Height());
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) {
                const Bgra expected{uint8_t(2 + x), uint8_t(1 + y), 0x80,
                                    uint8_t(16 * (2 + x) + 1 + y)};
                EXPECT_EQ(expected, view.Pixel(x, y)) << x << "," << y;
            }
        }
    }
}

TEST_F(ImageOpsTest, CopyFromAnEmptySourceLeavesTheDestination)
{
    typedef void (*Copier)(HDC, CBitmapOwner&, const CBitmapOwner&, int, int, int, int);
    const CBitmapOwner empty;
    for (const Copier copy : {Copier(CopyBitmapRect), Copier(CopyBitmapRectDib32)}) {
        CBitmapOwner dest = CreateDib32(3, 3);
        const HBITMAP held = dest.Get();
        // An empty source leaves the destination holding the same bitmap, and that bitmap is still
        // a valid GDI object.
        copy(nullptr, dest, empty, 0, 0, 2, 2);
        EXPECT_EQ(held, dest.Get());
        EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), ::GetObjectType(held));
    }
}

TEST_F(ImageOpsTest, RegionOfNothingAndOfWhite)
{
    EXPECT_FALSE(BitmapToRegion(nullptr));

    const CBitmapOwner white = MakePicture({"....", "....", "...."});
    // A region is returned even for an all-white picture, but it is empty, because white counts as
    // transparent.
    const CRegionOwner region = BitmapToRegion(white.Get());
    ASSERT_TRUE(region);
    RECT box;
    EXPECT_EQ(NULLREGION, ::GetRgnBox(region.Get(), &box));
}

TEST_F(ImageOpsTest, RegionHasOneRectanglePerRunToTheRowsEnd)
{
    const CBitmapOwner picture = MakePicture({
        "..###",  // ends opaque: the run ends at the width
        "#.#.g",  // almost white is not white
        ".....",
        "###..",
    });
    const CRegionOwner region = BitmapToRegion(picture.Get());
    ASSERT_TRUE(region);
    const std::vector<RECT> rects = RegionRects(region.Get());
    // Each run of non-white pixels in a row becomes one rectangle one row high. Row 0 gives x 2 to
    // 5, row 1 gives three single pixels, the last one near-white, row 2 gives none and row 3
    // gives x 0 to 3.
    const RECT expected[] = {{2, 0, 5, 1}, {0, 1, 1, 2}, {2, 1, 3, 2}, {4, 1, 5, 2}, {0, 3, 3, 4}};
    ASSERT_EQ(sizeof(expected) / sizeof(expected[0]), rects.size());
    for (size_t i = 0; i < rects.size(); ++i)
        EXPECT_TRUE(::EqualRect(&expected[i], &rects[i])) << "rectangle " << i;
}

TEST_F(ImageOpsTest, RegionOfManyRunsEqualsTheRegionMadeAtOnce)
{
    // A checkerboard of 130 x 70: 65 runs a row, 4550 in all, more than two batches.
    const int width = 130;
    const int height = 70;
    std::vector<std::string> rows;
    std::vector<RECT> runs;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) {
            // A pixel is opaque when x + y is even, which gives 65 runs in each of 70 rows: 4550.
            const bool opaque = (x + y) % 2 == 0;
            row += opaque ? '#' : '.';
            if (opaque)
                runs.push_back(RECT{x, y, x + 1, y + 1});
        }
        rows.push_back(row);
    }
    ASSERT_EQ(4550u, runs.size());
    const CBitmapOwner dib = MakePicture(rows);
    // The same picture as a device bitmap: the shape does not depend on the source's form.
    CBitmapOwner device;
    // The whole picture is copied, from (0, 0) to (width, height).
    CopyBitmapRect(nullptr, device, dib, 0, 0, width, height);
    const CRegionOwner atOnce(RegionAtOnce(runs));
    ASSERT_TRUE(atOnce);
    for (const HBITMAP source : {dib.Get(), device.Get()}) {
        const CRegionOwner region = BitmapToRegion(source);
        ASSERT_TRUE(region);
        // EqualRgn compares the regions as sets of points, not by how each was built.
        EXPECT_TRUE(::EqualRgn(region.Get(), atOnce.Get()));
        RECT box;
        // Both corners are opaque: (0, 0), and (129, 69) because 198 is even. So the bounding box
        // covers the full 130 × 70.
        EXPECT_EQ(COMPLEXREGION, ::GetRgnBox(region.Get(), &box));
        const RECT whole{0, 0, width, height};
        EXPECT_TRUE(::EqualRect(&whole, &box));
    }
}

TEST_F(ImageOpsTest, RegionOfABitmapSelectedElsewhereIsNone)
{
    // A bitmap lives in one context at a time: the shape cannot be read while another holds it.
    const CBitmapOwner picture = MakePicture({"#."});
    // Selecting the picture into this memory context holds it there, and no region can be made
    // until the previous object is selected back.
    CMemoryDcOwner dc(::CreateCompatibleDC(nullptr));
    const HGDIOBJ previous = ::SelectObject(dc.Get(), picture.Get());
    EXPECT_FALSE(BitmapToRegion(picture.Get()));
    ::SelectObject(dc.Get(), previous);
    EXPECT_TRUE(BitmapToRegion(picture.Get()));
}

}  // namespace
