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

    // What an apply came to. Nothing is restarted unless the whole record reached the file:
    // the running service keeps the last good settings.
    struct ApplyOutcome {
        bool Written = false;
        bool ServiceStarted = false;  // a new service, to read what was written
    };

    // Writes the whole record to `settingsPath` (an empty path cannot be written), then
    // restarts the service so that it reads it. `hApplyButton` (may be null) is disabled
    // meanwhile and the wait cursor shows; the window thread keeps painting and answering.
    ApplyOutcome ApplySettings(const Settings& settings, const std::wstring& settingsPath,
                               HWND hApplyButton) const;

    // Ends the running service, waits until its process has gone (bounded), starts a new one.
    // False when none could be started (the program is missing, or the old one outlived the
    // bound).
    bool RestartService() const;

    // How long the restart waits at most for the old service's process to end.
    static const DWORD kServiceEndBoundMs = 10000;

private:
    std::wstring m_programFolder;
};
