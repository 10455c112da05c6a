// The colour swatches under Wine: tinting from the grey mask (in the tinted pictures and on
// the screen), the click timing with real input and with a fake clock, the group check, and
// no GDI objects or windows left behind. The test skin is made by ImageMagick in the build:
// - mask.png, 24 x 12: columns 0-7 grey 32, 8-15 grey 128, 16-23 white (the normal mask);
// - down.png, 24 x 12: grey 64 (the checked mask);
// - colour.png, 24 x 12: opaque RGB (0x33, 0x66, 0x99) (the colour pictures before a tint);
// - back.png, 200 x 100: opaque RGB (0x20, 0x50, 0xA0) (the window background).
// A swatch is 16 x 12 at (20, 10) of its window and cuts the masks at (8, 0): its left half
// shows mask 128, its right half mask 255.
#include <gtest/gtest.h>

#include <objbase.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CColorBtn2.h"
#include "CGdiObjectCount.h"
#include "CGdiSelection.h"
#include "CWindowBase.h"
#include "DibSection.h"
#include "PictureLoading.h"
#include "RealInput.h"
#include "ScreenPixels.h"
#include "SkinButtonClass.h"
#include "WinTestKit.h"

namespace {

const RECT kSwatchRect = {20, 10, 36, 22};
const int kMaskLeft = 8;
const COLORREF kBackground = RGB(0x20, 0x50, 0xA0);

std::wstring FixturePath(const char* file)
{
    return wtk::ToWindowsPath((std::string(LUMORA_SWATCH_FIXTURES) + "/" + file).c_str());
}

struct Bgra {
    int B, G, R, A;
};

// A pixel of a 32-bit bottom-up DIB section (the tinted pictures).
Bgra TintedPixel(const CBitmapOwner& picture, int x, int y)
{
    DIBSECTION section = {};
    if (::GetObjectW(picture.Get(), sizeof(section), &section) != sizeof(section))
        return Bgra{-1, -1, -1, -1};
    ::GdiFlush();
    const uint8_t* p = static_cast<const uint8_t*>(section.dsBm.bmBits) +
                       (section.dsBm.bmHeight - 1 - y) * section.dsBm.bmWidthBytes + 4 * x;
    return Bgra{p[0], p[1], p[2], p[3]};
}

// What source-over blending with per-pixel alpha leaves of `colour` (premultiplied, alpha
// `alpha`) over the background channel `back`.
int Blend(int colour, int alpha, int back)
{
    return colour + back * (255 - alpha) / 255;
}

// The window that holds the swatches: reflects their drawing to them and records the
// commands that reach it.
class CHostWindow : public CWindowBase {
public:
    struct Command {
        UINT Id;
        UINT Code;
        HWND Control;
    };

    BOOL Create(bool visible = true)
    {
        const wchar_t* className = RegisterAnonymousClass(
            0, nullptr, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)), nullptr);
        return CreateEx(WS_EX_TOPMOST, className, L"Swatch test window",
                        WS_POPUP | (visible ? WS_VISIBLE : 0), 100, 100, 200, 100, nullptr,
                        nullptr);
    }
    ~CHostWindow() override { DestroyWindow(); }

    int CountOf(UINT code) const
    {
        int count = 0;
        for (const Command& c : m_commands)
            count += c.Code == code ? 1 : 0;
        return count;
    }

    std::vector<Command> m_commands;

protected:
    BOOL OnCommand(UINT id, UINT code, HWND hControl) override
    {
        m_commands.push_back(Command{id, code, hControl});
        return TRUE;
    }
};

uint32_t g_fakeNow = 0;
uint32_t FakeTicks()
{
    return g_fakeNow;
}

class SwatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_comInit = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        m_gdiBefore = CGdiObjectCount::Live();
        ASSERT_TRUE(LoadPngPremultiplied(FixturePath("mask.png").c_str(), m_mask));
        ASSERT_TRUE(LoadPngPremultiplied(FixturePath("down.png").c_str(), m_down));
        ASSERT_TRUE(LoadPngPremultiplied(FixturePath("colour.png").c_str(), m_colour));
        ASSERT_TRUE(LoadPngPremultiplied(FixturePath("back.png").c_str(), m_back));
        ASSERT_TRUE(m_host.Create());
        ASSERT_TRUE(wtk::ActivateAndSettle(m_host.Hwnd())) << wtk::DescribeInputState();
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        m_mask.Reset();
        m_down.Reset();
        m_colour.Reset();
        m_back.Reset();
        if (SUCCEEDED(m_comInit))
            ::CoUninitialize();
    }

    // A swatch in the host at `rect`, skinned from the test skin.
    void Build(CColorBtn2& swatch, const RECT& rect, bool colourImages = true)
    {
        ASSERT_TRUE(swatch.Create(L"", WS_VISIBLE, rect, m_host.Hwnd(), 0));
        Skin(swatch, rect, colourImages);
    }
    // The pictures of a swatch at `rect`; the colour pictures unless told not to.
    void Skin(CColorBtn2& swatch, const RECT& rect, bool colourImages = true)
    {
        const int width = rect.right - rect.left;
        const int height = rect.bottom - rect.top;
        swatch.SetStateImages(kMaskLeft, 0, kMaskLeft + width, height, m_mask, m_mask, m_down,
                              m_mask);
        if (colourImages)
            swatch.SetColorImages(kMaskLeft, 0, kMaskLeft + width, height, m_colour, m_colour);
        swatch.SetBackground(rect.left, rect.top, rect.right, rect.bottom, m_back);
    }

    // A left click by real input at the middle of `hWnd`.
    static void Click(HWND hWnd)
    {
        RECT rect = {};
        ::GetWindowRect(hWnd, &rect);
        ::SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        wtk::ClickMouse();
    }

    HRESULT m_comInit = E_FAIL;
    long m_gdiBefore = 0;
    CBitmapOwner m_mask;
    CBitmapOwner m_down;
    CBitmapOwner m_colour;
    CBitmapOwner m_back;
    CHostWindow m_host;
};

TEST_F(SwatchTest, SetUpMakesAnOwnerDrawnButtonWithoutTabStopOrParentDc)
{
    CColorBtn2 swatch;
    ASSERT_TRUE(
        swatch.Create(L"", WS_VISIBLE | WS_TABSTOP | WS_BORDER, kSwatchRect, m_host.Hwnd(), 7));
    LONG style = ::GetWindowLongW(swatch.Hwnd(), GWL_STYLE);
    EXPECT_EQ(BS_OWNERDRAW, style & BS_TYPEMASK);
    EXPECT_EQ(0, style & WS_TABSTOP);
    EXPECT_EQ(0u, ::GetClassLongPtrW(swatch.Hwnd(), GCL_STYLE) & CS_PARENTDC);
    // That is the kit's own button class: the platform's keeps its style.
    wchar_t className[64] = {};
    ::GetClassNameW(swatch.Hwnd(), className, 64);
    EXPECT_STREQ(kSkinButtonClass, className);
    WNDCLASSEXW platform = {};
    platform.cbSize = sizeof(platform);
    ASSERT_TRUE(::GetClassInfoExW(nullptr, L"BUTTON", &platform));
    EXPECT_NE(0u, platform.style & CS_PARENTDC);
    swatch.SetStateImages(kMaskLeft, 0, kMaskLeft + 16, 12, m_mask, m_mask, m_down, m_mask);
    style = ::GetWindowLongW(swatch.Hwnd(), GWL_STYLE);
    EXPECT_EQ(0, style & (WS_BORDER | WS_TABSTOP));

    // The cursor is left as it is.
    HCURSOR cross = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32515));  // IDC_CROSS
    ::SetCursor(cross);
    EXPECT_EQ(TRUE,
              ::SendMessageW(swatch.Hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(swatch.Hwnd()),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
    EXPECT_EQ(cross, ::GetCursor());
}

TEST_F(SwatchTest, StateImagesBeforeTheWindowDoNothing)
{
    CColorBtn2 swatch;
    swatch.SetStateImages(kMaskLeft, 0, kMaskLeft + 16, 12, m_mask, m_mask, m_down, m_mask);
    EXPECT_EQ(m_gdiBefore + 4, CGdiObjectCount::Live());  // only the test's four pictures
}

TEST_F(SwatchTest, RedOverHalfMaskIsHalfRedInThePictureAndBlendedOnTheScreen)
{
    CColorBtn2 swatch;
    Build(swatch, kSwatchRect);
    swatch.SetColor(255, 0, 0);
    EXPECT_EQ(0x0000FFu, swatch.GetColor());

    struct Expected {
        int X;
        Bgra Normal;
        Bgra Checked;
    };
    const Expected expected[] = {
        {2, {0, 0, 128, 128}, {0, 0, 64, 64}},   // mask 128; checked mask 64
        {12, {0, 0, 255, 255}, {0, 0, 64, 64}},  // mask 255
    };
    for (const Expected& e : expected) {
        const Bgra normal = TintedPixel(swatch.TintedNormal(), e.X, 5);
        const Bgra checked = TintedPixel(swatch.TintedChecked(), e.X, 5);
        EXPECT_EQ(e.Normal.B, normal.B) << e.X;
        EXPECT_EQ(e.Normal.G, normal.G) << e.X;
        EXPECT_EQ(e.Normal.R, normal.R) << e.X;
        EXPECT_EQ(e.Normal.A, normal.A) << e.X;
        EXPECT_EQ(e.Checked.R, checked.R) << e.X;
        EXPECT_EQ(e.Checked.A, checked.A) << e.X;
    }

    // On the screen, over the background slice: source-over, within one step of rounding.
    for (int checked = 0; checked <= 1; ++checked) {
        swatch.SetChecked(checked);
        ::UpdateWindow(swatch.Hwnd());
        wtk::Pump(30);
        const wtk::Picture screen = wtk::ReadWindowClient(swatch.Hwnd());
        ASSERT_EQ(16, screen.Width);
        for (const Expected& e : expected) {
            const Bgra& tint = checked ? e.Checked : e.Normal;
            const uint32_t pixel = screen.At(e.X, 5);
            const int red = (pixel >> 16) & 0xFF;
            const int green = (pixel >> 8) & 0xFF;
            const int blue = pixel & 0xFF;
            EXPECT_NEAR(Blend(tint.R, tint.A, GetRValue(kBackground)), red, 1)
                << "x " << e.X << " checked " << checked;
            EXPECT_NEAR(Blend(tint.G, tint.A, GetGValue(kBackground)), green, 1);
            EXPECT_NEAR(Blend(tint.B, tint.A, GetBValue(kBackground)), blue, 1);
        }
    }
}

TEST_F(SwatchTest, GetColorIsRedInTheLowByte)
{
    CColorBtn2 swatch;
    Build(swatch, kSwatchRect);
    EXPECT_EQ(0u, swatch.GetColor());
    swatch.SetColor(0x12, 0x34, 0x56);
    EXPECT_EQ(0x563412u, swatch.GetColor());
    const Bgra tinted = TintedPixel(swatch.TintedNormal(), 12, 0);  // full mask: the colour
    EXPECT_EQ(0x56, tinted.B);
    EXPECT_EQ(0x34, tinted.G);
    EXPECT_EQ(0x12, tinted.R);
    EXPECT_EQ(255, tinted.A);
}

TEST_F(SwatchTest, TintBeforeColourImagesTintsNothing)
{
    CColorBtn2 swatch;
    Build(swatch, kSwatchRect, false);
    swatch.SetColor(255, 0, 0);
    EXPECT_EQ(0x0000FFu, swatch.GetColor());
    EXPECT_FALSE(swatch.TintedNormal());
    EXPECT_FALSE(swatch.TintedChecked());

    // The colour pictures arrive as they are in the skin, untinted.
    swatch.SetColorImages(kMaskLeft, 0, kMaskLeft + 16, 12, m_colour, m_colour);
    const Bgra untinted = TintedPixel(swatch.TintedNormal(), 2, 5);
    EXPECT_EQ(0x99, untinted.B);
    EXPECT_EQ(0x66, untinted.G);
    EXPECT_EQ(0x33, untinted.R);
    EXPECT_EQ(255, untinted.A);
    ::UpdateWindow(swatch.Hwnd());  // and draw
    swatch.SetColor(255, 0, 0);
    EXPECT_EQ(128, TintedPixel(swatch.TintedNormal(), 2, 5).R);
}

TEST_F(SwatchTest, ReleasesWithinHalfASecondGiveOneClickByRealInput)
{
    CColorBtn2 swatch;
    Build(swatch, kSwatchRect);
    swatch.SetColor(0, 255, 0);
    wtk::Pump(30);

    Click(swatch.Hwnd());
    Click(swatch.Hwnd());
    ASSERT_TRUE(wtk::WaitUntil([this]() { return m_host.CountOf(BN_CLICKED) >= 1; }, 2000));
    wtk::Pump(100);
    EXPECT_EQ(1, m_host.CountOf(BN_CLICKED));
    wtk::Pump(600);
    Click(swatch.Hwnd());
    ASSERT_TRUE(wtk::WaitUntil([this]() { return m_host.CountOf(BN_CLICKED) >= 2; }, 2000));
    wtk::Pump(50);
    EXPECT_EQ(2, m_host.CountOf(BN_CLICKED));
    for (const CHostWindow::Command& c : m_host.m_commands) {
        EXPECT_EQ(swatch.Hwnd(), c.Control);
        EXPECT_EQ(0u, c.Id);
    }
    EXPECT_EQ(0x00FF00u, swatch.GetColor());  // the swatch never changes itself
    EXPECT_EQ(0, swatch.GetChecked());
}

TEST_F(SwatchTest, HoverFollowsThePointerAndHoldsTheCaptureMeanwhile)
{
    CColorBtn2 swatch;
    Build(swatch, kSwatchRect);
    ASSERT_NE(nullptr, ::GetActiveWindow());
    RECT rect = {};
    ::GetWindowRect(swatch.Hwnd(), &rect);
    wtk::MovePointer(
        POINT{rect.left + 100, rect.top + 50});  // from wherever an earlier test left it
    wtk::Pump(50);
    EXPECT_FALSE(swatch.IsHovering());
    wtk::MovePointer(POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    ASSERT_TRUE(wtk::WaitUntil([&swatch]() { return swatch.IsHovering(); }, 10000))
        << wtk::DescribeInputState();
    EXPECT_EQ(swatch.Hwnd(), ::GetCapture());

    wtk::MovePointer(POINT{rect.left + 100, rect.top + 50});  // over the window beside the swatch
    ASSERT_TRUE(wtk::WaitUntil([&swatch]() { return !swatch.IsHovering(); }, 10000))
        << wtk::DescribeInputState();
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(0u, m_host.m_commands.size());
}

TEST_F(SwatchTest, TextIsDrawnOverThePicture)
{
    CColorBtn2 swatch;
    Build(swatch, kSwatchRect);
    swatch.SetColor(255, 0, 0);
    // Over red and its blends green stays below 64: only the white text brings it up.
    auto lightPixels = [&swatch]() {
        ::UpdateWindow(swatch.Hwnd());
        wtk::Pump(30);
        const wtk::Picture screen = wtk::ReadWindowClient(swatch.Hwnd());
        int count = 0;
        for (int y = 0; y < screen.Height; ++y) {
            for (int x = 0; x < screen.Width; ++x)
                count += ((screen.At(x, y) >> 8) & 0xFF) > 128 ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(0, lightPixels());
    swatch.SetText(L"WWWW", 7);
    EXPECT_EQ(L"WWWW", swatch.GetText());
    EXPECT_EQ(7, swatch.GetTextFlag());
    EXPECT_LT(0, lightPixels());
}

TEST_F(SwatchTest, ClickTimingFollowsTheClock)
{
    CColorBtn2 swatch;
    Build(swatch, kSwatchRect);
    swatch.SetTickSource(&FakeTicks);
    struct Step {
        UINT Message;
        uint32_t Now;
        int Clicks;
        int DoubleClicks;
    };
    const Step steps[] = {
        {WM_LBUTTONUP, 1000, 1, 0},        {WM_LBUTTONUP, 1400, 1, 0},
        {WM_LBUTTONUP, 1500, 1, 0},        {WM_LBUTTONUP, 1501, 2, 0},
        {WM_LBUTTONDBLCLK, 1501, 2, 0},    {WM_LBUTTONDBLCLK, 1502, 2, 1},
        {WM_LBUTTONUP, 2002, 2, 1},        {WM_LBUTTONUP, 2003, 3, 1},
        {WM_LBUTTONUP, 0xFFFFFFF0u, 4, 1}, {WM_LBUTTONUP, 0x1E4u, 4, 1},  // 500 ms, wrapped
        {WM_LBUTTONUP, 0x1E5u, 5, 1},
    };
    for (const Step& step : steps) {
        g_fakeNow = step.Now;
        ::SendMessageW(swatch.Hwnd(), step.Message, 0, MAKELPARAM(3, 3));
        EXPECT_EQ(step.Clicks, m_host.CountOf(BN_CLICKED)) << step.Now;
        EXPECT_EQ(step.DoubleClicks, m_host.CountOf(BN_DOUBLECLICKED)) << step.Now;
    }
}

TEST_F(SwatchTest, CheckOneOfSwatchesUnchecksAllTheOthers)
{
    CColorBtn2 swatches[4];
    for (int i = 0; i < 4; ++i) {
        RECT rect = kSwatchRect;
        ::OffsetRect(&rect, 20 * i, 0);
        Build(swatches[i], rect);
        swatches[i].SetColor(255, 0, 0);
    }
    swatches[0].SetChecked(1);
    swatches[2].SetChecked(1);

    int index = 99;
    EXPECT_EQ(-1, CheckOneOfSwatches(swatches, 4, m_host.Hwnd(), &index));
    EXPECT_EQ(99, index);
    EXPECT_EQ(1, swatches[0].GetChecked());
    EXPECT_EQ(1, swatches[2].GetChecked());

    EXPECT_EQ(3, CheckOneOfSwatches(swatches, 4, swatches[3].Hwnd(), &index));
    EXPECT_EQ(3, index);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(i == 3 ? 1 : 0, swatches[i].GetChecked()) << i;
    EXPECT_EQ(1, CheckOneOfSwatches(swatches, 4, swatches[1].Hwnd()));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(i == 1 ? 1 : 0, swatches[i].GetChecked()) << i;

    // On the screen the checked one shows its checked picture (mask 64), the others theirs.
    ::UpdateWindow(m_host.Hwnd());
    for (int i = 0; i < 4; ++i)
        ::UpdateWindow(swatches[i].Hwnd());
    wtk::Pump(30);
    for (int i = 0; i < 4; ++i) {
        const uint32_t pixel = wtk::ReadWindowClient(swatches[i].Hwnd()).At(12, 5);
        const int expectedRed = i == 1 ? Blend(64, 64, GetRValue(kBackground)) : 255;
        EXPECT_NEAR(expectedRed, static_cast<int>((pixel >> 16) & 0xFF), 1) << i;
    }
}

// In a hidden window, painted through WM_PRINTCLIENT: the same drawing at a fraction of the
// cost of a thousand windows on the screen.
TEST_F(SwatchTest, ThousandSwatchesLeaveNoGdiObjectsOrWindows)
{
    const long gdiBefore = CGdiObjectCount::Live();
    const int windowsBefore = wtk::CountThreadWindows();
    {
        CHostWindow host;
        ASSERT_TRUE(host.Create(false));
        const int printedWidth = 16;
        void* printedPixels = nullptr;
        CBitmapOwner printed =
            CreateDibSection(printedWidth, 12, 32, DibRows::TopDown, &printedPixels);
        ASSERT_TRUE(printed);
        CMemoryDcOwner printDc(::CreateCompatibleDC(nullptr));
        CGdiSelection selection(printDc.Get(), printed.Get());
        const int batch = 50;
        for (int round = 0; round < 1000 / batch; ++round) {
            std::vector<std::unique_ptr<CColorBtn2>> swatches;
            for (int i = 0; i < batch; ++i) {
                swatches.push_back(std::make_unique<CColorBtn2>());
                CColorBtn2& swatch = *swatches.back();
                RECT rect = kSwatchRect;
                ::OffsetRect(&rect, (i % 8) * 20, 0);
                ASSERT_TRUE(swatch.Create(L"", WS_VISIBLE, rect, host.Hwnd(), 0));
                Skin(swatch, rect);
                swatch.SetText(L"Slot", 0);
                swatch.SetColor(255, 0, 0);
                swatch.SetChecked((i + 1) % 2);
                ::SendMessageW(swatch.Hwnd(), WM_PRINTCLIENT,
                               reinterpret_cast<WPARAM>(printDc.Get()), PRF_CLIENT);
                swatch.SetColor(0, 0, 255);  // re-tinted and painted again
                ::SendMessageW(swatch.Hwnd(), WM_PRINTCLIENT,
                               reinterpret_cast<WPARAM>(printDc.Get()), PRF_CLIENT);
            }
            ::GdiFlush();
            // The last one is unchecked at mask 255 (the text stays left of that column).
            const uint32_t pixel = static_cast<const uint32_t*>(printedPixels)[printedWidth + 14];
            EXPECT_EQ(0x0000FFu, pixel & 0xFFFFFFu) << round;  // at (14, 1)
            EXPECT_EQ(windowsBefore + 1 + batch, wtk::CountThreadWindows());
            for (auto& swatch : swatches)
                swatch->DestroyWindow();
        }
    }
    wtk::Pump(20);
    EXPECT_EQ(gdiBefore, CGdiObjectCount::Live());
    EXPECT_EQ(windowsBefore, wtk::CountThreadWindows());
}

}  // namespace
