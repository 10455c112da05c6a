// The skinned buttons under Wine: drawn from a test skin whose colours are known, read back
// from the screen, driven with real mouse input (hover, presses, double clicks, the wheel)
// and counted for leaks of GDI objects and windows.
#include <gtest/gtest.h>

#include <objbase.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BitmapCopy.h"
#include "CClientDc.h"
#include "CGdiObjectCount.h"
#include "CPngListBtn.h"
#include "CWindowBase.h"
#include "PictureLoading.h"
#include "ScreenPixels.h"
#include "SkinButtonClass.h"
#include "SkinFontFace.h"
#include "RealInput.h"
#include "WinTestKit.h"

namespace {

// The test skin (see tests/wine/CMakeLists.txt): each state picture is 130 x 35 with the
// button at (10, 5)-(130, 35): opaque in its first 100 columns, transparent in the last 20.
// The window background holds the button's colour at the button's place (20, 20)-(140, 50).
const COLORREF kNormalPicture = RGB(192, 16, 16);
const COLORREF kOverPicture = RGB(16, 192, 16);
const COLORREF kDownPicture = RGB(16, 16, 192);
const COLORREF kDisablePicture = RGB(128, 128, 128);
const COLORREF kBackground = RGB(32, 48, 64);
const COLORREF kNormalIcon = RGB(120, 60, 30);
const COLORREF kOverIcon = RGB(30, 120, 60);
const COLORREF kDownIcon = RGB(60, 30, 120);
const COLORREF kNormalText = RGB(255, 255, 0);
const COLORREF kHoverText = RGB(0, 255, 255);
const COLORREF kPressedText = RGB(255, 128, 0);
const COLORREF kDisabledText = RGB(255, 255, 255);

// The button's rectangle in the host's client area; 120 x 30 is exactly the cut (10, 5)-(130, 35)
// of each state picture, 130 - 10 by 35 - 5.
const int kButtonX = 20;
const int kButtonY = 20;
const int kButtonWidth = 120;
const int kButtonHeight = 30;
// The icon is square and kFontHeight is the height given both to the button's font and to the font
// TextWidth builds, so the two measure the same glyphs.
const int kIconSize = 16;
const int kFontHeight = 20;

// Where the pictures show: above the text, beside the icon; and the transparent strip.
const POINT kPictureSample = {50, 2};
// Column 110 lies in the last 20 columns of the cut, where the state picture is transparent, so
// the background picture shows through whatever the state.
const POINT kBackgroundSample = {110, 2};
// With left alignment the icon sits at (0, 7)-(16, 23), since (30 - 16) / 2 = 7, so (8, 14) is
// inside it.
const POINT kIconSample = {8, 14};

// The eight pictures are loaded once for the whole suite and shared by every button the tests
// make.
struct Skin {
    CBitmapOwner Normal, Over, Down, Disable, Background, IconNormal, IconOver, IconDown;
};

// Joins a file name to the LUMORA_BUTTON_SKIN directory and converts the result to a Windows path.
std::wstring SkinPath(const char* file)
{
    return wtk::ToWindowsPath((std::string(LUMORA_BUTTON_SKIN) + "/" + file).c_str());
}

// 0x00RRGGBB as the screen is read, from a COLORREF.
uint32_t Rgb(COLORREF c)
{
    // A COLORREF keeps red in its low byte; this puts red high, so RGB(192, 16, 16) becomes
    // 0xC01010, the form in which screen pixels are compared.
    return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

// Each channel must lie within `tolerance`, so RGB(198, 10, 16) is near kNormalPicture at
// tolerance 6 but not at 5; antialiased glyph edges blend with the background and would never
// match exactly.
bool Near(uint32_t pixel, COLORREF c, int tolerance)
{
    const int r = static_cast<int>((pixel >> 16) & 0xFF) - GetRValue(c);
    const int g = static_cast<int>((pixel >> 8) & 0xFF) - GetGValue(c);
    const int b = static_cast<int>(pixel & 0xFF) - GetBValue(c);
    return std::abs(r) <= tolerance && std::abs(g) <= tolerance && std::abs(b) <= tolerance;
}

// A button's pixels, read from its window DC into a 32-bit DIB.
class CButtonPixels {
public:
    // The invalidation keeps the background (FALSE), UpdateWindow paints synchronously and
    // GdiFlush pushes batched GDI calls out before the client area is read.
    explicit CButtonPixels(HWND hButton)
    {
        // Some settings (the alignment) take effect only at the next paint.
        ::InvalidateRect(hButton, nullptr, FALSE);
        ::UpdateWindow(hButton);
        ::GdiFlush();
        m_picture = wtk::ReadWindowClient(hButton);
        m_width = m_picture.Width;
        m_height = m_picture.Height;
    }

    // Coordinates are in the button's client area, 0..119 by 0..29 for the test buttons.
    uint32_t At(POINT p) const { return m_picture.At(p.x, p.y); }
    uint32_t At(int x, int y) const { return At(POINT{x, y}); }

    // Pixels within `tolerance` of `c` in [left, right) x [top, bottom).
    int Count(COLORREF c, const RECT& r, int tolerance = 6) const
    {
        // Counts over the half-open rectangle, so RECT{0, 0, 120, 30} covers the whole button.
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += Near(At(x, y), c, tolerance) ? 1 : 0;
        return n;
    }
    // The bounds of the pixels near `c` (empty when there are none).
    RECT Bounds(COLORREF c, int tolerance = 6) const
    {
        // Starts inverted (left = width, right = -1) so the first match sets every edge; with no
        // match left stays greater than right, which callers read as empty.
        RECT b = {m_width, m_height, -1, -1};
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (Near(At(x, y), c, tolerance)) {
                    b.left = std::min<LONG>(b.left, x);
                    b.top = std::min<LONG>(b.top, y);
                    // Right and bottom are exclusive: a single match at x = 5 gives left 5 and
                    // right 6.
                    b.right = std::max<LONG>(b.right, x + 1);
                    b.bottom = std::max<LONG>(b.bottom, y + 1);
                }
        return b;
    }

private:
    int m_width = 0;
    int m_height = 0;
    wtk::Picture m_picture;
};

// The buttons' parent: reflects to them (CWindowBase) and records what they send it.
class CHostWindow : public CWindowBase {
public:
    // Only commands from controls are kept: WM_COMMAND from a menu or accelerator carries lParam
    // 0.
    std::vector<HWND> Commands;   // lParam of each WM_COMMAND from a control
    std::vector<WPARAM> Scrolls;  // wParam of each WM_VSCROLL, whose lParam must be 0
    // Counts the WM_VSCROLL messages that came with a nonzero lParam; TheWheelScrollsTheParent
    // expects none.
    int ScrollsWithLParam = 0;

protected:
    // Records first and then forwards to CWindowBase, so reflection to the buttons still happens
    // for every recorded message.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND && lParam != 0)
            Commands.push_back(reinterpret_cast<HWND>(lParam));
        if (message == WM_VSCROLL) {
            Scrolls.push_back(wParam);
            ScrollsWithLParam += lParam != 0 ? 1 : 0;
        }
        return CWindowBase::WindowProc(message, wParam, lParam);
    }
};

// The pointer to a screen point, as the user moves it, and the window's answers.
// Only reached on failure: under a loaded machine a pointer's move has taken seconds to arrive.
const DWORD kHoverWaitMs = 10000;

// Moves the real pointer through wtk, so the buttons see the same input a user would make.
void MoveTo(POINT screen)
{
    wtk::MovePointerAndAnswer(screen);
}

class ButtonTest : public ::testing::Test {
protected:
    // COM is set up on the suite's thread before any picture is loaded, and TearDownTestSuite
    // frees the pictures before it is shut down again.
    static void SetUpTestSuite()
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        s_skin = new Skin;
        LoadPngPremultiplied(SkinPath("normal.png").c_str(), s_skin->Normal);
        LoadPngPremultiplied(SkinPath("over.png").c_str(), s_skin->Over);
        LoadPngPremultiplied(SkinPath("down.png").c_str(), s_skin->Down);
        LoadPngPremultiplied(SkinPath("disable.png").c_str(), s_skin->Disable);
        LoadPngPremultiplied(SkinPath("background.png").c_str(), s_skin->Background);
        LoadPngPremultiplied(SkinPath("iconnormal.png").c_str(), s_skin->IconNormal);
        LoadPngPremultiplied(SkinPath("iconover.png").c_str(), s_skin->IconOver);
        LoadPngPremultiplied(SkinPath("icondown.png").c_str(), s_skin->IconDown);
        // TextWidth also builds a Tahoma font, so its measurements match what the buttons draw.
        g_SkinFontFace = L"Tahoma";
    }
    static void TearDownTestSuite()
    {
        delete s_skin;
        s_skin = nullptr;
        ::CoUninitialize();
    }

    void SetUp() override
    {
        // A failed load is caught here rather than in SetUpTestSuite: the first, fifth and last
        // pictures must all have loaded.
        ASSERT_TRUE(s_skin->Normal && s_skin->Background && s_skin->IconDown);
        // A fresh class each test, with an arrow cursor and a black background brush.
        const wchar_t* cls = CWindowBase::RegisterAnonymousClass(
            0, ::LoadCursorW(nullptr, IDC_ARROW),
            reinterpret_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)), nullptr);
        // A topmost visible popup at (100, 100), 400 x 200, so no other window covers the pixels
        // the tests read back.
        ASSERT_TRUE(m_host.CreateEx(WS_EX_TOPMOST, cls, L"Lumora button test",
                                    WS_POPUP | WS_VISIBLE, 100, 100, 400, 200, nullptr, nullptr));
        // Hover only comes while the host is the active window, so every test starts with it
        // activated.
        Activate();
    }
    // Destroying the host also destroys any of its child buttons that are still alive.
    void TearDown() override { m_host.DestroyWindow(); }

    void Activate()
    {
        ASSERT_TRUE(wtk::ActivateAndSettle(m_host.Hwnd())) << wtk::DescribeInputState();
    }

    // A skinned button at (x, y) of the host with the test skin and colours.
    std::unique_ptr<CPngListBtn> MakeButton(const wchar_t* text = L"HH", bool icons = true,
                                            DWORD visible = WS_VISIBLE)
    {
        // Returns nullptr if the window can't be made; callers assert on that before using it.
        auto button = std::make_unique<CPngListBtn>();
        const RECT rect = {kButtonX, kButtonY, kButtonX + kButtonWidth, kButtonY + kButtonHeight};
        // WS_TABSTOP is asked for here, yet SetUpMakesAnOwnerDrawnButtonOutOfTheTabOrder finds it
        // removed and the type changed to owner drawn.
        if (!button->Create(L"", visible | WS_TABSTOP | BS_PUSHBUTTON, rect, m_host.Hwnd()))
            return nullptr;
        // Each state is cut from (10, 5)-(130, 35) of its picture, which gives the 120 x 30
        // button.
        button->SetStateImages(10, 5, 130, 35, s_skin->Normal, s_skin->Over, s_skin->Down,
                               s_skin->Disable);
        // The background is cut at the button's own place in the host, so it lines up with what
        // lies behind the button.
        button->SetBackground(kButtonX, kButtonY, kButtonX + kButtonWidth, kButtonY + kButtonHeight,
                              s_skin->Background);
        if (icons)
            button->SetIcons(&s_skin->IconNormal, &s_skin->IconOver, &s_skin->IconDown, 0, 0,
                             kIconSize, kIconSize);
        button->SetTextColors(kNormalText, kHoverText, kPressedText, kDisabledText);
        button->SetFontHeight(kFontHeight);
        // Mode 0 is left alignment; AlignmentModes shows what the other modes do.
        button->SetTextAlign(0);
        // An index of -1 leaves the text unshifted; AnIndexMovesTheText40PixelsRight shows what 0
        // and above do.
        button->SetText(text, 0, -1);
        return button;
    }

    // The pointer moved in over `button` from the host's own area, with the host active, as
    // hover needs; tried again should the activation have been taken away under the move.
    bool HoverInto(const CBitmapBtn& button)
    {
        // Three tries, each waiting a third of kHoverWaitMs, so a success or a final failure takes
        // at most about 10 seconds in waits.
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!wtk::ActivateAndSettle(m_host.Hwnd()))
                continue;
            // Starting from the host's own area makes the next move an entry into the button,
            // which is what turns hover on.
            MoveTo(Away());
            MoveTo(Inside(button));
            if (wtk::WaitUntil([&] { return button.IsHover() != FALSE; }, kHoverWaitMs / 3))
                return true;
        }
        return false;
    }

    // The button's centre (60, 15), in screen coordinates.
    POINT Inside(const CBitmapBtn& button) const
    {
        return wtk::ScreenPoint(button.Hwnd(), kButtonWidth / 2, kButtonHeight / 2);
    }
    // The host's own area, away from the buttons.
    POINT Away() const { return wtk::ScreenPoint(m_host.Hwnd(), 350, 180); }

    // The text's width as the button measures it.
    static int TextWidth(HWND hButton, const wchar_t* text)
    {
        // Builds a font with the same height and face as the button's, measures the text with it,
        // then restores the DC and frees the font.
        HDC dc = ::GetDC(hButton);
        HFONT font = ::CreateFontW(kFontHeight, 0, 0, 0, 500, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, 6, 0x20, L"Tahoma");
        HGDIOBJ previous = ::SelectObject(dc, font);
        SIZE size = {};
        ::GetTextExtentPoint32W(dc, text, static_cast<int>(wcslen(text)), &size);
        ::SelectObject(dc, previous);
        ::DeleteObject(font);
        ::ReleaseDC(hButton, dc);
        // Only the width is used; the height from the extent is ignored.
        return size.cx;
    }

    static Skin* s_skin;
    CHostWindow m_host;
};

Skin* ButtonTest::s_skin = nullptr;

// The strip between the icon's right edge (x = 16) and the transparent strip (from x = 100), rows
// 3 to 27, where only text can take a text colour.
const RECT kTextArea = {kIconSize, 3, 100, 28};

// What a state looks like: picture colour above the text, text colour, icon colour.
struct Expected {
    COLORREF Picture;
    COLORREF Text;
    COLORREF Icon;
};

// The three sample points must match exactly. Within kTextArea, the expected text colour must show
// in at least 3 pixels and each of the other three text colours in none.
void ExpectLook(const CButtonPixels& pixels, const Expected& e, const char* name)
{
    EXPECT_EQ(Rgb(e.Picture), pixels.At(kPictureSample)) << name;
    EXPECT_EQ(Rgb(kBackground), pixels.At(kBackgroundSample)) << name;
    EXPECT_EQ(Rgb(e.Icon), pixels.At(kIconSample)) << name;
    const COLORREF texts[] = {kNormalText, kHoverText, kPressedText, kDisabledText};
    for (COLORREF text : texts) {
        if (text == e.Text)
            EXPECT_GE(pixels.Count(text, kTextArea), 3) << name;
        else
            EXPECT_EQ(0, pixels.Count(text, kTextArea))
                << name << " has text colour " << std::hex << Rgb(text);
    }
}

// How a case puts the button into its state before it is read back.
enum class Drive { None, Hover, Pressed, Checked, CheckedHover, Disabled, DisabledChecked };

// Alt turns on the alternate press look through SetAltPressLook before the button is driven.
struct LookCase {
    const char* Name;
    bool Alt;
    Drive How;
    Expected Look;
};

// One case per row of the look table, each with and without the alternate press look.
const LookCase kLookCases[] = {
    {"disabled", false, Drive::Disabled, {kDisablePicture, kDisabledText, kNormalIcon}},
    {"disabled+checked",
     false,
     Drive::DisabledChecked,
     {kDisablePicture, kDisabledText, kNormalIcon}},
    {"alt disabled+checked",
     true,
     Drive::DisabledChecked,
     {kDisablePicture, kDisabledText, kNormalIcon}},
    {"checked", false, Drive::Checked, {kDownPicture, kPressedText, kDownIcon}},
    {"checked+hover", false, Drive::CheckedHover, {kDownPicture, kPressedText, kDownIcon}},
    {"alt checked+hover", true, Drive::CheckedHover, {kDownPicture, kPressedText, kDownIcon}},
    {"pressed", false, Drive::Pressed, {kDownPicture, kPressedText, kDownIcon}},
    {"hover", false, Drive::Hover, {kOverPicture, kHoverText, kOverIcon}},
    {"normal", false, Drive::None, {kNormalPicture, kNormalText, kNormalIcon}},
    {"alt pressed", true, Drive::Pressed, {kNormalPicture, kHoverText, kNormalIcon}},
    {"alt hover", true, Drive::Hover, {kOverPicture, kNormalText, kOverIcon}},
    {"alt normal", true, Drive::None, {kNormalPicture, kNormalText, kNormalIcon}},
};

// Each case gets a fresh button with the pointer already away, so no hover or press carries over
// from the previous case.
TEST_F(ButtonTest, EveryRowOfTheLookTable)
{
    for (const LookCase& c : kLookCases) {
        MoveTo(Away());
        std::unique_ptr<CPngListBtn> button = MakeButton();
        ASSERT_NE(nullptr, button);
        HWND hButton = button->Hwnd();
        if (c.Alt)
            button->SetAltPressLook();
        // Remembers that the left button is held down, so it is released after the read and the
        // next case doesn't start pressed.
        bool pressed = false;
        switch (c.How) {
            case Drive::None:
                break;
            case Drive::Hover:
            case Drive::CheckedHover:
                // The check is set before the pointer comes in, so both checked and hover hold
                // when the button is read.
                if (c.How == Drive::CheckedHover)
                    button->SetChecked(1);
                ASSERT_TRUE(HoverInto(*button)) << c.Name << ": " << wtk::DescribeInputState();
                break;
            case Drive::Pressed:
                // Reaching the pushed state goes through real input, so the test waits up to 2
                // seconds for BST_PUSHED to appear.
                MoveTo(Inside(*button));
                wtk::SendMouse(MOUSEEVENTF_LEFTDOWN);
                pressed = true;
                ASSERT_TRUE(wtk::WaitUntil(
                    [&] { return (::SendMessageW(hButton, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; },
                    2000))
                    << c.Name;
                break;
            case Drive::Checked:
                button->SetChecked(1);
                break;
            case Drive::Disabled:
                ::EnableWindow(hButton, FALSE);
                break;
            case Drive::DisabledChecked:
                button->SetChecked(1);
                ::EnableWindow(hButton, FALSE);
                break;
        }
        // The pixels are read while the state still holds, including a press that has not been
        // released yet.
        ExpectLook(CButtonPixels(hButton), c.Look, c.Name);
        if (pressed) {
            // The release, and the 30 ms pump that lets it arrive, end the press before the button
            // is destroyed.
            wtk::SendMouse(MOUSEEVENTF_LEFTUP);
            wtk::Pump(30);
        }
        MoveTo(Away());
        button->DestroyWindow();
    }
}

TEST_F(ButtonTest, DefaultTextColoursAndDimmedPressedText)
{
    // A skinned button at the usual place; the test itself reads only `fresh`, made below at y 60
    // to 90.
    std::unique_ptr<CPngListBtn> button = MakeButton(L"HH", false);
    ASSERT_NE(nullptr, button);
    CPngListBtn fresh;  // default colours: normal 208 grey, disabled the same
    ASSERT_TRUE(fresh.Create(L"", WS_VISIBLE, RECT{kButtonX, 60, kButtonX + kButtonWidth, 90},
                             m_host.Hwnd()));
    fresh.SetStateImages(10, 5, 130, 35, s_skin->Normal, s_skin->Over, s_skin->Down,
                         s_skin->Disable);
    fresh.SetFontHeight(kFontHeight);
    fresh.SetText(L"HH", 0, -1);
    // Without icons the text can start at x = 0, so the whole width of rows 3 to 27 is searched.
    const COLORREF grey = RGB(208, 208, 208);
    EXPECT_GE(CButtonPixels(fresh.Hwnd()).Count(grey, RECT{0, 3, 120, 28}), 3);
    ::EnableWindow(fresh.Hwnd(), FALSE);
    EXPECT_GE(CButtonPixels(fresh.Hwnd()).Count(grey, RECT{0, 3, 120, 28}), 3);
    ::EnableWindow(fresh.Hwnd(), TRUE);
    // Checked, the default text turns white.
    fresh.SetChecked(1);
    EXPECT_GE(CButtonPixels(fresh.Hwnd()).Count(RGB(255, 255, 255), RECT{0, 3, 120, 28}), 3);
    // After DimPressedText the checked text is drawn at 139 grey, and no white pixel remains.
    fresh.DimPressedText();
    fresh.SetChecked(1);
    const CButtonPixels dimmed(fresh.Hwnd());
    EXPECT_GE(dimmed.Count(RGB(139, 139, 139), RECT{0, 3, 120, 28}), 3);
    EXPECT_EQ(0, dimmed.Count(RGB(255, 255, 255), RECT{0, 3, 120, 28}));
    fresh.DestroyWindow();
}

// The window's own skin has pictures of each button's size: buttons draw from them without a
// copy of their own, exactly as from their cuts; a picture of another size is still cut.
TEST_F(ButtonTest, PicturesOfItsOwnSizeAreSharedAndDrawnAsItsCuts)
{
    // The four state pictures in the order SetStateImages takes them: normal, over, down, disable.
    const CBitmapOwner* sources[] = {&s_skin->Normal, &s_skin->Over, &s_skin->Down,
                                     &s_skin->Disable};
    // Shared pictures; use_count below counts the holders.
    CSharedBitmap states[4];
    {
        // The DC is scoped so it is released before any button is made.
        CClientDc dc(m_host.Hwnd());
        for (int i = 0; i < 4; ++i) {
            auto cut = std::make_shared<CBitmapOwner>();
            // The same (10, 5)-(130, 35) cut MakeButton asks for, made ahead of time: 120 x 30,
            // the button's own size.
            CopyBitmapRectDib32(dc.Get(), *cut, *sources[i], 10, 5, 130, 35);
            states[i] = cut;
        }
    }
    // `cut` keeps the copies MakeButton had it make and serves as the reference drawing.
    std::unique_ptr<CPngListBtn> cut = MakeButton(L"HH", false);
    ASSERT_NE(nullptr, cut);
    std::unique_ptr<CPngListBtn> shared = MakeButton(L"HH", false);
    ASSERT_NE(nullptr, shared);
    // `shared` also made four cuts in MakeButton; giving it full-size pictures must free those
    // four and create none, hence before - 4.
    const long before = CGdiObjectCount::Live();
    shared->SetStateImages(0, 0, kButtonWidth, kButtonHeight, states[0], states[1], states[2],
                           states[3]);
    EXPECT_EQ(before - 4, CGdiObjectCount::Live()) << "its four cuts given up, none made";
    // Two holders each: the states array and the button.
    for (const CSharedBitmap& state : states)
        EXPECT_EQ(2, state.use_count());
    // Compared pixel for pixel both enabled and disabled, so the disable picture is checked too.
    for (BOOL enabled : {TRUE, FALSE}) {
        ::EnableWindow(cut->Hwnd(), enabled);
        ::EnableWindow(shared->Hwnd(), enabled);
        const CButtonPixels expected(cut->Hwnd());
        const CButtonPixels drawn(shared->Hwnd());
        int differing = 0;
        for (int y = 0; y < kButtonHeight; ++y)
            for (int x = 0; x < kButtonWidth; ++x)
                differing += expected.At(x, y) != drawn.At(x, y) ? 1 : 0;
        EXPECT_EQ(0, differing) << (enabled ? "enabled" : "disabled");
    }
    // A width of 119 no longer matches the 120 x 30 pictures, so the button cuts its own copy and
    // lets go of the shared ones.
    shared->SetStateImages(0, 0, kButtonWidth - 1, kButtonHeight, states[0], states[1], states[2],
                           states[3]);
    EXPECT_EQ(1, states[0].use_count()) << "another size is cut";
    cut->DestroyWindow();
    shared->DestroyWindow();
}

TEST_F(ButtonTest, SetUpMakesAnOwnerDrawnButtonOutOfTheTabOrder)
{
    std::unique_ptr<CPngListBtn> button = MakeButton();
    ASSERT_NE(nullptr, button);
    const LONG_PTR style = ::GetWindowLongPtrW(button->Hwnd(), GWL_STYLE);
    // Whatever style it was created with, the button ends up owner drawn, without a tab stop or a
    // border.
    EXPECT_EQ(BS_OWNERDRAW, style & BS_TYPEMASK);
    EXPECT_EQ(0, style & WS_TABSTOP);
    EXPECT_EQ(0, style & WS_BORDER);
}

TEST_F(ButtonTest, SkinnedButtonsHaveAClassOfTheirOwnAndLeaveThePlatformButtonsAlone)
{
    WNDCLASSEXW before = {};
    before.cbSize = sizeof(before);
    // The platform's button class must have CS_PARENTDC to begin with, or the later comparisons
    // would show nothing.
    ASSERT_TRUE(::GetClassInfoExW(nullptr, L"BUTTON", &before));
    ASSERT_NE(0u, before.style & CS_PARENTDC);

    std::unique_ptr<CPngListBtn> button = MakeButton();
    ASSERT_NE(nullptr, button);
    wchar_t className[64] = {};
    ::GetClassNameW(button->Hwnd(), className, 64);
    // The skinned button lives in its own class, and that class lacks CS_PARENTDC.
    EXPECT_STREQ(kSkinButtonClass, className);
    EXPECT_EQ(0u, ::GetClassLongPtrW(button->Hwnd(), GCL_STYLE) & CS_PARENTDC);
    // Otherwise the platform's push button: it keeps a pushed state as one does.
    ::SendMessageW(button->Hwnd(), BM_SETSTATE, TRUE, 0);
    EXPECT_NE(0, ::SendMessageW(button->Hwnd(), BM_GETSTATE, 0, 0) & BST_PUSHED);
    ::SendMessageW(button->Hwnd(), BM_SETSTATE, FALSE, 0);
    EXPECT_EQ(0, ::SendMessageW(button->Hwnd(), BM_GETSTATE, 0, 0) & BST_PUSHED);

    // The platform's class style must be unchanged after a skinned button has been made.
    WNDCLASSEXW after = {};
    after.cbSize = sizeof(after);
    ASSERT_TRUE(::GetClassInfoExW(nullptr, L"BUTTON", &after));
    EXPECT_EQ(before.style, after.style);

    // A message box's buttons keep drawing as the platform draws them.
    std::vector<ULONG_PTR> boxButtonStyles;
    // Gathers the class style of each child of class Button in the message box before the box is
    // closed.
    wtk::CloseMessageBoxSoon([&boxButtonStyles](HWND hChild, const std::wstring& className) {
        if (::lstrcmpiW(className.c_str(), L"Button") == 0)
            boxButtonStyles.push_back(::GetClassLongPtrW(hChild, GCL_STYLE));
    });
    ::MessageBoxW(m_host.Hwnd(), L"A question", L"Lumora button test", MB_OKCANCEL);
    // With no buttons gathered, the loop below would pass without checking anything.
    ASSERT_FALSE(boxButtonStyles.empty());
    for (ULONG_PTR style : boxButtonStyles)
        EXPECT_EQ(before.style, style);
}

TEST_F(ButtonTest, HoverComesOnEnteringAndGoesOnLeaving)
{
    std::unique_ptr<CPngListBtn> button = MakeButton();
    ASSERT_NE(nullptr, button);
    // The picture colour is read with the pointer away, then after hover comes, then after it goes
    // again.
    MoveTo(Away());
    EXPECT_EQ(Rgb(kNormalPicture), CButtonPixels(button->Hwnd()).At(kPictureSample));
    ASSERT_TRUE(HoverInto(*button)) << wtk::DescribeInputState();
    EXPECT_EQ(Rgb(kOverPicture), CButtonPixels(button->Hwnd()).At(kPictureSample));
    MoveTo(Away());
    ASSERT_TRUE(wtk::WaitUntil([&] { return !button->IsHover(); }, kHoverWaitMs))
        << wtk::DescribeInputState();
    EXPECT_EQ(Rgb(kNormalPicture), CButtonPixels(button->Hwnd()).At(kPictureSample));
    // Once hover has ended, the button does not hold the mouse capture.
    EXPECT_NE(button->Hwnd(), ::GetCapture());
}

TEST_F(ButtonTest, NoHoverWhileAnotherProgramIsActive)
{
    const wchar_t kOtherTitle[] = L"Lumora button test: another program";
    // A separate process with a window titled kOtherTitle, the "other program".
    wtk::CProcess other = wtk::CProcess::Start(wtk::TestBinPath(L"recordwnd.exe"),
                                               L"\"" + std::wstring(kOtherTitle) + L"\"");
    ASSERT_TRUE(other.IsStarted());
    HWND hOther = wtk::WaitForWindow(kOtherTitle, 10000);
    ASSERT_NE(nullptr, hOther);
    ::SetWindowPos(hOther, HWND_TOPMOST, 700, 500, 200, 120, SWP_SHOWWINDOW | SWP_NOACTIVATE);

    std::unique_ptr<CPngListBtn> button = MakeButton();
    ASSERT_NE(nullptr, button);
    // Hovered, with the focus (as after a click): the other program taking over ends it.
    ASSERT_TRUE(HoverInto(*button)) << wtk::DescribeInputState();
    ::SetFocus(button->Hwnd());
    ::SetForegroundWindow(hOther);
    // The foreground change must really happen before hover is expected to end.
    ASSERT_TRUE(wtk::WaitUntil([&] { return ::GetForegroundWindow() == hOther; }, 5000));
    EXPECT_TRUE(wtk::WaitUntil([&] { return !button->IsHover(); }, kHoverWaitMs))
        << wtk::DescribeInputState();
    EXPECT_EQ(Rgb(kNormalPicture), CButtonPixels(button->Hwnd()).At(kPictureSample));

    // Entering again while the other program is active shows no hover.
    MoveTo(Away());
    // Two moves inside the button, from (30, 10) to its centre, so it gets mouse moves while the
    // other program is active.
    MoveTo(wtk::ScreenPoint(button->Hwnd(), 30, 10));
    MoveTo(Inside(*button));
    // 150 ms for a hover that should not come to show up if it were going to.
    wtk::Pump(150);
    EXPECT_FALSE(button->IsHover());
    EXPECT_EQ(Rgb(kNormalPicture), CButtonPixels(button->Hwnd()).At(kPictureSample));
    MoveTo(Away());
    // The other program is ended once its part of the test is over.
    other.Terminate();
}

// The left edge of the text, in pixels of its colour.
int TextLeft(HWND hButton)
{
    return CButtonPixels(hButton).Bounds(kNormalText).left;
}

TEST_F(ButtonTest, AnIndexMovesTheText40PixelsRight)
{
    std::unique_ptr<CPngListBtn> button = MakeButton(L"HH", false);
    ASSERT_NE(nullptr, button);
    // The second argument stays 4 throughout; only the third changes.
    button->SetText(L"HH", 4, -1);
    const int plain = TextLeft(button->Hwnd());
    ASSERT_GE(plain, 4);
    ASSERT_LT(plain, 10);
    button->SetText(L"HH", 4, 5);
    // Index 5 and index 0 both shift the text 40 pixels, so any index from 0 up moves it, while -1
    // does not.
    EXPECT_EQ(plain + 40, TextLeft(button->Hwnd()));
    button->SetText(L"HH", 4, 0);
    EXPECT_EQ(plain + 40, TextLeft(button->Hwnd()));
}

TEST_F(ButtonTest, AlignmentModes)
{
    std::unique_ptr<CPngListBtn> button = MakeButton(L"HH", false);
    ASSERT_NE(nullptr, button);
    HWND hButton = button->Hwnd();
    // Measured with the button's own font, so expected positions follow from the real width of
    // "HH".
    const int width = TextWidth(hButton, L"HH");
    button->SetTextAlign(0);
    const RECT left = CButtonPixels(hButton).Bounds(kNormalText);
    button->SetTextAlign(1);
    const RECT centre = CButtonPixels(hButton).Bounds(kNormalText);
    button->SetTextAlign(2);
    const RECT right = CButtonPixels(hButton).Bounds(kNormalText);
    // Mode 5 is expected to place the text as far right as mode 2.
    button->SetTextAlign(5);
    const RECT otherRight = CButtonPixels(hButton).Bounds(kNormalText);
    button->SetTextAlign(8);
    const RECT bottom = CButtonPixels(hButton).Bounds(kNormalText);

    EXPECT_LE(left.left, 3);
    // The same glyphs, moved: centred by the measured width, right against the edge.
    const int centreShift = (kButtonWidth - width) / 2;
    EXPECT_NEAR(left.left + centreShift, centre.left, 1);
    EXPECT_NEAR(left.left + (kButtonWidth - width), right.left, 1);
    EXPECT_EQ(right.left, otherRight.left);
    EXPECT_EQ(left.top, centre.top);
    EXPECT_EQ(left.top, right.top);
    // Mode 8: the text's box ends 2 pixels above the bottom instead of being centred.
    const int textHeight = kFontHeight;
    // (30 - 20) / 2 + 20 = 25; mode 8 puts the box's bottom at 30 - 2 = 28, 3 pixels lower, so
    // bottom.bottom must be centre.bottom + 3.
    const int centredBottom = (kButtonHeight - textHeight) / 2 + textHeight;
    EXPECT_NEAR(centre.left, bottom.left, 1);
    EXPECT_EQ(centre.bottom + (kButtonHeight - 2 - centredBottom), bottom.bottom);
}

TEST_F(ButtonTest, IconPlacement)
{
    std::unique_ptr<CPngListBtn> button = MakeButton(L"HH", true);
    ASSERT_NE(nullptr, button);
    HWND hButton = button->Hwnd();
    // (30 - 16) / 2 = 7: the icon is centred vertically.
    const int top = (kButtonHeight - kIconSize) / 2;
    // Left aligned: at the left edge, the text after it.
    RECT icon = CButtonPixels(hButton).Bounds(kNormalIcon, 0);
    EXPECT_EQ(0, icon.left);
    EXPECT_EQ(top, icon.top);
    EXPECT_EQ(kIconSize, icon.right);
    EXPECT_EQ(top + kIconSize, icon.bottom);
    EXPECT_GE(CButtonPixels(hButton).Bounds(kNormalText).left, kIconSize);
    // Centred: in front of the centred text.
    button->SetTextAlign(1);
    // For a text 30 pixels wide the icon would start at (120 - 16 - 30) / 2 - 3 = 34.
    const int left = (kButtonWidth - kIconSize - TextWidth(hButton, L"HH")) / 2 - 3;
    icon = CButtonPixels(hButton).Bounds(kNormalIcon, 0);
    EXPECT_EQ(left, icon.left);
    EXPECT_EQ(top, icon.top);
    EXPECT_EQ(left + kIconSize, icon.right);
    // Without a text nothing but the picture is drawn.
    button->SetText(L"", 0, -1);
    // With an empty text no pixel of the icon is drawn at all, not even in left alignment.
    EXPECT_EQ(0, CButtonPixels(hButton).Count(kNormalIcon, RECT{0, 0, 120, 30}, 0));
}

TEST_F(ButtonTest, LongTextEndsInAnEllipsis)
{
    // Twenty H's are far wider than the 120-pixel button.
    std::unique_ptr<CPngListBtn> button = MakeButton(L"HHHHHHHHHHHHHHHHHHHH", false);
    ASSERT_NE(nullptr, button);
    const CButtonPixels pixels(button->Hwnd());
    const RECT text = pixels.Bounds(kNormalText);
    // The text must reach past x = 90, near the transparent strip, before its end is looked at.
    ASSERT_GT(text.right, 90);
    // The last glyphs are dots: low and short, not the full height of an H.
    const RECT tail = {text.right - 3, 0, text.right, kButtonHeight};
    RECT rows = {0, kButtonHeight, 0, 0};
    for (int y = 0; y < kButtonHeight; ++y)
        for (int x = tail.left; x < tail.right; ++x)
            if (Near(pixels.At(x, y), kNormalText, 6)) {
                rows.top = std::min<LONG>(rows.top, y);
                rows.bottom = std::max<LONG>(rows.bottom, y + 1);
            }
    // No more than 4 rows tall and sitting on the text's bottom: dots on the baseline, not the
    // tail of an H.
    EXPECT_LE(rows.bottom - rows.top, 4);
    EXPECT_EQ(text.bottom, rows.bottom);
}

// Two presses within the double-click time, as the user makes them.
void DoubleClick()
{
    // The four events go out without pumping between them, so the two presses fall well within the
    // double-click time.
    wtk::SendMouse(MOUSEEVENTF_LEFTDOWN);
    wtk::SendMouse(MOUSEEVENTF_LEFTUP);
    wtk::SendMouse(MOUSEEVENTF_LEFTDOWN);
    wtk::SendMouse(MOUSEEVENTF_LEFTUP);
    wtk::Pump(150);
}

TEST_F(ButtonTest, ClickOnPressGivesOneCommandForADoubleClickOrTwoWhenAsked)
{
    std::unique_ptr<CPngListBtn> button = MakeButton();
    ASSERT_NE(nullptr, button);
    MoveTo(Inside(*button));
    DoubleClick();
    // By default the button sends its command on the press; the second press of a double click
    // adds none.
    ASSERT_EQ(1u, m_host.Commands.size());
    EXPECT_EQ(button->Hwnd(), m_host.Commands[0]);

    // Waiting past the double-click time keeps the next pair from being joined to this one.
    wtk::Pump(::GetDoubleClickTime() + 50);
    m_host.Commands.clear();
    button->SetDoubleClickIsClick();
    DoubleClick();
    // After SetDoubleClickIsClick each of the two presses sends one command.
    ASSERT_EQ(2u, m_host.Commands.size());
    EXPECT_EQ(button->Hwnd(), m_host.Commands[0]);
    EXPECT_EQ(button->Hwnd(), m_host.Commands[1]);
    MoveTo(Away());
}

TEST_F(ButtonTest, ClickOnReleaseGivesOneCommandPerRelease)
{
    std::unique_ptr<CPngListBtn> button = MakeButton();
    ASSERT_NE(nullptr, button);
    // The command now waits for the release.
    button->SetClickOnRelease();
    MoveTo(Inside(*button));
    wtk::SendMouse(MOUSEEVENTF_LEFTDOWN);
    wtk::Pump(60);
    EXPECT_TRUE(m_host.Commands.empty());  // nothing on the press
    wtk::SendMouse(MOUSEEVENTF_LEFTUP);
    wtk::Pump(60);
    EXPECT_EQ(1u, m_host.Commands.size());
    m_host.Commands.clear();
    DoubleClick();
    // Each release sends one command, the second press of a double click included.
    ASSERT_EQ(2u, m_host.Commands.size());
    EXPECT_EQ(button->Hwnd(), m_host.Commands[0]);
    EXPECT_EQ(button->Hwnd(), m_host.Commands[1]);
    MoveTo(Away());
}

TEST_F(ButtonTest, TheWheelScrollsTheParent)
{
    std::unique_ptr<CPngListBtn> button = MakeButton();
    ASSERT_NE(nullptr, button);
    MoveTo(Inside(*button));
    ::SetFocus(button->Hwnd());
    wtk::SendMouse(MOUSEEVENTF_WHEEL, WHEEL_DELTA);
    // A negative turn is cast to DWORD, as the mouse input data field takes it.
    wtk::SendMouse(MOUSEEVENTF_WHEEL, static_cast<DWORD>(-WHEEL_DELTA));
    ASSERT_TRUE(wtk::WaitUntil([&] { return m_host.Scrolls.size() == 2; }, 2000));
    // A zero turn, which the input path does not deliver, straight to the button.
    ::SendMessageW(button->Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, 0), 0);
    ASSERT_TRUE(wtk::WaitUntil([&] { return m_host.Scrolls.size() == 3; }, 2000));
    // Turning up gives SB_LINEUP, turning down SB_LINEDOWN, and a zero turn SB_LINEDOWN as well;
    // none of them is a click.
    EXPECT_EQ(static_cast<WPARAM>(SB_LINEUP), m_host.Scrolls[0]);
    EXPECT_EQ(static_cast<WPARAM>(SB_LINEDOWN), m_host.Scrolls[1]);
    EXPECT_EQ(static_cast<WPARAM>(SB_LINEDOWN), m_host.Scrolls[2]);
    EXPECT_EQ(0, m_host.ScrollsWithLParam);
    EXPECT_TRUE(m_host.Commands.empty());
    MoveTo(Away());
}

TEST_F(ButtonTest, CheckOneOfButtonsUnchecksAllOthers)
{
    // Four plain buttons at x 200 to 320, 40 pixels apart, with no skin set.
    CPngListBtn group[4];
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(group[i].Create(L"", WS_VISIBLE, RECT{200, 10 + 40 * i, 320, 40 + 40 * i},
                                    m_host.Hwnd()));
    // Two are checked beforehand, so the call must uncheck more than one button.
    group[0].SetChecked(1);
    group[3].SetChecked(1);
    int index = -7;
    // Returns the index of the button with the given window and writes it to `index`.
    EXPECT_EQ(2, CheckOneOfButtons(group, 4, group[2].Hwnd(), &index));
    EXPECT_EQ(2, index);
    const int expected[] = {0, 0, 1, 0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(expected[i], group[i].IsChecked()) << i;

    index = -7;
    // A window outside the group gives -1, leaves `index` untouched and changes no check.
    EXPECT_EQ(-1, CheckOneOfButtons(group, 4, m_host.Hwnd(), &index));
    EXPECT_EQ(-7, index);
    // The index pointer may be left out.
    EXPECT_EQ(-1, CheckOneOfButtons(group, 4, nullptr));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(expected[i], group[i].IsChecked()) << i;
    EXPECT_EQ(0, CheckOneOfButtons(group, 4, group[0].Hwnd()));
    EXPECT_EQ(1, group[0].IsChecked());
    EXPECT_EQ(0, group[2].IsChecked());
    // The host goes first, so the buttons' windows are gone before the array destroys their
    // objects.
    m_host.DestroyWindow();  // before the buttons' objects
}

TEST_F(ButtonTest, TooltipIsMadeOnceAndEndsWithTheButton)
{
    std::unique_ptr<CPngListBtn> button = MakeButton();
    ASSERT_NE(nullptr, button);
    // No tooltip window exists until a text is set.
    EXPECT_EQ(nullptr, button->TooltipWindow());
    button->SetTooltipText(L"first", TRUE);
    HWND hTip = button->TooltipWindow();
    ASSERT_NE(nullptr, hTip);
    // A second text reuses the same window and keeps a single tool.
    button->SetTooltipText(L"second", FALSE);
    EXPECT_EQ(hTip, button->TooltipWindow());
    EXPECT_EQ(1, ::SendMessageW(hTip, TTM_GETTOOLCOUNT, 0, 0));
    wchar_t text[32] = {};
    TOOLINFOW info = {};
    // The tool is looked up by the button's window and id 1; the text comes back in the
    // 32-character buffer.
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = button->Hwnd();
    info.uId = 1;
    info.lpszText = text;
    ::SendMessageW(hTip, TTM_GETTEXTW, 32, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(L"second", text);
    // The button passes its mouse messages on: the tip comes up over it.
    EXPECT_FALSE(::IsWindowVisible(hTip));
    button->SetTooltipText(L"shown", TRUE);
    ::SendMessageW(hTip, TTM_SETDELAYTIME, TTDT_INITIAL, 1);
    MoveTo(Away());
    MoveTo(wtk::ScreenPoint(button->Hwnd(), 30, 10));
    MoveTo(Inside(*button));
    EXPECT_TRUE(wtk::WaitUntil([&] { return ::IsWindowVisible(hTip) != FALSE; }, 3000));
    MoveTo(Away());
    button->DestroyWindow();
    // The tooltip window is destroyed together with the button.
    EXPECT_FALSE(::IsWindow(hTip));
}

// Paints the button (hidden or not) into a bitmap through its owner drawing, as the system
// does for WM_PRINTCLIENT, and answers the picture's colour there.
COLORREF PaintOffScreen(HWND hButton)
{
    // A memory DC with a 120 x 30 bitmap compatible with the button's DC, so hidden buttons can be
    // painted as well.
    HDC windowDc = ::GetDC(hButton);
    HDC dc = ::CreateCompatibleDC(windowDc);
    HBITMAP bitmap = ::CreateCompatibleBitmap(windowDc, kButtonWidth, kButtonHeight);
    HGDIOBJ previous = ::SelectObject(dc, bitmap);
    ::SendMessageW(hButton, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
    // A COLORREF, compared with the kNormalPicture form directly, without Rgb.
    const COLORREF colour = ::GetPixel(dc, kPictureSample.x, kPictureSample.y);
    ::SelectObject(dc, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(hButton, windowDc);
    // The bitmap is selected out before it is deleted, and both DCs are given back.
    return colour;
}

TEST_F(ButtonTest, AThousandButtonsLeaveNoObjectsOrWindowsBehind)  // 200 on x86_64
{
    // Counted before the first button, so the visible button and its tooltip below are included in
    // the leak check.
    const long objects = CGdiObjectCount::Live();
    const int windows = wtk::CountThreadWindows();
    {
        std::unique_ptr<CPngListBtn> shown = MakeButton();
        shown->SetTooltipText(L"tip", TRUE);
        EXPECT_EQ(Rgb(kNormalPicture), CButtonPixels(shown->Hwnd()).At(kPictureSample));
        shown->DestroyWindow();
    }
    // Counts paints whose picture colour was not the one expected.
    int wrongPaints = 0;
    // Hidden: a visible window costs Wine more than the button itself.
    const int count = wtk::SoakLength(1000, 200);
    for (int i = 0; i < count; ++i) {
        // Passing 0 leaves out WS_VISIBLE, so each button is made hidden.
        std::unique_ptr<CPngListBtn> button = MakeButton(L"HH", true, 0);
        ASSERT_NE(nullptr, button);
        // A tooltip is a window of its own and costs as much as all the rest: every tenth.
        if (i % 10 == 0)
            button->SetTooltipText(L"tip", TRUE);
        // Made with MakeButton's pictures, the normal state shows kNormalPicture.
        wrongPaints += PaintOffScreen(button->Hwnd()) == kNormalPicture ? 0 : 1;
        // Re-skinned: every picture replaced.
        button->SetStateImages(10, 5, 130, 35, s_skin->Over, s_skin->Down, s_skin->Normal,
                               s_skin->Disable);
        button->SetBackground(0, 0, 120, 30, s_skin->Background);
        button->SetIcons(&s_skin->IconOver, &s_skin->IconDown, &s_skin->IconNormal, 0, 0, 12, 12);
        // Index i is 0 or more on every pass, so the shifted text layout is exercised too.
        button->SetText(L"HHH", 2, i);
        wrongPaints += PaintOffScreen(button->Hwnd()) == kOverPicture ? 0 : 1;
        button->DestroyWindow();
    }
    EXPECT_EQ(0, wrongPaints);
    // After every button is destroyed, the GDI object count and the thread's window count must be
    // back where they started.
    EXPECT_EQ(objects, CGdiObjectCount::Live());
    EXPECT_EQ(windows, wtk::CountThreadWindows());
}

}  // namespace
