// The application framework under Wine: dialogs modal and modeless, controls that paint and
// answer for themselves through their parent, window lifetime, GDI owners, mouse helpers and
// the application manifest. Every window here is titled "Framework test ...", never like the
// programs whose tests share the Wine session.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CAccessibleObject.h"
#include "CAppBase.h"
#include "CCanvasKeeper.h"
#include "CClientDc.h"
#include "CControlBase.h"
#include "CDialogBase.h"
#include "CGdiObjectCount.h"
#include "CGdiSelection.h"
#include "CMemoryCanvas.h"
#include "CMouseCapture.h"
#include "CPaintDc.h"
#include "CRegionOwner.h"
#include "CWindowBase.h"
#include "DibSection.h"
#include "FrameworkCheck.h"
#include "GdiOwners.h"
#include "WinTestKit.h"

namespace {

const wchar_t kDialogTitle[] = L"Framework test dialog";

// Predefined control classes of a dialog template.
const WORD kButtonClass = 0x0080;
const WORD kEditClass = 0x0081;
const WORD kStaticClass = 0x0082;
const WORD kScrollBarClass = 0x0084;

// A dialog template built in memory: the header, then DWORD-aligned items.
class CDialogTemplate {
public:
    // Writes the DLGTEMPLATE header word by word: style in words 0–1, extended style in words 2–3,
    // the item count in word 4, then the rectangle, menu, class, title, point size and face. The
    // header always carries a point size and face, so DS_SETFONT is added to any style given;
    // without it the dialog manager would read those trailing words as the start of the first
    // item.
    explicit CDialogTemplate(DWORD style)
    {
        PutDword(style | DS_SETFONT);
        PutDword(0);  // extended style
        PutWord(0);   // item count, counted by AddItem
        // Position and size in dialog units, which depend on the 8-point face named below.
        PutRect(10, 10, 200, 120);
        PutWord(0);  // no menu
        PutWord(0);  // the dialog class
        PutString(kDialogTitle);
        // The point size that DS_SETFONT makes the dialog manager expect right after the title.
        PutWord(8);
        PutString(L"MS Shell Dlg");
    }

    // Appends one DLGITEMTEMPLATE. Each item must begin on a DWORD boundary, so Align pads first.
    // The class is given by ordinal: 0xFFFF followed by a predefined atom such as kButtonClass,
    // rather than a class name string.
    void AddItem(WORD classAtom, WORD id, DWORD style, short x, short y, short cx, short cy,
                 const wchar_t* text)
    {
        Align();
        // Every item is a visible child whatever style is passed, so callers give only the class's
        // own style bits.
        PutDword(style | WS_CHILD | WS_VISIBLE);
        PutDword(0);
        PutRect(x, y, cx, cy);
        PutWord(id);
        // The 0xFFFF marker tells the dialog manager that the next word is a class atom, not the
        // first character of a class name.
        PutWord(0xFFFF);
        PutWord(classAtom);
        PutString(text);
        // The creation data size; zero means no extra bytes follow the text.
        PutWord(0);  // no creation data
        // Word 4 is the header's item count, because style and extended style take two words each
        // before it. Each AddItem raises it by one, so a template with two items reads 2 there.
        ++m_words[4];
    }

    // Points into the vector's buffer, which comes from the standard allocator and so starts
    // suitably aligned for the DWORD alignment Align counts from. Any later AddItem may reallocate
    // the buffer, so the pointer is taken only once the template is complete.
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    void PutWord(WORD value) { m_words.push_back(value); }
    // Low word first, which gives the same bytes as a DWORD stored on the little-endian targets
    // Windows runs on.
    void PutDword(DWORD value)
    {
        PutWord(LOWORD(value));
        PutWord(HIWORD(value));
    }
    // Negative coordinates keep their two's-complement bits through the cast to WORD.
    void PutRect(short x, short y, short cx, short cy)
    {
        for (short value : {x, y, cx, cy})
            PutWord(static_cast<WORD>(value));
    }
    // Writes the characters and then a zero word, so an empty text gives only the terminator,
    // which the dialog manager reads as no text.
    void PutString(const wchar_t* text)
    {
        for (; *text != L'\0'; ++text)
            PutWord(static_cast<WORD>(*text));
        PutWord(0);
    }
    // An even count of WORDs is a byte offset that is a multiple of four, i.e. a DWORD boundary;
    // an odd count gets one padding word.
    void Align()
    {
        if (m_words.size() % 2 != 0)
            PutWord(0);
    }

    std::vector<WORD> m_words;
};

// Enumeration callback for both counters below: LPARAM carries a pointer to the int to raise, and
// TRUE keeps the enumeration going.
BOOL CALLBACK CountWindow(HWND, LPARAM counter)
{
    ++*reinterpret_cast<int*>(counter);
    return TRUE;
}

// Top-level windows of the calling thread only; the modal test compares this count before and
// after a dialog to prove the dialog left nothing behind.
int CountThreadWindows()
{
    int count = 0;
    ::EnumThreadWindows(::GetCurrentThreadId(), &CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

// EnumChildWindows visits every descendant, not only direct children, so the count covers nested
// controls too.
int CountChildWindows(HWND hParent)
{
    int count = 0;
    ::EnumChildWindows(hParent, &CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

// A plain hidden top-level window: owner of dialogs, parent of controls made by code.
class CTestWindow : public CWindowBase {
public:
    // Registers an anonymous class painted with the stock white brush. The default style has no
    // WS_VISIBLE, so the window stays hidden unless the caller asks for it.
    BOOL Create(DWORD style = WS_OVERLAPPEDWINDOW, int x = 300, int y = 300)
    {
        const wchar_t* className = RegisterAnonymousClass(
            0, nullptr, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)), nullptr);
        return CreateEx(0, className, L"Framework test window", style, x, y, 240, 160, nullptr,
                        nullptr);
    }
    // Destroys the window while the object is still a complete CTestWindow; for derived classes
    // that need their own handlers to run, the derived destructor must end the window first.
    ~CTestWindow() override { DestroyWindow(); }

    // Filled only by OnCommand below; the self-deletion test uses it to show a reflected command
    // never reached the parent.
    std::vector<UINT> m_commands;  // ids that reached the window's own OnCommand

protected:
    // Records the id and claims the command, so nothing further handles it.
    BOOL OnCommand(UINT id, UINT, HWND) override
    {
        m_commands.push_back(id);
        return TRUE;
    }
};

// The checks a test breaks must be its own: each starts from the count it finds.
class FrameworkTest : public ::testing::Test {
protected:
    // Records the framework's failure count at the start, so NewCheckFailures reports only
    // failures caused during this test, not ones left by earlier tests.
    void SetUp() override { m_failuresBefore = FrameworkCheckFailures(); }
    long NewCheckFailures() const { return FrameworkCheckFailures() - m_failuresBefore; }

private:
    long m_failuresBefore = 0;
};

// ---- Modal dialogs -------------------------------------------------------------------------

const UINT kEndByPostMessage = WM_APP + 1;
// The id OnTimer checks, so any other timer on the dialog is ignored.
const UINT_PTR kEndTimer = 7;

// The two ways the dialog ends itself from inside the running modal loop.
enum class EndBy { PostedMessage, Timer };

// Ends itself from one of its own handlers while DoModal's loop runs, and records the owner's
// state at that moment so the test can see the owner was disabled during the dialog.
class CEndingDialog : public CDialogBase {
public:
    CEndingDialog(EndBy how, INT_PTR result, HWND hOwner)
        : m_how(how), m_result(result), m_hOwner(hOwner)
    {
    }

    // Set by End just before EndDialog; stays false if the dialog has no owner.
    bool m_ownerWasDisabled = false;
    // Set by OnDestroy, proving the window was destroyed while the object still existed.
    bool m_destroyedWithObject = false;

protected:
    // The posted message or the timer can only be handled once the modal loop is pumping, so the
    // dialog always ends from within that loop rather than during creation. TRUE lets the dialog
    // manager set the initial focus.
    BOOL OnInitDialog() override
    {
        if (m_how == EndBy::PostedMessage)
            ::PostMessageW(Hwnd(), kEndByPostMessage, 0, 0);
        else
            ::SetTimer(Hwnd(), kEndTimer, 30, nullptr);
        return TRUE;
    }
    // Catches the private message before the base procedure, which would not know it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kEndByPostMessage) {
            End();
            return 0;
        }
        return CDialogBase::WindowProc(message, wParam, lParam);
    }
    // Kills the timer before ending so it cannot fire again while the dialog is being taken down.
    void OnTimer(UINT_PTR id) override
    {
        if (id != kEndTimer)
            return;
        ::KillTimer(Hwnd(), kEndTimer);
        End();
    }
    void OnDestroy() override { m_destroyedWithObject = true; }

private:
    // Reads the owner's state before EndDialog, because once the dialog is ended the owner is
    // expected to be enabled again.
    void End()
    {
        m_ownerWasDisabled = m_hOwner != nullptr && !::IsWindowEnabled(m_hOwner);
        EndDialog(m_result);
    }

    EndBy m_how;
    INT_PTR m_result;
    // Only read, to query whether it is enabled; may be null.
    HWND m_hOwner;  // not owned
};

// how: which handler ends the dialog; result: the value EndDialog receives; ownerDisabledBefore:
// whether the test disables the owner before DoModal.
struct ModalCase {
    EndBy how;
    INT_PTR result;
    bool ownerDisabledBefore;
};

class ModalDialogTest : public FrameworkTest, public ::testing::WithParamInterface<ModalCase> {};

// Checks that DoModal returns the handler's result, that the owner is disabled while the dialog
// runs and gets back the enabled state it had, and that the dialog window and its handle are gone
// with nothing left over.
TEST_P(ModalDialogTest, EndsFromAHandlerWithItsResultAndGivesTheOwnerBack)
{
    const ModalCase c = GetParam();
    CTestWindow owner;
    ASSERT_TRUE(owner.Create());
    ::EnableWindow(owner.Hwnd(), !c.ownerDisabledBefore);
    // Counted after the owner exists, so the only windows that could change the count are the
    // dialog's.
    const int windowsBefore = CountThreadWindows();

    CDialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU);
    CEndingDialog object(c.how, c.result, owner.Hwnd());
    // DoModal's return is EndDialog's value: 42, 7 or 3 in the three cases below.
    EXPECT_EQ(c.result, object.DoModal(dialog.Get(), owner.Hwnd()));

    // True in every case, including the third where the owner was already disabled before the
    // dialog.
    EXPECT_TRUE(object.m_ownerWasDisabled);
    EXPECT_TRUE(object.m_destroyedWithObject);
    EXPECT_EQ(nullptr, object.Hwnd());
    EXPECT_EQ(windowsBefore, CountThreadWindows());
    // An owner disabled by someone else stays so.
    EXPECT_EQ(!c.ownerDisabledBefore, ::IsWindowEnabled(owner.Hwnd()) != FALSE);
    // The framework's own checks must not have fired during the dialog.
    EXPECT_EQ(0, NewCheckFailures());
}

// Posted-message and timer endings with an enabled owner, and a posted-message ending with an
// owner disabled beforehand.
INSTANTIATE_TEST_SUITE_P(Framework, ModalDialogTest,
                         ::testing::Values(ModalCase{EndBy::PostedMessage, 42, false},
                                           ModalCase{EndBy::Timer, 7, false},
                                           ModalCase{EndBy::PostedMessage, 3, true}));

// A posted message's answer is dropped by DispatchMessage, so the dialog procedure does not
// store it (a window server request, and another when the dialog manager clears it); the
// answer to the same message sent still reaches its sender.
const UINT kAnswerMessage = WM_APP + 2;
const UINT kLookAtSlotMessage = WM_APP + 3;
// Any non-zero value would do; it differs from the slot's initial zero, so a stored answer would
// show as a changed slot.
const LRESULT kAnswer = 5;

// Runs right after the dialog has handled its posted message: reads the dialog's DWLP_MSGRESULT,
// then sends the same message to compare, then posts IDCANCEL so the dialog ends from its own
// handler.
class CSlotWatcher : public CTestWindow {
public:
    // Set by CAnsweringDialog::OnInitDialog before the watcher's message can arrive.
    HWND m_hDialog = nullptr;  // not owned
    // -1 means the watcher's handler never ran, which a 0 expectation would also catch.
    LONG_PTR m_slotSeen = -1;
    LRESULT m_sentAnswer = 0;

protected:
    // The watcher and the dialog share this thread, so the two messages posted in OnInitDialog are
    // handled in posting order: the dialog's answer first, then this.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kLookAtSlotMessage)
            return CTestWindow::WindowProc(message, wParam, lParam);
        // Expected to be 0: the dialog answered the posted message with kAnswer, and that answer
        // must not have been written into the slot.
        m_slotSeen = ::GetWindowLongPtrW(m_hDialog, DWLP_MSGRESULT);
        // A sent message's answer travels back through SendMessage, so this should be kAnswer.
        m_sentAnswer = ::SendMessageW(m_hDialog, kAnswerMessage, 0, 0);
        ::PostMessageW(m_hDialog, WM_COMMAND, IDCANCEL, 0);
        return 0;
    }
};

// Answers kAnswerMessage with kAnswer whether it was posted or sent, and ends on IDCANCEL.
class CAnsweringDialog : public CDialogBase {
public:
    explicit CAnsweringDialog(CSlotWatcher& watcher) : m_watcher(watcher) {}

protected:
    // Tells the watcher which window to inspect, then posts its own message before the watcher's,
    // so the watcher looks at the slot only after the posted answer has been dispatched. wParam 1
    // is not read.
    BOOL OnInitDialog() override
    {
        m_watcher.m_hDialog = Hwnd();
        ::PostMessageW(Hwnd(), kAnswerMessage, 1, 0);
        ::PostMessageW(m_watcher.Hwnd(), kLookAtSlotMessage, 0, 0);  // right after it
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != kAnswerMessage)
            return CDialogBase::WindowProc(message, wParam, lParam);
        return kAnswer;
    }
    // Only IDCANCEL ends the dialog; other commands are claimed and ignored.
    BOOL OnCommand(UINT id, UINT, HWND) override
    {
        if (id == IDCANCEL)
            EndDialog(IDCANCEL);
        return TRUE;
    }

private:
    // A reference, so the watcher must outlive the dialog object; the test keeps both on its
    // stack.
    CSlotWatcher& m_watcher;
};

// The watcher is the dialog's owner and so is disabled during DoModal, but disabling only blocks
// input, so its posted message still arrives.
TEST_F(FrameworkTest, APostedMessagesAnswerIsNotStoredButASentOnesReachesItsSender)
{
    CSlotWatcher watcher;
    ASSERT_TRUE(watcher.Create());
    CDialogTemplate dialog(WS_POPUP | WS_CAPTION | WS_SYSMENU);
    CAnsweringDialog object(watcher);
    EXPECT_EQ(IDCANCEL, object.DoModal(dialog.Get(), watcher.Hwnd()));
    EXPECT_EQ(0, watcher.m_slotSeen) << "the posted message's answer was stored";
    EXPECT_EQ(kAnswer, watcher.m_sentAnswer);
}

const WORD kEditId = 200;
const INT_PTR kPreTranslatedResult = 77;

// Posts one key to its edit box and ends on F7 in PreTranslateMessage; other keys go on.
class CKeyDialog : public CDialogBase {
public:
    // The key posted to the edit box once the dialog is up.
    explicit CKeyDialog(WPARAM key) : m_key(key) {}

    // A copy of each WM_KEYDOWN the dialog saw, to check its target window and key.
    std::vector<MSG> m_keysSeen;
    HWND m_hEdit = nullptr;

    // Called for each message of the modal loop before the dialog manager. Only key presses are
    // recorded; F7 ends the dialog with its own result and returns TRUE so the key goes no
    // further, while any other key returns FALSE and is handled normally, so Escape becomes the
    // dialog manager's IDCANCEL.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message != WM_KEYDOWN)
            return FALSE;
        m_keysSeen.push_back(*pMsg);
        if (pMsg->wParam != VK_F7)
            return FALSE;
        EndDialog(kPreTranslatedResult);
        return TRUE;
    }

protected:
    // Focus goes to the edit box first, then the key is posted to it, so the message arrives
    // addressed to the edit box rather than the dialog. lParam 1 is a repeat count of one.
    BOOL OnInitDialog() override
    {
        m_hEdit = ::GetDlgItem(Hwnd(), kEditId);
        ::SetFocus(m_hEdit);
        ::PostMessageW(m_hEdit, WM_KEYDOWN, m_key, 1);
        return FALSE;  // the focus is set
    }

private:
    WPARAM m_key;
};

struct KeyCase {
    WPARAM key;
    INT_PTR result;  // F7: the dialog's own; Escape: the dialog manager's cancel
};

class ModalKeyTest : public FrameworkTest, public ::testing::WithParamInterface<KeyCase> {};

// One edit box at 10,10, 100 by 14 dialog units, is the only control, so it holds the focus and
// receives the posted key.
TEST_P(ModalKeyTest, TheDialogSeesEachKeyBeforeTheDialogManager)
{
    CDialogTemplate dialog(WS_POPUP | WS_CAPTION);
    dialog.AddItem(kEditClass, kEditId, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 10, 10, 100, 14,
                   L"");
    CKeyDialog object(GetParam().key);
    EXPECT_EQ(GetParam().result, object.DoModal(dialog.Get(), nullptr));
    // Exactly one key press: the posted one, since both endings leave the loop before any other
    // key could arrive.
    ASSERT_EQ(1u, object.m_keysSeen.size());
    EXPECT_EQ(object.m_hEdit, object.m_keysSeen[0].hwnd);
    EXPECT_EQ(GetParam().key, object.m_keysSeen[0].wParam);
    EXPECT_EQ(0, NewCheckFailures());
}

// F7 ends with the dialog's own result; Escape ends with IDCANCEL from the dialog manager.
INSTANTIATE_TEST_SUITE_P(Framework, ModalKeyTest,
                         ::testing::Values(KeyCase{VK_F7, kPreTranslatedResult},
                                           KeyCase{VK_ESCAPE, IDCANCEL}));

// ---- Controls and reflection ---------------------------------------------------------------

const WORD kOwnerDrawId = 100;
const WORD kLabelId = 101;
const WORD kNotifyingEditId = 102;
const WORD kPushId = 103;
const WORD kScrollId = 104;
const WORD kPlainLabelId = 105;
// The three colours differ in every channel, so a read pixel tells which painter drew it.
const COLORREF kButtonPaint = RGB(200, 40, 10);
const COLORREF kLabelPaper = RGB(10, 150, 220);
const COLORREF kLabelInk = RGB(250, 250, 0);

// Answers what its parent reflects; `m_takes` says whether it keeps commands to itself.
class CRecordingControl : public CControlBase {
public:
    // takesCommands decides whether reflected commands stop at this object or go on to the
    // parent's OnCommand.
    explicit CRecordingControl(bool takesCommands = true) : m_takes(takesCommands) {}

    std::vector<UINT> m_notifications;
    std::vector<UINT> m_scrollCodes;

protected:
    // Records each reflected notification code; TRUE keeps it from the dialog's OnCommand, FALSE
    // lets it pass on, as the push button's object does.
    BOOL OnCommandReflect(UINT notifyCode) override
    {
        m_notifications.push_back(notifyCode);
        return m_takes;
    }
    // Records the scroll code of a reflected horizontal scroll and claims it.
    BOOL OnHScroll(UINT code, int) override
    {
        m_scrollCodes.push_back(code);
        return TRUE;
    }

private:
    bool m_takes;
};

// Fills the whole item rectangle with kButtonPaint on each reflected WM_DRAWITEM, keeping a copy
// of each DRAWITEMSTRUCT for the test.
class COwnerDrawButton : public CControlBase {
public:
    std::vector<DRAWITEMSTRUCT> m_draws;

protected:
    BOOL OnDrawItem(DRAWITEMSTRUCT* pDraw) override
    {
        // A copy, since the structure is only lent for this call; its hDC is not used afterwards.
        m_draws.push_back(*pDraw);
        // The owner deletes the brush when the handler returns, after FillRect is done with it.
        CBrushOwner paint(::CreateSolidBrush(kButtonPaint));
        ::FillRect(pDraw->hDC, &pDraw->rcItem, paint.Get());
        return TRUE;
    }
};

// The brush is created once and lives as long as the object, because the handle OnCtlColor returns
// is used by the label after the handler has returned.
class CColouredLabel : public CControlBase {
public:
    CColouredLabel() : m_paper(::CreateSolidBrush(kLabelPaper)) {}
    HBRUSH Paper() const { return m_paper.Get(); }

protected:
    // Sets ink and paper on the DC it is given and returns its own brush for the background.
    HBRUSH OnCtlColor(HDC dc, UINT) override
    {
        ::SetTextColor(dc, kLabelInk);
        ::SetBkColor(dc, kLabelPaper);
        return m_paper.Get();
    }

private:
    CBrushOwner m_paper;
};

// Attaches an object to five of the template's six items; kPlainLabelId stays unattached as the
// comparison for default handling.
class CControlsDialog : public CDialogBase {
public:
    COwnerDrawButton m_button;
    CColouredLabel m_label;
    CRecordingControl m_edit;
    // Declines commands, so the push button's click goes on to the dialog.
    CRecordingControl m_push{false};
    CRecordingControl m_scroll;
    std::vector<UINT> m_commands;  // what reached the dialog's own OnCommand

protected:
    // The && chain stops at the first item that fails to attach, leaving later objects unattached
    // and returning FALSE.
    BOOL OnInitDialog() override
    {
        return m_button.AttachDlgItem(Hwnd(), kOwnerDrawId) &&
               m_label.AttachDlgItem(Hwnd(), kLabelId) &&
               m_edit.AttachDlgItem(Hwnd(), kNotifyingEditId) &&
               m_push.AttachDlgItem(Hwnd(), kPushId) && m_scroll.AttachDlgItem(Hwnd(), kScrollId);
    }
    // Records the id, then lets the base class handle it as usual.
    BOOL OnCommand(UINT id, UINT notifyCode, HWND hControl) override
    {
        m_commands.push_back(id);
        return CDialogBase::OnCommand(id, notifyCode, hControl);
    }
};

// A memory DC over a 32-bit top-down DIB section, to read back what a control painted.
class CPixelTarget {
public:
    // Members are built in declaration order: the DC, then m_pixels set to null, then the section,
    // which writes its memory address into m_pixels, then the selection. Destruction runs in
    // reverse, so the section is deselected before it and the DC are deleted. Declaring m_pixels
    // after m_dib would reset the address to null.
    CPixelTarget(int width, int height)
        : m_dc(::CreateCompatibleDC(nullptr)),
          m_dib(CreateDibSection(width, height, 32, DibRows::TopDown, &m_pixels)),
          m_width(width),
          m_selection(m_dc.Get(), m_dib.Get())
    {
    }
    HDC Dc() const { return m_dc.Get(); }
    // GdiFlush first, so batched drawing has reached the section's memory. A 32-bit row needs no
    // padding, so pixel (x, y) is at y * width + x; the top byte is masked off.
    uint32_t At(int x, int y) const
    {
        ::GdiFlush();
        return static_cast<const uint32_t*>(m_pixels)[y * m_width + x] & 0x00FFFFFF;
    }

private:
    CMemoryDcOwner m_dc;
    void* m_pixels = nullptr;  // not owned: the section's memory, freed with it
    CBitmapOwner m_dib;
    int m_width;
    CGdiSelection m_selection;
};

// For example, kButtonPaint RGB(200, 40, 10) is 0x000A28C8 as a COLORREF and 0x00C8280A as a DIB
// pixel.
uint32_t DibColour(COLORREF colour)  // COLORREF is 0x00BBGGRR, DIB pixels 0x00RRGGBB
{
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

// Each test gets a new fixture, so the template's six items are added to an empty template in
// SetUp and the modeless dialog is made from it, shown and without an owner.
class ControlReflectionTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // Dialog units: two columns of three controls, at x 10 and x 80.
        m_template.AddItem(kButtonClass, kOwnerDrawId, BS_OWNERDRAW, 10, 10, 40, 14, L"Draw");
        m_template.AddItem(kStaticClass, kLabelId, SS_LEFT, 10, 30, 60, 10, L"Label");
        m_template.AddItem(kEditClass, kNotifyingEditId, WS_BORDER | ES_AUTOHSCROLL, 10, 44, 60, 12,
                           L"");
        m_template.AddItem(kButtonClass, kPushId, BS_PUSHBUTTON, 80, 10, 40, 14, L"Push");
        m_template.AddItem(kScrollBarClass, kScrollId, SBS_HORZ, 80, 30, 60, 10, L"");
        m_template.AddItem(kStaticClass, kPlainLabelId, SS_LEFT, 80, 44, 60, 10, L"Plain");
        ASSERT_TRUE(m_dialog.Create(m_template.Get(), nullptr));
        ::ShowWindow(m_dialog.Hwnd(), SW_SHOW);
    }
    // Destroying the dialog must also release each attached control; the owner-draw button's
    // handle going null is the sign checked.
    void TearDown() override
    {
        m_dialog.DestroyWindow();
        EXPECT_EQ(nullptr, m_dialog.m_button.Hwnd());  // the subclass went with the window
        EXPECT_EQ(0, NewCheckFailures());
    }
    HWND Item(WORD id) const { return ::GetDlgItem(m_dialog.Hwnd(), id); }

    CDialogTemplate m_template{WS_POPUP | WS_CAPTION};
    CControlsDialog m_dialog;
};

// WM_PRINTCLIENT makes the button paint into the memory target; the dialog turns that into
// WM_DRAWITEM and reflects it to the button's object.
TEST_F(ControlReflectionTest, OwnerDrawButtonPaintsItselfFromItsReflectedDrawItem)
{
    RECT client = {};
    ::GetClientRect(Item(kOwnerDrawId), &client);
    // The target has exactly the client's size, so the corner pixels checked below are the
    // button's own corners.
    CPixelTarget target(client.right, client.bottom);
    // Clears the draws made while the dialog was first shown.
    m_dialog.m_button.m_draws.clear();
    ::SendMessageW(Item(kOwnerDrawId), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target.Dc()),
                   PRF_CLIENT);

    ASSERT_EQ(1u, m_dialog.m_button.m_draws.size());
    EXPECT_EQ(Item(kOwnerDrawId), m_dialog.m_button.m_draws[0].hwndItem);
    EXPECT_EQ(static_cast<UINT>(ODT_BUTTON), m_dialog.m_button.m_draws[0].CtlType);
    // Top left, centre and bottom right all carry the paint, so the whole item rectangle was
    // filled.
    EXPECT_EQ(DibColour(kButtonPaint), target.At(0, 0));
    EXPECT_EQ(DibColour(kButtonPaint), target.At(client.right / 2, client.bottom / 2));
    EXPECT_EQ(DibColour(kButtonPaint), target.At(client.right - 1, client.bottom - 1));

    // The real paint goes the same way.
    m_dialog.m_button.m_draws.clear();
    ::RedrawWindow(Item(kOwnerDrawId), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // RDW_UPDATENOW paints before RedrawWindow returns, so the draw has been recorded by now.
    EXPECT_FALSE(m_dialog.m_button.m_draws.empty());
}

TEST_F(ControlReflectionTest, LabelAnswersItsOwnColourAndOthersKeepTheDialogs)
{
    CPixelTarget probe(4, 4);
    // Sent to the dialog as if the label were asking; the dialog passes the question to the
    // label's object.
    const LRESULT brush =
        ::SendMessageW(m_dialog.Hwnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(probe.Dc()),
                       reinterpret_cast<LPARAM>(Item(kLabelId)));
    EXPECT_EQ(reinterpret_cast<LRESULT>(m_dialog.m_label.Paper()), brush);
    // The label's handler set its ink on the probe DC.
    EXPECT_EQ(kLabelInk, ::GetTextColor(probe.Dc()));

    const LRESULT plain =
        ::SendMessageW(m_dialog.Hwnd(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(probe.Dc()),
                       reinterpret_cast<LPARAM>(Item(kPlainLabelId)));
    // The unattached label gets the dialog manager's answer, which must be a real brush and not
    // the label's.
    EXPECT_NE(0, plain);  // the dialog manager's
    EXPECT_NE(brush, plain);

    // The label's own paint asks its parent and fills with the answer.
    RECT client = {};
    ::GetClientRect(Item(kLabelId), &client);
    CPixelTarget target(client.right, client.bottom);
    ::SendMessageW(Item(kLabelId), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target.Dc()),
                   PRF_CLIENT | PRF_ERASEBKGND);
    // The bottom-right corner lies past the short text, so it shows the background brush.
    EXPECT_EQ(DibColour(kLabelPaper), target.At(client.right - 1, client.bottom - 1));
}

// A procedure another piece of code puts in front of a control of ours, counting messages.
WNDPROC g_procBelowCounter = nullptr;
int g_counted = 0;
// Counts every message and forwards it to the procedure it replaced, as an outside subclass would.
LRESULT CALLBACK CountingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ++g_counted;
    return ::CallWindowProcW(g_procBelowCounter, hWnd, message, wParam, lParam);
}

TEST_F(ControlReflectionTest, AControlLetGoKeepsWorkingWithOrWithoutAProcedureInFrontOfOurs)
{
    // Let go with ours in front: the control is its platform self again and can be taken back.
    const HWND label = Item(kLabelId);
    // With our procedure on top, Detach can remove it completely: no object is found for the
    // handle and the user data is cleared.
    m_dialog.m_label.Detach();
    EXPECT_EQ(nullptr, CControlBase::FromHandle(label));
    EXPECT_EQ(0, ::GetWindowLongPtrW(label, GWLP_USERDATA));
    // Once let go, the same control can be attached again.
    ASSERT_TRUE(m_dialog.m_label.Attach(label));
    EXPECT_EQ(&m_dialog.m_label, CControlBase::FromHandle(label));
    CColouredLabel other;
    EXPECT_FALSE(other.Attach(label));  // one object per control

    // Let go under another procedure: that one stays in front and the chain still reaches the
    // edit box's own procedure, until the window ends.
    const HWND edit = Item(kNotifyingEditId);
    // The counting procedure now sits in front of ours, so ours can no longer be taken out of the
    // chain.
    g_procBelowCounter = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProc)));
    // Letting go here must leave the counting procedure in place, and messages passing through
    // ours must no longer reach the object.
    m_dialog.m_edit.Detach();
    EXPECT_EQ(nullptr, CControlBase::FromHandle(edit));
    g_counted = 0;
    m_dialog.m_edit.m_notifications.clear();
    ::SetWindowTextW(edit, L"still an edit box");
    wchar_t text[32] = {};
    ::GetWindowTextW(edit, text, 32);
    EXPECT_STREQ(L"still an edit box", text);
    EXPECT_GE(g_counted, 2);
    // The text change still sends EN_CHANGE to the dialog, but no object is attached to hear it.
    EXPECT_TRUE(m_dialog.m_edit.m_notifications.empty());  // the object let go hears nothing
}

TEST_F(ControlReflectionTest, NotificationsGoToTheControlFirstAndOnWhenItDeclines)
{
    // A real notification: the edit box tells its parent its text changed.
    ::SetWindowTextW(Item(kNotifyingEditId), L"changed");
    const std::vector<UINT>& edit = m_dialog.m_edit.m_notifications;
    // One EN_CHANGE reached the edit box's object, and since that object claims commands, the
    // dialog's OnCommand never saw the edit box's id.
    EXPECT_EQ(1, std::count(edit.begin(), edit.end(), static_cast<UINT>(EN_CHANGE)));
    EXPECT_EQ(0, std::count(m_dialog.m_commands.begin(), m_dialog.m_commands.end(),
                            static_cast<UINT>(kNotifyingEditId)));

    // A real click: the push button's object declines it, the dialog gets it.
    ::SendMessageW(Item(kPushId), BM_CLICK, 0, 0);
    // The push button's object hears the click but declines it, so the dialog's OnCommand receives
    // it once.
    EXPECT_EQ(std::vector<UINT>{BN_CLICKED}, m_dialog.m_push.m_notifications);
    EXPECT_EQ(1, std::count(m_dialog.m_commands.begin(), m_dialog.m_commands.end(),
                            static_cast<UINT>(kPushId)));

    // A real scroll request from the keyboard.
    ::SendMessageW(Item(kScrollId), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(std::vector<UINT>{SB_LINEDOWN}, m_dialog.m_scroll.m_scrollCodes);
}

// ---- Lifetime ------------------------------------------------------------------------------

// The one self-deleting object alive at a time lives here; deleting it fills its bytes with
// a pattern, so that any later write into it shows.
const unsigned char kFreedPattern = 0xDD;
// 512 bytes, 16-byte aligned, enough for either self-deleting class; a larger object aborts.
alignas(16) unsigned char g_arena[512];
// How many bytes the last object took, so ArenaStillFreed checks only those.
size_t g_arenaObjectSize = 0;
// Records, in order, the destruction steps the test expects.
std::vector<std::string> g_lifeLog;

// Every allocation lands at the arena's start, so only one such object may exist at a time; a
// second new would reuse the same bytes.
class CArenaObject {
public:
    static void* operator new(size_t size)
    {
        if (size > sizeof(g_arena))
            std::abort();
        g_arenaObjectSize = size;
        return g_arena;
    }
    // The sized delete runs after the destructor, so the log reads "destructor" then "freed"; the
    // fill then marks every byte the object used.
    static void operator delete(void* p, size_t size)
    {
        std::memset(p, kFreedPattern, size);
        g_lifeLog.push_back("freed");
    }
};

// False if any byte of the last object changed after delete, i.e. something wrote into the object
// after it was gone. With no object placed, the size is 0 and the result is true.
bool ArenaStillFreed()
{
    for (size_t i = 0; i < g_arenaObjectSize; ++i)
        if (g_arena[i] != kFreedPattern)
            return false;
    return true;
}

// Deletes itself in PostNcDestroy, so the object goes during the window's last message, after
// OnDestroy.
class CSelfDeletingWindow : public CWindowBase, public CArenaObject {
public:
    ~CSelfDeletingWindow() override { g_lifeLog.push_back("destructor"); }

protected:
    void OnDestroy() override { g_lifeLog.push_back("OnDestroy"); }
    // DestroyWindow returns only after PostNcDestroy has deleted the object, so the handler must
    // not touch members afterwards.
    void OnClose() override
    {
        ::DestroyWindow(Hwnd());
        // Nothing of the object may be used from here on: it has gone.
    }
    void PostNcDestroy() override { delete this; }
};

// The control version ends itself from a reflected command instead of WM_CLOSE.
class CSelfDeletingControl : public CControlBase, public CArenaObject {
public:
    ~CSelfDeletingControl() override { g_lifeLog.push_back("destructor"); }

protected:
    void OnDestroy() override { g_lifeLog.push_back("OnDestroy"); }
    // The return value is a constant, so nothing of the deleted object is read after
    // DestroyWindow.
    BOOL OnCommandReflect(UINT) override
    {
        ::DestroyWindow(Hwnd());
        return TRUE;
    }
    void PostNcDestroy() override { delete this; }
};

TEST_F(FrameworkTest, ASuperclassWorksAsItsPlatformClassWithoutTheStyleItDrops)
{
    const wchar_t kName[] = L"LumoraFrameworkTestCheckBox";
    WNDCLASSEXW platform = {};
    platform.cbSize = sizeof(platform);
    // The platform BUTTON class has CS_PARENTDC, which the superclass is to drop.
    ASSERT_TRUE(::GetClassInfoExW(nullptr, L"BUTTON", &platform));
    ASSERT_NE(0u, platform.style & CS_PARENTDC);
    // Registering returns the name given; a second registration of the same name succeeds the same
    // way, and an unknown platform class gives null.
    EXPECT_EQ(kName, CControlBase::RegisterSuperclass(L"BUTTON", kName, CS_PARENTDC));
    EXPECT_EQ(kName, CControlBase::RegisterSuperclass(L"BUTTON", kName, CS_PARENTDC));  // once
    EXPECT_EQ(nullptr, CControlBase::RegisterSuperclass(L"NoSuchPlatformClass", L"LumoraNone", 0));

    CTestWindow parent;
    ASSERT_TRUE(parent.Create());
    CRecordingControl box(true);
    ASSERT_TRUE(box.Create(kName, L"Tick", BS_AUTOCHECKBOX | WS_VISIBLE, RECT{10, 10, 90, 30},
                           parent.Hwnd(), 3));
    // The superclass's class style has CS_PARENTDC removed.
    EXPECT_EQ(0u, ::GetClassLongPtrW(box.Hwnd(), GCL_STYLE) & CS_PARENTDC);
    // The platform's procedure does the work: a click ticks it and tells the parent, whose
    // reflection gives the object the notification.
    ::SendMessageW(box.Hwnd(), BM_CLICK, 0, 0);
    // BS_AUTOCHECKBOX toggles on a click, so one click leaves it checked.
    EXPECT_EQ(BST_CHECKED, ::SendMessageW(box.Hwnd(), BM_GETCHECK, 0, 0));
    EXPECT_EQ(std::vector<UINT>{BN_CLICKED}, box.m_notifications);
    wchar_t text[16] = {};
    ::GetWindowTextW(box.Hwnd(), text, 16);
    EXPECT_STREQ(L"Tick", text);

    WNDCLASSEXW after = {};
    after.cbSize = sizeof(after);
    // Making the superclass must not change the platform class itself.
    ASSERT_TRUE(::GetClassInfoExW(nullptr, L"BUTTON", &after));
    EXPECT_EQ(platform.style, after.style);
    parent.DestroyWindow();
}

// How the window ends: destroyed from outside, from its own WM_CLOSE handler, or from its own
// reflected command.
enum class EndedBy { Outside, OwnCloseHandler, OwnReflectedCommand };

class SelfDeletionTest : public FrameworkTest, public ::testing::WithParamInterface<EndedBy> {};

// In every case the log must show exactly OnDestroy, destructor, freed, in that order, and the
// arena must still hold the fill pattern, so nothing wrote into the object after it was freed.
TEST_P(SelfDeletionTest, ObjectGoesInItsFinalMessageAndIsNotTouchedAfter)
{
    g_lifeLog.clear();
    CTestWindow parent;
    ASSERT_TRUE(parent.Create());
    HWND hWnd = nullptr;
    if (GetParam() == EndedBy::OwnReflectedCommand) {
        // Placed in the arena by CArenaObject's new; the test never deletes it, since it deletes
        // itself.
        auto* control = new CSelfDeletingControl();
        const RECT rect = {10, 10, 80, 30};
        ASSERT_TRUE(
            control->Create(L"BUTTON", L"Go", BS_PUSHBUTTON | WS_VISIBLE, rect, parent.Hwnd(), 1));
        hWnd = control->Hwnd();
        // The parent reflects the click into the control, which ends itself there.
        ::SendMessageW(parent.Hwnd(), WM_COMMAND, MAKEWPARAM(1, BN_CLICKED),
                       reinterpret_cast<LPARAM>(hWnd));
        // Claimed by the control, so the parent's own OnCommand saw nothing.
        EXPECT_TRUE(parent.m_commands.empty());
    } else {
        auto* window = new CSelfDeletingWindow();
        ASSERT_TRUE(window->CreateEx(
            0, CWindowBase::RegisterAnonymousClass(0, nullptr, nullptr, nullptr),
            L"Framework test self-deleting", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        hWnd = window->Hwnd();
        // Outside: destroyed directly; otherwise WM_CLOSE reaches OnClose, which destroys.
        if (GetParam() == EndedBy::Outside)
            ::DestroyWindow(hWnd);
        else
            ::SendMessageW(hWnd, WM_CLOSE, 0, 0);
    }
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ((std::vector<std::string>{"OnDestroy", "destructor", "freed"}), g_lifeLog);
    EXPECT_TRUE(ArenaStillFreed());
    EXPECT_EQ(0, NewCheckFailures());
}

INSTANTIATE_TEST_SUITE_P(Framework, SelfDeletionTest,
                         ::testing::Values(EndedBy::Outside, EndedBy::OwnCloseHandler,
                                           EndedBy::OwnReflectedCommand));

// Counts OnDestroy calls. Its destructor ends the window, so CTestWindow's destructor then finds
// no window left.
class CCountingWindow : public CTestWindow {
public:
    ~CCountingWindow() override { DestroyWindow(); }  // while OnDestroy is still this one

    int m_destroys = 0;

protected:
    void OnDestroy() override { ++m_destroys; }
};

// The normal order first, then an object deleted while its window still lives.
TEST_F(FrameworkTest, AnObjectGoingBeforeItsWindowIsABrokenRuleAndLetsGoOfIt)
{
    auto object = std::make_unique<CCountingWindow>();
    ASSERT_TRUE(object->Create());
    const HWND hWnd = object->Hwnd();
    object.reset();  // its destructor ends the window first: the normal way
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(0, NewCheckFailures());

    // A derived class that forgets to end its window.
    class CForgetful : public CWindowBase {
    public:
        BOOL Create()
        {
            return CreateEx(0, RegisterAnonymousClass(0, nullptr, nullptr, nullptr),
                            L"Framework test forgetful", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
        }
    };
    auto forgetful = std::make_unique<CForgetful>();
    ASSERT_TRUE(forgetful->Create());
    const HWND hLeft = forgetful->Hwnd();
    // The object goes with its window alive: the framework counts one broken rule and lets go of
    // the window instead of destroying it.
    forgetful.reset();
    EXPECT_EQ(1, NewCheckFailures());
    // The window lives on without its object: messages get the default processing.
    ASSERT_TRUE(::IsWindow(hLeft));
    // With no object behind it, WM_SETTEXT gets default processing and succeeds.
    EXPECT_TRUE(::SetWindowTextW(hLeft, L"Framework test left over"));
    // The test ends the left-over window itself.
    EXPECT_TRUE(::DestroyWindow(hLeft));
}

// Creates a window, makes it the main window and posts the quit message at once, so the message
// loop ends while the main window still exists.
class CQuittingApp : public CAppBase {
public:
    std::unique_ptr<CCountingWindow> m_window;

protected:
    BOOL InitInstance() override
    {
        m_window = std::make_unique<CCountingWindow>();
        if (!m_window->Create())
            return FALSE;
        SetMainWindow(m_window.get());
        ::PostQuitMessage(5);  // the loop ends with the main window still there
        return TRUE;
    }
};

// Main returns the quit code 5. The test expects the app to have destroyed the still-alive main
// window exactly once and cleared both the object's handle and the app's main window, while the
// object itself still exists.
TEST_F(FrameworkTest, AppEndsAMainWindowStillAliveWhileItsObjectExists)
{
    CQuittingApp app;
    EXPECT_EQ(5, app.Main(::GetModuleHandleW(nullptr)));
    // The resource instance is the module given to Main.
    EXPECT_EQ(::GetModuleHandleW(nullptr), app.ResourceInstance());
    ASSERT_NE(nullptr, app.m_window);
    EXPECT_EQ(1, app.m_window->m_destroys);
    EXPECT_EQ(nullptr, app.m_window->Hwnd());
    EXPECT_EQ(nullptr, app.MainWindow());
    EXPECT_EQ(0, NewCheckFailures());
}

// ---- GDI owners ----------------------------------------------------------------------------

TEST_F(FrameworkTest, GdiOwnersHoldNothingAfterAThousandPaints)
{
    CTestWindow window;
    ASSERT_TRUE(window.Create(WS_POPUP | WS_VISIBLE));
    // Counted after the window is made, so the window's own objects do not count.
    const long before = CGdiObjectCount::Live();
    // The handles of the final cycle, kept to prove they were really deleted after the loop.
    HGDIOBJ lastObjects[5] = {};
    HDC lastMemoryDc = nullptr;
    for (int cycle = 0; cycle < 1000; ++cycle) {
        CClientDc dc(window.Hwnd());
        ASSERT_TRUE(dc);
        const RECT rect = {8, 8, 72, 40};
        CMemoryCanvas canvas(dc.Get(), rect);
        ASSERT_TRUE(canvas.IsValid());
        CFontOwner font(
            ::CreateFontW(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma"));
        CBrushOwner brush(::CreateSolidBrush(RGB(cycle % 256, 20, 30)));
        CPenOwner pen(::CreatePen(PS_SOLID, 2, RGB(0, cycle % 256, 0)));
        void* pixels = nullptr;
        CBitmapOwner dib = CreateDibSection(8, 8, 32, DibRows::TopDown, &pixels);
        ASSERT_TRUE(dib);
        if (cycle == 0) {  // client DC, canvas DC and bitmap, font, brush, pen, section
            EXPECT_EQ(before + 7, CGdiObjectCount::Live());
        }
        {
            // The selections sit in their own block, so the old objects are back in the canvas DC
            // before the owners delete the font, brush and pen at the end of the cycle.
            CGdiSelection fontSelection(canvas.Dc(), font.Get());
            CGdiSelection brushSelection(canvas.Dc(), brush.Get());
            CGdiSelection penSelection(canvas.Dc(), pen.Get());
            ASSERT_TRUE(fontSelection.IsSelected() && brushSelection.IsSelected() &&
                        penSelection.IsSelected());
            ::Rectangle(canvas.Dc(), rect.left, rect.top, rect.right, rect.bottom);
            ::TextOutW(canvas.Dc(), rect.left + 2, rect.top + 2, L"LED", 3);
            // Writes straight into the section's memory; cycle % 64 stays within the 8 by 8 = 64
            // pixels.
            static_cast<uint32_t*>(pixels)[cycle % 64] = 0x00FF00FF;
            // Present copies the canvas rectangle onto the client DC.
            EXPECT_TRUE(canvas.Present());
        }
        // The fifth handle is the bitmap the canvas DC has selected, its own.
        HGDIOBJ objects[5] = {font.Get(), brush.Get(), pen.Get(), dib.Get(),
                              ::GetCurrentObject(canvas.Dc(), OBJ_BITMAP)};
        std::copy(objects, objects + 5, lastObjects);
        lastMemoryDc = canvas.Dc();
    }
    // After 1000 cycles the count must be back where it started, so no cycle kept anything.
    EXPECT_EQ(before, CGdiObjectCount::Live());
    // Really deleted, not only uncounted: none of the last cycle's objects exists any more.
    for (HGDIOBJ object : lastObjects)
        EXPECT_EQ(0u, ::GetObjectType(object)) << object;
    EXPECT_EQ(0u, ::GetObjectType(lastMemoryDc));
}

TEST_F(FrameworkTest, CanvasPaintsAtTheTargetsCoordinatesAndPresentsOnlyItsRectangle)
{
    // White everywhere, so any pixel the canvas did not present stays white.
    CPixelTarget target(40, 40);
    CBrushOwner white(::CreateSolidBrush(RGB(255, 255, 255)));
    const RECT all = {0, 0, 40, 40};
    ::FillRect(target.Dc(), &all, white.Get());

    // Right and bottom are exclusive: the canvas covers x 10 to 29 and y 20 to 29.
    const RECT rect = {10, 20, 30, 30};
    {
        CMemoryCanvas canvas(target.Dc(), rect);
        ASSERT_TRUE(canvas.IsValid());
        CBrushOwner red(::CreateSolidBrush(RGB(255, 0, 0)));
        ::FillRect(canvas.Dc(), &rect, red.Get());
        // Drawing goes into the canvas's own bitmap; the target is unchanged until Present.
        EXPECT_EQ(DibColour(RGB(255, 255, 255)), target.At(15, 25));  // not before Present
        ASSERT_TRUE(canvas.Present());
    }
    EXPECT_EQ(DibColour(RGB(255, 0, 0)), target.At(10, 20));
    EXPECT_EQ(DibColour(RGB(255, 0, 0)), target.At(29, 29));
    // x 9 and x 30 lie just outside the rectangle and stay white.
    EXPECT_EQ(DibColour(RGB(255, 255, 255)), target.At(9, 20));
    EXPECT_EQ(DibColour(RGB(255, 255, 255)), target.At(30, 29));
}

TEST_F(FrameworkTest, KeptCanvasBitmapServesFollowingPaintsAndGoesWhenUnused)
{
    CPixelTarget target(60, 60);
    const long before = CGdiObjectCount::Live();
    CCanvasKeeper keeper;
    // The first loan makes a 40 by 30 bitmap.
    HBITMAP first = keeper.Lend(40, 30);
    ASSERT_NE(nullptr, first);
    // 20 by 30 fits inside 40 by 30, so the same bitmap is lent again.
    EXPECT_EQ(first, keeper.Lend(20, 30)) << "a smaller paint takes the same bitmap";
    // 50 rows do not fit in 30, so a new bitmap of the larger width and height, 40 by 50, replaces
    // the first, which is deleted.
    HBITMAP grown = keeper.Lend(20, 50);
    ASSERT_NE(nullptr, grown);
    BITMAP size = {};
    ASSERT_EQ(static_cast<int>(sizeof size), ::GetObjectW(grown, sizeof size, &size));
    EXPECT_EQ(40, size.bmWidth) << "grown to hold both sizes";
    // abs, since a top-down bitmap reports a negative height.
    EXPECT_EQ(50, std::abs(size.bmHeight));
    EXPECT_EQ(0u, ::GetObjectType(first));

    // A canvas on the lent bitmap paints at the target's coordinates; its pixels start at its
    // rectangle's top left, whatever the bitmap's size.
    const RECT rect = {10, 20, 30, 30};
    {
        // Lends 20 by 10, which fits in the kept 40 by 50 bitmap, so the canvas uses that one.
        const CMemoryCanvas canvas(target.Dc(), rect, keeper.Lend(20, 10));
        ASSERT_TRUE(canvas.IsValid());
        CBrushOwner red(::CreateSolidBrush(RGB(255, 0, 0)));
        ::FillRect(canvas.Dc(), &rect, red.Get());
        const CanvasPixels pixels = canvas.Pixels();
        ASSERT_NE(nullptr, pixels.Bits);
        // The row width is the kept bitmap's 40 pixels, not the rectangle's 20.
        EXPECT_EQ(40, pixels.Width);
        uint32_t topLeft = 0;
        std::memcpy(&topLeft, pixels.Bits, 4);
        EXPECT_EQ(DibColour(RGB(255, 0, 0)), topLeft & 0x00FFFFFF);
        // The row below the rectangle was not painted.
        uint32_t below = 0;
        // The rectangle is 10 rows high, so row 10 of the bitmap is the first one not painted.
        std::memcpy(&below, pixels.Bits + 10 * pixels.RowBytes, 4);
        EXPECT_NE(DibColour(RGB(255, 0, 0)), below & 0x00FFFFFF);
        ASSERT_TRUE(canvas.Present());
    }
    EXPECT_EQ(DibColour(RGB(255, 0, 0)), target.At(29, 29));
    EXPECT_NE(DibColour(RGB(255, 0, 0)), target.At(30, 29));

    // The first check after a loan keeps the bitmap and says so; the next check, with no loan
    // between, releases it.
    EXPECT_TRUE(keeper.ReleaseIfUnused()) << "lent since the last check: kept";
    EXPECT_FALSE(keeper.ReleaseIfUnused()) << "not lent since: released";
    EXPECT_FALSE(keeper.Holds());
    EXPECT_EQ(0u, ::GetObjectType(grown));
    EXPECT_EQ(before, CGdiObjectCount::Live());
    // A zero-width loan gives no bitmap.
    EXPECT_EQ(nullptr, keeper.Lend(0, 10));
}

// Reads where each paint may draw, as the main window's paint does.
class CDrawableRegionWindow : public CTestWindow {
public:
    RECT m_lastBox = {};
    // ERROR until a paint has read a region.
    int m_lastKind = ERROR;

protected:
    // Asks the paint DC for the region it may draw in; GetRgnBox returns the region's kind and its
    // bounds.
    void OnPaint() override
    {
        CPaintDc paint(Hwnd());
        CRegionOwner region(::CreateRectRgn(0, 0, 0, 0));
        m_lastKind = paint.DrawableRegion(region.Get()) ? ::GetRgnBox(region.Get(), &m_lastBox)
                                                        : ERROR;
    }
};

TEST_F(FrameworkTest, APaintDrawsWhereTheUpdateRegionIsInClientCoordinates)
{
    CDrawableRegionWindow window;
    // Away from the screen's corner: the DC's own region is in screen coordinates.
    ASSERT_TRUE(window.Create(WS_POPUP | WS_VISIBLE, 200, 150));
    ::UpdateWindow(window.Hwnd());
    // Counted after the first paint, so the next paint's objects must all be gone again by the
    // end.
    const long before = CGdiObjectCount::Live();
    // Two pieces: the region keeps its shape, not only its bounds.
    const RECT corner = {10, 10, 50, 30};
    // Two separate rectangles; their union as one region is complex, not a single rectangle.
    const RECT other = {100, 60, 120, 80};
    ::InvalidateRect(window.Hwnd(), &corner, FALSE);
    ::InvalidateRect(window.Hwnd(), &other, FALSE);
    ::UpdateWindow(window.Hwnd());
    EXPECT_EQ(COMPLEXREGION, window.m_lastKind);
    // The bounds of both rectangles together, in client coordinates: from 10,10 to 120,80.
    const RECT box = {10, 10, 120, 80};
    EXPECT_TRUE(::EqualRect(&box, &window.m_lastBox))
        << window.m_lastBox.left << "," << window.m_lastBox.top << " " << window.m_lastBox.right
        << "," << window.m_lastBox.bottom;
    // The paint DC and the region made in OnPaint were both freed.
    EXPECT_EQ(before, CGdiObjectCount::Live());
}

TEST_F(FrameworkTest, OwnersDeleteWhatTheyHeldWhenGivenAnotherAndSelectionsPutTheOldBack)
{
    const long before = CGdiObjectCount::Live();
    CMemoryDcOwner dc(::CreateCompatibleDC(nullptr));
    // A fresh memory DC has its own default bitmap selected, which the selection must put back.
    const HGDIOBJ dcOwnBitmap = ::GetCurrentObject(dc.Get(), OBJ_BITMAP);
    CBitmapOwner bitmap(::CreateCompatibleBitmap(dc.Get(), 4, 4));
    const HBITMAP first = bitmap.Get();
    {
        CGdiSelection selection(dc.Get(), first);
        EXPECT_EQ(first, ::GetCurrentObject(dc.Get(), OBJ_BITMAP));
    }
    EXPECT_EQ(dcOwnBitmap, ::GetCurrentObject(dc.Get(), OBJ_BITMAP));

    // Reset deletes the first bitmap before holding the new one.
    bitmap.Reset(::CreateCompatibleBitmap(dc.Get(), 8, 8));
    EXPECT_EQ(0u, ::GetObjectType(first));
    EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), ::GetObjectType(bitmap.Get()));
    // Two more than at the start: the DC and the second bitmap.
    EXPECT_EQ(before + 2, CGdiObjectCount::Live());

    // Moving passes the handle on, leaving the source empty and the count unchanged.
    CBitmapOwner moved(std::move(bitmap));
    EXPECT_FALSE(bitmap);
    EXPECT_EQ(before + 2, CGdiObjectCount::Live());
}

struct RegionCase {
    bool liveWindow;
    bool given;
};

class RegionTest : public FrameworkTest, public ::testing::WithParamInterface<RegionCase> {};

// A region given to a live window belongs to the window from then on; given to a destroyed one,
// the owner keeps it.
TEST_P(RegionTest, ARegionTheWindowTookIsNoLongerHeld)
{
    CTestWindow window;
    ASSERT_TRUE(window.Create(WS_POPUP));
    HWND hWnd = window.Hwnd();
    // The handle is kept but no longer names a window.
    if (!GetParam().liveWindow)
        window.DestroyWindow();
    const long before = CGdiObjectCount::Live();
    CRegionOwner region(::CreateRectRgn(0, 0, 20, 10));
    const HRGN hRegion = region.Get();
    EXPECT_EQ(before + 1, CGdiObjectCount::Live());

    // GiveToWindow reports whether the window took the region; when it did, the owner is empty and
    // the count is back to before.
    EXPECT_EQ(GetParam().given, region.GiveToWindow(hWnd, FALSE) != FALSE);
    if (GetParam().given) {
        EXPECT_FALSE(region);
        EXPECT_EQ(before, CGdiObjectCount::Live());
        CRegionOwner copy(::CreateRectRgn(0, 0, 0, 0));
        // The window's region, copied out, is the 20 by 10 rectangle given.
        EXPECT_EQ(SIMPLEREGION, ::GetWindowRgn(hWnd, copy.Get()));
        RECT box = {};
        ::GetRgnBox(copy.Get(), &box);
        EXPECT_EQ(20, box.right);
        EXPECT_EQ(10, box.bottom);
    } else {
        // Not taken: still held, and deleted by Reset like any owned region.
        EXPECT_EQ(hRegion, region.Get());  // still ours, deleted with the owner
        EXPECT_EQ(before + 1, CGdiObjectCount::Live());
        region.Reset();
        EXPECT_EQ(0u, ::GetObjectType(hRegion));
    }
}

// A live window that takes the region, and a destroyed one that cannot.
INSTANTIATE_TEST_SUITE_P(Framework, RegionTest,
                         ::testing::Values(RegionCase{true, true}, RegionCase{false, false}));

// ---- Mouse helpers -------------------------------------------------------------------------

class CMouseControl : public CControlBase {
public:
    CMouseCapture m_capture;

protected:
    // Capture starts on a press and ends on release; OnCaptureChanged tells the helper when the
    // system gives the capture to another window.
    void OnLButtonDown(UINT, POINT) override { m_capture.Begin(Hwnd()); }
    void OnLButtonUp(UINT, POINT) override { m_capture.End(); }
    void OnCaptureChanged(HWND) override { m_capture.OnCaptureChanged(); }
};

class MouseHelperTest : public FrameworkTest {
protected:
    // A visible parent at 400,400 with one 60 by 30 static control at its top left; SS_NOTIFY
    // makes the static send mouse notifications.
    void SetUp() override
    {
        FrameworkTest::SetUp();
        ASSERT_TRUE(m_parent.Create(WS_POPUP | WS_VISIBLE, 400, 400));
        const RECT rect = {0, 0, 60, 30};
        ASSERT_TRUE(
            m_control.Create(L"STATIC", L"", WS_VISIBLE | SS_NOTIFY, rect, m_parent.Hwnd(), 1));
        ASSERT_EQ(1, CountChildWindows(m_parent.Hwnd()));
    }
    void TearDown() override
    {
        // Destroying the parent destroys the control too.
        m_parent.DestroyWindow();
        EXPECT_EQ(0, NewCheckFailures());
    }

    CTestWindow m_parent;
    CMouseControl m_control;
};

TEST_F(MouseHelperTest, CaptureHeldWhilePressedAndForgottenWhenTheSystemTakesIt)
{
    ::SendMessageW(m_control.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(m_control.Hwnd(), ::GetCapture());
    EXPECT_TRUE(m_control.m_capture.IsCaptured());
    ::SendMessageW(m_control.Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_FALSE(m_control.m_capture.IsCaptured());

    ::SendMessageW(m_control.Hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ::SetCapture(m_parent.Hwnd());  // someone else takes it
    EXPECT_FALSE(m_control.m_capture.IsCaptured());
    ::SendMessageW(m_control.Hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(m_parent.Hwnd(), ::GetCapture());  // not the control's to release
    ::ReleaseCapture();
}

// ---- Application manifest ------------------------------------------------------------------

TEST(ApplicationManifestTest, BothProgramsCarryCommonControlsSixAndPerMonitorDpiAwareness)
{
    for (const wchar_t* program : {L"hid.exe", L"Gaming.exe"}) {
        SCOPED_TRACE(std::string(program, program + wcslen(program)));
        const std::wstring path = wtk::DistPath(program);
        // Loaded as data and image resources only, so none of the program's code runs.
        const HMODULE image = ::LoadLibraryExW(
            path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(nullptr, image) << "no " << std::string(path.begin(), path.end());
        // Resource type 24 is RT_MANIFEST; id 1 is the manifest used when the program starts.
        const HRSRC found = ::FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
        ASSERT_NE(nullptr, found);
        const char* data = static_cast<const char*>(::LockResource(::LoadResource(image, found)));
        // Copied into a string so the text survives the unload below.
        const std::string manifest(data, ::SizeofResource(image, found));
        ::FreeLibrary(image);

        EXPECT_NE(std::string::npos, manifest.find("Microsoft.Windows.Common-Controls"));
        EXPECT_NE(std::string::npos, manifest.find("version=\"6.0.0.0\""));
        // Each of the four identifiers must appear somewhere in the manifest text.
        for (const char* os :
             {"35138b9a-5d96-4fbd-8e2d-a2440225f93a", "4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38",
              "1f676c76-80e1-4239-95bb-83d0f6d0da78", "8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a"})
            EXPECT_NE(std::string::npos, manifest.find(os)) << os;
        // Per monitor (version 2) where the system has it, the system's scale before.
        EXPECT_NE(std::string::npos, manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"));
        // The older element that systems without the dpiAwareness element read.
        EXPECT_NE(std::string::npos, manifest.find(">true/pm</dpiAware>"));
    }
}

// ---- Accessible objects -------------------------------------------------------------------

// A control that keeps its words out of its window text, as the skinned ones do, and tells a
// screen reader what it is.
class CSpokenControl : public CControlBase, public CAccessibleFacts {
public:
    // Fixed answers except state and value, which follow the two public fields so the test can
    // change them.
    std::wstring AccessibleName() const override { return L"One colour for all"; }
    long AccessibleRole() const override { return ROLE_SYSTEM_CHECKBUTTON; }
    long AccessibleState() const override { return m_checked ? STATE_SYSTEM_CHECKED : 0; }
    std::wstring AccessibleValue() const override { return std::to_wstring(m_value); }

    bool m_checked = true;
    int m_value = 42;

protected:
    // The control serves as its own facts.
    CAccessibleFacts* AccessibleFacts() override { return this; }
};

TEST_F(FrameworkTest, AControlAnswersAScreenReaderWithItsOwnFactsAndLetsGoWithItsWindow)
{
    // COM must be running on this thread to get and use an IAccessible.
    ASSERT_TRUE(SUCCEEDED(::CoInitialize(nullptr)));
    {
        CTestWindow parent;
        ASSERT_TRUE(parent.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        CSpokenControl control;
        // Empty window text, so any name the reader hears must come from the facts.
        ASSERT_TRUE(control.Create(L"STATIC", L"", WS_VISIBLE, RECT{10, 10, 110, 40},
                                   parent.Hwnd(), 5));
        CComRef<IAccessible> object;
        ASSERT_EQ(S_OK, ::AccessibleObjectFromWindow(control.Hwnd(), OBJID_CLIENT,
                                                     __uuidof(IAccessible), object.ReceiveVoid()));
        BSTR text = nullptr;
        ASSERT_EQ(S_OK, object->get_accName(wtk::ChildSelf(), &text));
        EXPECT_STREQ(L"One colour for all", text);
        ::SysFreeString(text);
        VARIANT role;
        ASSERT_EQ(S_OK, object->get_accRole(wtk::ChildSelf(), &role));
        EXPECT_EQ(ROLE_SYSTEM_CHECKBUTTON, role.lVal);
        VARIANT state;
        ASSERT_EQ(S_OK, object->get_accState(wtk::ChildSelf(), &state));
        // Only the checked bit is compared; the standard object may add other state bits.
        EXPECT_EQ(STATE_SYSTEM_CHECKED, state.lVal & STATE_SYSTEM_CHECKED);
        // The facts are asked at each question: a change shows at once.
        control.m_checked = false;
        control.m_value = 7;
        ASSERT_EQ(S_OK, object->get_accState(wtk::ChildSelf(), &state));
        EXPECT_EQ(0, state.lVal & STATE_SYSTEM_CHECKED);
        ASSERT_EQ(S_OK, object->get_accValue(wtk::ChildSelf(), &text));
        EXPECT_STREQ(L"7", text);
        ::SysFreeString(text);
        // Where it is comes from the system's standard object: the window's place.
        long left = 0, top = 0, width = 0, height = 0;
        // The location comes from the window: RECT{10,10,110,40} gives 100 by 30.
        ASSERT_EQ(S_OK, object->accLocation(&left, &top, &width, &height, wtk::ChildSelf()));
        RECT rect = {};
        ::GetWindowRect(control.Hwnd(), &rect);
        EXPECT_EQ(rect.left, left);
        EXPECT_EQ(100, width);
        EXPECT_EQ(30, height);

        // A reader that keeps the object after the window has gone asks no more of the control.
        parent.DestroyWindow();
        text = nullptr;
        // Once the window is gone, the kept object fails the question and leaves the text null.
        EXPECT_TRUE(FAILED(object->get_accName(wtk::ChildSelf(), &text)));
        EXPECT_EQ(nullptr, text);
    }
    ::CoUninitialize();
}

}  // namespace

