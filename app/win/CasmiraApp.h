// The application object: loads the translation module, binds its table
// exports, points the help to the HTML Help file and runs the main window
// as a modal dialog (the program's only message loop).
#pragma once

#include "framework/win/Afx.h"

// The module of the last load attempt (the Czech module; null when absent).
extern HMODULE g_hTranslationModule;

// File names of the translation modules, looked for beside the program.
extern const char kCzechModuleName[];     // "quintaro_czf.dll"
extern const char kRomanianModuleName[];  // "quintaro_ro.dll"

// Steps 2 to 5 of the start-up: language 0; the Romanian module, then the
// Czech one, each loaded by its FULL path in programFolder (never by bare
// name from the current directory or the search path); a loaded module
// becomes the resource module with its language number; then the exports
// of the last attempt's module are bound. programFolder ends with '\'.
void LoadTranslationModules(const CString& programFolder);

// Looks the three exports up by name in module and binds them; false (and
// all unbound) for a null module.
bool LoadTranslationExports(HMODULE module);

class CCasmiraApp : public CWinApp {
public:
    CCasmiraApp();
    BOOL InitInstance() override;
    // The HTML Help file: beside the program, named after it, ".chm".
    CString m_strHtmlHelpPath;
};

extern CCasmiraApp theApp;
