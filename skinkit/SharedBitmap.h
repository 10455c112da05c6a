// A skin picture that several controls draw from: the controls of a window whose pictures are
// exactly their size share the decoded picture instead of each keeping a copy of it.
#pragma once

#include <memory>

#include "GdiOwners.h"

typedef std::shared_ptr<const CBitmapOwner> CSharedBitmap;

// The bitmap, or null for none.
inline HBITMAP SharedBitmapHandle(const CSharedBitmap& picture)
{
    return picture ? picture->Get() : nullptr;
}
