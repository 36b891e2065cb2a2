// The About box (dialog 100) and the version-resource lookup it uses.
#pragma once

#include "framework/win/Afx.h"

// Codes of GetVersionString.
enum : int {
    VERSION_FOUND = 0,
    VERSION_NO_KEY = 1,
    VERSION_NO_TRANSLATION = 2,
    VERSION_READ_FAILED = 3,
    VERSION_NO_RESOURCE = 4,
};

// The value of key ("FileVersion", "LegalCopyright") in file's version
// resource, under the language and code page of its first translation.
int GetVersionString(const char* file, const char* key, CString* value);

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
};
