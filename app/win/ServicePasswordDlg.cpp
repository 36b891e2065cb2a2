/*
 * Checks a typed service code against the profile's entry and writes new entries. Reading and
 * writing share one section and key, and the entry is read again for each check, so a replaced
 * code counts from the next attempt.
 */
#include "app/win/ServicePasswordDlg.h"

#include "app/AccessCode.h"
#include "comm/Profile.h"
#include "resources/ServiceMode.h"

bool IsServiceAccessCode(const std::string& typed)
{
    std::string entry = GetCasmiraProfile().GetString(kAccessCodeSection, kAccessCodeKey, "");
    return AccessCodeMatches(entry, typed);
}

bool SetServiceAccessCode(const std::string& code)
{
    return GetCasmiraProfile().WriteString(kAccessCodeSection, kAccessCodeKey,
                                           MakeAccessCodeEntry(code, NewAccessCodeSalt()));
}

CServicePasswordDlg::CServicePasswordDlg(CWnd* parent) : CDialog(IDD_SERVICE_PASSWORD, parent) {}

BOOL CServicePasswordDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // No length limit on what may be typed.
    ::SendMessageA(GetDlgItem(IDC_SERVICE_PASSWORD), EM_SETLIMITTEXT, 0, 0);
    return TRUE;
}

void CServicePasswordDlg::OnOK()
{
    // CDialog::OnOK is not called, since it would end the dialog whatever was typed.
    CString typed = GetDlgItemText(IDC_SERVICE_PASSWORD);
    if (IsServiceAccessCode(std::string(typed))) {
        EndDialog(IDOK);
        return;
    }
    MessageBox(AfxLoadString(IDS_INVALID_PASSWORD), AfxLoadString(IDS_ERROR_CAPTION), MB_OK | MB_ICONERROR);
}
