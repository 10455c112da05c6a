// What the main window edits and shows, shared by its view synchronisation and its commands:
// the working and last saved settings, the devices found, where the user is (kind, entry,
// effect, colour slot, direction) and the views taken from the record at the last refresh.
#pragma once

#include <string>

#include "DeviceModel.h"
#include "LightingModel.h"

class CClrEdit;

class CConfigState {
public:
    static const int kMaxDeviceKinds = 4;

    // The current profile's part for the current kind; none for kinds 2 and 3.
    KindProfile* CurrentPart();
    // The entry being edited; none without a part.
    EffectInfo* CurrentEntry();
    // Devices of a kind found at start (none for kinds without a list).
    int DeviceCount(int kind) const;
    int DeviceLedCount(int kind, int device) const;  // device 1..n

    Settings m_Setting = {};
    Settings m_LastSaved = {};
    DeviceList m_DevList;
    int m_KindList[kMaxDeviceKinds] = {0, 0, 0, 0};
    int m_KindCount = 0;
    int m_CurrentKind = 0;
    int m_CurrentEntry = 1;
    int m_CurrentEffect = kDefaultEffectId;
    std::wstring m_EffectName;
    int m_SelectedSlot = 0;
    int m_Direction = 0;
    int32_t m_LedSwitch = 1;
    bool m_MusicView = false;
    bool m_SyncView = false;
    bool m_Chroma = false;
    CClrEdit* m_pActiveEdit = nullptr;  // not owned: one of the window's edits, or none
};
