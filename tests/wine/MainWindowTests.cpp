// The main window end to end, as a user drives it: Gaming.exe and its service in their own
// processes on virtual modules, real pointer and key input at the places the layout file gives,
// and what comes out observed where it shows: the settings file, the modules' calls, the
// processes, the controls' texts and the screen. Screenshots of the window in every language
// and view are kept in the build folder.
#include <windows.h>

#include <gtest/gtest.h>
#include <psapi.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "CConfigWindowTest.h"
#include "CLanguageReader.h"
#include "CWindowUser.h"
#include "ColorConvert.h"
#include "ColourSync.h"
#include "InterProgram.h"
#include "RealInput.h"
#include "ScreenPixels.h"
#include "SettingsFile.h"
#include "SliderMath.h"

namespace {

// Image name used to check that the soak leaves exactly one Gaming process.
const wchar_t kGamingExe[] = L"Gaming.exe";
// Message the test posts as a slider's report: wParam carries the value and lParam the slider's
// control id, such as kRedSlider.
const UINT kSliderChanged = 0x446;
// Menu choice message; the soak puts the row in the high word of lParam, 16 to 19.
const UINT kMenuChoice = 0x501;
// Eight effect buttons show at a time, kListRowStep pixels apart below the first slot's place.
const int kListSlots = 8;
const int kListRowStep = 37;
// A device menu with n rows is n times this height.
const int kDeviceRowHeight = 24;
// The language menu has four rows of this height, 80 pixels in all.
const int kLanguageRowHeight = 20;
// Control ids of the sliders, as sent in the lParam of kSliderChanged.
const int kRedSlider = 10002;
// Thumb width handed to SliderValueFromPoint, so the computed values match the window's bars.
const int kThumbWidth = 20;
const int kScrollSlider = 10001;
const int kGreenSlider = 10003;
const int kBrightnessSlider = 10007;
const int kSpeedSlider = 10008;
const int kMusicLevelSlider = 10010;
// Top of the music-level range; larger values are expected to count as this.
const int kMusicLevelMax = 50;

// Edits answer WM_GETTEXT across processes.
std::wstring TextOf(HWND hWnd)
{
    // The text is read through CWindowUser because Gaming runs in another process.
    return wtk::CWindowUser::TextOf(hWnd);
}

POINT Centre(const RECT& r)
{
    // Integer midpoint; e.g. {10, 20, 31, 41} gives {20, 30}.
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

RECT ListSlot(const RECT& first, int slot)
{
    // Slot n is the first slot moved n rows down; e.g. slot 2 is 74 pixels lower.
    RECT r = first;
    ::OffsetRect(&r, 0, slot * kListRowStep);
    return r;
}

// A snapshot of one child window, taken by ChildrenOf.
struct Child {
    HWND Handle;
    std::wstring Class;
    RECT Rect;  // in the parent's client coordinates
    bool Visible;
};

// The window's children in their stacking order, which is the order they were made in.
std::vector<Child> ChildrenOf(HWND hWnd)
{
    std::vector<Child> children;
    // GW_CHILD, then GW_HWNDNEXT, walks the direct children from the top of the z-order down.
    for (HWND c = ::GetWindow(hWnd, GW_CHILD); c != nullptr; c = ::GetWindow(c, GW_HWNDNEXT)) {
        Child child = {c, L"", {}, ::IsWindowVisible(c) != FALSE};
        wchar_t name[64] = {};
        ::GetClassNameW(c, name, 64);
        child.Class = name;
        ::GetWindowRect(c, &child.Rect);
        ::MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&child.Rect), 2);
        children.push_back(child);
    }
    return children;
}

// Counts pixels whose three colour bytes are all above 0xE8, i.e. near white; this picks out the
// effect whose label is drawn white.
int WhitePixels(const wtk::Picture& picture)
{
    int count = 0;
    for (uint32_t p : picture.Pixels)
        count += ((p >> 16 & 0xFF) > 0xE8 && (p >> 8 & 0xFF) > 0xE8 && (p & 0xFF) > 0xE8) ? 1 : 0;
    return count;
}

// Entry 0 of a kind is its all-devices entry; the module entries follow it.
const EffectInfo& DramEntry(const Settings& s, int entry, int profile = 0)
{
    return s.Profiles[profile].Kinds[DeviceKindDram].Effects[entry];
}

}  // namespace

class MainWindow : public CConfigWindowTest {
protected:
    // The window moved to where the screenshots take it whole; its place on the screen.
    RECT MoveForScreenshots() const
    {
        ::SetWindowPos(m_hWnd, nullptr, 60, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Waits for the move to be handled before the window's place is read.
        Settle();
        RECT moved = {};
        ::GetWindowRect(m_hWnd, &moved);
        return moved;
    }

    void ClickScreen(POINT screen) const { m_user.ClickScreen(screen); }
    void PressScreen(POINT screen) const { m_user.PressScreen(screen); }

    // Turns client coordinates into a screen point for a real click.
    void ClickAt(int x, int y) const { ClickScreen(wtk::ScreenPoint(m_hWnd, x, y)); }
    void Click(const RECT& r) const { ClickAt(Centre(r).x, Centre(r).y); }
    void Click(const wchar_t* section, int key) const { Click(Place(section, key)); }

    // A visible child at exactly this place, of the class given (any class for null), or null.
    HWND ChildAt(const RECT& place, const wchar_t* className = nullptr) const
    {
        for (const Child& c : ChildrenOf(m_hWnd)) {
            // Only an exact rectangle counts: a hidden control, or one a pixel off, is skipped.
            if (c.Visible && ::EqualRect(&c.Rect, &place) &&
                (className == nullptr || c.Class == className))
                return c.Handle;
        }
        return nullptr;
    }
    // A missing control fails the test and counts as not enabled.
    bool EnabledAt(const RECT& place) const
    {
        HWND control = ChildAt(place);
        EXPECT_NE(nullptr, control);
        return control != nullptr && ::IsWindowEnabled(control) != FALSE;
    }
    // LED box 31 is the red number and box 34 the hexadecimal text.
    HWND RedEdit() const { return ChildAt(Place(L"LED", 31), L"Edit"); }
    HWND HexEdit() const { return ChildAt(Place(L"LED", 34), L"Edit"); }

    HWND Popup(const wchar_t* title) const { return m_user.FindBox(title); }
    HWND WaitPopup(const wchar_t* title) const { return m_user.WaitBox(title); }

    // Opens the menu under `button` and picks row `row` of `rowHeight`; the menu's height.
    int ChooseFromMenu(const RECT& button, int row, int rowHeight)
    {
        // The waits below are for what each click brings, so the clicks need no settling.
        PressScreen(wtk::ScreenPoint(m_hWnd, Centre(button).x, Centre(button).y));
        // A menu is found as a popup with an empty title.
        HWND menu = WaitPopup(L"");
        EXPECT_NE(nullptr, menu) << "no menu";
        if (menu == nullptr)
            return 0;
        RECT r = {};
        ::GetWindowRect(menu, &r);
        // 30 pixels in from the menu's left edge, in the middle of the row; e.g. language row 3
        // with 20-pixel rows lands 70 pixels below the top.
        const POINT at = {r.left + 30, r.top + row * rowHeight + rowHeight / 2};
        // The menu is in front of the window, where the pointer reaches it.
        EXPECT_TRUE(wtk::WaitUntil(
            [&] { return ::GetAncestor(::WindowFromPoint(at), GA_ROOT) == menu; }, 5000))
            << "the menu stays behind";
        PressScreen(at);
        EXPECT_TRUE(wtk::WaitUntil([&] { return Popup(L"") == nullptr; }, 5000)) << "menu stays";
        Settle();
        // Callers compare this height with rows times row height to check which menu opened.
        return r.bottom - r.top;
    }

    // Presses apply and waits until the service has been replaced and the window answers.
    void Apply()
    {
        // Apply replaces the service, so a different non-zero process id behind the HID window
        // marks it as done.
        const DWORD before = wtk::ProcessOfWindow(HidWindow());
        Click(L"MAIN", 4);
        EXPECT_TRUE(wtk::WaitUntil(
            [&] {
                const DWORD now = wtk::ProcessOfWindow(HidWindow());
                return now != 0 && now != before;
            },
            kStartTimeoutMs))
            << "no new service; services " << wtk::CountProcessesByImage(L"hid.exe");
        Settle();
    }

    // Presses apply and reads back the all-devices entry of profile 1.
    EffectInfo ApplyAndReadEntry()
    {
        Apply();
        return DramEntry(Stored(), 0);
    }

    wtk::Picture Screen(const RECT& client) const
    {
        // Pending paints are waited for first, so the pixels read show the current state.
        m_user.WaitForPaints();
        RECT r = client;
        ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
        return wtk::ReadScreen(r);
    }

    // Everything posted so far has been handled: a red value posted last has reached the box.
    void Drain(int marker) const
    {
        ::PostMessageW(m_hWnd, kSliderChanged, static_cast<WPARAM>(marker), kRedSlider);
        // Callers use markers within 0..255, so the box shows them unchanged.
        const std::wstring text = std::to_wstring(marker);
        // Two minutes, because the marker waits behind everything queued before it, such as a
        // thousand slider messages.
        EXPECT_TRUE(wtk::WaitUntil([&] { return TextOf(RedEdit()) == text; }, 120000));
        Settle();
    }

    // The defaults with the all-devices entry of profile 1 on `effect`.
    static Settings WithEffect(int32_t effect)
    {
        Settings settings = DefaultSettings();
        // Index 0, 0 is profile 1's all-devices entry, the one most tests edit.
        settings.Profiles[0].Kinds[DeviceKindDram].Effects[0].EffectId = effect;
        return settings;
    }

    // Clicks bar "LED" `key` (range minimum..maximum) where it gives `value`.
    void ClickBar(int key, int32_t minimum, int32_t maximum, int32_t value) const
    {
        const RECT bar = Place(L"LED", key);
        // Scans from the bar's left edge and clicks the first x that maps to `value`, i.e. the
        // start of that value's span.
        for (int x = bar.left; x < bar.right; ++x) {
            if (SliderValueFromPoint(SliderAxis::Horizontal, x, kThumbWidth, bar.left, bar.right,
                                     minimum, maximum) == value) {
                ClickAt(x, Centre(bar).y);
                return;
            }
        }
        // No x gives the value, for instance when the range is wider than the bar has pixels.
        ADD_FAILURE() << "no place on bar " << key << " gives " << value;
    }

    // Types `text` into the box at "LED" `key` after selecting what it holds.
    void TypeInto(int key, const wchar_t* text) const
    {
        Click(Place(L"LED", key));
        // The click selects the box; its handle is taken only after the click, from the same
        // place.
        HWND box = ChildAt(Place(L"LED", key), L"Edit");
        ASSERT_NE(nullptr, box);
        ::SendMessageW(box, EM_SETSEL, 0, -1);
        for (const wchar_t* c = text; *c != 0; ++c)
            Press(static_cast<WORD>(::VkKeyScanW(*c) & 0xFF));
        EXPECT_EQ(text, TextOf(box));
    }

    // The pixels at `client` with the pointer parked on the window's plain background, so
    // that no control shows its hover look.
    wtk::Picture Shot(const RECT& client) const
    {
        // (300, 480) in the client is plain background, where no control reacts to the pointer.
        wtk::MovePointer(wtk::ScreenPoint(m_hWnd, 300, 480));
        Settle();
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Settle();
        return Screen(client);
    }

    // Clicks profile `profile` (0..3) and answers "Save Profile?" with `button`; false when
    // nothing was asked. `whileAsked` runs while the question is shown.
    template <typename WhileAsked>
    bool SwitchProfileAnswering(int profile, int button, WhileAsked whileAsked)
    {
        // Profile buttons are MAIN keys 21 to 24 for profiles 0 to 3.
        Click(L"MAIN", 21 + profile);
        HWND box = WaitPopup(L"Profile");
        // No question: nothing is answered, and whileAsked does not run.
        if (box == nullptr)
            return false;
        whileAsked();
        EXPECT_TRUE(m_user.Answer(box, L"Profile", button));
        Settle();
        return true;
    }

    void TakeForeground() const { EXPECT_TRUE(m_user.TakeForeground()); }
};

TEST_F(MainWindow, OneChangeTravelsFromTheWindowThroughTheFileToBothModules)
{
    ::DeleteFileW(SettingsPath().c_str());
    // Two virtual modules, so the device menu has three rows: all devices and each module.
    Launch(2);
    // All devices from the device menu under the DRAM tab.
    EXPECT_EQ(3 * kDeviceRowHeight, ChooseFromMenu(Place(L"MAIN", 11), 0, kDeviceRowHeight));
    // Effect 9 (colour, speed and direction): the list's bar to its end shows 7 to 14.
    const RECT bar = Place(L"LED", 21);
    // A click near the bottom left of the list's bar moves the list to its end, where slot 0 holds
    // effect 7.
    ClickAt(bar.left + 5, bar.bottom - 3);
    // Slot 9 - 7 = 2 at the end position is effect 9.
    Click(ListSlot(Place(L"LED", 2), 9 - 7));
    // LED keys 41 to 48 are colour slots 1 to 8.
    Click(L"LED", 41);
    // A hue on the knob, left of the centre: the dial is the knob less 13 pixels each side.
    const RECT wheel = Place(L"LED", 28);
    // Half the wheel's width serves as both x and y of its centre, in the wheel's own coordinates,
    // so the wheel is taken as square.
    const int centre = (wheel.right - wheel.left) / 2;
    const POINT onWheel = {centre - 40, centre + 7};
    int32_t internal = 0;
    // The expected hue is computed with the same mapping as the knob, from the same point.
    ASSERT_TRUE(KnobInternalFromPoint(centre, centre, onWheel.x, onWheel.y, 0, 359, &internal));
    const int32_t hue = KnobValueFromInternal(internal, 0, 359);
    ClickAt(wheel.left + onWheel.x, wheel.top + onWheel.y);
    // Slot 1 was pure red: full saturation and brightness.
    const ColorRef colour = ColorFromPositions(RgbPositionsFromHsv(HsvPositions{hue, 100, 255}));
    // The ColorRef holds red in its low byte, then green, then blue.
    EXPECT_EQ(
        RgbToHexText(static_cast<float>(colour & 0xFF), static_cast<float>(colour >> 8 & 0xFF),
                     static_cast<float>(colour >> 16 & 0xFF)),
        TextOf(HexEdit()));
    // Speed position 1 and direction 1.
    const RECT speed = Place(L"LED", 27);
    // 65 pixels in maps to position 1 of 0..4 with a 20-pixel thumb; the assertion guards that
    // mapping.
    const int speedX = speed.left + 65;
    const int32_t speedPosition =
        SliderValueFromPoint(SliderAxis::Horizontal, speedX, 20, speed.left, speed.right, 0, 4);
    ASSERT_EQ(1, speedPosition);
    ClickAt(speedX, Centre(speed).y);
    // LED key 62 is direction 1, and key 61 the other direction.
    Click(L"LED", 62);

    Apply();
    const Settings stored = Stored();
    const KindProfile& dram = stored.Profiles[0].Kinds[DeviceKindDram];
    // Choosing all devices is expected to set Synchronize; a single module leaves it 0.
    EXPECT_EQ(1, dram.Synchronize);
    const EffectInfo& entry = dram.Effects[0];
    EXPECT_EQ(9, entry.EffectId);
    EXPECT_EQ(colour, entry.Colors[0]);
    // Only slot 1 was edited, so every other slot keeps the default palette.
    for (int i = 1; i < kColorSlots; ++i)
        EXPECT_EQ(DefaultPalette[i], entry.Colors[i]) << "slot " << i;
    EXPECT_EQ(SpeedSteps[speedPosition], entry.Speed);
    EXPECT_EQ(1, entry.Direction);

    ::Sleep(500);
    // One service after apply: the replaced one must have ended.
    EXPECT_EQ(1, wtk::CountProcessesByImage(L"hid.exe"));
    // The effect calls the two virtual modules journalled for the new service's process.
    const std::vector<wtk::JournalCall> calls = EffectsFrom(wtk::ProcessOfWindow(HidWindow()), 2);
    bool seen[2] = {};
    for (const wtk::JournalCall& c : calls) {
        // Module indexes are checked before they index `seen`.
        ASSERT_TRUE(c.Module == 0 || c.Module == 1) << c.Module;
        seen[c.Module] = true;
        EXPECT_EQ(9, c.Effect);
        EXPECT_EQ(SpeedSteps[speedPosition], c.Speed);
        EXPECT_EQ(1, c.Direction);
        for (int i = 0; i < kColorSlots; ++i)
            EXPECT_EQ(entry.Colors[i], c.Colors[i]) << "module " << c.Module << " slot " << i;
    }
    // Both modules must have received the effect.
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(MainWindow, DeviceTabEditsTheOnlyModuleOrTheModuleChosenFromItsMenu)
{
    struct Case {
        int Modules;
        int Row;  // in the device menu; -1: no menu
        int Entry;
    } cases[] = {{1, -1, 1}, {3, 2, 2}, {16, 16, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Modules << " modules");
        Launch(c.Modules);
        const RECT tab = Place(L"MAIN", 11);
        if (c.Row < 0) {
            Click(tab);
            EXPECT_EQ(nullptr, Popup(L"")) << "a menu for one module";
        } else {
            // Menu rows are the modules plus one for all devices; row 0 is all devices.
            EXPECT_EQ((c.Modules + 1) * kDeviceRowHeight, ChooseFromMenu(tab, 0, kDeviceRowHeight));
            const wtk::Picture all = Screen(tab);
            ChooseFromMenu(tab, c.Row, kDeviceRowHeight);
            // Relabelled from the all-devices text to the kind's name and the number.
            EXPECT_NE(all.Pixels, Screen(tab).Pixels);
        }
        // At scroll 0, slot 1 holds effect 2.
        Click(ListSlot(Place(L"LED", 2), 1));  // effect 2
        Apply();
        const Settings stored = Stored();
        const KindProfile& dram = stored.Profiles[0].Kinds[DeviceKindDram];
        // Entries 0 to kDevicesWithRecord: only the chosen one moves from the default effect 1 to
        // 2.
        for (int e = 0; e <= kDevicesWithRecord; ++e)
            EXPECT_EQ(e == c.Entry ? 2 : 1, dram.Effects[e].EffectId) << "entry " << e;
        if (c.Row >= 0) {
            EXPECT_EQ(0, dram.Synchronize);
        }

        // Each case starts its own Gaming and service, so both end and the file goes before the
        // next case.
        EndConfigAndService(m_gaming);
        ::DeleteFileW(SettingsPath().c_str());
    }
}

TEST_F(MainWindow, AnotherProfileAsksToSaveAndCancelDropsTheChangeWhileOkWritesAndRestarts)
{
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "OK" : "Cancel");
        Launch(2, nullptr);
        const std::string before = wtk::ReadFileBytes(SettingsPath());
        const DWORD service = wtk::ProcessOfWindow(HidWindow());
        // Preset 53 is expected to put DefaultPalette[2] into slot 1.
        Click(L"LED", 53);  // the green preset into slot 1
        // Profile 2's button, with an unsaved change pending.
        Click(L"MAIN", 22);
        HWND box = WaitPopup(L"Profile");
        ASSERT_NE(nullptr, box) << "no question";
        // 0xFFFF is the id of the message box's text control.
        EXPECT_EQ(L"Save Profile?", TextOf(::GetDlgItem(box, 0xFFFF)));
        RECT button = {};
        ::GetWindowRect(::GetDlgItem(box, save ? IDOK : IDCANCEL), &button);
        ClickScreen(Centre(button));
        ASSERT_TRUE(wtk::WaitUntil([&] { return Popup(L"Profile") == nullptr; }, 5000));
        if (save) {
            EXPECT_TRUE(wtk::WaitUntil(
                [&] {
                    return wtk::ProcessOfWindow(HidWindow()) != 0 &&
                           wtk::ProcessOfWindow(HidWindow()) != service;
                },
                kStartTimeoutMs));
            Settle();
            const Settings stored = Stored();
            EXPECT_EQ(0, stored.CurrentProfile) << "written after the switch";
            EXPECT_EQ(DefaultPalette[2], DramEntry(stored, 0).Colors[0]);
            const std::vector<wtk::JournalCall> calls =
                EffectsFrom(wtk::ProcessOfWindow(HidWindow()), 2);
            ASSERT_FALSE(calls.empty());
            EXPECT_EQ(DefaultPalette[2], calls.back().Colors[0]);
        } else {
            Settle();
            // Cancel writes nothing and keeps the running service.
            EXPECT_EQ(before, wtk::ReadFileBytes(SettingsPath()));
            EXPECT_EQ(service, wtk::ProcessOfWindow(HidWindow()));
            // The change is gone: back on profile 1 nothing is asked, and apply writes the old
            // colour.
            Click(L"MAIN", 21);
            ::Sleep(300);
            EXPECT_EQ(nullptr, Popup(L"Profile"));
            Apply();
            // DefaultPalette[0] is the colour slot 1 had before the dropped change.
            EXPECT_EQ(DefaultPalette[0], DramEntry(Stored(), 0).Colors[0]);
        }
        EndConfigAndService(m_gaming);
        ::DeleteFileW(SettingsPath().c_str());
    }
}

TEST_F(MainWindow, MusicAndSyncExcludeEachOtherAndAProfileSwitchEndsBoth)
{
    Launch(2);
    // MAIN 6 is the music view and MAIN 8 the sync view.
    Click(L"MAIN", 6);
    // Sync chosen after music: sync stays and music is turned off.
    Click(L"MAIN", 8);
    Apply();
    Settings stored = Stored();
    EXPECT_EQ(0, stored.audio_sw);
    EXPECT_EQ(1, stored.sync_sw);

    // Music again ends sync.
    Click(L"MAIN", 6);
    Apply();
    stored = Stored();
    EXPECT_EQ(1, stored.audio_sw);
    EXPECT_EQ(0, stored.sync_sw);

    // MAIN 23 is profile 3, stored as CurrentProfile 2; the switch must end both views.
    Click(L"MAIN", 23);
    Apply();
    stored = Stored();
    EXPECT_EQ(2, stored.CurrentProfile);
    EXPECT_EQ(0, stored.audio_sw);
    EXPECT_EQ(0, stored.sync_sw);
}

TEST_F(MainWindow, EffectListScrollsToTheSelectedEffectAndWithTheWheel)
{
    Settings settings = DefaultSettings();
    // Profile 1 selects effect 3 and profile 2 effect 12.
    settings.Profiles[0].Kinds[DeviceKindDram].Effects[0].EffectId = 3;
    settings.Profiles[1].Kinds[DeviceKindDram].Effects[0].EffectId = 12;
    Launch(2, &settings);
    const RECT first = Place(L"LED", 2);

    // The effect buttons were made one after another, effect 0 first: at scroll position 0
    // the slots hold effects 1 to 8, which places all fifteen.
    const std::vector<Child> children = ChildrenOf(m_hWnd);
    // children.size() stands for not found.
    size_t firstShown = children.size();
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i].Visible && ::EqualRect(&children[i].Rect, &first))
            firstShown = i;
    }
    // Effect 0 has no slot, so its button is the child just before the first slot's button, and
    // the fifteen buttons follow it in a row.
    ASSERT_TRUE(firstShown >= 1 && firstShown + 14 <= children.size());
    HWND effects[kEffectIdCount] = {};
    for (int e = 0; e < kEffectIdCount; ++e)
        effects[e] = children[firstShown - 1 + static_cast<size_t>(e)].Handle;

    auto expectShown = [&](int scroll, int selected) {
        SCOPED_TRACE(testing::Message() << "scroll " << scroll);
        int whitest = -1, most = -1;
        for (int e = 0; e < kEffectIdCount; ++e) {
            RECT r = {};
            ::GetWindowRect(effects[e], &r);
            ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
            // At scroll s, slot k holds effect k + s + 1; e.g. scroll 4 puts effect 12 in slot 7,
            // the last one.
            const int slot = e - scroll - 1;
            if (e >= 1 && slot >= 0 && slot < kListSlots) {
                const RECT expected = ListSlot(first, slot);
                EXPECT_TRUE(::IsWindowVisible(effects[e])) << "effect " << e;
                EXPECT_TRUE(::EqualRect(&expected, &r)) << "effect " << e;
                // The selected effect is the one with the most near-white pixels in its slot.
                const int white = WhitePixels(Screen(expected));
                if (white > most) {
                    most = white;
                    whitest = e;
                }
            } else {
                EXPECT_FALSE(::IsWindowVisible(effects[e])) << "effect " << e;
            }
        }
        // The selected effect's text is white, the others grey.
        EXPECT_EQ(selected, whitest);
    };
    // Effect 3 already shows at scroll 0.
    expectShown(0, 3);

    Click(L"MAIN", 22);
    // Effect 12 is scrolled into view at position 4, i.e. into the last slot.
    expectShown(4, 12);

    // The wheel over the list, one notch down.
    wtk::MovePointer(wtk::ScreenPoint(m_hWnd, first.left + 20, 420));
    Settle();
    // One notch down moves the list by one position, from 4 to 5.
    wtk::SendMouse(MOUSEEVENTF_WHEEL, static_cast<DWORD>(-WHEEL_DELTA));
    Settle();
    expectShown(5, 12);
}

TEST_F(MainWindow, NumberAndHexadecimalEditsFollowTheirKeyRules)
{
    Launch(2);
    Click(L"LED", 43);  // slot 3, green
    HWND red = RedEdit();
    HWND hex = HexEdit();
    ASSERT_NE(nullptr, red);
    ASSERT_NE(nullptr, hex);
    // Slot 3's green gives red 0 and hex 00FF00.
    EXPECT_EQ(L"0", TextOf(red));
    EXPECT_EQ(L"00FF00", TextOf(hex));

    Click(Place(L"LED", 31));
    TakeForeground();
    ::SendMessageW(red, EM_SETSEL, 0, -1);
    // With all the text selected, typing replaces the value.
    Press('3');
    Press('0');
    EXPECT_EQ(L"30", TextOf(red));
    // "300" is above 255 and is shown as 255 once the key is released.
    Press('0');
    EXPECT_EQ(L"255", TextOf(red)) << "at the key's release";
    EXPECT_EQ(L"00FF00", TextOf(hex)) << "taken over only with Enter";
    // Enter takes the red value over into the colour: red 255 with green 255 gives FFFF00.
    Press(VK_RETURN);
    EXPECT_EQ(L"255", TextOf(red));
    EXPECT_EQ(L"FFFF00", TextOf(hex));

    Click(Place(L"LED", 34));
    ::SendMessageW(hex, EM_SETSEL, 0, -1);
    // G is no hexadecimal digit and leaves the box unchanged.
    Press('G');
    EXPECT_EQ(L"FFFF00", TextOf(hex));

    // Escape must neither end Gaming nor hide the window.
    Press(VK_ESCAPE);
    ::Sleep(300);
    EXPECT_TRUE(m_gaming.IsRunning());
    EXPECT_TRUE(::IsWindowVisible(m_hWnd));
}

TEST_F(MainWindow, DefaultResetsTheEntryButKeepsItsEffect)
{
    Settings settings = DefaultSettings();
    EffectInfo& entry = settings.Profiles[0].Kinds[DeviceKindDram].Effects[0];
    entry.EffectId = 3;
    for (ColorRef& c : entry.Colors)
        c = 0x00123456;
    entry.Speed = -1;
    entry.Direction = 1;
    entry.SingleColor = 1;
    Launch(2, &settings);
    // MAIN 5 is the default button.
    Click(L"MAIN", 5);
    // The default entry starts with pure red in slot 1.
    EXPECT_EQ(L"FF0000", TextOf(HexEdit()));
    Apply();
    const EffectInfo expected = DefaultEffectInfo(3);
    const Settings settingsAfter = Stored();
    const EffectInfo& stored = DramEntry(settingsAfter, 0);
    EXPECT_EQ(3, stored.EffectId);
    EXPECT_EQ(0, stored.SingleColor);
    // Speed, direction and the one-colour switch go back to 0, while effect 3 stays.
    EXPECT_EQ(0, stored.Speed);
    EXPECT_EQ(0, stored.Direction);
    for (int i = 0; i < kColorSlots; ++i)
        EXPECT_EQ(expected.Colors[i], stored.Colors[i]) << "slot " << i;
}

TEST_F(MainWindow, EditsAreNotWrittenUntilApplyNorByTheCloseRequest)
{
    Launch(2);
    const std::string before = wtk::ReadFileBytes(SettingsPath());
    ASSERT_FALSE(before.empty());
    // At scroll 0, slot 2 holds effect 3.
    Click(ListSlot(Place(L"LED", 2), 2));  // effect 3
    Click(L"LED", 52);
    Click(L"LED", 27);
    Click(L"MAIN", 6);
    // Music toggled twice is back where it started.
    Click(L"MAIN", 6);
    Click(L"MAIN", 5);
    ::PostMessageW(m_hWnd, kSliderChanged, 40, kRedSlider);
    // None of these edits may change the file.
    Settle();
    EXPECT_EQ(before, wtk::ReadFileBytes(SettingsPath()));
    // 1 is the window's answer to the close request; the file must still be unchanged after Gaming
    // ends.
    EXPECT_EQ(1, ::SendMessageW(m_hWnd, kConfigCloseRequest, kCloseRequestSessionResumed, 0));
    EXPECT_TRUE(m_gaming.WaitForExit(kEndTimeoutMs));
    EXPECT_EQ(before, wtk::ReadFileBytes(SettingsPath()));
}

TEST_F(MainWindow, SliderNotificationsAndPastedNumbersReachTheColour)
{
    Launch(2);
    HWND red = RedEdit();
    ASSERT_NE(nullptr, red);
    // 13 is also the Enter key's code: as a slider value it must get through.
    ::PostMessageW(m_hWnd, kSliderChanged, 13, kRedSlider);
    Settle();
    EXPECT_EQ(L"13", TextOf(red));
    // Red 13 is 0D in hexadecimal.
    EXPECT_EQ(L"0D0000", TextOf(HexEdit()));

    Click(Place(L"LED", 31));
    ::SendMessageW(red, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"999"));
    ClickAt(300, 480);  // the window itself takes the box's number over
    // The pasted 999 counts as the top value, 255.
    EXPECT_EQ(L"255", TextOf(red));
    EXPECT_EQ(L"FF0000", TextOf(HexEdit()));
}

TEST_F(MainWindow, LanguageMenuRebuildsInPlaceAndEveryViewIsDrawn)
{
    Launch(2);
    const std::wstring shots = ScreenshotFolder();
    // Every screenshot is taken from this one screen rectangle.
    const RECT moved = MoveForScreenshots();
    auto shoot = [&](const wchar_t* name) {
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        Settle();
        ::Sleep(200);
        const wtk::Picture shown = wtk::ReadScreen(moved);
        EXPECT_TRUE(wtk::SaveBmp(shown, shots + L"\\main-" + name + L".bmp"));
        return shown;
    };
    wtk::Picture previous = shoot(L"En");
    const struct {
        int Row;
        const wchar_t* Name;
    } languages[] = {{1, L"Cs"}, {2, L"Ct"}, {3, L"De"}};
    for (const auto& language : languages) {
        SCOPED_TRACE(testing::Message() << "language " << language.Row);
        EXPECT_EQ(4 * kLanguageRowHeight,
                  ChooseFromMenu(Place(L"MAIN", 3), language.Row, kLanguageRowHeight));
        RECT now = {};
        ::GetWindowRect(m_hWnd, &now);
        // The rebuild keeps the window where it was.
        EXPECT_TRUE(::EqualRect(&moved, &now));
        // The rebuilt window can reach the screen a moment after it answers again.
        wtk::Picture shown;
        EXPECT_TRUE(wtk::WaitUntil(
            [&] {
                shown = shoot(language.Name);
                return shown.Pixels != previous.Pixels;
            },
            5000))
            << "the words did not change";
        // Each language is compared with the one before it.
        previous = shown;
    }
    Click(L"MAIN", 6);
    shoot(L"music");
    Click(L"MAIN", 8);
    shoot(L"sync");
    Apply();
    const Settings stored = Stored();
    // Row 3, the last one chosen, is stored as lan_id 3.
    EXPECT_EQ(3, stored.lan_id);
    EXPECT_EQ(1, stored.sync_sw);
}

// A menu is its face and no more: beside it the window shows as it did before the menu opened.
TEST_F(MainWindow, MenusAreOnePieceWithTheirFaces)
{
    Launch(2);
    const std::wstring shots = ScreenshotFolder();
    const RECT window = MoveForScreenshots();
    const struct {
        const wchar_t* Name;
        RECT Button;
        int Rows;
        int RowHeight;
    } menus[] = {{L"language", Place(L"MAIN", 3), 4, kLanguageRowHeight},
                 {L"device", Place(L"MAIN", 11), 3, kDeviceRowHeight}};
    for (const auto& m : menus) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(m.Name)));
        ::Sleep(200);
        const wtk::Picture before = wtk::ReadScreen(window);
        // The button is clicked with the pointer left over it, and nothing is chosen yet.
        Click(m.Button);
        HWND menu = WaitPopup(L"");
        ASSERT_NE(nullptr, menu);
        Settle();
        ::Sleep(200);
        RECT r = {};
        ::GetWindowRect(menu, &r);
        // The menu's height is its rows times its row height, with no frame added.
        EXPECT_EQ(m.Rows * m.RowHeight, r.bottom - r.top);
        // The menu and a strip as wide as a scroll bar beside it.
        const RECT around = {r.left, r.top, r.right + 18, r.bottom};
        const wtk::Picture shown = wtk::ReadScreen(around);
        EXPECT_TRUE(wtk::SaveBmp(shown, shots + L"\\menu-" + m.Name + L".bmp"));
        // The strip right of the menu is compared pixel by pixel with the same screen points
        // before the menu opened; the before picture covers the window only, so the strip must lie
        // inside it.
        int changed = 0;
        for (int y = 0; y < shown.Height; ++y) {
            for (int x = r.right - r.left; x < shown.Width; ++x)
                changed += shown.At(x, y) !=
                           before.At(around.left - window.left + x, around.top - window.top + y);
        }
        EXPECT_EQ(0, changed) << "pixels beside the menu changed";
        // Closed again by choosing what is chosen.
        const POINT first = {r.left + 30, r.top + m.RowHeight / 2};
        // Row 0 is clicked; it holds the current choice, so the click only closes the menu.
        ClickScreen(first);
        EXPECT_TRUE(wtk::WaitUntil([&] { return Popup(L"") == nullptr; }, 5000)) << "menu stays";
        Settle();
    }
}

namespace {

// Counts read from the Gaming process, compared before and after the soak.
struct GamingLoad {
    DWORD GdiObjects;
    int Windows;
    SIZE_T MemoryBytes;
};

GamingLoad LoadOf(HWND hWnd)
{
    // Every control painted in its current look first: the controls make some objects (the
    // composed drawings, their fonts) at their first paint.
    ::RedrawWindow(hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    GamingLoad load = {};
    DWORD pid = 0;
    // The window's thread owns the windows that are counted.
    const DWORD thread = ::GetWindowThreadProcessId(hWnd, &pid);
    load.Windows = wtk::CountThreadWindows(thread);
    CKernelHandle process(::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid));
    if (process.IsValid()) {
        // Asked of the window: Wine counts no other process's GDI objects.
        DWORD_PTR live = 0;
        // The registered message gets the same id in both processes. SMTO_ABORTIFHUNG with a
        // five-second bound; if it fails, GdiObjects stays 0 and the check for more than zero
        // fails.
        if (::SendMessageTimeoutW(hWnd, ::RegisterWindowMessageW(kLiveGdiObjectsQuery), 0, 0,
                                  SMTO_ABORTIFHUNG, 5000, &live))
            load.GdiObjects = static_cast<DWORD>(live);
        PROCESS_MEMORY_COUNTERS_EX memory = {};
        memory.cb = sizeof(memory);
        if (::K32GetProcessMemoryInfo(
                process.Get(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof(memory)))
            load.MemoryBytes = memory.PagefileUsage;  // Wine leaves PrivateUsage 0
    }
    return load;
}

}  // namespace

TEST_F(MainWindow, RebuildsNotificationsAndAppliesInARowLeaveNothingBehind)
{
    Launch(2);
    const GamingLoad before = LoadOf(m_hWnd);
    // SoakLength gives the number of rounds, either the long (100) or the short (20) count.
    const int switches = wtk::SoakLength(100, 20);
    // Ends on English, the language of the first build.
    for (int i = 1; i <= switches; ++i)
        ::PostMessageW(m_hWnd, kMenuChoice, 0, MAKELPARAM(0, 16 + i % 4));
    // Marker 77 runs after every posted menu choice, so the rebuilds are done before the slider
    // flood.
    Drain(77);
    for (int i = 0; i < 1000; ++i)
        ::PostMessageW(m_hWnd, kSliderChanged, static_cast<WPARAM>(i % 256), 10002 + i % 8);
    // 1000 reports of values 0..255, spread over the ids 10002 to 10009.
    Drain(78);
    const int applies = wtk::SoakLength(50, 10);
    for (int i = 0; i < applies; ++i)
        Apply();
    ::Sleep(500);
    EXPECT_EQ(1, wtk::CountProcessesByImage(kGamingExe));
    EXPECT_EQ(1, wtk::CountProcessesByImage(L"hid.exe"));
    const GamingLoad after = LoadOf(m_hWnd);
    // Rebuilds must leave no extra windows, and the GDI objects must match exactly.
    EXPECT_EQ(before.Windows, after.Windows);
    EXPECT_GT(before.GdiObjects, 0u);
    EXPECT_EQ(before.GdiObjects, after.GdiObjects);
    EXPECT_GT(before.MemoryBytes, 0u);
    // Memory may grow by up to 24 MiB before the test fails.
    EXPECT_LT(after.MemoryBytes, before.MemoryBytes + 24u * 1024 * 1024)
        << before.MemoryBytes << " -> " << after.MemoryBytes;
    std::cout << "windows " << before.Windows << ", GDI objects " << before.GdiObjects << " -> "
              << after.GdiObjects << ", memory " << before.MemoryBytes << " -> "
              << after.MemoryBytes << "\n";
}

namespace {

RECT UnionOf(const RECT& a, const RECT& b)
{
    RECT r = {};
    ::UnionRect(&r, &a, &b);
    return r;
}

}  // namespace

TEST_F(MainWindow, ApplyWritesAndSendsTheColourTypedIntoABoxWithoutEnter)
{
    Launch(2);
    const struct {
        int Box;
        const wchar_t* Text;
        ColorRef Expected;
    } cases[] = {{34, L"00FF00", 0x0000FF00u}, {31, L"128", 0x0000FF80u}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "box " << c.Box);
        // No Enter is pressed, so apply itself must take over the box's text.
        TypeInto(c.Box, c.Text);
        Apply();
        EXPECT_EQ(c.Expected, DramEntry(Stored(), 0).Colors[0]);
        ::Sleep(300);
        const std::vector<wtk::JournalCall> calls =
            EffectsFrom(wtk::ProcessOfWindow(HidWindow()), 2);
        bool seen[2] = {};
        for (const wtk::JournalCall& call : calls) {
            ASSERT_TRUE(call.Module == 0 || call.Module == 1);
            seen[call.Module] = true;
            EXPECT_EQ(c.Expected, call.Colors[0]) << "module " << call.Module;
        }
        EXPECT_TRUE(seen[0] && seen[1]);
    }
}

TEST_F(MainWindow, SpeedAndDirectionSurviveTheLedSwitchAndALanguageChange)
{
    const Settings settings = WithEffect(9);  // colours, speed and direction
    Launch(2, &settings);
    // Bar 27 is speed, from 0 to kSpeedSteps - 1; step 3 is chosen.
    ClickBar(27, 0, kSpeedSteps - 1, 3);
    Click(L"LED", 62);
    const RECT speed = Place(L"LED", 27);
    // Both direction buttons in one picture, so a look moving from one to the other shows.
    const RECT directions = UnionOf(Place(L"LED", 61), Place(L"LED", 62));
    const wtk::Picture speedShown = Shot(speed);
    const wtk::Picture directionShown = Shot(directions);

    // MAIN 7 is the LED switch.
    Click(L"MAIN", 7);  // LEDs off
    Click(L"MAIN", 7);  // and on again
    EXPECT_EQ(speedShown.Pixels, Shot(speed).Pixels);
    EXPECT_EQ(directionShown.Pixels, Shot(directions).Pixels);
    // Row 1 rebuilds the window in another language; speed and direction must look the same after
    // it.
    ChooseFromMenu(Place(L"MAIN", 3), 1, kLanguageRowHeight);
    EXPECT_EQ(speedShown.Pixels, Shot(speed).Pixels);
    EXPECT_EQ(directionShown.Pixels, Shot(directions).Pixels);

    const EffectInfo stored = ApplyAndReadEntry();
    EXPECT_EQ(SpeedSteps[3], stored.Speed);
    EXPECT_EQ(1, stored.Direction);
}

TEST_F(MainWindow, AProfileSwitchAsksBeforeDroppingAnyUnsavedSetting)
{
    enum class Change { MusicLevel, Chroma, Direction };
    const struct {
        const char* Name;
        Change What;
        int Answer;
    } cases[] = {{"music level", Change::MusicLevel, IDOK},
                 {"Chroma switch", Change::Chroma, IDCANCEL},
                 {"direction", Change::Direction, IDCANCEL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Settings settings = WithEffect(9);
        // Music is on for the music-level case, so bar 29 is live.
        settings.audio_sw = c.What == Change::MusicLevel ? 1 : 0;
        // Sync is on for the Chroma case.
        settings.sync_sw = c.What == Change::Chroma ? 1 : 0;
        Launch(2, &settings);
        const std::string before = wtk::ReadFileBytes(SettingsPath());
        const DWORD service = wtk::ProcessOfWindow(HidWindow());
        switch (c.What) {
            // Bar 29 is the music level, 1..kMusicLevelMax.
            case Change::MusicLevel: ClickBar(29, 1, kMusicLevelMax, 40); break;
            case Change::Chroma: Click(L"MAIN", 9); break;
            case Change::Direction: Click(L"LED", 62); break;
        }
        // Profile 1 keeps its checked look while the question is asked.
        const RECT first = Place(L"MAIN", 21);
        const wtk::Picture firstBefore = Shot(first);
        wtk::Picture firstWhileAsked;
        // Profile index 1 is the second profile button, MAIN 22.
        EXPECT_TRUE(SwitchProfileAnswering(1, c.Answer, [&] { firstWhileAsked = Screen(first); }))
            << "nothing asked";
        if (c.What == Change::Direction) {
            // While asked, profile 1 still looks checked; after Cancel the second button is
            // checked instead.
            EXPECT_EQ(firstBefore.Pixels, firstWhileAsked.Pixels);
            EXPECT_NE(firstBefore.Pixels, Shot(first).Pixels) << "profile 2 not checked after";
        }
        if (c.Answer == IDOK) {
            EXPECT_TRUE(wtk::WaitUntil(
                [&] {
                    const DWORD now = wtk::ProcessOfWindow(HidWindow());
                    return now != 0 && now != service;
                },
                kStartTimeoutMs));
            const Settings stored = Stored();
            // OK keeps the music level 40 in the file written for the switch.
            EXPECT_EQ(40, stored.music.Level);
            EXPECT_EQ(0, stored.CurrentProfile);
        } else {
            ::Sleep(300);
            // Cancel writes nothing and keeps the running service.
            EXPECT_EQ(before, wtk::ReadFileBytes(SettingsPath()));
            EXPECT_EQ(service, wtk::ProcessOfWindow(HidWindow()));
        }
        EndConfigAndService(m_gaming);
        ::DeleteFileW(SettingsPath().c_str());
    }
}

TEST_F(MainWindow, ColourControlsMoveOffAHiddenSlotAndKeepPureRedPure)
{
    const Settings settings = WithEffect(3);  // all eight slots
    Launch(2, &settings);
    // Slot 4 is shown, with DefaultPalette[3].
    Click(L"LED", 44);
    const ColorRef fourth = DefaultPalette[3];
    EXPECT_EQ(RgbToHexText(static_cast<float>(fourth & 0xFF), static_cast<float>(fourth >> 8 & 0xFF),
                           static_cast<float>(fourth >> 16 & 0xFF)),
              TextOf(HexEdit()));
    // Effect 7 shows the first slot only: the controls show it and edit it.
    Click(ListSlot(Place(L"LED", 2), 6));
    // Slot 6 of the list, at scroll 0, is effect 7, and the controls move to slot 1's red.
    EXPECT_EQ(L"FF0000", TextOf(HexEdit()));
    EXPECT_EQ(L"255", TextOf(RedEdit()));
    // Pure red stays pure red on the hue path.
    ClickBar(26, 0, 255, 200);
    EXPECT_EQ(L"C80000", TextOf(HexEdit()));
    // Bar 25 at its top, 100, keeps C80000 unchanged.
    ClickBar(25, 0, 100, 100);
    EXPECT_EQ(L"C80000", TextOf(HexEdit()));

    const EffectInfo stored = ApplyAndReadEntry();
    EXPECT_EQ(7, stored.EffectId);
    // 0xC8 in the low byte is red 200.
    EXPECT_EQ(0x000000C8u, stored.Colors[0]);
    // Slot 4 keeps the value it had before the effect change.
    EXPECT_EQ(fourth, stored.Colors[3]) << "the hidden slot was edited";
}

TEST_F(MainWindow, SliderValuesOutsideTheirRangeCountAsTheNearerEnd)
{
    const Settings settings = WithEffect(9);
    Launch(2, &settings);
    ::PostMessageW(m_hWnd, kSliderChanged, 300, kGreenSlider);
    Settle();
    // Green 300 counts as 255.
    EXPECT_EQ(L"255", TextOf(ChildAt(Place(L"LED", 32), L"Edit")));
    EXPECT_EQ(L"FFFF00", TextOf(HexEdit()));
    ::PostMessageW(m_hWnd, kSliderChanged, static_cast<WPARAM>(-40), kBrightnessSlider);
    ::PostMessageW(m_hWnd, kSliderChanged, 300, kBrightnessSlider);
    Settle();
    // Brightness at -40 and then at 300 leaves the colour FFFF00.
    EXPECT_EQ(L"FFFF00", TextOf(HexEdit()));
    ::PostMessageW(m_hWnd, kSliderChanged, 9, kSpeedSlider);
    ::PostMessageW(m_hWnd, kSliderChanged, 99, kMusicLevelSlider);
    ::PostMessageW(m_hWnd, kSliderChanged, 1000, kScrollSlider);
    Settle();
    // The list at its last position shows effects 7 to 14.
    EXPECT_NE(nullptr, ChildAt(ListSlot(Place(L"LED", 2), 7)));
    Apply();
    const Settings stored = Stored();
    // Red and green at FF, written with red in the low byte.
    EXPECT_EQ(0x0000FFFFu, DramEntry(stored, 0).Colors[0]);
    // Speed 9 counts as the top step, and music level 99 as kMusicLevelMax.
    EXPECT_EQ(SpeedSteps[kSpeedSteps - 1], DramEntry(stored, 0).Speed);
    EXPECT_EQ(kMusicLevelMax, stored.music.Level);
}

TEST_F(MainWindow, LedSwitchDarkensTheModules)
{
    Launch(2);
    Click(L"MAIN", 7);
    Apply();
    // The LED switch is stored as led_sw 0.
    EXPECT_EQ(0, Stored().led_sw);
    ::Sleep(300);
    for (const wtk::JournalCall& call : EffectsFrom(wtk::ProcessOfWindow(HidWindow()), 2)) {
        // Dark modules get effect 1 with every colour 0.
        EXPECT_EQ(1, call.Effect) << "module " << call.Module;
        for (uint32_t colour : call.Colors)
            EXPECT_EQ(0u, colour) << "module " << call.Module;
    }
}

TEST_F(MainWindow, MusicAndSyncViewsLockTheEffectsAndReachTheFile)
{
    const Settings settings = WithEffect(3);
    Launch(2, &settings);
    const RECT firstEffect = Place(L"LED", 2);
    const RECT dramTab = Place(L"MAIN", 11);
    const RECT profile = Place(L"MAIN", 21);
    const wtk::Picture profileChecked = Shot(profile);
    // Music first, then sync, which ends music.
    for (int view : {6, 8}) {  // music, then sync (which ends music)
        SCOPED_TRACE(testing::Message() << "view button " << view);
        Click(L"MAIN", view);
        for (int slot = 0; slot < kListSlots; ++slot)
            EXPECT_FALSE(EnabledAt(ListSlot(firstEffect, slot))) << "effect slot " << slot;
        // The DRAM tab is locked as well.
        EXPECT_FALSE(EnabledAt(dramTab));
        // The profile button loses its checked look while a view is on.
        EXPECT_NE(profileChecked.Pixels, Shot(profile).Pixels) << "a profile is checked";
        if (view == 6)
            ClickBar(29, 1, kMusicLevelMax, kMusicLevelMax);
    }
    // Chroma is toggled from its default; the stored value must be the opposite.
    Click(L"MAIN", 9);  // Chroma, on by default
    Apply();
    Settings stored = Stored();
    EXPECT_EQ(0, stored.audio_sw);
    EXPECT_EQ(1, stored.sync_sw);
    EXPECT_EQ(1 - settings.razer_sw, stored.razer_sw);
    // The level set in the music view stays in the file after sync ends music.
    EXPECT_EQ(kMusicLevelMax, stored.music.Level);

    // Sync off unlocks the effects and the tab, and profile 1 looks checked again.
    Click(L"MAIN", 8);  // sync off: the effects again, profile 1 checked
    EXPECT_TRUE(EnabledAt(ListSlot(firstEffect, 0)));
    EXPECT_TRUE(EnabledAt(dramTab));
    EXPECT_EQ(profileChecked.Pixels, Shot(profile).Pixels);
}

TEST_F(MainWindow, OneColourForAllColoursEverySlotAndLocksTheOthers)
{
    const Settings settings = WithEffect(3);
    Launch(2, &settings);
    // LED 63 is the one-colour switch.
    Click(L"LED", 63);
    // The slots only show the one colour; the controls edit it.
    for (int key = 41; key <= 48; ++key)
        EXPECT_FALSE(EnabledAt(Place(L"LED", key))) << "slot " << key - 40;
    // Red 200 is set once and must reach every slot.
    ClickBar(26, 0, 255, 200);
    EXPECT_EQ(L"C80000", TextOf(HexEdit()));
    const EffectInfo stored = ApplyAndReadEntry();
    EXPECT_EQ(1, stored.SingleColor);
    for (int i = 0; i < kColorSlots; ++i)
        EXPECT_EQ(0x000000C8u, stored.Colors[i]) << "slot " << i;
}

namespace {

// Who holds the pointer and the keys in `hWnd`'s thread, for a failure message.
std::string InputStateOf(HWND hWnd)
{
    // cbSize must be set before GetGUIThreadInfo fills the rest.
    GUITHREADINFO gui = {};
    gui.cbSize = sizeof(gui);
    ::GetGUIThreadInfo(::GetWindowThreadProcessId(hWnd, nullptr), &gui);
    std::ostringstream state;
    // Capture, focus and active windows, each with its top-left corner in the window's client
    // coordinates.
    for (const auto& w : {std::make_pair("capture", gui.hwndCapture),
                          std::make_pair("focus", gui.hwndFocus),
                          std::make_pair("active", gui.hwndActive)}) {
        RECT r = {};
        ::GetWindowRect(w.second, &r);
        ::MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&r), 2);
        state << w.first << " " << w.second << " at " << r.left << "," << r.top << "; ";
    }
    return state.str();
}

}  // namespace

TEST_F(MainWindow, LanguageButtonOpensItsMenuAfterAStrayClickAndAfterClosingIt)
{
    Launch(2);
    const RECT language = Place(L"MAIN", 3);
    // Waits longer than the double-click time, so two separate clicks are never joined into one.
    const DWORD pastDoubleClick = ::GetDoubleClickTime() + 100;
    // A click where the menu's last row would be, with no menu there: it lands on the toggle
    // behind, which then holds the pointer for its hover look.
    ClickAt(730, 109);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        ::Sleep(pastDoubleClick);
        Click(language);
        EXPECT_NE(nullptr, WaitPopup(L"")) << InputStateOf(m_hWnd);
        ::Sleep(pastDoubleClick);
        // A click on the button while its menu is open only closes the menu.
        Click(language);  // only closes it
        EXPECT_TRUE(wtk::WaitUntil([&] { return Popup(L"") == nullptr; }, 5000));
    }
    // Closing it and opening it again at once: a double click, two clicks.
    Click(language);
    ASSERT_NE(nullptr, WaitPopup(L""));
    ::Sleep(pastDoubleClick);
    // Two quick clicks at the pointer form a double click: the first closes the menu and the
    // second must open it again.
    wtk::ClickMouse();
    wtk::ClickMouse();
    Settle();
    EXPECT_NE(nullptr, WaitPopup(L"")) << "closed and not opened again";
    ::Sleep(pastDoubleClick);
    Click(language);
    EXPECT_TRUE(wtk::WaitUntil([&] { return Popup(L"") == nullptr; }, 5000));
    ::Sleep(pastDoubleClick);
    // Row 3 is chosen after all the rounds, and the menu must still be four rows tall.
    EXPECT_EQ(4 * kLanguageRowHeight, ChooseFromMenu(language, 3, kLanguageRowHeight))
        << InputStateOf(m_hWnd);
    Apply();
    EXPECT_EQ(3, Stored().lan_id);
}

TEST_F(MainWindow, LanguageMenuOpensOnEveryClickThroughManySwitches)
{
    Launch(2);
    const int switches = wtk::SoakLength(200, 40);
    int failures = 0;
    // Stops after three failed switches, so one broken state does not flood the log.
    for (int i = 1; i <= switches && failures < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "switch " << i);
        // Row i % 4 on switch i, so each language comes round in turn.
        if (ChooseFromMenu(Place(L"MAIN", 3), i % 4, kLanguageRowHeight) != 4 * kLanguageRowHeight) {
            ++failures;
            ADD_FAILURE() << InputStateOf(m_hWnd);
        }
    }
    Apply();
    // The last switch chose row switches % 4, which must be the stored lan_id.
    EXPECT_EQ(switches % 4, Stored().lan_id);
}
