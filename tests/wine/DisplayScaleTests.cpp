// The configuration window at the display's scale, as a user on a 125 %, 150 % or 200 % screen
// meets it: the session's scale set in the prefix (the LogPixels setting Wine reads when a
// program starts), Gaming.exe and its service on virtual modules, the window's size, its
// controls' places, its text height and a change made with real input, checked in the file
// and the modules' calls. A move to a monitor of another scale, which Wine cannot make, is
// sent in the window's own process by the scale probe. Screenshots at every scale in every
// language are kept in the build folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../standins/dpiprobe/DpiProbe.h"
#include "CConfigWindowTest.h"
#include "ColorConvert.h"
#include "ColourSync.h"
#include "DisplayScale.h"
#include "InterProgram.h"
#include "RealInput.h"
#include "MainViewRules.h"
#include "ScreenPixels.h"
#include "SettingsFile.h"
#include "SliderMath.h"

namespace {

const wchar_t kDesktopKey[] = L"Control Panel\\Desktop";
const wchar_t* const kLanguageNames[] = {L"En", L"Cs", L"Ct", L"De"};

POINT Centre(const RECT& r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The rows of `picture` in `area` holding text: pixels far brighter than the dark skin.
struct InkRows {
    int First = -1;
    int Last = -1;
    int Height() const { return First < 0 ? 0 : Last - First + 1; }
};

InkRows InkRowsOf(const wtk::Picture& picture)
{
    InkRows rows;
    for (int y = 0; y < picture.Height; ++y) {
        for (int x = 0; x < picture.Width; ++x) {
            const uint32_t p = picture.At(x, y);
            if ((p >> 16 & 0xFF) > 0xA0 && (p >> 8 & 0xFF) > 0xA0 && (p & 0xFF) > 0xA0) {
                if (rows.First < 0)
                    rows.First = y;
                rows.Last = y;
                break;
            }
        }
    }
    return rows;
}

// What a font of the skin's face draws of `text`: white on black.
struct CaptionDrawing {
    std::wstring Face;
    int Height;
    int Weight;
    std::wstring Text;
};

void DrawCaption(HDC dc, void* context)
{
    const auto* caption = static_cast<const CaptionDrawing*>(context);
    LOGFONTW font = {};
    font.lfHeight = caption->Height;
    font.lfWeight = caption->Weight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = CLEARTYPE_QUALITY;
    lstrcpynW(font.lfFaceName, caption->Face.c_str(), LF_FACESIZE);
    HFONT made = ::CreateFontIndirectW(&font);
    HGDIOBJ old = ::SelectObject(dc, made);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, RGB(255, 255, 255));
    ::TextOutW(dc, 2, 2, caption->Text.c_str(), static_cast<int>(caption->Text.size()));
    ::SelectObject(dc, old);
    ::DeleteObject(made);
}

}  // namespace

class DisplayScaleTest : public CConfigWindowTest {
protected:
    static const int kModules = 2;

    void TearDown() override
    {
        SetLogPixels(0);
        CConfigWindowTest::TearDown();
    }

    // The session's scale for programs started from now on; 0 for the prefix's own (96).
    void SetLogPixels(int dpi)
    {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyExW(HKEY_CURRENT_USER, kDesktopKey, 0, nullptr, 0,
                                                   KEY_SET_VALUE, nullptr, &key, nullptr));
        if (dpi == 0) {
            ::RegDeleteValueW(key, L"LogPixels");
        } else {
            const DWORD value = static_cast<DWORD>(dpi);
            EXPECT_EQ(ERROR_SUCCESS, ::RegSetValueExW(key, L"LogPixels", 0, REG_DWORD,
                                                      reinterpret_cast<const BYTE*>(&value),
                                                      sizeof value));
        }
        ::RegCloseKey(key);
        m_layout.SetScale(ScaleForDpi(dpi == 0 ? kBaseDpi : dpi));
    }

    // The program in language `lanId`, whole on the screen for the screenshots and the clicks.
    void Launch(int32_t lanId = 0)
    {
        Settings settings = DefaultSettings();
        settings.lan_id = lanId;
        ASSERT_NO_FATAL_FAILURE(CConfigWindowTest::Launch(kModules, &settings));
        ::SetWindowPos(m_hWnd, nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Settle();
    }

    void End()
    {
        EndConfigAndService(m_gaming);
        m_hWnd = nullptr;
    }

    // Effect `effect`'s button with the list at its top.
    RECT EffectPlace(int effect) const
    {
        const SkinEntry first = m_layout.GetDesignEntry(L"LED", L"2");
        const ViewRect r = EffectListPlaceOf(
            effect, 0, ViewRect{first.Left, first.Top, first.Right, first.Bottom},
            m_layout.Scale()).Rect;
        return RECT{r.Left, r.Top, r.Right, r.Bottom};
    }

    void ClickAt(int x, int y) const { m_user.ClickScreen(wtk::ScreenPoint(m_hWnd, x, y)); }

    wtk::Picture Screen(const RECT& client) const
    {
        m_user.WaitForPaints();
        RECT r = client;
        ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
        return wtk::ReadScreen(r);
    }

    void SaveScreenshot(const std::wstring& name) const
    {
        RECT client = {};
        ::GetClientRect(m_hWnd, &client);
        wtk::SaveBmp(Screen(client), ScreenshotFolder() + L"\\" + name + L".bmp");
    }

    // Presses Apply and waits for the new service.
    void Apply()
    {
        const DWORD before = wtk::ProcessOfWindow(HidWindow());
        Click(Place(L"MAIN", 4));
        WaitForNewService(before);
    }

    // The new service's first effect on each module.
    std::vector<wtk::JournalCall> EffectsOfService()
    {
        return EffectsFrom(wtk::ProcessOfWindow(HidWindow()), kModules);
    }
};

class DisplayScaleAt : public DisplayScaleTest, public ::testing::WithParamInterface<int> {};

TEST_P(DisplayScaleAt, WindowControlsAndTextTakeTheScaleInEveryLanguage)
{
    const int dpi = GetParam();
    SetLogPixels(dpi);
    const DisplayScale scale = m_layout.Scale();
    for (int32_t lanId = 0; lanId < 4; ++lanId) {
        SCOPED_TRACE(testing::Message() << "language " << lanId);
        Launch(lanId);
        SaveScreenshot(L"scale" + std::to_wstring(dpi * 100 / kBaseDpi) + L"-" +
                       kLanguageNames[lanId]);
        if (lanId != 0) {
            End();
            continue;
        }
        RECT client = {};
        ::GetClientRect(m_hWnd, &client);
        EXPECT_NEAR(ScaleEdge(900, scale), client.right, 1);
        EXPECT_NEAR(ScaleEdge(560, scale), client.bottom, 1);

        // Every control the first view shows, at its scaled place; nothing outside the window.
        const struct {
            const wchar_t* Section;
            int First, Last;
        } shown[] = {{L"MAIN", 1, 8},   {L"MAIN", 11, 11}, {L"MAIN", 21, 24}, {L"LED", 21, 26},
                     {L"LED", 28, 28}, {L"LED", 31, 34},  {L"LED", 41, 48}, {L"LED", 51, 55},
                     {L"LED", 63, 63}};
        for (const auto& range : shown) {
            for (int key = range.First; key <= range.Last; ++key)
                EXPECT_NE(nullptr, ControlAt(Place(range.Section, key)))
                    << "no control at [" << std::string(range.Section, range.Section + 3)
                    << "] " << key;
        }
        for (int effect = 1; effect <= 8; ++effect)
            EXPECT_NE(nullptr, ControlAt(EffectPlace(effect))) << "effect " << effect;
        for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c != nullptr; c = ::GetWindow(c, GW_HWNDNEXT)) {
            RECT r = {};
            ::GetWindowRect(c, &r);
            ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
            RECT inside = {};
            if (::IsWindowVisible(c)) {
                EXPECT_TRUE(::IntersectRect(&inside, &r, &client) && ::EqualRect(&inside, &r));
            }
        }

        // The window's captions (weight 500) and the swatches' texts (normal weight) in the
        // skin's face at the scaled height.
        const struct {
            RECT Place;
            int Weight;
            std::wstring Text;
        } texts[] = {{Place(L"LED_TEXT", 1), 500, m_layout.GetEntry(L"LED_TEXT", L"1").Text},
                     {Place(L"LED", 41), FW_NORMAL, L"LED 1"}};
        for (const auto& text : texts) {
            const InkRows shownRows = InkRowsOf(Screen(text.Place));
            CaptionDrawing drawing = {m_layout.GetText(L"GLOBAL", L"FONT"), ScaleEdge(15, scale),
                                      text.Weight, text.Text};
            const InkRows drawnRows = InkRowsOf(
                wtk::DrawPicture(text.Place.right - text.Place.left,
                                 text.Place.bottom - text.Place.top, DrawCaption, &drawing));
            EXPECT_GT(drawnRows.Height(), 0);
            EXPECT_NEAR(drawnRows.Height(), shownRows.Height(), 1)
                << std::string(text.Text.begin(), text.Text.end());
        }
        End();
    }
}

// One run at 100, 125, 150 and 200 %; the 64-bit build at 100 % and 150 % only.
const int kShippedBuildDpis[] = {96, 120, 144, 192};
const int kOtherBuildDpis[] = {96, 144};
INSTANTIATE_TEST_SUITE_P(Dpi, DisplayScaleAt,
                         sizeof(void*) == 4 ? ::testing::ValuesIn(kShippedBuildDpis)
                                            : ::testing::ValuesIn(kOtherBuildDpis));

TEST_F(DisplayScaleTest, OneChangeWithRealInputAt150PercentReachesTheFileAndTheModules)
{
    SetLogPixels(144);
    const DisplayScale scale = m_layout.Scale();
    Launch();
    // Effect 3 (colours and speed), the second colour slot, a hue on the knob, speed 1.
    Click(EffectPlace(3));
    Click(Place(L"LED", 42));
    const RECT wheel = Place(L"LED", 28);
    const int centre = (wheel.right - wheel.left) / 2;
    const POINT onWheel = {centre - ScaleEdge(40, scale), centre + ScaleEdge(7, scale)};
    int32_t internal = 0;
    ASSERT_TRUE(KnobInternalFromPoint(centre, centre, onWheel.x, onWheel.y, 0, 359, &internal));
    const int32_t hue = KnobValueFromInternal(internal, 0, 359);
    ClickAt(wheel.left + onWheel.x, wheel.top + onWheel.y);
    const RECT speed = Place(L"LED", 27);
    const int thumb = ScaleEdge(20, scale);
    int speedX = speed.left;
    while (speedX < speed.right &&
           SliderValueFromPoint(SliderAxis::Horizontal, speedX, thumb, speed.left, speed.right, 0,
                                kSpeedSteps - 1) != 1)
        ++speedX;
    ASSERT_LT(speedX, speed.right);
    ClickAt(speedX + 2, Centre(speed).y);
    Apply();

    // Slot 2 held the second preset colour at full saturation and brightness.
    const ColorRef colour = ColorFromPositions(RgbPositionsFromHsv(HsvPositions{hue, 100, 255}));
    const EffectInfo& entry = Stored().Profiles[0].Kinds[DeviceKindDram].Effects[0];
    EXPECT_EQ(3, entry.EffectId);
    EXPECT_EQ(colour, entry.Colors[1]);
    EXPECT_EQ(SpeedSteps[1], entry.Speed);
    bool seen[2] = {};
    for (const wtk::JournalCall& c : EffectsOfService()) {
        ASSERT_TRUE(c.Module == 0 || c.Module == 1) << c.Module;
        seen[c.Module] = true;
        EXPECT_EQ(3, c.Effect);
        EXPECT_EQ(colour, c.Colors[1]);
        EXPECT_EQ(SpeedSteps[1], c.Speed);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(DisplayScaleTest, MovingToAMonitorOfAnotherScaleRebuildsInPlaceKeepingTheChanges)
{
    Launch();
    Click(EffectPlace(3));  // not applied yet
    RECT before = {};
    ::GetWindowRect(m_hWnd, &before);

    // The system's message, sent in the window's process by the probe.
    HMODULE probe = ::LoadLibraryW(wtk::TestBinPath(L"dpiprobe.dll").c_str());
    ASSERT_NE(nullptr, probe);
    auto hookProc =
        reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(::GetProcAddress(probe, kDpiProbeHookName)));
    ASSERT_NE(nullptr, hookProc);
    const DWORD thread = ::GetWindowThreadProcessId(m_hWnd, nullptr);
    {
        wtk::CHookOwner hook(::SetWindowsHookExW(WH_CALLWNDPROC, hookProc, probe, thread),
                             ::UnhookWindowsHookEx);
        ASSERT_TRUE(hook);
        DWORD_PTR answer = 0;
        ASSERT_TRUE(::SendMessageTimeoutW(m_hWnd, ::RegisterWindowMessageW(kDpiProbeMessage), 144,
                                          96, SMTO_BLOCK, 20000, &answer));
    }
    ::FreeLibrary(probe);
    m_layout.SetScale(ScaleForDpi(144));
    Settle();

    RECT after = {};
    ::GetWindowRect(m_hWnd, &after);
    EXPECT_EQ(before.left, after.left);
    EXPECT_EQ(before.top, after.top);
    EXPECT_NEAR(1350, after.right - after.left, 1);
    EXPECT_NEAR(840, after.bottom - after.top, 1);
    EXPECT_NE(nullptr, ControlAt(Place(L"MAIN", 4)));
    EXPECT_NE(nullptr, ControlAt(EffectPlace(3)));
    SaveScreenshot(L"scale150-moved");

    // The change made before the move is still there, and Apply at its new place sends it.
    Apply();
    EXPECT_EQ(3, Stored().Profiles[0].Kinds[DeviceKindDram].Effects[0].EffectId);
    for (const wtk::JournalCall& c : EffectsOfService())
        EXPECT_EQ(3, c.Effect);
}
