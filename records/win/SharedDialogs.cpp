/*
 * Runs three small modal dialogs and builds the file dialogs' filter text. The range and rate
 * dialogs hold the entry in members: OnInitDialog fills the fields, each change rereads them and
 * switches the OK button, and OnOK checks once more before it ends the dialog. The caller's
 * variables are written only after DoModal has returned IDOK. The replace question has no fields;
 * its answer is the code given to EndDialog.
 */
#include "records/win/SharedDialogs.h"

#include <climits>

#include "records/FileFilter.h"
#include "records/RangeRules.h"
#include "resources/SharedDialogs.h"

std::string BuildFileFilter(const std::string& extensions)
{
    return BuildFileFilter(extensions, [](unsigned id) { return AfxLoadString(id).str(); });
}

namespace {
int ToInt(int64_t v)
{
    // Clamps instead of cutting off the high bits: 3000000000 becomes 2147483647, where a plain
    // cast would give -1294967296.
    return v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : static_cast<int>(v));
}
} // namespace

// ---------------------------------------------------------------------------
// CRangeDlg

CRangeDlg::CRangeDlg(CWnd* parent) : CDialog(IDD_RANGE, parent) {}

int CRangeDlg::AskRange(int& first, int& last)
{
    // The limits must be set before DoModal, as OnInitDialog takes the fields' ranges and first
    // values from them.
    m_lower = m_first = first;
    m_upper = m_last = last;
    if (DoModal() != IDOK)
        return 0;
    first = m_first;
    last = m_last;
    return 1;
}

BOOL CRangeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_firstEdit.SubclassDlgItem(IDC_FIRST_ID, this);
    m_lastEdit.SubclassDlgItem(IDC_LAST_ID, this);
    m_ok.m_hWnd = ::GetDlgItem(m_hWnd, IDOK);
    m_firstEdit.SetRange(m_lower, m_upper, 0, 0, 1);
    m_lastEdit.SetRange(m_lower, m_upper, 0, 0, 1);
    m_firstEdit.SetValue(m_lower);
    m_lastEdit.SetValue(m_upper);
    // Sets the OK button for the starting values, whether or not SetValue sent a change notice.
    ReadAndCheck();
    return TRUE;
}

bool CRangeDlg::ReadAndCheck()
{
    m_first = ToInt(m_firstEdit.GetValue());
    m_last = ToInt(m_lastEdit.GetValue());
    bool ok = IsRangeChoiceValid(m_lower, m_upper, m_first, m_last);
    // A change notice can come before OnInitDialog has fetched the button; the values are then
    // read but no button is switched.
    if (m_ok.m_hWnd)
        m_ok.EnableWindow(ok ? TRUE : FALSE);
    return ok;
}

BOOL CRangeDlg::OnCommand(UINT id, UINT code)
{
    if ((id == IDC_FIRST_ID || id == IDC_LAST_ID) && code == EN_CHANGE) {
        ReadAndCheck();
        return TRUE;
    }
    return FALSE;
}

void CRangeDlg::OnOK()
{
    // Rereads the fields, so the values AskRange copies out are the ones just checked. If they
    // fail, say 20 to 10, the dialog stays open.
    if (!ReadAndCheck())
        return;
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// CReplaceRecordDlg

CReplaceRecordDlg::CReplaceRecordDlg(bool several, CWnd* parent)
    : CDialog(IDD_REPLACE_RECORD, parent), m_bSeveral(several ? 1 : 0)
{
}

BOOL CReplaceRecordDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_yesToAll.m_hWnd = ::GetDlgItem(m_hWnd, IDC_REPLACE_YES_TO_ALL);
    m_noToAll.m_hWnd = ::GetDlgItem(m_hWnd, IDCANCEL);
    // For a single record only Yes and No are shown; Esc still answers 9.
    m_yesToAll.ShowWindow(m_bSeveral ? SW_SHOW : SW_HIDE);
    m_noToAll.ShowWindow(m_bSeveral ? SW_SHOW : SW_HIDE);
    return TRUE;
}

void CReplaceRecordDlg::OnOK() { EndDialog(kYes); }

// Esc and the close box come here too, as the No-to-all button has the
// Cancel id.
void CReplaceRecordDlg::OnCancel() { EndDialog(kNoToAll); }

BOOL CReplaceRecordDlg::OnCommand(UINT id, UINT code)
{
    // Only the two buttons with ids of their own are handled here; Yes and No to all arrive
    // through OnOK and OnCancel.
    if (code != BN_CLICKED)
        return FALSE;
    if (id == IDC_REPLACE_YES_TO_ALL) {
        EndDialog(kYesToAll);
        return TRUE;
    }
    if (id == IDC_REPLACE_NO) {
        EndDialog(kNo);
        return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------
// CConversionRateDlg

CConversionRateDlg::CConversionRateDlg(CWnd* parent) : CDialog(IDD_CONVERSION_RATE, parent) {}

bool CConversionRateDlg::AskConversionRate(int64_t& rate)
{
    m_rate = 10000;
    if (DoModal() != IDOK)
        return false;
    rate = m_rate;
    return true;
}

BOOL CConversionRateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_edit.SubclassDlgItem(IDC_RATE, this);
    m_ok.m_hWnd = ::GetDlgItem(m_hWnd, IDOK);
    // With four implied decimals the limits are 0.0000 and 10000.0000, and an entry of 1.2345 is
    // read as 12345.
    m_edit.SetRange(0, 100000000, 9, 4, 1);
    m_edit.SetValue(10000);
    m_rate = 10000;
    m_ok.EnableWindow(TRUE);
    return TRUE;
}

BOOL CConversionRateDlg::OnCommand(UINT id, UINT code)
{
    if (id == IDC_RATE && code == EN_CHANGE) {
        m_rate = m_edit.GetValue();
        m_ok.EnableWindow(IsConversionRateValid(m_rate) ? TRUE : FALSE);
        return TRUE;
    }
    return FALSE;
}

void CConversionRateDlg::OnOK()
{
    m_rate = m_edit.GetValue();
    // A rate that fails the check keeps the dialog open, and the caller's rate stays untouched.
    if (!IsConversionRateValid(m_rate))
        return;
    EndDialog(IDOK);
}

bool AskConversionRate(int64_t& rate)
{
    CConversionRateDlg dlg;
    return dlg.AskConversionRate(rate);
}
