// The application object: one per process, with an init/exit pair around the message loop.
// It knows the module that holds the program's resources (dialog templates, bitmaps): the
// program by default, a resource DLL when one is given.
#pragma once

#include <windows.h>

class CWindowBase;

class CAppBase {
public:
    CAppBase();
    virtual ~CAppBase();
    CAppBase(const CAppBase&) = delete;
    CAppBase& operator=(const CAppBase&) = delete;

    static CAppBase* Current() { return s_pCurrent; }

    // Runs the application: InitInstance; the message loop only when a main window exists;
    // ExitInstance. Returns the process exit code.
    int Main(HINSTANCE hInstance);

    HINSTANCE Instance() const { return m_hInstance; }
    HINSTANCE ResourceInstance() const { return m_hResources; }
    void SetResourceInstance(HINSTANCE hResources) { m_hResources = hResources; }
    CWindowBase* MainWindow() const { return m_pMainWnd; }
    void SetMainWindow(CWindowBase* pWnd) { m_pMainWnd = pWnd; }

    // The main window's end asks the loop to end. A main window still alive when the loop
    // ends is destroyed before ExitInstance, while its object still exists.
    void OnMainWindowDestroyed();

protected:
    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return m_nExitCode; }

    int m_nExitCode;

private:
    int RunMessageLoop();

    static CAppBase* s_pCurrent;
    HINSTANCE m_hInstance;
    HINSTANCE m_hResources;   // not owned: the program, or a library the derived app holds
    CWindowBase* m_pMainWnd;  // not owned: the derived application owns its window object
};
