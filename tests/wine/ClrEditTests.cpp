// The skinned edit box under Wine, on a host window that reflects to it and records the
// commands it gets and its own paints. The boxes are cut from a small generated skin, so the
// background pixels are known; keys and clicks are real input (SendInput). Every test ends
// with as many GDI objects held as it started with.
#include <gtest/gtest.h>

#include <objbase.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "CClientDc.h"
#include "CClrEdit.h"
#include "CGdiSelection.h"
#include "CGdiObjectCount.h"
#include "PictureLoading.h"
#include "ScreenPixels.h"
#include "RealInput.h"
#include "WinTestKit.h"

namespace {

std::wstring SkinPath(const char* file)
{
    return wtk::ToWindowsPath((std::string(LUMORA_CLREDIT_FIXTURES) + "/" + file).c_str());
}

// The slice of the 120 x 60 test skin that every box shows: 80 x 40, across all four quarters.
const RECT kSlice = {30, 15, 110, 55};
const int kBoxWidth = kSlice.right - kSlice.left;
const int kBoxHeight = kSlice.bottom - kSlice.top;
const COLORREF kTextColour = RGB(0, 255, 0);

uint32_t DibColour(COLORREF colour)  // COLORREF is 0x00BBGGRR, DIB pixels 0x00RRGGBB
{
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

// The normal skin picture's pixel at (x, y), as the build draws it.
uint32_t SkinPixel(int x, int y)
{
    static const uint32_t quarters[2][2] = {{0x203040, 0x405020}, {0x602010, 0x108070}};
    return quarters[y < 30 ? 0 : 1][x < 60 ? 0 : 1];
}

struct Skin {
    CBitmapOwner Normal, Over, Down, Disable;

    bool Load()
    {
        return LoadPngPremultiplied(SkinPath("normal.png").c_str(), Normal) &&
               LoadPngPremultiplied(SkinPath("over.png").c_str(), Over) &&
               LoadPngPremultiplied(SkinPath("down.png").c_str(), Down) &&
               LoadPngPremultiplied(SkinPath("disable.png").c_str(), Disable);
    }
    void Free()
    {
        Normal.Reset();
        Over.Reset();
        Down.Reset();
        Disable.Reset();
    }
};

// A visible top-level window that holds the boxes. Its frame reflects their requests; it
// records what reaches its own command handler and the rectangle of each of its paints.
class CEditHost : public CWindowBase {
public:
    struct Command {
        WPARAM WParam;
        HWND Control;
        DWORD SelStart;  // the sender's selection at the time the command arrived
        DWORD SelEnd;
    };

    BOOL Create()
    {
        const wchar_t* className = RegisterAnonymousClass(
            0, nullptr, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)), nullptr);
        // Topmost: the clicks are real ones, at screen positions.
        return CreateEx(WS_EX_TOPMOST, className, L"Edit box test host", WS_POPUP | WS_VISIBLE, 100,
                        100, 320, 200, nullptr, nullptr);
    }
    ~CEditHost() override { DestroyWindow(); }

    std::vector<Command> m_commands;
    std::vector<RECT> m_paints;

protected:
    BOOL OnCommand(UINT id, UINT notifyCode, HWND hControl) override
    {
        Command command = {MAKEWPARAM(id, notifyCode), hControl, 0, 0};
        if (hControl != nullptr)
            ::SendMessageW(hControl, EM_GETSEL, reinterpret_cast<WPARAM>(&command.SelStart),
                           reinterpret_cast<LPARAM>(&command.SelEnd));
        m_commands.push_back(command);
        return TRUE;
    }
    void OnPaint() override
    {
        PAINTSTRUCT paint;
        ::BeginPaint(Hwnd(), &paint);
        m_paints.push_back(paint.rcPaint);
        ::EndPaint(Hwnd(), &paint);
    }
};

// What the whole box shows, its strips above and below the text's line too, read from its own
// window DC (PrintWindow gives nothing under Wine).
wtk::Picture Capture(HWND hWnd)
{
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    ::GdiFlush();
    return wtk::ReadWholeWindow(hWnd);
}

// The height of a line of the box's font, as the edit control advances lines.
int LineHeight(HWND hBox)
{
    CClientDc dc(hBox);
    CGdiSelection font(dc.Get(), reinterpret_cast<HGDIOBJ>(::SendMessageW(hBox, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(dc.Get(), &metrics);
    return metrics.tmHeight;
}

std::wstring TextOf(HWND hWnd)
{
    wchar_t text[64] = {};
    ::GetWindowTextW(hWnd, text, 64);
    return text;
}

// Real keys, as the user presses them.
void PressKeys(const std::vector<WORD>& held, WORD key)
{
    std::vector<INPUT> inputs;
    auto add = [&inputs](WORD vk, bool up) {
        INPUT input = {};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    for (WORD vk : held)
        add(vk, false);
    add(key, false);
    add(key, true);
    for (auto vk = held.rbegin(); vk != held.rend(); ++vk)
        add(*vk, true);
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// One key stroke of the typing tables: a key and whether Shift or Ctrl is held.
struct Stroke {
    WORD Key;
    WORD Held;  // 0, VK_SHIFT or VK_CONTROL
};

void Type(const std::vector<Stroke>& strokes)
{
    for (const Stroke& s : strokes)
        PressKeys(s.Held != 0 ? std::vector<WORD>{s.Held} : std::vector<WORD>{}, s.Key);
}

// Lets every queued message through: keys typed before reach the box.
void Settle(DWORD ms = 150)
{
    wtk::Pump(ms);
}

void PutOnClipboard(HWND owner, const wchar_t* text)
{
    const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(::GlobalLock(memory), text, bytes);
    ::GlobalUnlock(memory);
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    if (::SetClipboardData(CF_UNICODETEXT, memory) == nullptr)
        ::GlobalFree(memory);  // the clipboard took nothing
    ::CloseClipboard();
}

bool Covers(const RECT& outer, const RECT& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

class ClrEditTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_comInit = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        m_gdiBefore = CGdiObjectCount::Live();
        ASSERT_TRUE(m_skin.Load());
        ASSERT_TRUE(m_host.Create());
        ::SetForegroundWindow(m_host.Hwnd());
        ASSERT_TRUE(
            wtk::WaitUntil([this] { return ::GetForegroundWindow() == m_host.Hwnd(); }, 5000));
        Settle();
    }
    void TearDown() override
    {
        m_host.DestroyWindow();  // and the boxes with it
        m_skin.Free();
        EXPECT_EQ(m_gdiBefore, CGdiObjectCount::Live()) << "GDI objects left behind";
        if (SUCCEEDED(m_comInit))
            ::CoUninitialize();
    }

    // A box at (x, y) of the host, dressed as the main window dresses it (which makes it
    // without a border: the edit control draws one it was created with in any case).
    void MakeBox(CClrEdit& box, DWORD style, int x, int y, bool hexOnly)
    {
        const RECT rect = {x, y, x + kBoxWidth, y + kBoxHeight};
        ASSERT_TRUE(box.Create(WS_VISIBLE | style, rect, m_host.Hwnd()));
        box.SetStateImages(kSlice.left, kSlice.top, kSlice.right, kSlice.bottom, m_skin.Normal,
                           m_skin.Over, m_skin.Down, m_skin.Disable);
        box.SetEditFont(16, L"Arial");
        box.SetTextColor(kTextColour);
        if (hexOnly)
            box.SetHexOnly();
    }

    // The box's rectangle in the host's client area.
    RECT BoxInHost(const CClrEdit& box) const
    {
        RECT rect;
        ::GetWindowRect(box.Hwnd(), &rect);
        ::MapWindowPoints(nullptr, m_host.Hwnd(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    // Focus in the box, the host in front, nothing recorded yet.
    void FocusAndForget(const CClrEdit& box)
    {
        ::SetForegroundWindow(m_host.Hwnd());
        ASSERT_TRUE(
            wtk::WaitUntil([this] { return ::GetForegroundWindow() == m_host.Hwnd(); }, 5000));
        ::SetFocus(box.Hwnd());
        Settle();
        ::ValidateRect(m_host.Hwnd(), nullptr);
        m_host.m_commands.clear();
        m_host.m_paints.clear();
    }

    Skin m_skin;
    CEditHost m_host;

private:
    HRESULT m_comInit = E_FAIL;
    long m_gdiBefore = 0;
};

TEST_F(ClrEditTest, CutsTheSliceTakesTheBorderAndTabStopAwayAndGivesItsFont)
{
    CClrEdit box;
    MakeBox(box, WS_BORDER | WS_TABSTOP, 20, 20, false);
    const LONG_PTR style = ::GetWindowLongPtrW(box.Hwnd(), GWL_STYLE);
    EXPECT_EQ(0, style & WS_BORDER);
    EXPECT_EQ(0, style & WS_TABSTOP);
    ASSERT_NE(nullptr, box.CurrentFont());
    EXPECT_EQ(box.CurrentFont(),
              reinterpret_cast<HFONT>(::SendMessageW(box.Hwnd(), WM_GETFONT, 0, 0)));
    LOGFONTW font = {};
    ::GetObjectW(box.CurrentFont(), sizeof(font), &font);
    EXPECT_EQ(16, font.lfHeight);
    EXPECT_EQ(FW_NORMAL, font.lfWeight);
    EXPECT_EQ(FF_SWISS, font.lfPitchAndFamily & 0xF0);
    EXPECT_STREQ(L"Arial", font.lfFaceName);

    // Another font replaces the first, which the box no longer names.
    const long held = CGdiObjectCount::Live();
    box.SetEditFont(20, L"Arial");
    EXPECT_EQ(held, CGdiObjectCount::Live());
    EXPECT_EQ(box.CurrentFont(),
              reinterpret_cast<HFONT>(::SendMessageW(box.Hwnd(), WM_GETFONT, 0, 0)));
}

TEST_F(ClrEditTest, BackgroundIsTheSkinSliceAndTheTextIsInTheTextColour)
{
    CClrEdit box;
    MakeBox(box, ES_CENTER, 20, 20, false);
    ::SetWindowTextW(box.Hwnd(), L"HH");
    const wtk::Picture shown = Capture(box.Hwnd());
    ASSERT_EQ(kBoxWidth, shown.Width);
    ASSERT_EQ(kBoxHeight, shown.Height);

    // Away from the centred text, one point in each quarter of the skin, and the corners.
    const POINT samples[] = {{2, 2}, {77, 2}, {2, 37}, {77, 37}, {0, 39}, {79, 39}, {20, 30}};
    for (const POINT& p : samples) {
        EXPECT_EQ(SkinPixel(kSlice.left + p.x, kSlice.top + p.y), shown.At(p.x, p.y))
            << "at " << p.x << ", " << p.y;
    }
    // The text: the stems of "HH" in the text colour, near the middle, on no other colour of
    // the other states.
    int textPixels = 0;
    for (uint32_t pixel : shown.Pixels) {
        textPixels += pixel == DibColour(kTextColour);
        EXPECT_NE(0xA0A0A0u, pixel);
    }
    EXPECT_GE(textPixels, 10);
}

struct FormatCase {
    const char* Name;
    DWORD Style;
    int FontHeight;
};

class ClrEditFormatTest : public ClrEditTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(ClrEditFormatTest, TheClientAreaIsOneLineCentredInTheBoxAndErasingIsLeftToTheBrush)
{
    CClrEdit box;
    MakeBox(box, GetParam().Style, 20, 20, false);
    box.SetEditFont(GetParam().FontHeight, L"Arial");
    ::UpdateWindow(box.Hwnd());
    const int line = LineHeight(box.Hwnd());
    ASSERT_GT(line, 0);
    ASSERT_LT(line, kBoxHeight);
    RECT window = {}, client = {};
    ::GetWindowRect(box.Hwnd(), &window);
    ::GetClientRect(box.Hwnd(), &client);
    POINT origin = {0, 0};
    ::ClientToScreen(box.Hwnd(), &origin);
    EXPECT_EQ(kBoxHeight, window.bottom - window.top);  // the box keeps its place and size
    EXPECT_EQ(line, client.bottom);
    EXPECT_EQ((kBoxHeight - line) / 2, origin.y - window.top);
    EXPECT_EQ(kBoxWidth, client.right);

    CClientDc dc(box.Hwnd());
    EXPECT_NE(0, ::SendMessageW(box.Hwnd(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.Get()), 0));
    RECT format = {};
    ::SendMessageW(box.Hwnd(), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    EXPECT_GE(format.top, 0);
    EXPECT_LE(format.bottom, client.bottom);

    // A press on the strip above the line is a press in the box.
    const POINT screen = {window.left + kBoxWidth / 2, window.top + 1};
    EXPECT_EQ(HTCLIENT,
              ::SendMessageW(box.Hwnd(), WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)));
}

INSTANTIATE_TEST_SUITE_P(ClrEdit, ClrEditFormatTest,
                         testing::Values(FormatCase{"MultiLine", ES_MULTILINE | ES_CENTER, 16},
                                         FormatCase{"SingleLine", ES_CENTER, 16},
                                         FormatCase{"SingleLineLargerFont", ES_CENTER, 24}),
                         [](const testing::TestParamInfo<FormatCase>& info) {
                             return std::string(info.param.Name);
                         });

// The language files whose faces the boxes draw in, and what the main window puts in them.
struct LanguageFaceCase {
    const char* Name;
    const wchar_t* File;
    const wchar_t* Text;
    bool HexOnly;
};

class ClrEditCentringTest : public ClrEditTest,
                            public testing::WithParamInterface<LanguageFaceCase> {};

TEST_P(ClrEditCentringTest, TheTextsInkIsCentredInTheBoxInEachLanguagesFace)
{
    const std::wstring path = wtk::DistPath(GetParam().File);
    wchar_t face[LF_FACESIZE + 1] = {};
    ::GetPrivateProfileStringW(L"GLOBAL", L"FONT", L"", face, LF_FACESIZE + 1, path.c_str());
    ASSERT_NE(L'\0', face[0]) << "no [GLOBAL] FONT in the language file";
    SCOPED_TRACE(testing::PrintToString(std::wstring(face)));

    // The main window's number and colour code boxes: 26 pixels high, a 15-pixel font.
    const int height = 26;
    const RECT rect = {20, 20, 20 + kBoxWidth, 20 + height};
    CClrEdit box;
    const DWORD style =
        WS_VISIBLE | ES_CENTER | ES_AUTOHSCROLL | (GetParam().HexOnly ? 0 : ES_NUMBER);
    ASSERT_TRUE(box.Create(style, rect, m_host.Hwnd()));
    box.SetStateImages(kSlice.left, kSlice.top, kSlice.right, kSlice.top + height, m_skin.Normal,
                       m_skin.Over, m_skin.Down, m_skin.Disable);
    box.SetEditFont(15, face);
    box.SetTextColor(kTextColour);
    ::SetWindowTextW(box.Hwnd(), GetParam().Text);
    const wtk::Picture shown = Capture(box.Hwnd());
    ASSERT_EQ(height, shown.Height);

    // Ink: whatever differs from the skin.
    int inkTop = -1, inkBottom = -1;
    for (int y = 0; y < shown.Height; ++y) {
        for (int x = 0; x < shown.Width; ++x) {
            if (shown.At(x, y) != SkinPixel(kSlice.left + x, kSlice.top + y)) {
                if (inkTop < 0)
                    inkTop = y;
                inkBottom = y;
            }
        }
    }
    ASSERT_GE(inkTop, 0) << "no text drawn";
    // The rows free above and below the ink differ by two at most: its middle lies within a
    // pixel of the box's.
    const int above = inkTop;
    const int below = height - 1 - inkBottom;
    EXPECT_LE(std::abs(above - below), 2) << "ink rows " << inkTop << " to " << inkBottom;
}

INSTANTIATE_TEST_SUITE_P(
    ClrEdit, ClrEditCentringTest,
    testing::Values(LanguageFaceCase{"EnglishNumber", L"Lan\\skin_En.ini", L"255", false},
                    LanguageFaceCase{"EnglishCode", L"Lan\\skin_En.ini", L"FF80A0", true},
                    LanguageFaceCase{"SimplifiedChineseNumber", L"Lan\\skin_Cs.ini", L"128", false},
                    LanguageFaceCase{"SimplifiedChineseCode", L"Lan\\skin_Cs.ini", L"0A0B0C", true},
                    LanguageFaceCase{"TraditionalChineseNumber", L"Lan\\skin_Ct.ini", L"64", false},
                    LanguageFaceCase{"TraditionalChineseCode", L"Lan\\skin_Ct.ini", L"DEAD00",
                                     true},
                    LanguageFaceCase{"GermanNumber", L"Lan\\skin_De.ini", L"0", false},
                    LanguageFaceCase{"GermanCode", L"Lan\\skin_De.ini", L"123456", true}),
    [](const testing::TestParamInfo<LanguageFaceCase>& info) {
        return std::string(info.param.Name);
    });

TEST_F(ClrEditTest, EveryColourRequestGetsANewPatternBrushAndTheOldOneIsDeleted)
{
    CClrEdit box;
    MakeBox(box, 0, 20, 20, false);
    box.SetTextColor(RGB(1, 2, 3));
    ::UpdateWindow(box.Hwnd());
    CClientDc dc(box.Hwnd());
    const long held = CGdiObjectCount::Live();  // the DC counts too
    HBRUSH previous = nullptr;
    for (int i = 0; i < 200; ++i) {
        ::SetTextColor(dc.Get(), RGB(9, 9, 9));
        ::SetBkMode(dc.Get(), OPAQUE);
        ::SetBkColor(dc.Get(), RGB(7, 7, 7));
        // As the edit control asks: its parent gets the request and reflects it.
        auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(m_host.Hwnd(), WM_CTLCOLOREDIT,
                                                             reinterpret_cast<WPARAM>(dc.Get()),
                                                             reinterpret_cast<LPARAM>(box.Hwnd())));
        ASSERT_NE(nullptr, brush);
        EXPECT_EQ(box.CurrentBrush(), brush);
        LOGBRUSH info = {};
        ASSERT_EQ(static_cast<int>(sizeof(info)), ::GetObjectW(brush, sizeof(info), &info));
        EXPECT_EQ(static_cast<UINT>(BS_PATTERN), info.lbStyle);
        if (previous != nullptr && previous != brush) {
            EXPECT_EQ(0u, ::GetObjectType(previous)) << "request " << i;
        }
        previous = brush;
        EXPECT_EQ(held, CGdiObjectCount::Live()) << "request " << i;
        EXPECT_EQ(RGB(1, 2, 3), ::GetTextColor(dc.Get()));
        EXPECT_EQ(TRANSPARENT, ::GetBkMode(dc.Get()));
        EXPECT_EQ(RGB(0, 0, 0), ::GetBkColor(dc.Get()));
    }
    box.DestroyWindow();
    EXPECT_EQ(held, CGdiObjectCount::Live());  // the brush lives until the object goes
}

struct TypingCase {
    const char* Name;
    bool HexOnly;
    const wchar_t* Expected;  // after "G", "z", "1", "a", "F", "-" and a paste of "XYZ"
};

class ClrEditTypingTest : public ClrEditTest, public testing::WithParamInterface<TypingCase> {};

TEST_P(ClrEditTypingTest, HexOnlyDropsWhatIsNoHexadecimalDigitButStillPastes)
{
    CClrEdit box;
    MakeBox(box, ES_AUTOHSCROLL, 20, 20, GetParam().HexOnly);  // more text than fits
    PutOnClipboard(m_host.Hwnd(), L"XYZ");
    FocusAndForget(box);
    ASSERT_EQ(box.Hwnd(), ::GetFocus());

    Type({{'G', VK_SHIFT}});
    Settle();
    const std::wstring afterG = GetParam().HexOnly ? L"" : L"G";
    EXPECT_EQ(afterG, TextOf(box.Hwnd()));
    Type({{'Z', 0}, {'1', 0}, {'A', 0}, {'F', VK_SHIFT}, {VK_OEM_MINUS, 0}, {'V', VK_CONTROL}});
    ASSERT_TRUE(wtk::WaitUntil([&] { return TextOf(box.Hwnd()) == GetParam().Expected; }, 3000))
        << "text has " << TextOf(box.Hwnd()).size() << " characters";
}

INSTANTIATE_TEST_SUITE_P(ClrEdit, ClrEditTypingTest,
                         testing::Values(TypingCase{"HexOnly", true, L"1aFXYZ"},
                                         TypingCase{"Plain", false, L"Gz1aF-XYZ"}),
                         [](const testing::TestParamInfo<TypingCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(ClrEditTest, ActivationCommandArrivesBeforeThePressMovesTheCaret)
{
    CClrEdit box, other;
    MakeBox(box, 0, 20, 20, false);
    MakeBox(other, 0, 20, 100, false);
    ::SetWindowTextW(box.Hwnd(), L"ABCDEFGH");
    FocusAndForget(other);
    ::SendMessageW(box.Hwnd(), EM_SETSEL, 0, 0);

    // Towards the right end of the text, where the caret cannot already be.
    POINT target = {kBoxWidth - 6, kBoxHeight / 2};
    ::ClientToScreen(box.Hwnd(), &target);
    ::SetCursorPos(target.x, target.y);
    ASSERT_TRUE(wtk::ClickMouse());
    ASSERT_TRUE(wtk::WaitUntil([&] { return ::GetFocus() == box.Hwnd(); }, 3000));
    Settle();

    std::vector<CEditHost::Command> activations;
    for (const CEditHost::Command& c : m_host.m_commands) {
        if (c.WParam == 0)
            activations.push_back(c);
    }
    ASSERT_EQ(1u, activations.size());
    EXPECT_EQ(box.Hwnd(), activations[0].Control);
    EXPECT_EQ(0u, activations[0].SelStart);  // the press had not reached the edit control
    EXPECT_EQ(0u, activations[0].SelEnd);
    DWORD start = 0, end = 0;
    ::SendMessageW(box.Hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                   reinterpret_cast<LPARAM>(&end));
    EXPECT_GT(start, 0u);  // and then it did
}

enum class Trigger { TypedDigit, DroppedCharacter, VerticalScroll };

struct RepaintCase {
    const char* Name;
    Trigger How;
    bool Repaints;
};

class ClrEditRepaintTest : public ClrEditTest, public testing::WithParamInterface<RepaintCase> {};

TEST_P(ClrEditRepaintTest, ParentRepaintsTheSkinUnderTheBoxWhenTheTextMoves)
{
    CClrEdit box;
    MakeBox(box, ES_MULTILINE | WS_VSCROLL, 40, 30, true);
    ::SetWindowTextW(box.Hwnd(), L"1\r\n2\r\n3\r\n4\r\n5\r\n6");
    FocusAndForget(box);
    const std::wstring before = TextOf(box.Hwnd());
    switch (GetParam().How) {
        case Trigger::TypedDigit:
            Type({{'7', 0}});
            break;
        case Trigger::DroppedCharacter:
            Type({{'G', VK_SHIFT}});
            break;
        case Trigger::VerticalScroll:
            ::SendMessageW(box.Hwnd(), WM_VSCROLL, SB_LINEDOWN, 0);
            break;
    }
    Settle(300);
    EXPECT_EQ(GetParam().How == Trigger::TypedDigit, TextOf(box.Hwnd()) != before);
    RECT painted = {};
    for (const RECT& r : m_host.m_paints)
        ::UnionRect(&painted, &painted, &r);
    if (GetParam().Repaints) {
        EXPECT_TRUE(Covers(painted, BoxInHost(box)))
            << "painted " << painted.left << "," << painted.top << "," << painted.right << ","
            << painted.bottom;
    } else {
        EXPECT_TRUE(m_host.m_paints.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    ClrEdit, ClrEditRepaintTest,
    testing::Values(RepaintCase{"TypedDigit", Trigger::TypedDigit, true},
                    RepaintCase{"DroppedCharacter", Trigger::DroppedCharacter, false},
                    RepaintCase{"VerticalScroll", Trigger::VerticalScroll, true}),
    [](const testing::TestParamInfo<RepaintCase>& info) { return std::string(info.param.Name); });

TEST_F(ClrEditTest, RightButtonPressRepaintsTheBox)
{
    CClrEdit box;
    MakeBox(box, 0, 20, 20, false);
    ::UpdateWindow(box.Hwnd());
    ASSERT_FALSE(::GetUpdateRect(box.Hwnd(), nullptr, FALSE));
    ::SendMessageW(box.Hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
    EXPECT_TRUE(::GetUpdateRect(box.Hwnd(), nullptr, FALSE));
    // No release: it would open the edit control's context menu, which waits for the user.
}

// The edit control's own paint into its window DC: the erase request, then the text over the
// background brush that it asks its parent for (WM_PRINTCLIENT takes the WM_PAINT path).
void PaintThroughTheEditControl(HWND hBox)
{
    CClientDc dc(hBox);
    ::SendMessageW(hBox, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.Get()), 0);
    ::SendMessageW(hBox, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.Get()), PRF_CLIENT);
}

TEST_F(ClrEditTest, AThousandBoxesMadeSkinnedPaintedAndDestroyedLeaveNothingBehind)
{
    // Hidden, the boxes cost no display work: a visible one takes twice the time under Wine.
    ::ShowWindow(m_host.Hwnd(), SW_HIDE);
    const long gdiBefore = CGdiObjectCount::Live();
    const int windowsBefore = wtk::CountThreadWindows();
    const int boxes = wtk::SoakLength(1000, 250);
    for (int i = 0; i < boxes; ++i) {
        CClrEdit box;
        MakeBox(box, (i % 2) != 0 ? ES_MULTILINE : 0, 20, 20, (i % 3) == 0);
        ::SetWindowTextW(box.Hwnd(), L"1A2B3C");
        PaintThroughTheEditControl(box.Hwnd());
        if (i == 0) {
            ASSERT_NE(nullptr, box.CurrentBrush()) << "the box was not painted";
        }
        // Skinned again, with another font, and painted again.
        box.SetStateImages(0, 0, kBoxWidth, kBoxHeight, m_skin.Normal, m_skin.Over, m_skin.Down,
                           m_skin.Disable);
        box.SetEditFont(14, L"Arial");
        PaintThroughTheEditControl(box.Hwnd());
        if ((i % 2) == 0)
            box.DestroyWindow();  // else its object ends it
    }
    EXPECT_EQ(gdiBefore, CGdiObjectCount::Live());
    EXPECT_EQ(windowsBefore, wtk::CountThreadWindows());
}

}  // namespace
