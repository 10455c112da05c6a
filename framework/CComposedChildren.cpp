#include "CComposedChildren.h"

#include "CRegionOwner.h"
#include "CWindowBase.h"

void CComposedChildren::Add(CWindowBase& child)
{
    child.SetPaintedByParent(true);
    m_children.push_back(&child);
}

void CComposedChildren::AddPaintingItself(CWindowBase& child)
{
    child.SetPaintedByParent(false);
    m_children.push_back(&child);
}

void CComposedChildren::Clear()
{
    for (CWindowBase* child : m_children)
        child->SetPaintedByParent(false);
    m_children.clear();
}

void CComposedChildren::Paint(HWND hParent, HDC canvas, const RECT& area, HRGN update) const
{
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        HWND hChild = (*it)->Hwnd();
        if (hChild == nullptr || !(*it)->IsPaintedByParent() || !::IsWindowVisible(hChild))
            continue;
        const RECT window = (*it)->RectIn(hParent);
        RECT common = {};
        if (!::IntersectRect(&common, &window, &area) || !::RectInRegion(update, &window))
            continue;
        POINT client = {0, 0};
        ::MapWindowPoints(hChild, hParent, &client, 1);
        const int saved = ::SaveDC(canvas);
        ::OffsetWindowOrgEx(canvas, -client.x, -client.y, nullptr);
        ::IntersectClipRect(canvas, window.left - client.x, window.top - client.y,
                            window.right - client.x, window.bottom - client.y);
        (*it)->PaintInto(canvas);
        ::RestoreDC(canvas, saved);
    }
    // What was drawn is painted in every child at once (one request, where validating each
    // child would be one each), except where a child that paints itself lies.
    CRegionOwner drawn(::CreateRectRgn(0, 0, 0, 0));
    ::CombineRgn(drawn.Get(), update, nullptr, RGN_COPY);
    for (const RECT& rect : SelfPaintingRects(hParent)) {
        CRegionOwner own(::CreateRectRgnIndirect(&rect));
        ::CombineRgn(drawn.Get(), drawn.Get(), own.Get(), RGN_DIFF);
    }
    ::RedrawWindow(hParent, nullptr, drawn.Get(), RDW_VALIDATE | RDW_ALLCHILDREN);
}

void CComposedChildren::ExcludeOthers(HWND hParent, HDC target) const
{
    for (const RECT& rect : SelfPaintingRects(hParent))
        ::ExcludeClipRect(target, rect.left, rect.top, rect.right, rect.bottom);
}

std::vector<RECT> CComposedChildren::SelfPaintingRects(HWND hParent) const
{
    std::vector<RECT> rects;
    for (const CWindowBase* child : m_children) {
        HWND hChild = child->Hwnd();
        if (hChild != nullptr && !child->IsPaintedByParent() && ::IsWindowVisible(hChild))
            rects.push_back(child->RectIn(hParent));  // its frame too
    }
    return rects;
}
