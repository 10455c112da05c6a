// The selection menu under Wine: its face stretched to the entries (compared pixel row by pixel
// row with the skin picture), clicks made with the real mouse and what they post, disabled
// entries, scrolling by the wheel and by scroll requests, and leaks over many menus.
#include <gtest/gtest.h>

#include <objbase.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CGdiObjectCount.h"
#include "CPngBtnMenu.h"
#include "CWindowBase.h"
#include "PictureLoading.h"
#include "RealInput.h"
#include "ScreenPixels.h"
#include "SkinFontFace.h"
#include "WinTestKit.h"

namespace {

// The skin picture is 100 by 60 pixels, which SetUp checks, so three 20-pixel rows fill it exactly
// and a three-entry menu shows the face unstretched.
const int kFaceWidth = 100;
const int kFaceHeight = 60;
const int kRowHeight = 20;
// Left of the centred entry texts: there a row shows its state picture only.
const int kPictureColumn = 5;

// Joins the skin folder named by LUMORA_MENU_SKIN with the file name and turns the result into a
// Windows path, so the menu and the tests load the same files.
std::wstring SkinPath(const char* file)
{
    return wtk::ToWindowsPath((std::string(LUMORA_MENU_SKIN) + "/" + file).c_str());
}

// Loads the skin PNG premultiplied, the same way the menu is given its skin, and copies its pixels
// out so tests can compare them with what the menu draws.
wtk::Picture ReadPng(const char* file)
{
    CBitmapOwner bitmap;
    LoadPngPremultiplied(SkinPath(file).c_str(), bitmap);
    return wtk::ReadBitmap(bitmap.Get());
}

// Pixels within 6 of `c` in each channel, in [left, right) x [top, bottom).
int CountNear(const wtk::Picture& picture, COLORREF c, const RECT& r)
{
    // Pixels are read as 0x..RRGGBB: bits 16 to 23 are red, 8 to 15 green and 0 to 7 blue, each
    // compared with the COLORREF channel. For example, RGB(128, 128, 128) matches a pixel
    // 0x808585, because the blue difference is 5.
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const uint32_t p = picture.At(x, y);
            n += std::abs(static_cast<int>((p >> 16) & 0xFF) - GetRValue(c)) <= 6 &&
                         std::abs(static_cast<int>((p >> 8) & 0xFF) - GetGValue(c)) <= 6 &&
                         std::abs(static_cast<int>(p & 0xFF) - GetBValue(c)) <= 6
                     ? 1
                     : 0;
        }
    return n;
}

// The band of face pixels for one row: row 1 gives {0, 20, 100, 40}.
RECT RowArea(int row)
{
    return RECT{0, row * kRowHeight, kFaceWidth, (row + 1) * kRowHeight};
}

// A window that records the menu's clicks.
class CClickRecorder : public CWindowBase {
public:
    // One WM_SKINMENU_CLICK as it arrived; the tests split each half into its low and high words.
    struct Click {
        WPARAM WParam;
        LPARAM LParam;
    };
    std::vector<Click> Clicks;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The click is recorded and then still passed to the base window procedure, so the window
        // otherwise behaves as usual.
        if (message == WM_SKINMENU_CLICK)
            Clicks.push_back(Click{wParam, lParam});
        return CWindowBase::WindowProc(message, wParam, lParam);
    }
};

struct Entry {
    const wchar_t* Text;
    int Identifier;
    bool Enabled;
};

// VisibleRows is passed straight to SetVisibleRows. With the default of -1, the tests expect one
// row per entry. GreyColours calls SetMenuColors. A null Owner leaves the clicks with the parent
// host.
struct MenuOptions {
    int RowHeight = kRowHeight;
    int VisibleRows = -1;
    bool GreyColours = false;
    HWND Owner = nullptr;
};

class MenuTest : public ::testing::Test {
protected:
    // Runs once for the suite. It starts COM, sets the skin font before any menu is built and
    // reads the normal and down pictures once, and TearDownTestSuite frees them.
    static void SetUpTestSuite()
    {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        g_SkinFontFace = L"Tahoma";
        s_normal = new wtk::Picture(ReadPng("normal.png"));
        s_down = new wtk::Picture(ReadPng("down.png"));
    }
    static void TearDownTestSuite()
    {
        delete s_normal;
        delete s_down;
        ::CoUninitialize();
    }

    // Each test gets a visible topmost host at screen (100, 100), which is the menu's parent, and
    // a hidden owner window. The tests click with the real pointer, so setup waits up to 5 seconds
    // for the host to come to the front.
    void SetUp() override
    {
        ASSERT_EQ(kFaceWidth, s_normal->Width);
        ASSERT_EQ(kFaceHeight, s_normal->Height);
        const wchar_t* cls = CWindowBase::RegisterAnonymousClass(
            0, ::LoadCursorW(nullptr, IDC_ARROW),
            reinterpret_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)), nullptr);
        ASSERT_TRUE(m_host.CreateEx(WS_EX_TOPMOST, cls, L"Lumora menu test", WS_POPUP | WS_VISIBLE,
                                    100, 100, 400, 200, nullptr, nullptr));
        ASSERT_TRUE(m_owner.CreateEx(0, cls, L"Lumora menu owner", WS_POPUP, 0, 0, 10, 10, nullptr,
                                     nullptr));
        ::SetForegroundWindow(m_host.Hwnd());
        ASSERT_TRUE(wtk::WaitUntil([&] { return ::GetForegroundWindow() == m_host.Hwnd(); }, 5000));
    }
    void TearDown() override
    {
        // The menu is a child of the host, so it is destroyed before the host and owner windows.
        CloseMenu();
        m_owner.DestroyWindow();
        m_host.DestroyWindow();
    }

    // Built as the owner builds it: set up, then made and shown.
    std::unique_ptr<CPngBtnMenu> BuildMenu(const std::vector<Entry>& entries,
                                           const MenuOptions& options = MenuOptions())
    {
        // The calls follow the build order: skin, row height, text layout, optional colours,
        // origin at the host's client point (20, 20) in screen coordinates, entries, visible rows,
        // then Create and ShowMenu. A failed Create returns null, which OpenMenu asserts on and
        // the leak test counts.
        auto menu = std::make_unique<CPngBtnMenu>(options.Owner);
        menu->SetMenuSkin(SkinPath("normal.png").c_str(), SkinPath("over.png").c_str(),
                          SkinPath("down.png").c_str(), SkinPath("disable.png").c_str());
        menu->SetRowHeight(options.RowHeight);
        menu->SetItemTextLayout(1, 0);
        if (options.GreyColours)
            menu->SetMenuColors();
        const POINT origin = wtk::ScreenPoint(m_host.Hwnd(), 20, 20);
        menu->SetMenuOrigin(origin.x, origin.y);
        for (const Entry& entry : entries)
            menu->AddMenuItem(entry.Text, entry.Identifier, 0, entry.Enabled);
        menu->SetVisibleRows(options.VisibleRows);
        if (!menu->Create(::GetModuleHandleW(nullptr), m_host.Hwnd()))
            return nullptr;
        menu->ShowMenu();
        // Gives the new window 50 ms of messages so it is painted before anyone reads it.
        wtk::Pump(50);
        return menu;
    }
    void OpenMenu(const std::vector<Entry>& entries, const MenuOptions& options = MenuOptions())
    {
        m_menu = BuildMenu(entries, options);
        ASSERT_NE(nullptr, m_menu);
    }
    // Does nothing when no menu is open, which TearDown relies on after tests that close their own
    // menu.
    void CloseMenu()
    {
        if (m_menu)
            m_menu->DestroyWindow();
        m_menu.reset();
    }

    // The menu as it shows, with the pointer away from it.
    wtk::Picture MenuPixels()
    {
        // Moving the pointer off the menu first keeps any row from drawing its hover face. The
        // forced synchronous repaint and GdiFlush make the read see the finished drawing.
        MoveTo(Away());
        ::InvalidateRect(m_menu->Hwnd(), nullptr, FALSE);
        ::RedrawWindow(m_menu->Hwnd(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        ::GdiFlush();
        return wtk::ReadWindowClient(m_menu->Hwnd());
    }

    static void MoveTo(POINT screen) { wtk::MovePointerAndAnswer(screen); }
    // Host client point (350, 180) lies to the right of the menu, which spans client x 20 to 120.
    POINT Away() const { return wtk::ScreenPoint(m_host.Hwnd(), 350, 180); }
    void ClickRow(int row)
    {
        // Aims at x 20 and the middle of the row: row 1 is clicked at menu client y 30.
        MoveTo(wtk::ScreenPoint(m_menu->Hwnd(), 20, row * kRowHeight + kRowHeight / 2));
        ASSERT_TRUE(wtk::ClickMouse());
        wtk::Pump(100);
    }

    static wtk::Picture* s_normal;
    static wtk::Picture* s_down;
    CClickRecorder m_host;
    CClickRecorder m_owner;
    std::unique_ptr<CPngBtnMenu> m_menu;
};

wtk::Picture* MenuTest::s_normal = nullptr;
wtk::Picture* MenuTest::s_down = nullptr;

// Entry i is labelled with the letter 'A' + i and has identifier 16 + i, so B is 17 and C is 18.
// At most six entries can be asked for.
std::vector<Entry> Entries(int count)
{
    static const wchar_t* const kTexts[] = {L"A", L"B", L"C", L"D", L"E", L"F"};
    std::vector<Entry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back(Entry{kTexts[i], 16 + i, true});
    return entries;
}

// The source row of each face row, from bands [first, end) laid one under the other.
std::vector<int> Bands(std::initializer_list<std::pair<int, int>> bands)
{
    std::vector<int> rows;
    for (const auto& band : bands)
        for (int r = band.first; r < band.second; ++r)
            rows.push_back(r);
    return rows;
}

struct StretchCase {
    int Entries;
    std::vector<int> SourceRows;
};

TEST_F(MenuTest, TheFaceKeepsItsEndsAndRepeatsItsMiddleBandToFitTheEntries)
{
    // The test picture's rows all differ, so each row of the menu names its source row.
    for (int y = 1; y < kFaceHeight; ++y)
        ASSERT_NE(s_normal->At(kPictureColumn, y - 1), s_normal->At(kPictureColumn, y));
    // Five entries need 100 rows: the top cap, the middle band 20 to 40 three times, then the
    // bottom cap. Two entries drop the middle band. One entry keeps the top 10 rows and the bottom
    // 10.
    const StretchCase cases[] = {
        {3, Bands({{0, 60}})},  // exactly the face: as it is
        {5, Bands({{0, 20}, {20, 40}, {20, 40}, {20, 60}})},
        {2, Bands({{0, 20}, {40, 60}})},
        {1, Bands({{0, 10}, {50, 60}})},
    };
    for (const StretchCase& c : cases) {
        OpenMenu(Entries(c.Entries));
        const int total = c.Entries * kRowHeight;
        RECT window = {};
        ::GetWindowRect(m_menu->Hwnd(), &window);
        const POINT origin = wtk::ScreenPoint(m_host.Hwnd(), 20, 20);
        EXPECT_EQ(origin.x, window.left) << c.Entries;
        EXPECT_EQ(origin.y, window.top) << c.Entries;
        EXPECT_EQ(kFaceWidth, window.right - window.left) << c.Entries;  // the face, no more
        EXPECT_EQ(total, window.bottom - window.top) << c.Entries;
        EXPECT_EQ(static_cast<size_t>(c.Entries), m_menu->RowCount());

        const wtk::Picture face = wtk::ReadBitmap(m_menu->Face().Get());
        ASSERT_EQ(kFaceWidth, face.Width);
        ASSERT_EQ(total, face.Height);
        const wtk::Picture shown = MenuPixels();
        ASSERT_EQ(total, shown.Height);
        // Every pixel of the face bitmap is checked. On screen only column 5 and the last column
        // are checked, because the centred entry text covers the rest; both must match on every
        // row, hence 2 * total.
        int wrongFace = 0, matchingShown = 0;
        for (int y = 0; y < total; ++y) {
            const int source = c.SourceRows[static_cast<size_t>(y)];
            for (int x = 0; x < kFaceWidth; ++x)
                wrongFace += face.At(x, y) == s_normal->At(x, source) ? 0 : 1;
            // Through the rows' pictures, and in the face's last column, the menu's right edge.
            matchingShown += shown.At(kPictureColumn, y) == s_normal->At(kPictureColumn, source);
            matchingShown += shown.At(kFaceWidth - 1, y) == s_normal->At(kFaceWidth - 1, source);
        }
        EXPECT_EQ(0, wrongFace) << c.Entries << " entries";
        EXPECT_EQ(2 * total, matchingShown) << c.Entries << " entries";
        CloseMenu();
    }
}

TEST_F(MenuTest, AFaceWithoutAMiddleBandIsScaled)
{
    // Three 30-pixel rows need a 90-pixel face from the 60-pixel picture. The test expects the
    // ends to match within 8 and column 5 never to get darker downwards.
    MenuOptions options;
    options.RowHeight = 30;  // two caps fill the 60-pixel face
    OpenMenu(Entries(3), options);
    const wtk::Picture face = wtk::ReadBitmap(m_menu->Face().Get());
    ASSERT_EQ(90, face.Height);
    // The gradient runs on from the first row of the picture to the last.
    auto red = [](uint32_t pixel) { return static_cast<int>(pixel >> 16); };
    EXPECT_NEAR(red(s_normal->At(kPictureColumn, 0)), red(face.At(kPictureColumn, 0)), 8);
    EXPECT_NEAR(red(s_normal->At(kPictureColumn, kFaceHeight - 1)),
                red(face.At(kPictureColumn, 89)), 8);
    for (int y = 1; y < 90; ++y)
        EXPECT_LE(red(face.At(kPictureColumn, y - 1)), red(face.At(kPictureColumn, y))) << y;
}

TEST_F(MenuTest, AClickPostsTheEntryToTheParentAndHighlightsIt)
{
    OpenMenu(Entries(3));
    ClickRow(1);
    ASSERT_TRUE(wtk::WaitUntil([&] { return m_host.Clicks.size() == 1; }, 2000));
    // The message's WParam holds 0xFFFF in its low word and the row index in its high word. LParam
    // holds the entry identifier in its high word and 0 in its low word.
    EXPECT_EQ(0xFFFFu, LOWORD(m_host.Clicks[0].WParam));
    EXPECT_EQ(1u, HIWORD(m_host.Clicks[0].WParam));
    EXPECT_EQ(17u, HIWORD(m_host.Clicks[0].LParam));
    EXPECT_EQ(0u, LOWORD(m_host.Clicks[0].LParam));
    EXPECT_EQ(1, m_menu->Row(1).IsChecked());
    EXPECT_EQ(1, m_menu->Highlighted());

    // A second click moves the check from row 1 to row 2, so only one row is ever checked.
    ClickRow(2);
    ASSERT_TRUE(wtk::WaitUntil([&] { return m_host.Clicks.size() == 2; }, 2000));
    EXPECT_EQ(2u, HIWORD(m_host.Clicks[1].WParam));
    EXPECT_EQ(18u, HIWORD(m_host.Clicks[1].LParam));
    EXPECT_EQ(0, m_menu->Row(1).IsChecked());
    EXPECT_EQ(1, m_menu->Row(2).IsChecked());
    EXPECT_EQ(0, m_menu->Row(0).IsChecked());
    // The checked row shows the down face, the others the normal one.
    const wtk::Picture shown = MenuPixels();
    // y 30 is the middle of row 1, which is no longer checked, and y 50 is the middle of row 2,
    // which is checked.
    EXPECT_EQ(s_normal->At(kPictureColumn, 30), shown.At(kPictureColumn, 30));
    EXPECT_EQ(s_down->At(kPictureColumn, 50), shown.At(kPictureColumn, 50));
    EXPECT_TRUE(m_owner.Clicks.empty());
    // Enter and Escape do not close it: that is the owner's business.
    ::SendMessageW(m_menu->Hwnd(), WM_COMMAND, IDCANCEL, 0);
    ::SendMessageW(m_menu->Hwnd(), WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(::IsWindow(m_menu->Hwnd()));
}

struct ColourCase {
    bool GreyColours;
    COLORREF Enabled;
    COLORREF Disabled;
};

TEST_F(MenuTest, ADisabledEntryIsGreyAndIgnoresClicks)
{
    // The default colours draw enabled text white and disabled text grey 128. SetMenuColors draws
    // both in grey 153, so for that case only the lower counts are checked.
    const ColourCase cases[] = {
        {false, RGB(255, 255, 255), RGB(128, 128, 128)},
        {true, RGB(153, 153, 153), RGB(153, 153, 153)},
    };
    for (const ColourCase& c : cases) {
        MenuOptions options;
        options.GreyColours = c.GreyColours;
        options.Owner = m_owner.Hwnd();
        OpenMenu({{L"HHH", 5, true}, {L"HHH", 6, false}, {L"HHH", 7, true}}, options);
        const wtk::Picture shown = MenuPixels();
        EXPECT_GE(CountNear(shown, c.Disabled, RowArea(1)), 3) << c.GreyColours;
        EXPECT_GE(CountNear(shown, c.Enabled, RowArea(0)), 3) << c.GreyColours;
        if (c.Enabled != c.Disabled) {
            EXPECT_EQ(0, CountNear(shown, c.Enabled, RowArea(1)));
            EXPECT_EQ(0, CountNear(shown, c.Disabled, RowArea(0)));
        }

        // The disabled row posts nothing, gets no check and leaves the highlight at -1.
        ClickRow(1);
        wtk::Pump(200);
        EXPECT_TRUE(m_owner.Clicks.empty());
        EXPECT_EQ(0, m_menu->Row(1).IsChecked());
        EXPECT_EQ(-1, m_menu->Highlighted());
        // The owner, not the parent, hears of the enabled entries.
        ClickRow(2);
        ASSERT_TRUE(wtk::WaitUntil([&] { return m_owner.Clicks.size() == 1; }, 2000));
        // Row 2 holds entry identifier 7.
        EXPECT_EQ(7u, HIWORD(m_owner.Clicks[0].LParam));
        EXPECT_EQ(2u, HIWORD(m_owner.Clicks[0].WParam));
        EXPECT_TRUE(m_host.Clicks.empty());
        m_owner.Clicks.clear();
        CloseMenu();
    }
}

std::wstring RowText(const CPngBtnMenu& menu, size_t row)
{
    return menu.Row(row).GetText();
}

// Five entries in two visible rows: the window is only 40 pixels tall, and scrolling changes which
// entries the two rows show.
TEST_F(MenuTest, TheWheelScrollsTheEntriesThroughTheRows)
{
    MenuOptions options;
    options.VisibleRows = 2;
    OpenMenu(Entries(5), options);
    ASSERT_EQ(2u, m_menu->RowCount());
    RECT window = {};
    ::GetWindowRect(m_menu->Hwnd(), &window);
    EXPECT_EQ(2 * kRowHeight, window.bottom - window.top);
    EXPECT_EQ(L"A", RowText(*m_menu, 0));
    EXPECT_EQ(L"B", RowText(*m_menu, 1));

    MoveTo(wtk::ScreenPoint(m_menu->Hwnd(), 20, 10));
    ::SetFocus(m_menu->Row(0).Hwnd());
    // One notch down moves the first shown entry from 0 to 1.
    wtk::SendMouse(MOUSEEVENTF_WHEEL, static_cast<DWORD>(-WHEEL_DELTA));
    ASSERT_TRUE(wtk::WaitUntil([&] { return m_menu->FirstShown() == 1; }, 2000));
    EXPECT_EQ(L"B", RowText(*m_menu, 0));
    EXPECT_EQ(L"C", RowText(*m_menu, 1));
    // Down past the end stops at the last two entries.
    for (int i = 0; i < 4; ++i)
        wtk::SendMouse(MOUSEEVENTF_WHEEL, static_cast<DWORD>(-WHEEL_DELTA));
    // Four more notches would reach entry 5, but the first shown entry stops at 3, which is 5
    // entries minus 2 rows. The extra pump checks that no later scroll moves it further.
    ASSERT_TRUE(wtk::WaitUntil([&] { return m_menu->FirstShown() == 3; }, 2000));
    wtk::Pump(150);
    EXPECT_EQ(3, m_menu->FirstShown());
    EXPECT_EQ(L"D", RowText(*m_menu, 0));
    EXPECT_EQ(L"E", RowText(*m_menu, 1));
    wtk::SendMouse(MOUSEEVENTF_WHEEL, WHEEL_DELTA);
    ASSERT_TRUE(wtk::WaitUntil([&] { return m_menu->FirstShown() == 2; }, 2000));
    EXPECT_EQ(L"C", RowText(*m_menu, 0));
    MoveTo(Away());
}

TEST_F(MenuTest, ScrollRequestsMoveTheRowsAndTheHighlightFollowsItsEntry)
{
    MenuOptions options;
    options.VisibleRows = 2;
    OpenMenu(Entries(5), options);
    ClickRow(1);  // entry B
    ASSERT_TRUE(wtk::WaitUntil([&] { return m_host.Clicks.size() == 1; }, 2000));
    MoveTo(Away());
    struct Step {
        int Code;
        int Position;
        int First;
        int CheckedRow;  // -1: none
    };
    // The highlight stays on entry 1 (B) throughout, and the checked row is that entry minus First
    // when the result is 0 or 1. For example, after PAGEUP from 3, First is 1 and row 0 is
    // checked. When First is 2 or 3, B is not shown, so no row is checked. LINEUP at 0 and
    // LINEDOWN at 3 stay put, and THUMBTRACK to 9 is held at 3.
    const Step steps[] = {{SB_LINEDOWN, 0, 1, 0},    {SB_BOTTOM, 0, 3, -1},
                          {SB_PAGEUP, 0, 1, 0},      {SB_LINEUP, 0, 0, 1},
                          {SB_LINEUP, 0, 0, 1},      {SB_PAGEDOWN, 0, 2, -1},
                          {SB_TOP, 0, 0, 1},         {SB_THUMBPOSITION, 2, 2, -1},
                          {SB_THUMBTRACK, 9, 3, -1}, {SB_LINEDOWN, 0, 3, -1}};
    for (const Step& step : steps) {
        ::SendMessageW(m_menu->Hwnd(), WM_VSCROLL, MAKEWPARAM(step.Code, step.Position), 0);
        EXPECT_EQ(step.First, m_menu->FirstShown()) << step.Code;
        // Row 0 shows the letter of entry First: First 3 shows D.
        EXPECT_EQ(std::wstring(1, static_cast<wchar_t>(L'A' + step.First)), RowText(*m_menu, 0));
        for (int row = 0; row < 2; ++row)
            EXPECT_EQ(row == step.CheckedRow ? 1 : 0, m_menu->Row(row).IsChecked())
                << step.Code << " row " << row;
        // Highlighted counts entries, not rows, so scrolling leaves it at 1.
        EXPECT_EQ(1, m_menu->Highlighted());
    }
}

TEST_F(MenuTest, AMenuWithoutEntriesHidesItsRowsAndIgnoresThem)
{
    MenuOptions options;
    options.VisibleRows = 3;
    // With no entries the menu still makes the three rows it was asked for, but keeps them hidden.
    // Button clicks sent from them must post nothing and set no highlight.
    OpenMenu({}, options);
    ASSERT_EQ(3u, m_menu->RowCount());
    for (size_t row = 0; row < 3; ++row) {
        EXPECT_FALSE(::IsWindowVisible(m_menu->Row(row).Hwnd()));
        ::SendMessageW(m_menu->Hwnd(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                       reinterpret_cast<LPARAM>(m_menu->Row(row).Hwnd()));
    }
    wtk::Pump(100);
    EXPECT_TRUE(m_host.Clicks.empty());
    EXPECT_EQ(-1, m_menu->Highlighted());
}

TEST_F(MenuTest, AHundredMenusLeaveNoObjectsOrWindowsBehind)
{
    // GDI objects and windows of this thread are counted before the loop and must be back to the
    // same numbers after the hundred menus.
    const long objects = CGdiObjectCount::Live();
    const int windows = wtk::CountThreadWindows();
    int failed = 0;
    for (int i = 0; i < 100; ++i) {
        // Stretched and not, with a highlight.
        std::unique_ptr<CPngBtnMenu> menu = BuildMenu(Entries(i % 2 == 0 ? 3 : 5));
        if (menu == nullptr || menu->RowCount() == 0) {
            ++failed;
            continue;
        }
        ::SendMessageW(menu->Hwnd(), WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
                       reinterpret_cast<LPARAM>(menu->Row(1).Hwnd()));
        menu->DestroyWindow();
        // Destroying the window also drops its rows.
        EXPECT_EQ(0u, menu->RowCount());
        menu.reset();
    }
    wtk::Pump(100);
    EXPECT_EQ(0, failed);
    EXPECT_EQ(100u, m_host.Clicks.size());
    EXPECT_EQ(objects, CGdiObjectCount::Live());
    EXPECT_EQ(windows, wtk::CountThreadWindows());
}

}  // namespace
