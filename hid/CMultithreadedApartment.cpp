/*
 * Joins the calling thread to the multithreaded apartment while the object lives, and leaves it
 * only if the join succeeded.
 */
#include "CMultithreadedApartment.h"

#include <objbase.h>

CMultithreadedApartment::CMultithreadedApartment()
    : m_bInitialized(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
{
}

CMultithreadedApartment::~CMultithreadedApartment()
{
    // Each successful join, S_FALSE included, needs one CoUninitialize; a failed one needs none.
    if (m_bInitialized)
        ::CoUninitialize();
}
