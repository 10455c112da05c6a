#include "CControlBase.h"

#include <map>

#include "CPaintDc.h"
#include "ModuleInstance.h"

namespace {

// What a subclassed control's window holds in GWLP_USERDATA (which the platform's controls
// leave to the program): its object while bound, and the procedure it had before. A window
// procedure of our own rather than comctl32's subclass: that one looks its data up as a window
// property on every message, a wineserver round trip under Wine, which made each control's
// paint cost more in lookups than in drawing.
struct SubclassLink {
    CControlBase* pSelf;
    WNDPROC baseProc;
};

SubclassLink* LinkOf(HWND hWnd)
{
    return reinterpret_cast<SubclassLink*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
}

void FreeLink(HWND hWnd, SubclassLink* link)
{
    ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
    delete link;
}

// The platform window procedure behind each superclass of this module, by class atom. Filled
// at registration on the window thread, read by every message of those classes.
std::map<ATOM, WNDPROC>& BaseProcedures()
{
    static std::map<ATOM, WNDPROC> s_procedures;
    return s_procedures;
}

}  // namespace

const wchar_t* CControlBase::RegisterSuperclass(const wchar_t* baseClass, const wchar_t* name,
                                                UINT removedClassStyle)
{
    const HINSTANCE module = ThisModuleInstance();
    WNDCLASSEXW existing = {};
    existing.cbSize = sizeof(existing);
    if (::GetClassInfoExW(module, name, &existing))
        return name;
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    if (!::GetClassInfoExW(nullptr, baseClass, &wc))
        return nullptr;
    const WNDPROC baseProcedure = wc.lpfnWndProc;
    wc.style &= ~removedClassStyle;
    wc.lpfnWndProc = &CControlBase::SuperclassProc;
    wc.hInstance = module;
    wc.lpszClassName = name;
    wc.lpszMenuName = nullptr;
    const ATOM atom = ::RegisterClassExW(&wc);
    if (atom == 0)
        return nullptr;
    BaseProcedures()[atom] = baseProcedure;
    return name;
}

LRESULT CALLBACK CControlBase::SuperclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto atom = static_cast<ATOM>(::GetClassLongPtrW(hWnd, GCW_ATOM));
    const auto found = BaseProcedures().find(atom);
    if (found == BaseProcedures().end())
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    return ::CallWindowProcW(found->second, hWnd, message, wParam, lParam);
}

BOOL CControlBase::Attach(HWND hControl)
{
    // A window whose data slot is taken (another object's, or the program's) is left alone.
    if (hControl == nullptr || Hwnd() != nullptr ||
        ::GetWindowThreadProcessId(hControl, nullptr) != ::GetCurrentThreadId() ||
        ::GetWindowLongPtrW(hControl, GWLP_USERDATA) != 0)
        return FALSE;
    auto* link = new SubclassLink{this, nullptr};
    ::SetWindowLongPtrW(hControl, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(link));
    link->baseProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        hControl, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CControlBase::StaticSubclassProc)));
    if (link->baseProc == nullptr) {
        FreeLink(hControl, link);
        return FALSE;
    }
    Bind(hControl, &CControlBase::RemoveSubclass);
    return TRUE;
}

BOOL CControlBase::AttachDlgItem(HWND hDialog, int id)
{
    return Attach(::GetDlgItem(hDialog, id));
}

BOOL CControlBase::Create(const wchar_t* className, const wchar_t* text, DWORD style,
                          const RECT& rect, HWND hParent, int id, DWORD exStyle)
{
    if (Hwnd() != nullptr)
        return FALSE;
    HWND hControl = ::CreateWindowExW(exStyle, className, text, style | WS_CHILD, rect.left,
                                      rect.top, rect.right - rect.left, rect.bottom - rect.top,
                                      hParent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                      ThisModuleInstance(), nullptr);
    if (hControl == nullptr)
        return FALSE;
    if (!Attach(hControl)) {
        ::DestroyWindow(hControl);
        return FALSE;
    }
    return TRUE;
}

void CControlBase::Detach()
{
    if (Hwnd() == nullptr)
        return;
    RemoveSubclass(Hwnd());
    Bind(nullptr, nullptr);
}

LRESULT CALLBACK CControlBase::StaticSubclassProc(HWND hWnd, UINT message, WPARAM wParam,
                                                  LPARAM lParam)
{
    SubclassLink* link = LinkOf(hWnd);
    if (link == nullptr)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    if (link->pSelf == nullptr) {
        // Let go while another procedure was above ours: passed on until the window ends.
        const WNDPROC baseProc = link->baseProc;
        if (message == WM_NCDESTROY)
            FreeLink(hWnd, link);
        return ::CallWindowProcW(baseProc, hWnd, message, wParam, lParam);
    }
    if (message == ObjectQueryMessage())
        return reinterpret_cast<LRESULT>(link->pSelf);
    const LRESULT result = link->pSelf->Dispatch(message, wParam, lParam, nullptr);
    if (message == WM_NCDESTROY && LinkOf(hWnd) == link)
        FreeLink(hWnd, link);  // let go at the end of the window, another procedure above ours
    return result;
}

void CControlBase::RemoveSubclass(HWND hWnd)
{
    SubclassLink* link = LinkOf(hWnd);
    if (link == nullptr)
        return;
    const auto ours = reinterpret_cast<LONG_PTR>(&CControlBase::StaticSubclassProc);
    if (::GetWindowLongPtrW(hWnd, GWLP_WNDPROC) == ours) {
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(link->baseProc));
        FreeLink(hWnd, link);
    } else {
        link->pSelf = nullptr;  // unchained when the window ends
    }
}

LRESULT CControlBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == ReflectedMessage() && wParam == 0 && lParam != 0) {
        OnReflected(*reinterpret_cast<Reflected*>(lParam));
        return 0;
    }
    return CWindowBase::WindowProc(message, wParam, lParam);
}

LRESULT CControlBase::DefaultProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only while bound, when the window holds our link.
    return ::CallWindowProcW(LinkOf(Hwnd())->baseProc, Hwnd(), message, wParam, lParam);
}

void CControlBase::OnReflected(Reflected& r)
{
    switch (r.message) {
        case WM_DRAWITEM:
            // The platform button draws a press or a focus change at once, into its own DC;
            // a button its parent paints has the parent draw it instead.
            if (IsPaintedByParent()) {
                Repaint();
                r.handled = TRUE;
            } else {
                auto* draw = reinterpret_cast<DRAWITEMSTRUCT*>(r.lParam);
                r.handled = OnDrawItem(draw);
                if (r.handled)
                    DrawFocusCueIfFocused(draw->hDC, draw->rcItem);
            }
            r.result = r.handled;
            break;
        case WM_COMMAND:
            r.handled = OnCommandReflect(HIWORD(r.wParam));
            break;
        case WM_NOTIFY:
            r.handled = OnNotifyReflect(reinterpret_cast<NMHDR*>(r.lParam), &r.result);
            break;
        case WM_HSCROLL:
            r.handled = OnHScroll(LOWORD(r.wParam), static_cast<short>(HIWORD(r.wParam)));
            break;
        case WM_VSCROLL:
            r.handled = OnVScroll(LOWORD(r.wParam), static_cast<short>(HIWORD(r.wParam)));
            break;
        default: {  // the WM_CTLCOLOR* family
            HBRUSH brush = OnCtlColor(reinterpret_cast<HDC>(r.wParam), r.message);
            r.handled = brush != nullptr;
            r.result = reinterpret_cast<LRESULT>(brush);
            break;
        }
    }
}

void CControlBase::PaintOwnerDrawnButton()
{
    CPaintDc paint(Hwnd());
    if (paint)
        DrawOwnerDrawnButton(paint.Get());
}

void CControlBase::DrawOwnerDrawnButton(HDC dc)
{
    const LRESULT state = ::SendMessageW(Hwnd(), BM_GETSTATE, 0, 0);
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_BUTTON;
    draw.CtlID = static_cast<UINT>(::GetDlgCtrlID(Hwnd()));
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = ((state & BST_FOCUS) != 0 ? ODS_FOCUS : 0) |
                     ((state & BST_PUSHED) != 0 ? ODS_SELECTED : 0) |
                     (::IsWindowEnabled(Hwnd()) ? 0 : ODS_DISABLED);
    draw.hwndItem = Hwnd();
    draw.hDC = dc;
    ::GetClientRect(Hwnd(), &draw.rcItem);
    // The DC as the platform button hands it over: its font, opaque text background.
    const auto font = reinterpret_cast<HFONT>(::SendMessageW(Hwnd(), WM_GETFONT, 0, 0));
    const HGDIOBJ oldFont = font != nullptr ? ::SelectObject(dc, font) : nullptr;
    const int oldMode = ::SetBkMode(dc, OPAQUE);
    if (OnDrawItem(&draw))
        DrawFocusCueIfFocused(dc, draw.rcItem);
    ::SetBkMode(dc, oldMode);
    if (oldFont != nullptr)
        ::SelectObject(dc, oldFont);
}

void CControlBase::DrawFocusCueIfFocused(HDC dc, const RECT& client)
{
    if (ShowsFocusCues() && ::GetFocus() == Hwnd())
        DrawFocusCue(dc, client);
}

void CControlBase::DrawFocusCue(HDC, const RECT&) {}

BOOL CControlBase::OnDrawItem(DRAWITEMSTRUCT*)
{
    return FALSE;
}
HBRUSH CControlBase::OnCtlColor(HDC, UINT)
{
    return nullptr;
}
BOOL CControlBase::OnCommandReflect(UINT)
{
    return FALSE;
}
BOOL CControlBase::OnNotifyReflect(NMHDR*, LRESULT*)
{
    return FALSE;
}
BOOL CControlBase::OnHScroll(UINT, int)
{
    return FALSE;
}
BOOL CControlBase::OnVScroll(UINT, int)
{
    return FALSE;
}
