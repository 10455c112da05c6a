#include "CGdiObjectCount.h"

#include <windows.h>

namespace {

volatile LONG g_liveGdiObjects = 0;

}  // namespace

long CGdiObjectCount::Live()
{
    return ::InterlockedCompareExchange(&g_liveGdiObjects, 0, 0);
}

void CGdiObjectCount::Acquired()
{
    ::InterlockedIncrement(&g_liveGdiObjects);
}

void CGdiObjectCount::Released()
{
    ::InterlockedDecrement(&g_liveGdiObjects);
}
