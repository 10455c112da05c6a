#include "CRepaintBatch.h"

namespace {
thread_local CRepaintBatch* t_pOutermost = nullptr;
}

CRepaintBatch::CRepaintBatch() : m_pOuter(t_pOutermost)
{
    if (t_pOutermost == nullptr)
        t_pOutermost = this;
}

CRepaintBatch::~CRepaintBatch()
{
    if (t_pOutermost != this)
        return;  // joined an outer batch, which hands over
    Flush();
    t_pOutermost = nullptr;
}

bool CRepaintBatch::Gather(HWND hParent, const RECT& rect)
{
    CRepaintBatch* batch = t_pOutermost;
    if (batch == nullptr)
        return false;
    CRegionOwner part(::CreateRectRgnIndirect(&rect));
    for (Pending& pending : batch->m_pending) {
        if (pending.hParent == hParent) {
            ::CombineRgn(pending.region.Get(), pending.region.Get(), part.Get(), RGN_OR);
            return true;
        }
    }
    batch->m_pending.push_back(Pending{hParent, std::move(part)});
    return true;
}

void CRepaintBatch::FlushCurrent()
{
    if (t_pOutermost != nullptr)
        t_pOutermost->Flush();
}

void CRepaintBatch::Flush()
{
    // Taken out first: the invalidation may send messages that gather again.
    std::vector<Pending> pending;
    pending.swap(m_pending);
    for (const Pending& p : pending) {
        if (::IsWindow(p.hParent))
            ::RedrawWindow(p.hParent, nullptr, p.region.Get(), RDW_INVALIDATE | RDW_NOCHILDREN);
    }
}
