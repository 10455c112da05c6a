/*
 * Implements the skinned drop-down. The four face pictures are loaded, then stretched to the rows'
 * total height in OnInitDialog, and one list button per visible row is laid over the painted
 * normal face. FillRows maps the window of entries starting at m_FirstShown onto those fixed
 * buttons, so scrolling and keyboard moves only relabel rows. Highlight keeps the row of the
 * highlighted entry checked. A click on a row is turned back into an entry index and posted to the
 * owner.
 */
#include "CPngBtnMenu.h"

#include <algorithm>

#include "BitmapCopy.h"
#include "CClientDc.h"
#include "CGdiSelection.h"
#include "CPaintDc.h"
#include "CPictureDecoding.h"
#include "DibSection.h"
#include "MenuLayout.h"
#include "PictureLoading.h"
#include "SkinMenuResource.h"

namespace {

// The menu is the owner's own, not one opened from another menu's row.
const int32_t kOwnersMenuLevel = -1;
// The rows fill the face from edge to edge.
const int kFaceMargin = 0;
// These are the text colours for a pressed row and for a disabled row, passed to every row by
// FillRows.
const COLORREF kPressedText = RGB(255, 255, 255);
const COLORREF kDisabledRowText = RGB(70, 70, 70);

// `face` (width x its height) made `total` rows high in a new 32-bit bitmap: the
// rows of the plan, or the whole face scaled when there is no band to repeat.
void StretchFace(HDC dc, CBitmapOwner& face, int width, int total, int cap)
{
    // A face that failed to load stays empty; the other faces are still stretched.
    if (!face)
        return;
    const int height = BitmapSize(face.Get()).cy;
    CBitmapOwner stretched = CreateDibSection(width, total, 32, DibRows::TopDown);
    CMemoryDcOwner sourceDc(::CreateCompatibleDC(dc));
    CMemoryDcOwner targetDc(::CreateCompatibleDC(dc));
    // On any creation failure the face keeps its original height.
    if (!stretched || !sourceDc || !targetDc)
        return;
    {
        CGdiSelection source(sourceDc.Get(), face.Get());
        CGdiSelection target(targetDc.Get(), stretched.Get());
        if (!source.IsSelected() || !target.IsSelected())
            return;
        // MenuStretchPlan gives row copies from source to target; an empty plan scales the whole
        // face with HALFTONE, which needs the brush origin reset after the mode is set.
        const std::vector<MenuRowCopy> plan = MenuStretchPlan(height, total, cap);
        if (plan.empty()) {
            ::SetStretchBltMode(targetDc.Get(), HALFTONE);
            ::SetBrushOrgEx(targetDc.Get(), 0, 0, nullptr);
            ::StretchBlt(targetDc.Get(), 0, 0, width, total, sourceDc.Get(), 0, 0, width, height,
                         SRCCOPY);
        }
        for (const MenuRowCopy& copy : plan)
            ::BitBlt(targetDc.Get(), 0, copy.TargetTop, width, copy.Rows, sourceDc.Get(), 0,
                     copy.SourceTop, SRCCOPY);
    }
    // The selections end with the inner block, so the stretched bitmap is deselected before it
    // replaces the face.
    face = std::move(stretched);
}

}  // namespace

// A value of -1 for m_VisibleRows and m_RowHeight means all entries and the face's height;
// OnInitDialog resolves both.
CPngBtnMenu::CPngBtnMenu(HWND hOwner)
    : m_hOwner(hOwner),
      m_VisibleRows(-1),
      m_FirstShown(0),
      m_Highlighted(-1),
      m_pHighlightedRow(nullptr),
      m_RowHeight(-1),
      m_TextAlign(1),
      m_TextMargin(0),
      m_RowFontHeight(18),
      m_X(0),
      m_Y(0),
      m_DisabledColor(RGB(128, 128, 128)),
      m_EntryColor(RGB(255, 255, 255)),
      m_HoverColor(RGB(216, 38, 48))
{
}

void CPngBtnMenu::SetMenuSkin(const wchar_t* normal, const wchar_t* over, const wchar_t* down,
                              const wchar_t* disable)
{
    // One decoding run for all four loads lets them share one imaging factory and decoder class.
    const CPictureDecoding pictureRun;
    LoadPngPremultiplied(normal, m_Normal);
    LoadPngPremultiplied(over, m_Over);
    LoadPngPremultiplied(down, m_Down);
    LoadPngPremultiplied(disable, m_Disable);
}

void CPngBtnMenu::SetItemTextLayout(int align, int margin)
{
    m_TextAlign = align;
    m_TextMargin = margin;
}

void CPngBtnMenu::SetMenuColors()
{
    m_EntryColor = RGB(153, 153, 153);
    m_DisabledColor = RGB(153, 153, 153);
    m_HoverColor = RGB(255, 255, 255);
}

void CPngBtnMenu::SetMenuOrigin(int x, int y)
{
    m_X = x;
    m_Y = y;
}

void CPngBtnMenu::AddMenuItem(const wchar_t* text, int identifier, int value, bool enabled)
{
    m_Entries.push_back(MakeMenuEntry(text, identifier, value, enabled));
}

BOOL CPngBtnMenu::Create(HINSTANCE hResources, HWND hParent)
{
    return CDialogBase::Create(hResources, MAKEINTRESOURCEW(IDD_SKINMENU), hParent);
}

void CPngBtnMenu::ShowMenu()
{
    ::ShowWindow(Hwnd(), SW_SHOW);
}

BOOL CPngBtnMenu::OnInitDialog()
{
    const BOOL result = CDialogBase::OnInitDialog();
    // The normal face gives the menu's width and its default row height, and StretchFaces uses its
    // width for all four faces.
    const SIZE face = BitmapSize(m_Normal.Get());
    const int rowWidth = face.cx - 2 * kFaceMargin;
    if (m_RowHeight == -1)
        m_RowHeight = face.cy;
    const int entries = static_cast<int>(m_Entries.size());
    // MenuVisibleRows turns the requested count into the number of rows to make.
    m_VisibleRows = MenuVisibleRows(m_VisibleRows, entries);
    const int total = MenuTotalHeight(m_VisibleRows, m_RowHeight, kFaceMargin);
    // The four faces are stretched only when the rows' total is positive and differs from the
    // face's height; otherwise they are used as loaded.
    if (total != face.cy && total > 0)
        StretchFaces(total);
    // Rows are made after stretching because each row cuts its state pictures from the faces at
    // its own rectangle.
    CreateRows(rowWidth);
    // Exactly the face: the menu is one piece, its edges and corners the face's own.
    ::SetWindowPos(Hwnd(), nullptr, m_X, m_Y, face.cx, total, SWP_NOZORDER | SWP_SHOWWINDOW);
    // FillRows(0) labels the rows from the first entry and applies the current highlight.
    FillRows(0);
    return result;
}

void CPngBtnMenu::StretchFaces(int total)
{
    const int width = BitmapSize(m_Normal.Get()).cx;
    CClientDc dc(Hwnd());
    // Without a client DC or a loaded normal face, the faces stay as loaded.
    if (!dc || width <= 0)
        return;
    for (CBitmapOwner* face : {&m_Normal, &m_Over, &m_Down, &m_Disable})
        StretchFace(dc.Get(), *face, width, total, m_RowHeight);
}

void CPngBtnMenu::CreateRows(int rowWidth)
{
    // A row whose window cannot be created is skipped, so m_Rows can hold fewer buttons than
    // m_VisibleRows; later code indexes by m_Rows.size().
    for (int i = 0; i < m_VisibleRows; ++i) {
        const MenuRect place = MenuRowRect(i, rowWidth, m_RowHeight, kFaceMargin, kFaceMargin);
        const RECT rect = {place.Left, place.Top, place.Right, place.Bottom};
        auto row = std::make_unique<CPngListBtn>();
        if (!row->Create(L"", WS_VISIBLE | BS_PUSHBUTTON, rect, Hwnd(), 0))
            continue;
        // Each row's four state pictures are the parts of the faces under its own rectangle.
        row->SetStateImages(rect.left, rect.top, rect.right, rect.bottom, m_Normal, m_Over, m_Down,
                            m_Disable);
        row->SetTextAlign(m_TextAlign);
        const wchar_t* text = static_cast<size_t>(i) < m_Entries.size() ? m_Entries[i].Text : L"";
        row->SetText(text, m_TextMargin, -1);
        row->SetTooltipText(text, TRUE);
        row->SetFontHeight(m_RowFontHeight);
        row->SetScale(m_Scale);
        row->SetAccessibleRole(ROLE_SYSTEM_MENUITEM);
        ::MoveWindow(row->Hwnd(), rect.left, rect.top, rect.right - rect.left,
                     rect.bottom - rect.top, TRUE);
        m_Rows.push_back(std::move(row));
    }
}

void CPngBtnMenu::FillRows(int first)
{
    const int entries = static_cast<int>(m_Entries.size());
    // MenuClampFirstShown keeps the requested first entry within what the entries allow.
    m_FirstShown = MenuClampFirstShown(first, entries, m_VisibleRows);
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        const int index = m_FirstShown + static_cast<int>(i);
        // A row past the last entry gets an empty, disabled entry and is hidden by the empty-text
        // check.
        const BMPMENUINFO entry = index < entries ? m_Entries[static_cast<size_t>(index)]
                                                  : MakeMenuEntry(L"", 0, 0, false);
        CPngListBtn& row = *m_Rows[i];
        ::ShowWindow(row.Hwnd(), entry.Text[0] == 0 ? SW_HIDE : SW_SHOW);
        row.SetText(entry.Text, m_TextMargin, -1);
        // The tip follows the row's entry while the list scrolls.
        row.SetTooltipText(entry.Text, TRUE);
        // A disabled entry uses the disabled colour for both normal and hover, so hovering it
        // shows no change.
        const COLORREF normal = entry.Enabled ? m_EntryColor : m_DisabledColor;
        const COLORREF hover = entry.Enabled ? m_HoverColor : m_DisabledColor;
        row.SetTextColors(normal, hover, kPressedText, kDisabledRowText);
    }
    // Re-applying the highlight moves the check to whichever row now shows that entry, or clears
    // it when no row does.
    Highlight(m_Highlighted);
}

void CPngBtnMenu::FocusEntry(int entry)
{
    const int entries = static_cast<int>(m_Entries.size());
    const int rows = static_cast<int>(m_Rows.size());
    if (entries == 0 || rows == 0)
        return;
    // The entry is clamped to the list: pressing Up on the first entry asks for -1 and stays on 0.
    entry = std::min(std::max(entry, 0), entries - 1);
    // The list scrolls just enough: an entry above the window becomes the first row and one below
    // becomes the last; with 5 rows showing entries 0 to 4, entry 7 calls FillRows(3).
    if (entry < m_FirstShown)
        FillRows(entry);
    else if (entry >= m_FirstShown + rows)
        FillRows(entry - rows + 1);
    const int row = entry - m_FirstShown;
    // FillRows may clamp the first shown entry, so the row is checked again before it is used.
    if (row < 0 || row >= rows)
        return;
    // Clearing UISF_HIDEFOCUS on every row makes the focus ring visible during keyboard
    // navigation.
    for (const auto& each : m_Rows)
        ::SendMessageW(each->Hwnd(), WM_UPDATEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    ::SetFocus(m_Rows[static_cast<size_t>(row)]->Hwnd());
}

int CPngBtnMenu::FocusedEntry() const
{
    const HWND hFocus = ::GetFocus();
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        // Only the row buttons count; focus elsewhere, or no focus at all, gives -1.
        if (hFocus != nullptr && m_Rows[i]->Hwnd() == hFocus)
            return m_FirstShown + static_cast<int>(i);
    }
    return -1;
}

BOOL CPngBtnMenu::PreTranslateMessage(MSG* pMsg)
{
    const int focused = FocusedEntry();
    // Keys are handled here only while a row has the focus; all other messages and keys go through
    // the base class.
    if (pMsg->message != WM_KEYDOWN || focused < 0)
        return CDialogBase::PreTranslateMessage(pMsg);
    switch (pMsg->wParam) {
        case VK_UP:
            FocusEntry(focused - 1);
            return TRUE;
        case VK_DOWN:
            FocusEntry(focused + 1);
            return TRUE;
        case VK_HOME:
            FocusEntry(0);
            return TRUE;
        case VK_END:
            // End on an empty list asks for -1, and FocusEntry returns at once when there are no
            // entries.
            FocusEntry(static_cast<int>(m_Entries.size()) - 1);
            return TRUE;
        default:
            return CDialogBase::PreTranslateMessage(pMsg);
    }
}

void CPngBtnMenu::Highlight(int entry)
{
    const int entries = static_cast<int>(m_Entries.size());
    // MenuHighlightRow gives the visible row showing the entry, or an out-of-range row when none
    // shows it.
    const int row = MenuHighlightRow(entry, entries, m_FirstShown, m_VisibleRows);
    if (row < 0 || static_cast<size_t>(row) >= m_Rows.size()) {
        if (m_pHighlightedRow != nullptr)
            m_pHighlightedRow->SetChecked(0);
        m_pHighlightedRow = nullptr;
    } else {
        CPngListBtn* shown = m_Rows[static_cast<size_t>(row)].get();
        // The previously checked row is unchecked before the new one is checked.
        if (m_pHighlightedRow != nullptr && m_pHighlightedRow != shown)
            m_pHighlightedRow->SetChecked(0);
        shown->SetChecked(1);
        m_pHighlightedRow = shown;
    }
    // An entry outside the list clears the highlight; one that is only scrolled out of view is
    // still remembered.
    m_Highlighted = entry >= entries || entry < 0 ? -1 : entry;
}

BOOL CPngBtnMenu::OnCommand(UINT id, UINT notifyCode, HWND hControl)
{
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        // Only notifications from the row buttons are taken; every one of them is consumed, but
        // only BN_CLICKED acts.
        if (hControl == nullptr || m_Rows[i]->Hwnd() != hControl)
            continue;
        if (notifyCode == BN_CLICKED)
            OnRowClicked(i);
        return TRUE;
    }
    return CDialogBase::OnCommand(id, notifyCode, hControl);
}

void CPngBtnMenu::OnRowClicked(size_t row)
{
    // The row becomes an entry through the scroll offset: row 2 with entries shown from 4 is entry
    // 6.
    const size_t index = static_cast<size_t>(m_FirstShown) + row;
    if (index >= m_Entries.size())
        return;
    const BMPMENUINFO& entry = m_Entries[index];
    // An entry with a submenu, or a disabled entry, posts nothing.
    if (entry.HasSubmenu || !entry.Enabled)
        return;
    const int identifier = entry.Identifier;
    Highlight(static_cast<int>(index));
    // The owner given at construction receives the click; without one, the parent window does.
    HWND hTarget = m_hOwner != nullptr ? m_hOwner : ::GetParent(Hwnd());
    // The click is posted rather than sent, so the owner handles it after this handler returns.
    if (hTarget != nullptr)
        ::PostMessageW(
            hTarget, WM_SKINMENU_CLICK,
            static_cast<WPARAM>(MenuClickWParam(kOwnersMenuLevel, static_cast<int>(index))),
            static_cast<LPARAM>(MenuClickLParam(identifier)));
}

void CPngBtnMenu::OnScroll(int code, int position)
{
    // MenuScrollTarget turns the scroll code and position into a new first entry, which FillRows
    // then clamps.
    FillRows(MenuScrollTarget(code, position, m_FirstShown, m_VisibleRows,
                              static_cast<int>(m_Entries.size())));
}

LRESULT CPngBtnMenu::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The rows' wheel requests come without a scroll bar.
    if (message == WM_VSCROLL && lParam == 0) {
        // The low word carries the scroll code and the high word the position.
        OnScroll(LOWORD(wParam), HIWORD(wParam));
        return 0;
    }
    return CDialogBase::WindowProc(message, wParam, lParam);
}

void CPngBtnMenu::OnPaint()
{
    CPaintDc paint(Hwnd());
    if (!paint)
        return;
    CMemoryDcOwner faceDc(::CreateCompatibleDC(paint.Get()));
    if (!faceDc || !m_Normal)
        return;
    const SIZE face = BitmapSize(m_Normal.Get());
    CGdiSelection selection(faceDc.Get(), m_Normal.Get());
    ::BitBlt(paint.Get(), 0, 0, face.cx, face.cy, faceDc.Get(), 0, 0, SRCCOPY);
}

BOOL CPngBtnMenu::OnEraseBackground(HDC)
{
    // Returning TRUE skips erasing, since OnPaint copies the whole face.
    return TRUE;  // the paint covers the face
}

void CPngBtnMenu::OnDestroy()
{
    // The highlight pointer is cleared before the rows are destroyed so it never refers to a freed
    // button.
    m_pHighlightedRow = nullptr;
    for (const std::unique_ptr<CPngListBtn>& row : m_Rows)
        row->DestroyWindow();
    m_Rows.clear();
    // The entries are dropped together with the rows.
    m_Entries.clear();
    CDialogBase::OnDestroy();
}
