/*
 * Each broken rule is counted atomically and sent to the debugger, then asserted; any thread may
 * read the count.
 */
#include "FrameworkCheck.h"

#include <windows.h>

#include <cassert>

namespace {

volatile LONG g_checkFailures = 0;

}  // namespace

void FrameworkCheck(bool kept, const char* rule)
{
    if (kept)
        return;
    ::InterlockedIncrement(&g_checkFailures);
    ::OutputDebugStringA(rule);
    assert(!"framework rule broken");
}

long FrameworkCheckFailures()
{
    // Compare-exchange with 0 and 0 reads the count atomically, without changing it.
    return ::InterlockedCompareExchange(&g_checkFailures, 0, 0);
}
