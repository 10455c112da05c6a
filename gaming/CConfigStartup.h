// The configuration program's start-up around its window: the devices found and the kinds
// offered, the settings read, and the service started no earlier than the settle time after
// discovery. The window is built meanwhile, its pictures decoded on the window's thread: the
// settle wait covers the decoding, and a worker thread would cost the idle window about 1 MB
// under Wine, which keeps the stacks of a process's last ended thread.
#pragma once

#include <windows.h>

#include <string>

#include "CConfigState.h"
#include "CServiceLink.h"

class CConfigStartup {
public:
    // `programFolder` ends with a backslash.
    explicit CConfigStartup(std::wstring programFolder);

    // Finds the memory modules for `state`.
    void DiscoverDevices(CConfigState& state);
    // The settings file into `state`; without a place for the file, the built-in defaults.
    void LoadSettings(CConfigState& state) const;
    void StartServiceAfterSettling(const CServiceLink& service) const;

private:
    std::wstring m_programFolder;
    DWORD m_discoveredAt = 0;  // tick count
};
