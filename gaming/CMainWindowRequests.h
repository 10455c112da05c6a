// What the main window's commands ask of the window itself: the few things that only the
// window can do. The commands know the window through this and nothing else.
#pragma once

#include <windows.h>

#include <string>

#include "MessageTexts.h"

class CMainWindowRequests {
public:
    // The skin again, in place, from the language file of the working record's lan_id.
    virtual void RebuildSkin() = 0;
    virtual void Minimise() = 0;
    virtual void EndWindow(INT_PTR result) = 0;
    // The message boxes, in the user's language: a question answered with OK or Cancel (true
    // for OK), and a failure told with the detail (a path) under it.
    virtual bool Ask(MessageText question, MessageText caption) = 0;
    virtual void TellFailure(MessageText text, const std::wstring& detail) = 0;

protected:
    ~CMainWindowRequests() = default;
};
