// The configuration program's side of the link to the lighting service. The two share no
// memory: the settings file carries the settings, and the service takes them up only when it
// starts. Each operation finds the service window again by its exact title.
#pragma once

#include <windows.h>

#include <string>

#include "LightingModel.h"

class CServiceLink {
public:
    // `programFolder` ends with a backslash; the service is "hid.exe" in it.
    explicit CServiceLink(std::wstring programFolder);

    static HWND FindService();

    // Starts the service when no service window exists. No arguments; nothing waits for it.
    // True when a process was started.
    bool StartService() const;
    // Asks a running service to end (WM_CLOSE); does not wait.
    static void StopService();

    // Writes the whole record to `settingsPath`, then restarts the service so that it reads
    // it. `hApplyButton` (may be null) is disabled meanwhile; the wait cursor shows.
    void ApplySettings(const Settings& settings, const std::wstring& settingsPath,
                       HWND hApplyButton) const;

    // Ends the running service, waits until its process has gone (bounded), starts a new one.
    void RestartService() const;

    // How long the restart waits at most for the old service's process to end.
    static const DWORD kServiceEndBoundMs = 10000;

private:
    std::wstring m_programFolder;
};
