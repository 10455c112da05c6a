/*
 * Start-up steps over a shared CConfigState: DiscoverDevices hands the found modules to the state
 * and stamps the tick count, LoadSettings fills the state from the settings file or the defaults,
 * and StartServiceAfterSettling waits out whatever remains of the settle time from that stamp
 * before starting the service, so discovery must run first.
 */
#include "CConfigStartup.h"

#include <utility>

#include "CResponsiveWait.h"
#include "DeviceDiscovery.h"
#include "FileSystem.h"
#include "InterProgram.h"
#include "SettingsFile.h"

namespace {
// The plug-ins settle before the service opens the same devices.
const DWORD kDiscoverySettleMs = 500;
}  // namespace

CConfigStartup::CConfigStartup(std::wstring programFolder)
    : m_programFolder(std::move(programFolder))
{
}

void CConfigStartup::DiscoverDevices(CConfigState& state)
{
    DeviceList devices;
    const bool found = ::DiscoverDevices(DeviceKindDram, devices);
    m_discoveredAt = ::GetTickCount();
    state.TakeDevices(std::move(devices), found);
    ::SetCurrentDirectoryW(m_programFolder.c_str());
}

void CConfigStartup::LoadSettings(CConfigState& state) const
{
    Settings settings;
    ClearSettings(settings);
    std::wstring appData;
    if (AppDataFolder(appData)) {
        const std::wstring path = appData + kSettingsFileSuffix;
        ::LoadSettings(settings, path);
        state.StartFrom(settings, path);
        return;
    }
    ApplyDefaults(settings, SystemDefaultLangId());
    state.StartFrom(settings, L"");
}

void CConfigStartup::StartServiceAfterSettling(const CServiceLink& service) const
{
    // DWORD subtraction stays right across a tick-count wrap; discovery 200 ms earlier leaves a
    // 300 ms pause, 500 ms or more leaves none.
    const DWORD elapsed = ::GetTickCount() - m_discoveredAt;
    if (elapsed < kDiscoverySettleMs)
        CResponsiveWait().Pause(kDiscoverySettleMs - elapsed);
    service.StartService();
}
