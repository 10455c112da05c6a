#include "CSliderWindow.h"

#include "SliderMessage.h"

BOOL CSliderWindow::CreateSliderWindow(int left, int top, int right, int bottom, HWND hParent,
                                       int32_t identifier)
{
    m_rect = RECT{left, top, right, bottom};
    m_hParent = hParent;
    m_identifier = identifier;
    const wchar_t* className =
        RegisterAnonymousClass(0, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    return CreateEx(0, className, L"", WS_CHILD | WS_VISIBLE, left, top, right - left, bottom - top,
                    hParent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(identifier)));
}

void CSliderWindow::Redraw()
{
    if (Hwnd() != nullptr)
        ::InvalidateRect(Hwnd(), nullptr, FALSE);
}

void CSliderWindow::PostValue(int32_t value) const
{
    PostSliderValue(m_hParent, value, m_identifier);
}

LRESULT CSliderWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kSliderChangedMessage) {
        // Whoever tells the slider a value has it reported as the slider's own.
        ::PostMessageW(m_hParent, kSliderChangedMessage, wParam, static_cast<LPARAM>(m_identifier));
        return 0;
    }
    return CWindowBase::WindowProc(message, wParam, lParam);
}

void CSliderWindow::OnPaint()
{
    m_canvas.Paint(Hwnd(), [this](HDC canvas, HDC pictureDc, int width, int height) {
        Compose(canvas, pictureDc, width, height);
    });
}

BOOL CSliderWindow::OnEraseBackground(HDC)
{
    return TRUE;  // painting covers the whole slider
}
