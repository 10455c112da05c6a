// The skinned bars and the hue knob under Wine: the value reported while dragging with real
// input, the wheel, the relay of a value told to the slider, the painted track split, thumb and
// disabled look, the knob's thumb, line, dot and shape, and no GDI objects or windows left
// behind. The test skin (see tests/wine/CMakeLists.txt):
// - h{first,second,disabled}.png, 300 x 30: a transparent strip in rows 0-4, then opaque red
//   (first), green (second) or grey (disabled); v*.png the same turned, 30 x 200, the strip in
//   columns 0-4;
// - thumb{normal,hover,pressed,disabled}.png, 20 x 20, opaque blue, yellow, magenta, dark grey;
// - background.png, 400 x 260, the host's background colour;
// - dial.png, 200 x 200, an opaque disc on transparency; shape.bmp the disc in black on white;
//   knobthumb.png, 16 x 16, opaque cyan.
#include <gtest/gtest.h>

#include <objbase.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CGdiObjectCount.h"
#include "CGdiplusSession.h"
#include "CPngHSliderBar.h"
#include "CPngRSliderBar2.h"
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
const uint32_t kDial = 0x305070;
const uint32_t kKnobThumb = 0x20E0E0;
const uint32_t kDot = 0xFF0000;

const RECT kHRect = {20, 20, 320, 50};    // 300 x 30
const RECT kVRect = {340, 20, 370, 220};  // 30 x 200
const int kHId = 7;
const RECT kKnobRect = {20, 40, 220, 240};  // 200 x 200, over the bars' places

struct Skin {
    CBitmapOwner HFirst, HSecond, HDisabled, VFirst, VSecond, VDisabled;
    CBitmapOwner Normal, Hover, Pressed, Disabled, Background;
    CBitmapOwner Dial, KnobThumb, Shape;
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
    wtk::MovePointerAndAnswer(screen);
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

// Another window of the test that takes the mouse capture from whoever holds it and then lets
// go of it, as a message box or a menu that comes and goes does; meanwhile the pointer moves,
// where only that window sees it.
class CCaptureTaker : public CWindowBase {
public:
    CCaptureTaker()
    {
        const wchar_t* cls = RegisterAnonymousClass(0, nullptr, nullptr, nullptr);
        CreateEx(WS_EX_TOOLWINDOW, cls, L"", WS_POPUP | WS_VISIBLE, 0, 0, 8, 8, nullptr, nullptr);
    }
    ~CCaptureTaker() override { DestroyWindow(); }

    void TakeAndLetGo(POINT pointerWhileHeld)
    {
        ::SetCapture(Hwnd());
        wtk::Pump(60);
        wtk::MovePointer(pointerWhileHeld);
        wtk::Pump(60);
        ::ReleaseCapture();
        wtk::Pump(60);
    }
};

class SliderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        s_skin = new Skin;
        const struct {
            const char* File;
            CBitmapOwner Skin::*Picture;
        } files[] = {{"hfirst.png", &Skin::HFirst},         {"hsecond.png", &Skin::HSecond},
                     {"hdisabled.png", &Skin::HDisabled},   {"vfirst.png", &Skin::VFirst},
                     {"vsecond.png", &Skin::VSecond},       {"vdisabled.png", &Skin::VDisabled},
                     {"thumbnormal.png", &Skin::Normal},    {"thumbhover.png", &Skin::Hover},
                     {"thumbpressed.png", &Skin::Pressed},  {"thumbdisabled.png", &Skin::Disabled},
                     {"background.png", &Skin::Background}, {"dial.png", &Skin::Dial},
                     {"knobthumb.png", &Skin::KnobThumb}};
        for (const auto& f : files)
            LoadPngPremultiplied(SkinPath(f.File).c_str(), s_skin->*f.Picture);
        LoadPictureFile(SkinPath("shape.bmp").c_str(), s_skin->Shape, nullptr);
        s_gdiplus = new CGdiplusSession;
        s_gdiplus->Start();
    }
    static void TearDownTestSuite()
    {
        delete s_skin;
        s_skin = nullptr;
        delete s_gdiplus;
        s_gdiplus = nullptr;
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
        // The thumb's hover look needs our window active.
        ASSERT_TRUE(wtk::ActivateAndSettle(m_host.Hwnd())) << wtk::DescribeInputState();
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

    std::unique_ptr<CPngRSliderBar2> MakeKnob(int32_t value)
    {
        auto knob = std::make_unique<CPngRSliderBar2>();
        if (!knob->CreateSlider(kKnobRect.left, kKnobRect.top, kKnobRect.right, kKnobRect.bottom,
                                m_host.Hwnd()))
            return nullptr;
        knob->SetTrackImages(0, 0, 200, 200, &s_skin->Dial, nullptr);
        knob->SetThumbImages(&s_skin->KnobThumb, nullptr, false);
        knob->SetRange(0, 359);
        knob->SetPos(value);
        return knob;
    }

    // The host's own area, away from the bars.
    POINT Away() const { return wtk::ScreenPoint(m_host.Hwnd(), 200, 240); }

    static Skin* s_skin;
    static CGdiplusSession* s_gdiplus;
    CHostWindow m_host;
};

Skin* SliderTest::s_skin = nullptr;
CGdiplusSession* SliderTest::s_gdiplus = nullptr;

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

    // Only the parent moves it. Released off the bar, the thumb has its normal look.
    bar->SetPos(255);
    const wtk::Picture moved = Read(bar->Hwnd());
    EXPECT_EQ(kThumbNormal, moved.At(290, 20));
    EXPECT_NE(kThumbNormal, moved.At(p + 10, 20));
}

// How a horizontal bar's hover ends: where the drag is released, or the capture taken away.
enum class HoverEnd {
    ReleasedAway,
    ReleasedOnTheThumb,
    CaptureTakenWhileHovering,
    CaptureTakenWhileDragging
};

struct HoverCase {
    const char* Name;
    HoverEnd End;
    uint32_t Look;  // the thumb right after
};

class SliderHoverTest : public SliderTest, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(SliderHoverTest, TheThumbLooksHoveredOnlyWhileThePointerIsOverTheBar)
{
    auto bar = MakeHBar(0, 255, 100);
    ASSERT_TRUE(bar);
    const int p = SliderThumbOffset(280, 0, 255, 100);
    const POINT thumb = wtk::ScreenPoint(bar->Hwnd(), p + 10, 20);
    MoveTo(Away());
    MoveTo(thumb);
    ASSERT_EQ(kThumbHover, Read(bar->Hwnd()).At(p + 10, 20));
    CCaptureTaker taker;
    bool held = false;
    switch (GetParam().End) {
        case HoverEnd::ReleasedAway:
            SendMouse(MOUSEEVENTF_LEFTDOWN);
            MoveTo(Away());
            SendMouse(MOUSEEVENTF_LEFTUP);
            break;
        case HoverEnd::ReleasedOnTheThumb:
            SendMouse(MOUSEEVENTF_LEFTDOWN);
            MoveTo(Away());
            MoveTo(thumb);
            SendMouse(MOUSEEVENTF_LEFTUP);
            break;
        case HoverEnd::CaptureTakenWhileHovering:
            ASSERT_EQ(bar->Hwnd(), ::GetCapture());  // the hover holds it
            taker.TakeAndLetGo(Away());
            break;
        case HoverEnd::CaptureTakenWhileDragging:
            SendMouse(MOUSEEVENTF_LEFTDOWN);
            taker.TakeAndLetGo(Away());
            held = true;
            break;
    }
    EXPECT_EQ(GetParam().Look, Read(bar->Hwnd()).At(p + 10, 20));
    if (held)
        SendMouse(MOUSEEVENTF_LEFTUP);

    // The pointer over the bar again shows the hover, and moving off ends it.
    MoveTo(Away());
    MoveTo(thumb);
    EXPECT_EQ(kThumbHover, Read(bar->Hwnd()).At(p + 10, 20));
    MoveTo(Away());
    EXPECT_EQ(kThumbNormal, Read(bar->Hwnd()).At(p + 10, 20));
    EXPECT_EQ(nullptr, ::GetCapture());
}

INSTANTIATE_TEST_SUITE_P(
    Slider, SliderHoverTest,
    ::testing::Values(
        HoverCase{"ReleasedAway", HoverEnd::ReleasedAway, kThumbNormal},
        HoverCase{"ReleasedOnTheThumb", HoverEnd::ReleasedOnTheThumb, kThumbHover},
        HoverCase{"CaptureTakenWhileHovering", HoverEnd::CaptureTakenWhileHovering, kThumbNormal},
        HoverCase{"CaptureTakenWhileDragging", HoverEnd::CaptureTakenWhileDragging, kThumbNormal}),
    [](const ::testing::TestParamInfo<HoverCase>& info) { return std::string(info.param.Name); });

enum class SliderKind { Horizontal, Vertical, Knob };

struct CaptureLossCase {
    const char* Name;
    SliderKind Kind;
    bool Released;  // the capture released by someone else instead of taken by another window
};

class SliderCaptureLossTest : public SliderTest,
                              public ::testing::WithParamInterface<CaptureLossCase> {};

TEST_P(SliderCaptureLossTest, ADragEndsWhenAnotherWindowTakesTheMouse)
{
    std::unique_ptr<CSliderWindow> slider;
    // Where the drag starts, where it goes before the capture is lost, and where it goes after.
    POINT from = {}, to = {}, after = {};
    switch (GetParam().Kind) {
        case SliderKind::Horizontal:
            slider = MakeHBar(0, 255, 100);
            from = {120, 20}, to = {200, 20}, after = {60, 20};
            break;
        case SliderKind::Vertical:
            slider = MakeVBar(0, 10, 5);
            from = {20, 100}, to = {20, 160}, after = {20, 30};
            break;
        case SliderKind::Knob:
            slider = MakeKnob(100);
            from = {100, 160}, to = {40, 100}, after = {160, 100};
            break;
    }
    ASSERT_TRUE(slider);
    auto read = [&]() { return Read(slider->Hwnd()); };
    MoveTo(Away());
    const wtk::Picture resting = read();
    MoveTo(wtk::ScreenPoint(slider->Hwnd(), from.x, from.y));
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    MoveTo(wtk::ScreenPoint(slider->Hwnd(), to.x, to.y));
    ASSERT_FALSE(m_host.Reports.empty());
    ASSERT_EQ(slider->Hwnd(), ::GetCapture());

    CCaptureTaker taker;
    if (GetParam().Released)
        ::ReleaseCapture();
    else
        taker.TakeAndLetGo(Away());
    const wtk::Picture cut = read();
    m_host.Reports.clear();
    // The button still held, the pointer moves over the slider and is released there.
    MoveTo(wtk::ScreenPoint(slider->Hwnd(), after.x, after.y));
    MoveTo(wtk::ScreenPoint(slider->Hwnd(), from.x, from.y));
    SendMouse(MOUSEEVENTF_LEFTUP);
    // And moves on with no button held.
    MoveTo(wtk::ScreenPoint(slider->Hwnd(), after.x, after.y));
    MoveTo(Away());
    EXPECT_TRUE(m_host.Reports.empty()) << m_host.Reports.size() << " reports, the first "
                                        << (m_host.Reports.empty() ? 0 : m_host.Reports[0].Value);
    EXPECT_EQ(nullptr, ::GetCapture());
    if (GetParam().Kind == SliderKind::Knob) {
        // It stays where the drag left it (pointing left), the rest as before.
        auto* knob = static_cast<CPngRSliderBar2*>(slider.get());
        EXPECT_EQ(180, knob->GetPos());
        EXPECT_EQ(cut.Pixels, read().Pixels);
    } else {
        // The bar never moved, and its thumb is no longer drawn pressed.
        EXPECT_EQ(resting.Pixels, cut.Pixels);
        EXPECT_EQ(resting.Pixels, read().Pixels);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Slider, SliderCaptureLossTest,
    ::testing::Values(CaptureLossCase{"HorizontalTaken", SliderKind::Horizontal, false},
                      CaptureLossCase{"VerticalTaken", SliderKind::Vertical, false},
                      CaptureLossCase{"KnobTaken", SliderKind::Knob, false},
                      CaptureLossCase{"HorizontalReleased", SliderKind::Horizontal, true},
                      CaptureLossCase{"KnobReleased", SliderKind::Knob, true}),
    [](const ::testing::TestParamInfo<CaptureLossCase>& info) {
        return std::string(info.param.Name);
    });

TEST_F(SliderTest, AReleaseOverTheKnobWithoutAPressOnItTurnsNothing)
{
    auto knob = MakeKnob(100);
    ASSERT_TRUE(knob);
    const int32_t internal = knob->InternalPosition();
    MoveTo(Away());
    const wtk::Picture before = Read(knob->Hwnd());
    // Pressed on the host, carried over the knob and released there.
    MoveTo(wtk::ScreenPoint(m_host.Hwnd(), 300, 240));
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    MoveTo(wtk::ScreenPoint(knob->Hwnd(), 100, 40));
    MoveTo(wtk::ScreenPoint(knob->Hwnd(), 100, 160));
    SendMouse(MOUSEEVENTF_LEFTUP);
    MoveTo(Away());
    EXPECT_TRUE(m_host.Reports.empty());
    EXPECT_EQ(internal, knob->InternalPosition());
    EXPECT_EQ(before.Pixels, Read(knob->Hwnd()).Pixels);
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

// The knob's dial circle is its window less 13 pixels on every side: 200 x 200 gives the
// centre (100, 100) and the radius 87.
const int kKnobCentre = 100;
const int kKnobRadius = 87;

TEST_F(SliderTest, TheKnobTurnsWithThePointerAndReportsAQuarterTurnOn)
{
    auto knob = MakeKnob(100);
    ASSERT_TRUE(knob);
    const POINT down = wtk::ScreenPoint(knob->Hwnd(), 100, 160);
    // A click below the centre: only the release reports, and the knob has moved.
    MoveTo(down);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    EXPECT_TRUE(m_host.Reports.empty());
    SendMouse(MOUSEEVENTF_LEFTUP);
    ASSERT_EQ(1u, m_host.Reports.size());
    EXPECT_EQ(269u, m_host.Reports[0].Value);
    EXPECT_EQ(kKnobIdentifier, m_host.Reports[0].Id);
    EXPECT_EQ(0, knob->InternalPosition());
    EXPECT_EQ(nullptr, ::GetCapture());

    // Held and turned, it follows the pointer at once, before the parent says anything.
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    const struct {
        const char* Where;
        int X;
        int Y;
        int32_t Reported;
    } turns[] = {{"left", 40, 100, 180}, {"up", 100, 40, 90}, {"right", 160, 100, 359}};
    for (const auto& t : turns) {
        m_host.Reports.clear();
        MoveTo(wtk::ScreenPoint(knob->Hwnd(), t.X, t.Y));
        ASSERT_FALSE(m_host.Reports.empty()) << t.Where;
        EXPECT_EQ(static_cast<WPARAM>(t.Reported), m_host.Reports.back().Value) << t.Where;
        EXPECT_EQ(t.Reported, knob->GetPos()) << t.Where;
        EXPECT_EQ(knob->Hwnd(), ::GetCapture());
    }
    m_host.Reports.clear();
    SendMouse(MOUSEEVENTF_LEFTUP);
    ASSERT_EQ(1u, m_host.Reports.size());
    EXPECT_EQ(359u, m_host.Reports[0].Value);
    EXPECT_EQ(nullptr, ::GetCapture());

    // Exactly on the centre there is no angle: the knob stays and reports where it is.
    knob->SetPos(100);
    MoveTo(wtk::ScreenPoint(knob->Hwnd(), kKnobCentre, kKnobCentre));
    m_host.Reports.clear();
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
    ASSERT_EQ(1u, m_host.Reports.size());
    EXPECT_EQ(100u, m_host.Reports[0].Value);
    EXPECT_EQ(100, knob->GetPos());
}

TEST_F(SliderTest, TheKnobDrawsItsThumbLineAndDotWhereItsPositionSays)
{
    auto knob = MakeKnob(100);
    ASSERT_TRUE(knob);
    knob->SetPos(269);
    MoveTo(Away());
    EXPECT_EQ(359, knob->InternalPosition());  // a full turn: straight below the centre
    const wtk::Picture below = Read(knob->Hwnd());
    int x = 0;
    int y = 0;
    KnobThumbCentre(359, 359, kKnobCentre, kKnobCentre, kKnobRadius, &x, &y);
    // 3.14159 falls short of pi, so a full turn stops a pixel short of the radius.
    ASSERT_EQ(100, x);
    ASSERT_EQ(186, y);
    const int thumbTop = y - 8;
    EXPECT_EQ(kKnobThumb, below.At(92, thumbTop));
    EXPECT_EQ(kKnobThumb, below.At(107, thumbTop + 15));
    EXPECT_EQ(kDial, below.At(91, thumbTop));
    EXPECT_EQ(kDial, below.At(92, thumbTop - 1));
    // The dot covers the centre 11 pixels each way; the dial shows around it.
    for (const POINT p : {POINT{100, 100}, POINT{100, 90}, POINT{90, 100}, POINT{110, 100}})
        EXPECT_EQ(kDot, below.At(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_EQ(kDial, below.At(100 - 16, 100));
    // The line runs down from the dot to the thumb: white at alpha 178 over the dial, and only
    // there.
    const uint32_t line = below.At(100, 150);
    const int dial[] = {0x30, 0x50, 0x70};
    for (int channel = 0; channel < 3; ++channel) {
        const int value = static_cast<int>((line >> (16 - 8 * channel)) & 0xFF);
        const int blended = dial[channel] + (255 - dial[channel]) * 178 / 255;
        EXPECT_NEAR(blended, value, 6) << "channel " << channel << " of " << std::hex << line;
    }
    EXPECT_EQ(kDial, below.At(97, 150));
    EXPECT_EQ(kDial, below.At(103, 150));
    EXPECT_EQ(kDial, below.At(100, 40));

    // 0 is a full turn from 359: the same place, and the knob reports 359.
    knob->SetPos(0);
    EXPECT_EQ(359, knob->GetPos());
    const wtk::Picture zero = Read(knob->Hwnd());
    KnobThumbCentre(knob->InternalPosition(), 359, kKnobCentre, kKnobCentre, kKnobRadius, &x, &y);
    EXPECT_EQ(kKnobThumb, zero.At(x, y));
    EXPECT_EQ(kDial, zero.At(100, thumbTop + 8));
    knob->SetPos(100);
    knob->SetPos(359);
    EXPECT_EQ(zero.Pixels, Read(knob->Hwnd()).Pixels);
}

TEST_F(SliderTest, TheKnobWheelStepsAroundAndAValueToldIsRelayed)
{
    auto knob = MakeKnob(0);
    ASSERT_TRUE(knob);
    const struct {
        int32_t Value;
        int Delta;
        WPARAM Reported;
    } cases[] = {{269, 120, 268}, {269, -120, 270}, {269, 0, 270}, {358, -120, 0}, {90, 120, 89}};
    for (const auto& c : cases) {
        knob->SetPos(c.Value);
        m_host.Reports.clear();
        const LRESULT result = ::SendMessageW(knob->Hwnd(), WM_MOUSEWHEEL,
                                              MAKEWPARAM(0, static_cast<WORD>(c.Delta)), 0);
        wtk::Pump(20);
        EXPECT_EQ(0, result);
        ASSERT_EQ(1u, m_host.Reports.size());
        EXPECT_EQ(c.Reported, m_host.Reports[0].Value) << c.Value << " " << c.Delta;
        EXPECT_EQ(c.Value, knob->GetPos());  // the parent decides
    }
    m_host.Reports.clear();
    ::SendMessageW(knob->Hwnd(), kSliderChangedMessage, 55, 999);
    wtk::Pump(20);
    ASSERT_EQ(1u, m_host.Reports.size());
    EXPECT_EQ(55u, m_host.Reports[0].Value);
    EXPECT_EQ(kKnobIdentifier, m_host.Reports[0].Id);
}

TEST_F(SliderTest, TheKnobTakesTheShapeOfItsMaskOrSaysError)
{
    auto knob = MakeKnob(269);
    ASSERT_TRUE(knob);
    const POINT corner = wtk::ScreenPoint(knob->Hwnd(), 4, 4);
    const POINT rim = wtk::ScreenPoint(knob->Hwnd(), 100, 5);
    EXPECT_EQ(knob->Hwnd(), ::WindowFromPoint(corner));
    knob->SetShape(s_skin->Shape);
    EXPECT_EQ(m_host.Hwnd(), ::WindowFromPoint(corner));
    EXPECT_EQ(knob->Hwnd(), ::WindowFromPoint(rim));
    EXPECT_EQ(knob->Hwnd(), ::WindowFromPoint(wtk::ScreenPoint(knob->Hwnd(), 100, 100)));
    MoveTo(Away());
    EXPECT_EQ(kKnobThumb, Read(knob->Hwnd()).At(100, kKnobCentre + kKnobRadius));

    // No picture, no outline: the box says so and the shape stays as it was.
    std::wstring said;
    const auto listen = [&said](HWND hChild, const std::wstring& className) {
        wchar_t text[64] = {};
        if (::lstrcmpiW(className.c_str(), L"Static") == 0 &&
            ::GetWindowTextW(hChild, text, 64) > 0)
            said += text;
    };
    wtk::CloseMessageBoxSoon(listen);
    knob->SetShape(CBitmapOwner());
    EXPECT_EQ(L"error", said);
    // The owner gives the words in the user's language.
    said.clear();
    wtk::CloseMessageBoxSoon(listen);
    knob->SetShape(CBitmapOwner(), L"Das Farbrad konnte nicht geformt werden.");
    EXPECT_EQ(L"Das Farbrad konnte nicht geformt werden.", said);
    EXPECT_EQ(m_host.Hwnd(), ::WindowFromPoint(corner));
    EXPECT_EQ(knob->Hwnd(), ::WindowFromPoint(rim));
}

// What has arrived so far, without waiting for more: a drag as fast as the input comes.
void DispatchPending()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Moves faster than frames are held back; held still with the button down, the newest value
// still reaches the parent, the one the release then reports.
TEST_F(SliderTest, ADragHeldStillReportsItsNewestValue)
{
    auto bar = MakeHBar(0, 255, 100);
    ASSERT_TRUE(bar);
    const int p = SliderThumbOffset(280, 0, 255, 100);
    MoveTo(wtk::ScreenPoint(bar->Hwnd(), p + 10, 20));
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    m_host.Reports.clear();
    for (int x : {150, 200, 250}) {
        wtk::MovePointer(wtk::ScreenPoint(bar->Hwnd(), x, 20));
        DispatchPending();
    }
    wtk::Pump(100);
    ASSERT_FALSE(m_host.Reports.empty());
    const WPARAM held = m_host.Reports.back().Value;
    EXPECT_NE(100u, held);
    m_host.Reports.clear();
    SendMouse(MOUSEEVENTF_LEFTUP);
    ASSERT_EQ(1u, m_host.Reports.size());
    EXPECT_EQ(held, m_host.Reports[0].Value);
}

TEST_F(SliderTest, FiveHundredDragMovesOnEachKindLeaveNoObjectsOrWindowsBehind)
{
    const int kMoves = 500;
    for (int kind = 0; kind < 3; ++kind) {
        std::unique_ptr<CWindowBase> slider;
        POINT from = {};
        POINT to = {};
        if (kind == 0) {
            slider = MakeHBar(0, 255, 100);
            from = POINT{20, 20};
            to = POINT{280, 10};
        } else if (kind == 1) {
            slider = MakeVBar(0, 10, 5);
            from = POINT{20, 20};
            to = POINT{10, 180};
        } else {
            slider = MakeKnob(100);
            from = POINT{100, 30};
            to = POINT{100, 170};  // half a turn each move, through the whole circle
        }
        ASSERT_TRUE(slider);
        MoveTo(Away());
        ::UpdateWindow(m_host.Hwnd());
        const long objects = CGdiObjectCount::Live();
        const int windows = wtk::CountThreadWindows();
        MoveTo(wtk::ScreenPoint(slider->Hwnd(), from.x, from.y));
        SendMouse(MOUSEEVENTF_LEFTDOWN);
        const ULONGLONG started = ::GetTickCount64();
        for (int i = 0; i < kMoves; ++i) {
            const POINT p = (i % 2 == 0) ? to : from;
            wtk::MovePointer(wtk::ScreenPoint(slider->Hwnd(), p.x + i % 7, p.y + i % 5));
            DispatchPending();
        }
        const ULONGLONG dragMs = ::GetTickCount64() - started;
        SendMouse(MOUSEEVENTF_LEFTUP);
        MoveTo(Away());
        ::UpdateWindow(slider->Hwnd());
        // Values reach the parent at most once per displayed frame (each one repaints every
        // colour control), and the release reports the last.
        EXPECT_GE(m_host.Reports.size(), 2u) << "kind " << kind;
        EXPECT_LE(m_host.Reports.size(), static_cast<size_t>(dragMs / 16 + 3))
            << "kind " << kind << ", " << dragMs << " ms of dragging";
        EXPECT_EQ(objects, CGdiObjectCount::Live()) << "kind " << kind;
        EXPECT_EQ(windows, wtk::CountThreadWindows()) << "kind " << kind;
        m_host.Reports.clear();
    }
}

}  // namespace
