// The application object and the program-wide services of the framework:
// the one resource module, string loading, message boxes and the profile.
//
// Every string, dialog, menu, toolbar and icon is loaded through
// AfxGetResourceHandle(). Until a module is set it is the program itself;
// once a translation module is set it is used alone (no fall-back).
#pragma once

#include <windows.h>

#include <functional>

#include "framework/CString.h"

class CWnd;

class CWinApp {
public:
    explicit CWinApp(const char* appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Start-up: true runs the message loop (Run), false ends the program.
    virtual BOOL InitInstance() { return FALSE; }
    virtual int ExitInstance() { return 0; }
    virtual int Run();

    // Help: the framework's help path is the program's path with ".HLP";
    // programs replace it. WinHelp is reached through the main window.
    CString m_strHelpFilePath;
    CString m_strAppName;
    CString m_strModulePath;              // GetModuleFileName of the program
    CWnd* m_pMainWnd = nullptr;
    HINSTANCE m_hInstance = nullptr;

    // The profile ("<program>.INI" in the Windows directory; a full path
    // may be set instead, e.g. by tests).
    CString m_strProfileName;
    CString GetProfileString(const char* section, const char* entry, const char* def = "") const;
    UINT GetProfileInt(const char* section, const char* entry, int def) const;
    BOOL WriteProfileString(const char* section, const char* entry, const char* value) const;
    BOOL WriteProfileInt(const char* section, const char* entry, int value) const;

    // Kept for the dialog code's "enable the control container / 3-D
    // controls" step: common controls are initialised here.
    void EnableControlContainer();
};

CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE module);
CWnd* AfxGetMainWnd();

// String-table text of id from the resource module; "" when it has none.
CString AfxLoadString(UINT id);
// Resources the program asked of the resource module and did not find
// there: texts, dialog templates, menus, toolbars and icons. A translation
// module supplies every resource with no fall-back, so a resource it lacks
// is one the user misses; the tests read this count.
unsigned AfxMissingResourceCount();
void AfxNoteMissingResource();
// Makes the portable code's string source read the resource module and its
// case-insensitive comparison the system's (SetStringSource,
// SetTextCompare). The program's start-up calls it; so do test programs
// whose portable code shows texts.
void AfxInstallTextServices();
inline CString LoadString(UINT id) { return AfxLoadString(id); }

// Every message box of the program goes through one replaceable function,
// so tests can read and answer them. The hook gets the owner, text,
// caption and MB_ flags and returns the button id (IDOK, IDYES, ...).
using MessageBoxHook = std::function<int(HWND owner, const char* text, const char* caption, UINT type)>;
MessageBoxHook AfxSetMessageBoxHook(MessageBoxHook hook);   // returns the previous one
int AfxShowMessageBox(HWND owner, const char* text, const char* caption, UINT type);
int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
int AfxMessageBox(UINT stringId, UINT type = MB_OK, UINT helpId = 0);

// The program's entry: InitInstance, then Run when it returned true.
int AfxWinMain(HINSTANCE instance);
