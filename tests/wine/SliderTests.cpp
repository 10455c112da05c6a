// The skinned bars under Wine: the value reported while dragging with real input, the wheel,
// the relay of a value told to the bar, the painted track split, thumb and disabled look, and
// no GDI objects left behind. The test skin (see tests/wine/CMakeLists.txt):
// - h{first,second,disabled}.png, 300 x 30: a transparent strip in rows 0-4, then opaque red
//   (first), green (second) or grey (disabled); v*.png the same turned, 30 x 200, the strip in
//   columns 0-4;
// - thumb{normal,hover,pressed,disabled}.png, 20 x 20, opaque blue, yellow, magenta, dark grey;
// - background.png, 400 x 260, the host's background colour.
#include <gtest/gtest.h>

#include <objbase.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CGdiObjectCount.h"
#include "CPngHSliderBar.h"
#include "CPngVSliderBar.h"
#include "CWindowBase.h"
#include "PictureLoading.h"
#include "ScreenPixels.h"
#include "SliderMath.h"
#include "RealInput.h"
#include "WinTestKit.h"

namespace {

const uint32_t kFirst = 0xC01010;
const uint32_t kSecond = 0x10C010;
const uint32_t kDisabledTrack = 0x808080;
const uint32_t kThumbNormal = 0x1010C0;
const uint32_t kThumbHover = 0xC0C010;
const uint32_t kThumbPressed = 0xC010C0;
const uint32_t kThumbDisabled = 0x404040;
const uint32_t kBackground = 0x203040;

const RECT kHRect = {20, 20, 320, 50};    // 300 x 30
const RECT kVRect = {340, 20, 370, 220};  // 30 x 200
const int kHId = 7;

struct Skin {
    CBitmapOwner HFirst, HSecond, HDisabled, VFirst, VSecond, VDisabled;
    CBitmapOwner Normal, Hover, Pressed, Disabled, Background;
};

std::wstring SkinPath(const char* file)
{
    return wtk::ToWindowsPath((std::string(LUMORA_SLIDER_SKIN) + "/" + file).c_str());
}

struct Report {
    WPARAM Value;
    LPARAM Id;
};

// The bars' parent: records what they post it.
class CHostWindow : public CWindowBase {
public:
    std::vector<Report> Reports;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kSliderChangedMessage)
            Reports.push_back(Report{wParam, lParam});
        return CWindowBase::WindowProc(message, wParam, lParam);
    }
};

// The pointer to a screen point, as the user moves it, and the window's answers.
void MoveTo(POINT screen)
{
    wtk::MovePointer(screen);
    wtk::Pump(60);
}

// A button event, and the window's answers.
void SendMouse(DWORD flags)
{
    wtk::SendMouse(flags);
    wtk::Pump(60);
}

wtk::Picture Read(HWND hWnd)
{
    ::InvalidateRect(hWnd, nullptr, FALSE);
    ::UpdateWindow(hWnd);
    ::GdiFlush();
    return wtk::ReadWindowClient(hWnd);
}

class SliderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        s_skin = new Skin;
        const struct {
            const char* File;
            CBitmapOwner Skin::*Picture;
        } files[] = {{"hfirst.png", &Skin::HFirst},        {"hsecond.png", &Skin::HSecond},
                     {"hdisabled.png", &Skin::HDisabled},  {"vfirst.png", &Skin::VFirst},
                     {"vsecond.png", &Skin::VSecond},      {"vdisabled.png", &Skin::VDisabled},
                     {"thumbnormal.png", &Skin::Normal},   {"thumbhover.png", &Skin::Hover},
                     {"thumbpressed.png", &Skin::Pressed}, {"thumbdisabled.png", &Skin::Disabled},
                     {"background.png", &Skin::Background}};
        for (const auto& f : files)
            LoadPngPremultiplied(SkinPath(f.File).c_str(), s_skin->*f.Picture);
    }
    static void TearDownTestSuite()
    {
        delete s_skin;
        s_skin = nullptr;
        ::CoUninitialize();
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_skin->HFirst && s_skin->VSecond && s_skin->Normal && s_skin->Background);
        const wchar_t* cls = CWindowBase::RegisterAnonymousClass(
            0, ::LoadCursorW(nullptr, IDC_ARROW),
            static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)), nullptr);
        ASSERT_TRUE(m_host.CreateEx(WS_EX_TOPMOST, cls, L"Lumora slider test",
                                    WS_POPUP | WS_VISIBLE, 100, 100, 400, 260, nullptr, nullptr));
        ::SetForegroundWindow(m_host.Hwnd());
        ASSERT_TRUE(wtk::WaitUntil([&] { return ::GetForegroundWindow() == m_host.Hwnd(); }, 5000));
    }
    void TearDown() override { m_host.DestroyWindow(); }

    std::unique_ptr<CPngHSliderBar> MakeHBar(int32_t minimum, int32_t maximum, int32_t value)
    {
        auto bar = std::make_unique<CPngHSliderBar>();
        if (!bar->CreateSlider(kHRect.left, kHRect.top, kHRect.right, kHRect.bottom, m_host.Hwnd(),
                               kHId))
            return nullptr;
        bar->SetTrackImages(0, 0, 300, 30, &s_skin->HFirst, &s_skin->HSecond, &s_skin->HDisabled);
        bar->SetThumbImages(&s_skin->Normal, &s_skin->Hover, &s_skin->Pressed, &s_skin->Disabled,
                            false);
        bar->SetBackground(kHRect.left, kHRect.top, kHRect.right, kHRect.bottom,
                           s_skin->Background);
        bar->SetRange(minimum, maximum);
        bar->SetPos(value);
        return bar;
    }
    std::unique_ptr<CPngVSliderBar> MakeVBar(int32_t minimum, int32_t maximum, int32_t value)
    {
        auto bar = std::make_unique<CPngVSliderBar>();
        if (!bar->CreateSlider(kVRect.left, kVRect.top, kVRect.right, kVRect.bottom, m_host.Hwnd()))
            return nullptr;
        bar->SetTrackImages(0, 0, 30, 200, &s_skin->VFirst, &s_skin->VSecond, &s_skin->VDisabled);
        bar->SetThumbImages(&s_skin->Normal, &s_skin->Hover, &s_skin->Pressed, &s_skin->Disabled,
                            false);
        bar->SetBackground(kVRect.left, kVRect.top, kVRect.right, kVRect.bottom,
                           s_skin->Background);
        bar->SetRange(minimum, maximum);
        bar->SetPos(value);
        return bar;
    }

    // The host's own area, away from the bars.
    POINT Away() const { return wtk::ScreenPoint(m_host.Hwnd(), 200, 240); }

    static Skin* s_skin;
    CHostWindow m_host;
};

Skin* SliderTest::s_skin = nullptr;

TEST_F(SliderTest, APressNearTheStartGivesTheMinimumAndOffsetTenGivesNine)
{
    auto bar = MakeHBar(0, 255, 100);
    ASSERT_TRUE(bar);
    // d = x - 10 (half the thumb) in the bar's own coordinates.
    const struct {
        int X;
        WPARAM Value;
    } cases[] = {{10, 0}, {15, 0}, {19, 0}, {20, 9}, {299, 255}};
    for (const auto& c : cases) {
        MoveTo(wtk::ScreenPoint(bar->Hwnd(), c.X, 20));
        m_host.Reports.clear();
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        SendMouse(MOUSEEVENTF_LEFTUP);
        ASSERT_EQ(1u, m_host.Reports.size()) << "x " << c.X;
        EXPECT_EQ(c.Value, m_host.Reports[0].Value) << "x " << c.X;
        EXPECT_EQ(kHId, m_host.Reports[0].Id);
    }
    EXPECT_EQ(100, bar->GetPos());
}

TEST_F(SliderTest, DraggingPastBothEndsReportsTheLimitsAndTheBarWaitsForSetPos)
{
    auto bar = MakeHBar(0, 255, 100);
    ASSERT_TRUE(bar);
    const int p = SliderThumbOffset(280, 0, 255, 100);
    ASSERT_EQ(109, p);
    MoveTo(Away());
    MoveTo(wtk::ScreenPoint(bar->Hwnd(), p + 10, 20));
    EXPECT_EQ(kThumbHover, Read(bar->Hwnd()).At(p + 10, 20));
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    EXPECT_EQ(kThumbPressed, Read(bar->Hwnd()).At(p + 10, 20));

    m_host.Reports.clear();
    MoveTo(wtk::ScreenPoint(m_host.Hwnd(), 395, 30));  // beyond the right end, off the bar
    ASSERT_FALSE(m_host.Reports.empty());
    EXPECT_EQ(255u, m_host.Reports.back().Value);
    EXPECT_EQ(100, bar->GetPos());
    EXPECT_EQ(kThumbPressed, Read(bar->Hwnd()).At(p + 10, 20));

    m_host.Reports.clear();
    MoveTo(wtk::ScreenPoint(m_host.Hwnd(), 2, 30));  // before the start
    ASSERT_FALSE(m_host.Reports.empty());
    EXPECT_EQ(0u, m_host.Reports.back().Value);

    m_host.Reports.clear();
    SendMouse(MOUSEEVENTF_LEFTUP);
    ASSERT_EQ(1u, m_host.Reports.size());
    EXPECT_EQ(0u, m_host.Reports[0].Value);
    EXPECT_EQ(100, bar->GetPos());
    EXPECT_EQ(nullptr, ::GetCapture());

    // Only the parent moves it. The thumb still shows hover: the bar handles no leave, and
    // released off the bar it sees no further move that would end the hover.
    bar->SetPos(255);
    const wtk::Picture moved = Read(bar->Hwnd());
    EXPECT_EQ(kThumbHover, moved.At(290, 20));
    EXPECT_NE(kThumbHover, moved.At(p + 10, 20));
}

TEST_F(SliderTest, TheWheelStepsEachBarItsOwnWayWithinTheRange)
{
    auto h = MakeHBar(0, 255, 0);
    auto v = MakeVBar(0, 10, 0);
    ASSERT_TRUE(h && v);
    const struct {
        bool Vertical;
        int32_t Value;
        int Delta;
        WPARAM Reported;
    } cases[] = {
        {false, 255, 120, 255}, {false, 100, 120, 101}, {false, 100, -120, 99},
        {false, 100, 0, 99},    {false, 0, -120, 0},    {true, 5, 120, 4},
        {true, 5, -120, 6},     {true, 5, 0, 6},        {true, 10, -120, 10},
    };
    for (const auto& c : cases) {
        CSliderBarBase& bar = c.Vertical ? static_cast<CSliderBarBase&>(*v) : *h;
        bar.SetPos(c.Value);
        m_host.Reports.clear();
        const LRESULT result =
            ::SendMessageW(bar.Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(c.Delta)), 0);
        wtk::Pump(20);
        EXPECT_EQ(0, result);
        ASSERT_EQ(1u, m_host.Reports.size());
        EXPECT_EQ(c.Reported, m_host.Reports[0].Value) << c.Value << " " << c.Delta;
        EXPECT_EQ(c.Vertical ? kVSliderIdentifier : kHId, m_host.Reports[0].Id);
        EXPECT_EQ(c.Value, bar.GetPos());
    }
}

TEST_F(SliderTest, AValueToldToTheBarIsRelayedWithItsIdentifier)
{
    auto h = MakeHBar(0, 255, 0);
    auto v = MakeVBar(0, 10, 0);
    ASSERT_TRUE(h && v);
    ::SendMessageW(h->Hwnd(), kSliderChangedMessage, 77, 12345);
    ::SendMessageW(v->Hwnd(), kSliderChangedMessage, 3, 0);
    wtk::Pump(20);
    ASSERT_EQ(2u, m_host.Reports.size());
    EXPECT_EQ(77u, m_host.Reports[0].Value);
    EXPECT_EQ(kHId, m_host.Reports[0].Id);
    EXPECT_EQ(3u, m_host.Reports[1].Value);
    EXPECT_EQ(kVSliderIdentifier, m_host.Reports[1].Id);
}

TEST_F(SliderTest, TheHorizontalTrackSplitsAtTheThumb)
{
    auto bar = MakeHBar(0, 255, 100);
    ASSERT_TRUE(bar);
    MoveTo(Away());
    const int p = 109;
    wtk::Picture pixels = Read(bar->Hwnd());
    EXPECT_EQ(kBackground, pixels.At(p + 50, 2));  // the tracks' transparent strip
    EXPECT_EQ(kSecond, pixels.At(0, 7));
    EXPECT_EQ(kSecond, pixels.At(p + 9, 7));  // the second track runs to the thumb's middle
    EXPECT_EQ(kFirst, pixels.At(p + 10, 7));
    EXPECT_EQ(kFirst, pixels.At(299, 7));
    EXPECT_EQ(kThumbNormal, pixels.At(p, 10));
    EXPECT_EQ(kThumbNormal, pixels.At(p + 19, 29));
    EXPECT_NE(kThumbNormal, pixels.At(p + 20, 29));
    EXPECT_NE(kThumbNormal, pixels.At(p, 9));

    ::EnableWindow(bar->Hwnd(), FALSE);
    pixels = Read(bar->Hwnd());
    EXPECT_EQ(kDisabledTrack, pixels.At(0, 7));
    EXPECT_EQ(kDisabledTrack, pixels.At(299, 7));
    EXPECT_EQ(kThumbDisabled, pixels.At(p + 10, 20));
    ::EnableWindow(bar->Hwnd(), TRUE);
    EXPECT_EQ(kSecond, Read(bar->Hwnd()).At(0, 7));

    // The thumb at the top edge; a value beyond the range drawn beyond the track.
    bar->SetThumbImages(&s_skin->Normal, nullptr, nullptr, nullptr, true);
    pixels = Read(bar->Hwnd());
    EXPECT_EQ(kThumbNormal, pixels.At(p, 0));
    EXPECT_NE(kThumbNormal, pixels.At(p, 25));
    bar->SetPos(-50);
    pixels = Read(bar->Hwnd());
    EXPECT_EQ(-50, bar->GetPos());
    EXPECT_EQ(kFirst, pixels.At(0, 25));
}

TEST_F(SliderTest, TheVerticalTrackSplitsTheOtherWay)
{
    auto bar = MakeVBar(0, 10, 4);
    ASSERT_TRUE(bar);
    MoveTo(Away());
    const int p = SliderThumbOffset(180, 0, 10, 4);
    ASSERT_EQ(72, p);
    wtk::Picture pixels = Read(bar->Hwnd());
    EXPECT_EQ(kBackground, pixels.At(2, 0));
    EXPECT_EQ(kFirst, pixels.At(7, 0));
    EXPECT_EQ(kFirst, pixels.At(7, p + 9));
    EXPECT_EQ(kSecond, pixels.At(7, p + 10));
    EXPECT_EQ(kSecond, pixels.At(7, 199));
    EXPECT_EQ(kThumbNormal, pixels.At(10, p));
    EXPECT_EQ(kThumbNormal, pixels.At(29, p + 19));
    EXPECT_NE(kThumbNormal, pixels.At(9, p));
    // Disabled, the vertical bar keeps its track and shows the disabled thumb.
    ::EnableWindow(bar->Hwnd(), FALSE);
    pixels = Read(bar->Hwnd());
    EXPECT_EQ(kFirst, pixels.At(7, 0));
    EXPECT_EQ(kThumbDisabled, pixels.At(20, p + 10));
}

TEST_F(SliderTest, ManyBarsLeaveNoGdiObjectsBehind)
{
    const long before = CGdiObjectCount::Live();
    for (int i = 0; i < 150; ++i) {
        auto h = MakeHBar(0, 255, i);
        auto v = MakeVBar(0, 10, i % 11);
        ASSERT_TRUE(h && v);
        ::UpdateWindow(m_host.Hwnd());
        if (i % 2 == 0)
            ::DestroyWindow(h->Hwnd());  // the window first, the object after
    }
    EXPECT_EQ(before, CGdiObjectCount::Live());
    EXPECT_EQ(nullptr, ::GetWindow(m_host.Hwnd(), GW_CHILD));
}

}  // namespace
