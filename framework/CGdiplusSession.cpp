#include "CGdiplusSession.h"

#include <windows.h>

#include <ole2.h>  // GDI+ needs the COM types that the lean build leaves out

#include <algorithm>
// GDI+'s headers use min and max unqualified; the build defines NOMINMAX.
using std::max;
using std::min;
#include <gdiplus.h>

bool CGdiplusSession::Start()
{
    if (m_token != 0)
        return true;
    Gdiplus::GdiplusStartupInput input;  // version 1, no suppression
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
        return false;
    m_token = token;
    return true;
}

void CGdiplusSession::Shutdown()
{
    if (m_token == 0)
        return;
    Gdiplus::GdiplusShutdown(m_token);
    m_token = 0;
}
