/*
 * Range-checked views into the state's settings and device list: each gives null or 0 rather than
 * indexing out of range, and CurrentEntry builds on CurrentPart.
 */
#include "CConfigState.h"

KindProfile* CConfigState::CurrentPart()
{
    if (m_CurrentKind < 0 || m_CurrentKind >= kDeviceKinds || m_Setting.CurrentProfile < 0 ||
        m_Setting.CurrentProfile >= kProfileCount)
        return nullptr;
    return &m_Setting.Profiles[m_Setting.CurrentProfile].Kinds[m_CurrentKind];
}

EffectInfo* CConfigState::CurrentEntry()
{
    KindProfile* part = CurrentPart();
    if (part == nullptr || m_CurrentEntry < 0 || m_CurrentEntry >= kEffectRecords)
        return nullptr;
    return &part->Effects[m_CurrentEntry];
}

int CConfigState::DeviceCount(int kind) const
{
    if (kind < 0 || kind >= kDeviceKinds)
        return 0;
    return static_cast<int>(m_DevList.Of(kind).size());
}

int CConfigState::DeviceLedCount(int kind, int device) const
{
    // Devices count from 1, so device 2 reads element 1; a bad kind gives a count of 0 and so
    // fails here too.
    if (device < 1 || device > DeviceCount(kind))
        return 0;
    return m_DevList.Of(kind)[device - 1].Description.LedCount();
}
