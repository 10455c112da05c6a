// The configuration program's start-up around its window: the devices found and the kinds
// offered, the skin's pictures decoded ahead while the window is built, the settings read,
// and the service started no earlier than the settle time after discovery.
#pragma once

#include <windows.h>

#include <string>

#include "CConfigState.h"
#include "CServiceLink.h"
#include "CSkinPictureCache.h"
#include "CSkinPrefetch.h"

class CConfigStartup {
public:
    // `programFolder` ends with a backslash.
    explicit CConfigStartup(std::wstring programFolder);

    // Starts decoding the skin's pictures, then finds the memory modules for `state`.
    void DiscoverDevices(CConfigState& state);
    // The settings file into `state`; without a place for the file, the built-in defaults.
    void LoadSettings(CConfigState& state) const;
    // The pictures decoded ahead (once; empty afterwards).
    CSkinPictureCache::PictureMap TakeDecodedPictures() { return m_prefetch.Take(); }
    void StartServiceAfterSettling(const CServiceLink& service) const;

private:
    std::wstring m_programFolder;
    CSkinPrefetch m_prefetch;
    DWORD m_discoveredAt = 0;  // tick count
};
