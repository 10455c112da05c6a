// The configuration window without a mouse and through a screen reader's eyes: each control
// kind asked across processes for its name, role, state and value as a reader asks
// (AccessibleObjectFromWindow), in two languages; a change made with real key input alone,
// from the first Tab to Apply, checked in the settings file and the modules' calls; the focus
// ring on the screen only after the keyboard was used; focus kept through a language rebuild
// and a view switch; Alt+F4 and Escape.
#include <windows.h>
#include <oleacc.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CConfigWindowTest.h"
#include "ColorConvert.h"
#include "ComRef.h"
#include "InterProgram.h"
#include "ScreenPixels.h"
#include "SettingsFile.h"
#include "SliderMath.h"

namespace {

const uint32_t kAccent = 0x2BC4E4;  // the skin's accent, as the screen reads it
const int kThumbWidth = 20;

// What a screen reader hears of one control.
struct Spoken {
    bool Answered = false;
    std::wstring Name;
    long Role = 0;
    long State = 0;
    std::wstring Value;
};

std::wstring Take(BSTR text)
{
    std::wstring taken = text != nullptr ? std::wstring(text, ::SysStringLen(text)) : L"";
    ::SysFreeString(text);
    return taken;
}

Spoken Ask(HWND control)
{
    Spoken spoken;
    CComRef<IAccessible> object;
    if (control == nullptr ||
        FAILED(::AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                            __uuidof(IAccessible), object.ReceiveVoid())))
        return spoken;
    spoken.Answered = true;
    BSTR text = nullptr;
    if (SUCCEEDED(object->get_accName(wtk::ChildSelf(), &text)))
        spoken.Name = Take(text);
    VARIANT value;
    ::VariantInit(&value);
    if (SUCCEEDED(object->get_accRole(wtk::ChildSelf(), &value)) && value.vt == VT_I4)
        spoken.Role = value.lVal;
    ::VariantClear(&value);
    if (SUCCEEDED(object->get_accState(wtk::ChildSelf(), &value)) && value.vt == VT_I4)
        spoken.State = value.lVal;
    ::VariantClear(&value);
    text = nullptr;
    if (object->get_accValue(wtk::ChildSelf(), &text) == S_OK)
        spoken.Value = Take(text);
    return spoken;
}

int AccentPixels(const wtk::Picture& picture)
{
    int count = 0;
    for (uint32_t p : picture.Pixels)
        count += (p & 0xFFFFFF) == kAccent ? 1 : 0;
    return count;
}

std::wstring Hex(ColorRef colour)
{
    return RgbToHexText(static_cast<float>(colour & 0xFF), static_cast<float>(colour >> 8 & 0xFF),
                        static_cast<float>(colour >> 16 & 0xFF));
}

}  // namespace

class Accessibility : public CConfigWindowTest {
protected:
    void SetUp() override
    {
        CConfigWindowTest::SetUp();
        ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
    }
    void TearDown() override
    {
        CConfigWindowTest::TearDown();
        ::CoUninitialize();
    }

    // The program in language `lanId` (0 English, 3 German), and that language's file.
    void LaunchIn(int32_t lanId, int modules = 2)
    {
        Settings settings = DefaultSettings();
        settings.lan_id = lanId;
        Launch(modules, &settings);
        m_words.SetFile(CLanguageReader::FileFor(wtk::DistPath(L""), lanId));
    }
    std::wstring Words(const wchar_t* section, int key) const
    {
        return m_words.GetText(section, std::to_wstring(key).c_str());
    }
    std::wstring Caption(int key) const
    {
        return m_words.GetEntry(L"LED_TEXT", std::to_wstring(key).c_str()).Text;
    }
    std::wstring Shown(const wchar_t* section, int key) const
    {
        return m_words.GetEntry(section, std::to_wstring(key).c_str()).Text;
    }
    HWND Control(const wchar_t* section, int key) const { return ControlAt(Place(section, key)); }

    // Clicks bar "LED" `key` (range 0..255) where it gives `value`.
    void ClickBar(int key, int32_t value) const
    {
        const RECT bar = Place(L"LED", key);
        for (int x = bar.left; x < bar.right; ++x) {
            if (SliderValueFromPoint(SliderAxis::Horizontal, x, kThumbWidth, bar.left, bar.right,
                                     0, 255) == value) {
                Click(RECT{x, bar.top, x + 1, bar.bottom});
                return;
            }
        }
        ADD_FAILURE() << "no place on bar " << key << " gives " << value;
    }

    // The screen under a control, with the window's paints done.
    wtk::Picture ScreenOf(HWND control) const
    {
        m_user.WaitForPaints();
        ::Sleep(200);
        RECT r = {};
        ::GetWindowRect(control, &r);
        return wtk::ReadScreen(r);
    }

    CLanguageReader m_words;
};

TEST_F(Accessibility, EachControlKindTellsItsNameRoleStateAndValueInTheWindowsLanguage)
{
    for (const int32_t lanId : {0, 3}) {
        SCOPED_TRACE(testing::Message() << "language " << lanId);
        LaunchIn(lanId);
        const ColorRef preset = DefaultPalette[0];
        const struct {
            const wchar_t* Section;
            int Key;
            long Role;
            std::wstring Name;
            long State;  // of STATE_SYSTEM_CHECKED and PRESSED
            std::wstring Value;
        } rows[] = {
            {L"MAIN", 21, ROLE_SYSTEM_RADIOBUTTON, Shown(L"MAIN", 21), STATE_SYSTEM_CHECKED, L""},
            {L"MAIN", 22, ROLE_SYSTEM_RADIOBUTTON, Shown(L"MAIN", 22), 0, L""},
            {L"MAIN", 1, ROLE_SYSTEM_PUSHBUTTON, Words(L"ACCESS", 1), 0, L""},
            {L"MAIN", 2, ROLE_SYSTEM_PUSHBUTTON, Words(L"ACCESS", 2), 0, L""},
            {L"MAIN", 3, ROLE_SYSTEM_PUSHBUTTON, m_words.GetNumberedText(0x10 + lanId), 0, L""},
            {L"MAIN", 4, ROLE_SYSTEM_PUSHBUTTON, Shown(L"MAIN", 4), 0, L""},
            {L"MAIN", 6, ROLE_SYSTEM_CHECKBUTTON, Shown(L"MAIN", 6), 0, L""},
            {L"MAIN", 11, ROLE_SYSTEM_RADIOBUTTON, m_words.GetNumberedText(0x30),
             STATE_SYSTEM_CHECKED, L""},
            {L"LED", 2, ROLE_SYSTEM_RADIOBUTTON, Shown(L"LED", 2), STATE_SYSTEM_CHECKED, L""},
            {L"LED", 3, ROLE_SYSTEM_RADIOBUTTON, Shown(L"LED", 3), 0, L""},
            {L"LED", 21, ROLE_SYSTEM_SCROLLBAR, Words(L"ACCESS", 3), 0, L"0"},
            {L"LED", 22, ROLE_SYSTEM_SLIDER, Caption(7), 0, L"255"},
            {L"LED", 26, ROLE_SYSTEM_SLIDER, Caption(10), 0, L"255"},
            {L"LED", 28, ROLE_SYSTEM_SLIDER, Caption(16), 0, L"0\u00B0"},
            {L"LED", 31, ROLE_SYSTEM_TEXT, Caption(7), 0, L"255"},
            {L"LED", 34, ROLE_SYSTEM_TEXT, Caption(12), 0, L"FF0000"},
            {L"LED", 41, ROLE_SYSTEM_RADIOBUTTON, Shown(L"LED", 41), STATE_SYSTEM_CHECKED,
             L"FF0000"},
            {L"LED", 51, ROLE_SYSTEM_PUSHBUTTON, Words(L"ACCESS", 6) + L" 1", 0, Hex(preset)},
            {L"LED", 61, ROLE_SYSTEM_RADIOBUTTON, Words(L"ACCESS", 4), STATE_SYSTEM_CHECKED, L""},
            {L"LED", 62, ROLE_SYSTEM_RADIOBUTTON, Words(L"ACCESS", 5), 0, L""},
        };
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message() << row.Section << " " << row.Key);
            // The direction buttons are hidden for this effect: they answer all the same.
            const Spoken spoken = Ask(ControlAt(Place(row.Section, row.Key), false));
            ASSERT_TRUE(spoken.Answered);
            EXPECT_FALSE(row.Name.empty());
            EXPECT_EQ(row.Name, spoken.Name);
            EXPECT_EQ(row.Role, spoken.Role);
            EXPECT_EQ(row.State, spoken.State & (STATE_SYSTEM_CHECKED | STATE_SYSTEM_PRESSED));
            EXPECT_EQ(row.Value, spoken.Value);
            EXPECT_NE(0, spoken.State & STATE_SYSTEM_FOCUSABLE);
        }

        // The language menu's rows are menu items.
        Click(Place(L"MAIN", 3));
        const HWND menu = m_user.WaitBox(L"");
        ASSERT_NE(nullptr, menu);
        int items = 0;
        for (HWND row = ::GetWindow(menu, GW_CHILD); row != nullptr;
             row = ::GetWindow(row, GW_HWNDNEXT)) {
            const Spoken spoken = Ask(row);
            EXPECT_EQ(ROLE_SYSTEM_MENUITEM, spoken.Role);
            EXPECT_EQ(m_words.GetNumberedText(static_cast<uint32_t>(0x10 + items)), spoken.Name);
            ++items;
        }
        EXPECT_EQ(4, items);
        Click(Place(L"MAIN", 3));
        EXPECT_TRUE(wtk::WaitUntil([&] { return m_user.FindBox(L"") == nullptr; }, 5000));
        EndConfigAndService(m_gaming);
    }
}

TEST_F(Accessibility, ValuesFollowTheMouseAndTheKeyboard)
{
    LaunchIn(0);
    const HWND red = Control(L"LED", 22);
    const HWND redBox = Control(L"LED", 31);
    const HWND knob = Control(L"LED", 28);
    ClickBar(22, 100);
    EXPECT_EQ(L"100", Ask(red).Value);
    EXPECT_EQ(L"100", Ask(redBox).Value);

    // Keys move the slider it has the focus: a step, a page, an end.
    ASSERT_TRUE(TabTo(red));
    Press(VK_LEFT);
    EXPECT_EQ(L"99", Ask(red).Value);
    Press(VK_NEXT);
    EXPECT_EQ(L"89", Ask(red).Value);
    EXPECT_EQ(L"89", Ask(redBox).Value);
    Press(VK_HOME);
    EXPECT_EQ(L"0", Ask(red).Value);
    Press(VK_END);
    EXPECT_EQ(L"255", Ask(red).Value);

    // The knob by degrees, turning round below 0.
    ASSERT_TRUE(TabTo(knob));
    Press(VK_RIGHT);
    EXPECT_EQ(L"1\u00B0", Ask(knob).Value);
    Press(VK_PRIOR);
    EXPECT_EQ(L"11\u00B0", Ask(knob).Value);
    Press(VK_NEXT);
    Press(VK_LEFT);
    EXPECT_EQ(L"0\u00B0", Ask(knob).Value);
    Press(VK_LEFT);
    EXPECT_EQ(L"358\u00B0", Ask(knob).Value);  // a turn is 359 steps: 0 to 358
}

// Effect, colour and Apply with the keyboard alone, through to both modules.
TEST_F(Accessibility, OneChangeWithTheKeyboardAloneReachesTheFileAndTheModules)
{
    ::DeleteFileW(SettingsPath().c_str());
    Launch(2);
    const HWND firstEffect = Control(L"LED", 2);  // effect 1, chosen at the start
    const HWND secondEffect = Control(L"LED", 3);
    ASSERT_TRUE(TabTo(firstEffect));
    Press(VK_DOWN);
    EXPECT_EQ(secondEffect, Focus());
    EXPECT_NE(0, Ask(secondEffect).State & STATE_SYSTEM_CHECKED);
    EXPECT_EQ(0, Ask(firstEffect).State & STATE_SYSTEM_CHECKED);
    // Leaving the list, Tab passes over the other effects.
    Press(VK_TAB);
    EXPECT_EQ(Control(L"MAIN", 6), Focus());

    const HWND green = Control(L"LED", 23);
    ASSERT_TRUE(TabTo(green));
    Press(VK_END);
    const HWND hexBox = Control(L"LED", 34);
    EXPECT_EQ(L"FFFF00", Ask(hexBox).Value);
    const ColorRef yellow = 0x00FFFF;

    const HWND apply = Control(L"MAIN", 4);
    ASSERT_TRUE(TabTo(apply));
    const DWORD before = wtk::ProcessOfWindow(HidWindow());
    Press(VK_SPACE);
    WaitForNewService(before);
    const EffectInfo& entry = Stored().Profiles[0].Kinds[DeviceKindDram].Effects[0];
    EXPECT_EQ(2, entry.EffectId);
    EXPECT_EQ(yellow, entry.Colors[0]);
    const std::vector<wtk::JournalCall> calls =
        EffectsFrom(wtk::ProcessOfWindow(HidWindow()), 2);
    bool seen[2] = {};
    for (const wtk::JournalCall& c : calls) {
        ASSERT_TRUE(c.Module == 0 || c.Module == 1) << c.Module;
        seen[c.Module] = true;
        EXPECT_EQ(2, c.Effect);
        EXPECT_EQ(yellow, c.Colors[0]);
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST_F(Accessibility, TheFocusRingShowsOnlyAfterTheKeyboardWasUsed)
{
    LaunchIn(0);
    const HWND first = Control(L"MAIN", 21);
    const HWND second = Control(L"MAIN", 22);
    // The mouse gives the chosen profile the focus, and no ring.
    Click(Place(L"MAIN", 21));
    ASSERT_EQ(first, Focus());
    EXPECT_EQ(0, AccentPixels(ScreenOf(first)));

    Press(VK_TAB);
    ASSERT_EQ(second, Focus());
    const wtk::Picture ringed = ScreenOf(second);
    EXPECT_TRUE(wtk::SaveBmp(ringed, ScreenshotFolder() + L"\\focus-ring-profile.bmp"));
    // Two pixels all round, at 100 %: only the corners may be shared.
    EXPECT_GE(AccentPixels(ringed), 2 * (2 * ringed.Width + 2 * ringed.Height) - 16);
    EXPECT_EQ(0, AccentPixels(ScreenOf(first)));

    // The knob's ring is round.
    const HWND knob = Control(L"LED", 28);
    ASSERT_TRUE(TabTo(knob));
    const wtk::Picture knobShot = ScreenOf(knob);
    EXPECT_GT(AccentPixels(knobShot), 100);
    RECT window = {};
    ::GetWindowRect(m_hWnd, &window);
    EXPECT_TRUE(wtk::SaveBmp(wtk::ReadScreen(window), ScreenshotFolder() + L"\\focus-ring.bmp"));
}

TEST_F(Accessibility, FocusKeepsItsPlaceThroughALanguageChangeAndAViewSwitch)
{
    LaunchIn(0);
    const HWND language = Control(L"MAIN", 3);
    ASSERT_TRUE(TabTo(language));
    // Opened from the keyboard, the menu takes the keys: down to the second language, Enter.
    Press(VK_SPACE);
    HWND menu = m_user.WaitBox(L"");
    ASSERT_NE(nullptr, menu);
    EXPECT_TRUE(wtk::WaitUntil([&] { return ::IsChild(menu, Focus()) != FALSE; }, 5000));
    Press(VK_DOWN);
    const Spoken row = Ask(Focus());
    EXPECT_EQ(ROLE_SYSTEM_MENUITEM, row.Role);
    EXPECT_EQ(L"\u7B80\u4F53\u4E2D\u6587", row.Name);
    Press(VK_RETURN);
    EXPECT_TRUE(wtk::WaitUntil([&] { return m_user.FindBox(L"") == nullptr; }, 5000));
    Settle();
    CLanguageReader chinese;
    chinese.SetFile(CLanguageReader::FileFor(wtk::DistPath(L""), 1));
    EXPECT_EQ(chinese.GetEntry(L"MAIN", L"4").Text, Ask(Control(L"MAIN", 4)).Name);
    EXPECT_EQ(language, Focus());
    Press(VK_TAB);
    EXPECT_EQ(Control(L"MAIN", 1), Focus());
    // Escape closes nothing.
    Press(VK_ESCAPE);
    EXPECT_TRUE(::IsWindowVisible(m_hWnd));

    // The music switch with Space: the view changes round the focus, which stays.
    const HWND music = Control(L"MAIN", 6);
    ASSERT_TRUE(TabTo(music));
    Press(VK_SPACE);
    EXPECT_EQ(music, Focus());
    EXPECT_NE(0, Ask(music).State & STATE_SYSTEM_CHECKED);
    Press(VK_TAB);
    EXPECT_EQ(Control(L"MAIN", 8), Focus());
    Press(VK_TAB, VK_SHIFT);
    EXPECT_EQ(music, Focus());
    // The colour controls the music view hides are passed over.
    for (int i = 0; i < 30; ++i) {
        Press(VK_TAB);
        EXPECT_TRUE(::IsWindowVisible(Focus())) << i;
    }
}

TEST_F(Accessibility, AltF4ClosesAsTheCloseButtonDoesAndWritesNothing)
{
    LaunchIn(0);
    const std::string before = wtk::ReadFileBytes(SettingsPath());
    ASSERT_FALSE(before.empty());
    ClickBar(22, 100);  // a change not applied
    Press(VK_F4, VK_MENU);
    EXPECT_TRUE(m_gaming.WaitForExit(kEndTimeoutMs));
    EXPECT_EQ(before, wtk::ReadFileBytes(SettingsPath()));
}
