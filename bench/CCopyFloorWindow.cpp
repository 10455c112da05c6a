/*
 * Paints a window with one BitBlt of a bitmap covering its client area and no background erase, so
 * its repaint cost is the floor the other paints are measured against. Create picks the bitmap
 * before the window exists, because OnPaint reads m_picture from the first paint on.
 */
#include "CCopyFloorWindow.h"

#include "CClientDc.h"
#include "CGdiSelection.h"
#include "CPaintDc.h"

BOOL CCopyFloorWindow::Create(const RECT& rect, HWND hParent, const wchar_t* title,
                              const CBitmapOwner* picture)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (picture == nullptr) {
        CClientDc screen(nullptr);
        // A screen-compatible bitmap of the window's own size, so the copy has the same format and
        // extent as a real client area.
        m_ownPicture.Reset(::CreateCompatibleBitmap(screen.Get(), width, height));
        picture = &m_ownPicture;
    }
    m_picture = picture;
    const wchar_t* cls =
        RegisterAnonymousClass(0, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    const DWORD style = (hParent != nullptr ? WS_CHILD : WS_POPUP) | WS_VISIBLE;
    return CreateEx(0, cls, title, style, rect.left, rect.top, width, height, hParent, nullptr);
}

BOOL CCopyFloorWindow::OnEraseBackground(HDC)
{
    // Reporting the erase as done leaves the whole repaint to the one copy.
    return TRUE;
}

void CCopyFloorWindow::OnPaint()
{
    CPaintDc dc(Hwnd());
    RECT client = {};
    ::GetClientRect(Hwnd(), &client);
    CMemoryDcOwner pictureDc(::CreateCompatibleDC(dc.Get()));
    CGdiSelection selection(pictureDc.Get(), m_picture->Get());
    ::BitBlt(dc.Get(), 0, 0, client.right, client.bottom, pictureDc.Get(), 0, 0, SRCCOPY);
}

void CCopyFloorWindow::OnDestroy()
{
    if (::GetParent(Hwnd()) == nullptr)
        ::PostQuitMessage(0);
}
