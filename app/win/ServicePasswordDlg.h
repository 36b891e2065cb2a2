// The service-mode password dialog (template 231) and the access code it
// checks. The code is a setting of the program's profile, kept there as a
// salted hash only (app/AccessCode.h); without one the default holds.
#pragma once

#include <string>

#include "framework/win/Afx.h"

// Whether the text is the service-mode access code (exact comparison).
bool IsServiceAccessCode(const std::string& typed);
// Replaces the access code in the profile by a salted hash of code.
bool SetServiceAccessCode(const std::string& code);

class CServicePasswordDlg : public CDialog {
public:
    explicit CServicePasswordDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    // OK with the right code ends the dialog; a wrong one says so and the
    // dialog stays with the text as typed.
    void OnOK() override;
};
