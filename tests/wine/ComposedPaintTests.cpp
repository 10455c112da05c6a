// Children drawn inside their parent's paint (CComposedChildren, CWindowBase::PaintInto and
// Repaint, CRepaintBatch) under Wine: what the screen shows, which windows paint, and what the
// parent is asked to repaint.
#include <windows.h>

#include <gtest/gtest.h>

#include "CComposedChildren.h"
#include "CGdiObjectCount.h"
#include "CMemoryCanvas.h"
#include "CPaintDc.h"
#include "CRegionOwner.h"
#include "CRepaintBatch.h"
#include "CWindowBase.h"
#include "RealInput.h"
#include "ScreenPixels.h"
#include "WinTestKit.h"

namespace {

const COLORREF kHostColour = RGB(90, 90, 90);
const COLORREF kOwnPaintColour = RGB(255, 0, 255);  // what a child draws from its own paint

uint32_t Rgb(COLORREF colour)
{
    return (static_cast<uint32_t>(GetRValue(colour)) << 16) |
           (static_cast<uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

void Fill(HDC dc, const RECT& rect, COLORREF colour)
{
    ::SetBkColor(dc, colour);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

// A flat child: its look is one colour; its own paint, which a composed child must never
// reach, draws another and is counted.
class CFlatChild : public CWindowBase {
public:
    BOOL Create(HWND hParent, const RECT& rect, COLORREF colour)
    {
        m_colour = colour;
        const wchar_t* className = RegisterAnonymousClass(0, nullptr, nullptr, nullptr);
        return CreateEx(0, className, L"", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                        rect.right - rect.left, rect.bottom - rect.top, hParent, nullptr);
    }
    ~CFlatChild() override { DestroyWindow(); }

    void PaintInto(HDC dc) override
    {
        RECT client = {};
        ::GetClientRect(Hwnd(), &client);
        Fill(dc, client, m_colour);
    }

    COLORREF m_colour = 0;
    int m_ownPaints = 0;

protected:
    void OnPaint() override
    {
        ++m_ownPaints;
        CPaintDc paint(Hwnd());
        RECT client = {};
        ::GetClientRect(Hwnd(), &client);
        Fill(paint.Get(), client, IsPaintedByParent() ? kOwnPaintColour : m_colour);
    }
};

// A topmost host without WS_CLIPCHILDREN that paints itself and its composed children through
// one canvas, as the configuration window does.
class CComposingHost : public CWindowBase {
public:
    BOOL Create()
    {
        const wchar_t* className = RegisterAnonymousClass(0, nullptr, nullptr, nullptr);
        return CreateEx(WS_EX_TOPMOST, className, L"Composing host", WS_POPUP | WS_VISIBLE, 200,
                        200, 200, 100, nullptr, nullptr);
    }
    ~CComposingHost() override { DestroyWindow(); }

    CComposedChildren m_children;
    int m_paints = 0;

protected:
    void OnPaint() override
    {
        ++m_paints;
        CRegionOwner update(::CreateRectRgn(0, 0, 0, 0));
        ::GetUpdateRgn(Hwnd(), update.Get(), FALSE);
        CPaintDc paint(Hwnd());
        const RECT& area = paint.PaintRect();
        const CMemoryCanvas canvas(paint.Get(), area);
        ASSERT_TRUE(canvas.IsValid());
        Fill(canvas.Dc(), area, kHostColour);
        m_children.Paint(Hwnd(), canvas.Dc(), area, update.Get());
        m_children.ExcludeOthers(Hwnd(), paint.Get());
        canvas.Present();
    }
    BOOL OnEraseBackground(HDC) override { return TRUE; }
};

class ComposedPaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Create());
        // `top` lies over `under` where they meet (made first, it is higher in the z-order).
        ASSERT_TRUE(m_top.Create(m_host.Hwnd(), RECT{10, 10, 70, 50}, RGB(200, 30, 30)));
        ASSERT_TRUE(m_under.Create(m_host.Hwnd(), RECT{50, 30, 110, 70}, RGB(30, 30, 200)));
        ASSERT_TRUE(m_itself.Create(m_host.Hwnd(), RECT{130, 20, 180, 80}, RGB(30, 200, 30)));
        m_host.m_children.Add(m_top);
        m_host.m_children.Add(m_under);
        m_host.m_children.AddPaintingItself(m_itself);
        RepaintAll();
    }

    void RepaintAll()
    {
        ::RedrawWindow(m_host.Hwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        wtk::Pump(50);
    }

    uint32_t Shown(int x, int y) const { return wtk::ReadWindowClient(m_host.Hwnd()).At(x, y); }

    bool Invalid(const CWindowBase& window) const
    {
        return ::GetUpdateRect(window.Hwnd(), nullptr, FALSE) != FALSE;
    }

    CComposingHost m_host;
    CFlatChild m_top;
    CFlatChild m_under;
    CFlatChild m_itself;
};

TEST_F(ComposedPaintTest, TheParentDrawsItsChildrenInItsPaintAndLeavesTheOneThatPaintsItself)
{
    const long gdiBefore = CGdiObjectCount::Live();
    for (int i = 0; i < 100; ++i)
        ::RedrawWindow(m_host.Hwnd(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    wtk::Pump(50);
    EXPECT_EQ(gdiBefore, CGdiObjectCount::Live());

    const wtk::Picture shown = wtk::ReadWindowClient(m_host.Hwnd());
    EXPECT_EQ(Rgb(kHostColour), shown.At(5, 5));
    EXPECT_EQ(Rgb(m_top.m_colour), shown.At(20, 20));
    EXPECT_EQ(Rgb(m_top.m_colour), shown.At(60, 40)) << "the higher child lies over the lower";
    EXPECT_EQ(Rgb(m_under.m_colour), shown.At(90, 60));
    EXPECT_EQ(Rgb(m_itself.m_colour), shown.At(150, 50));
    EXPECT_EQ(0, m_top.m_ownPaints);
    EXPECT_EQ(0, m_under.m_ownPaints);
    EXPECT_GT(m_itself.m_ownPaints, 100);
    const CWindowBase* windows[] = {&m_host, &m_top, &m_under, &m_itself};
    for (const CWindowBase* window : windows)
        EXPECT_FALSE(Invalid(*window));
}

// However a composed child comes to need a paint, the parent draws it, and what lies over it
// stays over it.
enum class Trigger { Repaint, InvalidatedDirectly, HiddenAndShown, MovedAway };

class ComposedTriggerTest : public ComposedPaintTest,
                            public ::testing::WithParamInterface<Trigger> {};

TEST_P(ComposedTriggerTest, AChildThatNeedsAPaintIsDrawnByTheParent)
{
    // A look that changes asks for a paint; a move takes the look along as it is.
    if (GetParam() != Trigger::MovedAway)
        m_under.m_colour = RGB(240, 200, 0);
    switch (GetParam()) {
        case Trigger::Repaint:
            m_under.Repaint();
            break;
        case Trigger::InvalidatedDirectly:  // as the platform's own control procedures do
            ::InvalidateRect(m_under.Hwnd(), nullptr, TRUE);
            break;
        case Trigger::HiddenAndShown:
            ::ShowWindow(m_under.Hwnd(), SW_HIDE);
            wtk::Pump(50);
            EXPECT_EQ(Rgb(kHostColour), Shown(90, 60)) << "the parent shows where it was";
            ::ShowWindow(m_under.Hwnd(), SW_SHOW);
            break;
        case Trigger::MovedAway:
            ::MoveWindow(m_under.Hwnd(), 60, 40, 60, 40, TRUE);
            break;
    }
    wtk::Pump(100);
    EXPECT_EQ(Rgb(m_under.m_colour), Shown(100, 65));
    EXPECT_EQ(Rgb(m_top.m_colour), Shown(60, 40)) << "what lies over it stays over it";
    EXPECT_EQ(0, m_under.m_ownPaints);
    if (GetParam() == Trigger::MovedAway) {
        EXPECT_EQ(Rgb(kHostColour), Shown(55, 65)) << "where it was is the parent's again";
    }
}

INSTANTIATE_TEST_SUITE_P(Composed, ComposedTriggerTest,
                         ::testing::Values(Trigger::Repaint, Trigger::InvalidatedDirectly,
                                           Trigger::HiddenAndShown, Trigger::MovedAway));

TEST_F(ComposedPaintTest, RepaintsOfOneBatchReachTheParentTogetherAtItsEnd)
{
    const int paintsBefore = m_host.m_paints;
    RECT topInHost = {}, underInHost = {};
    {
        const CRepaintBatch batch;
        m_top.Repaint();
        {
            const CRepaintBatch inner;  // joins the outer batch
            m_under.Repaint();
        }
        EXPECT_FALSE(Invalid(m_host)) << "nothing asked of the parent before the batch ends";
        ::GetWindowRect(m_top.Hwnd(), &topInHost);
        ::GetWindowRect(m_under.Hwnd(), &underInHost);
        ::MapWindowPoints(nullptr, m_host.Hwnd(), reinterpret_cast<POINT*>(&topInHost), 2);
        ::MapWindowPoints(nullptr, m_host.Hwnd(), reinterpret_cast<POINT*>(&underInHost), 2);
    }
    CRegionOwner update(::CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(NULLREGION, ::GetUpdateRgn(m_host.Hwnd(), update.Get(), FALSE));
    CRegionOwner expected(::CreateRectRgnIndirect(&topInHost));
    CRegionOwner under(::CreateRectRgnIndirect(&underInHost));
    ::CombineRgn(expected.Get(), expected.Get(), under.Get(), RGN_OR);
    EXPECT_TRUE(::EqualRgn(update.Get(), expected.Get())) << "both children, nothing else";
    EXPECT_FALSE(Invalid(m_top));
    EXPECT_FALSE(Invalid(m_under));

    // A flush inside a batch hands over at once, before a wait for the user.
    ::ValidateRect(m_host.Hwnd(), nullptr);
    {
        const CRepaintBatch batch;
        m_top.Repaint();
        CRepaintBatch::FlushCurrent();
        EXPECT_TRUE(Invalid(m_host));
    }
    wtk::Pump(50);
    EXPECT_EQ(paintsBefore + 1, m_host.m_paints) << "the validated repaint was not painted";
}

}  // namespace
