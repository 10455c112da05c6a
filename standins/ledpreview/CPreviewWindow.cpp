#include "CPreviewWindow.h"

#include <algorithm>
#include <vector>

#include "CEffectAnimator.h"
#include "CGdiSelection.h"
#include "CMemoryCanvas.h"
#include "CPaintDc.h"
#include "GdiOwners.h"
#include "PreviewText.h"

namespace {

const wchar_t kTitle[] = L"LED preview (virtual modules)";
const UINT_PTR kFrameTimer = 1;
// 25 frames a second: smooth enough for the effects, light on the processor. Each frame also
// reads what the journal gained, so live frames (every 50 ms) show as they come.
const UINT kFrameMs = 40;
// Client size: room for two modules. The window sits at the bottom of the screen, below
// where the configuration window (centred) leaves room on the demo's 1280 x 1024 screen.
const int kClientWidth = 1060;
const int kClientHeight = 150;

const int kMargin = 12;
const int kLabelWidth = 64;
const int kLedDiameter = 26;
const int kLedGap = 5;
const int kMaxDrawnLeds = 64;   // beyond this the count is shown, not the LEDs
const int kTextAfterLeds = 10;  // the text starts after this many LEDs at the most
const int kRowGap = 10;

const COLORREF kBackground = RGB(28, 28, 32);
const COLORREF kText = RGB(220, 220, 220);
const COLORREF kDimText = RGB(150, 150, 155);
const COLORREF kLedRim = RGB(90, 90, 96);

// Wall clock in the journal's unit: ms since 1970-01-01 UTC.
int64_t NowMs()
{
    FILETIME now = {};
    ::GetSystemTimeAsFileTime(&now);
    const int64_t ticks = (static_cast<int64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    const int64_t kUnixEpochTicks = 116444736000000000LL;  // 100 ns units since 1601
    return (ticks - kUnixEpochTicks) / 10000;
}

// The preview's texts are ASCII.
std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

void DrawLine(HDC dc, int x, int y, const std::wstring& text, COLORREF color)
{
    ::SetTextColor(dc, color);
    ::TextOutW(dc, x, y, text.c_str(), static_cast<int>(text.size()));
}

void FillRectColor(HDC dc, const RECT& rect, COLORREF color)
{
    CBrushOwner brush(::CreateSolidBrush(color));
    ::FillRect(dc, &rect, brush.Get());
}

}  // namespace

CPreviewWindow::CPreviewWindow(std::wstring journalPath) : m_tail(std::move(journalPath)) {}

BOOL CPreviewWindow::Create()
{
    // No class background: every pixel is painted from the memory bitmap.
    const wchar_t* className = RegisterAnonymousClass(
        CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    const DWORD style = WS_OVERLAPPEDWINDOW;
    RECT frame = {0, 0, kClientWidth, kClientHeight};
    ::AdjustWindowRectEx(&frame, style, FALSE, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    RECT work = {0, 0, width, height};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int x = work.left + std::max(0, static_cast<int>(work.right - work.left) - width) / 2;
    const int y = std::max(work.top, work.bottom - height);
    return CreateEx(0, className, kTitle, style, x, y, width, height, nullptr, nullptr);
}

int CPreviewWindow::OnCreate(CREATESTRUCTW*)
{
    PollJournal();
    ::SetTimer(Hwnd(), kFrameTimer, kFrameMs, nullptr);
    return 0;
}

void CPreviewWindow::OnDestroy()
{
    ::KillTimer(Hwnd(), kFrameTimer);
}

void CPreviewWindow::OnTimer(UINT_PTR idEvent)
{
    if (idEvent != kFrameTimer)
        return;
    PollJournal();
    // Also without new lines: the effects and the ages beside the modules move on.
    ::InvalidateRect(Hwnd(), nullptr, FALSE);
}

BOOL CPreviewWindow::OnEraseBackground(HDC)
{
    return TRUE;  // painting covers it all; erasing first would flicker
}

void CPreviewWindow::PollJournal()
{
    if (m_tail.Path().empty())
        return;
    std::string appended;
    const CJournalTail::Poll poll = m_tail.Read(appended);
    if (poll != CJournalTail::Poll::Continued)
        m_model.Clear();
    m_journalSeen = poll != CJournalTail::Poll::Missing;
    m_model.Feed(appended);
}

void CPreviewWindow::OnPaint()
{
    CPaintDc paint(Hwnd());
    RECT client = {};
    ::GetClientRect(Hwnd(), &client);
    if (!paint)
        return;
    // Drawn whole into a memory bitmap, then copied in one go: no flicker at 25 frames a second.
    CMemoryCanvas canvas(paint.Get(), client);
    if (!canvas.IsValid())
        return;
    CGdiSelection fontSelection(canvas.Dc(), ::GetStockObject(DEFAULT_GUI_FONT));
    Draw(canvas.Dc(), client);
    canvas.Present();
}

void CPreviewWindow::Draw(HDC dc, const RECT& client) const
{
    FillRectColor(dc, client, kBackground);
    ::SetBkMode(dc, TRANSPARENT);
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(dc, &metrics);
    const int lineHeight = metrics.tmHeight + metrics.tmExternalLeading + 2;

    int y = kMargin;
    DrawLine(dc, kMargin, y,
             L"Simulation of the virtual DRAM modules, not real hardware: each row shows the LEDs "
             L"as a module would animate the effect it was last sent, in step with the phases "
             L"the service sends.",
             kText);
    y += lineHeight;
    if (m_tail.Path().empty()) {
        DrawLine(dc, kMargin, y, L"No journal: pass its path or set VDRAM_JOURNAL.", kText);
        return;
    }
    if (!m_journalSeen) {
        DrawLine(dc, kMargin, y, L"waiting for " + m_tail.Path(), kText);
        return;
    }
    std::wstring source = L"Journal " + m_tail.Path() + L", " +
                          std::to_wstring(m_model.AppliedLines()) + L" calls read";
    if (m_model.BadLines() > 0)
        source += L", " + std::to_wstring(m_model.BadLines()) + L" lines not understood";
    DrawLine(dc, kMargin, y, source, kDimText);
    y += lineHeight + kRowGap;

    if (m_model.Modules().empty()) {
        DrawLine(dc, kMargin, y, L"No module has been called yet.", kText);
        return;
    }
    const int64_t nowMs = NowMs();
    for (const PreviewModule& module : m_model.Modules())
        y = DrawModule(dc, module, y, lineHeight, nowMs) + kRowGap;
}

// A row: the module's name, its LEDs, and what it was told on two lines beside them. Returns
// the bottom of the row.
int CPreviewWindow::DrawModule(HDC dc, const PreviewModule& module, int top, int lineHeight,
                               int64_t nowMs) const
{
    const int rowHeight = std::max(kLedDiameter, 2 * lineHeight);
    const int ledTop = top + (rowHeight - kLedDiameter) / 2;
    DrawLine(dc, kMargin, top + (rowHeight - lineHeight) / 2,
             L"Module " + std::to_wstring(module.Device), kText);
    const int left = kMargin + kLabelWidth;
    const int leds = module.HasEffect ? std::min(std::max(module.LedCount, 0), kMaxDrawnLeds) : 0;
    if (leds > 0) {
        std::vector<uint32_t> colors;
        CEffectAnimator(module).Frame(nowMs, leds, colors);
        CPenOwner rim(::CreatePen(PS_SOLID, 1, kLedRim));
        CGdiSelection rimSelection(dc, rim.Get());
        // The stock DC brush takes each LED's colour without a brush per LED.
        CGdiSelection fillSelection(dc, ::GetStockObject(DC_BRUSH));
        for (int led = 0; led < leds; ++led) {
            // The colours are COLORREF values: GDI takes them as they are.
            ::SetDCBrushColor(dc, colors[static_cast<size_t>(led)] & 0x00FFFFFF);
            const int x = left + led * (kLedDiameter + kLedGap);
            ::Ellipse(dc, x, ledTop, x + kLedDiameter, ledTop + kLedDiameter);
        }
    }
    // Beside the LEDs of a full module, so that a longer one does not push the text away.
    const int textLeft =
        left +
        std::min(std::max(leds, kPreviewColorSlots), kTextAfterLeds) * (kLedDiameter + kLedGap) +
        kLedGap;
    const int textTop = top + (rowHeight - 2 * lineHeight) / 2;
    DrawLine(dc, textLeft, textTop, Widen(PreviewEffectText(module, nowMs)), kText);
    const std::string animation = PreviewAnimationText(module, nowMs);
    DrawLine(dc, textLeft, textTop + lineHeight,
             Widen((animation.empty() ? "" : animation + "; ") + PreviewPhaseText(module, nowMs)),
             kDimText);
    return top + rowHeight;
}
