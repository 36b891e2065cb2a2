/*
 * Lets the user pick the period, the report kind, the printing and an ID range for one report
 * type, and stores them in the request record. The type sets the ID limits and decides which
 * buttons are hidden. Loading fills the radio groups only, so the ID fields keep what opening gave
 * them. OK ends the dialog only after a store that returns nonzero.
 */
#include "tables/Requests/win/RequestDialogs.h"

#include "tables/Requests/win/ReportExecKit.h"
#include "tables/Requests/win/RequestMembers.h"

using namespace reqkit;
using namespace reqmembers;

// CReportExecDlg

CReportExecDlg::CReportExecDlg(int type, CRecord* record, CWnd* parent)
    : CRecordDlg(IDD_REPORT_EXEC, parent), m_nType(type)
{
    m_pRecord = record;
}

BOOL CReportExecDlg::OnInitDialog()
{
    CRecordDlg::OnInitDialog();
    // Any record ID up to the type's maximum, with as many digits as it has.
    // The fields open empty, which reads as 0: both 0 ask for all records.
    const int64_t maximum = GetReportExecMaximum(m_nType);
    const uint8_t digits = GetReportExecDigits(m_nType);
    m_firstEdit.SubclassDlgItem(IDC_REQ_FIRST_ID, this);
    m_lastEdit.SubclassDlgItem(IDC_REQ_LAST_ID, this);
    m_firstEdit.SetRange(0, maximum, digits, 0, 0);
    m_lastEdit.SetRange(0, maximum, digits, 0, 0);
    ShowItem(m_hWnd, IDC_REQ_MONTHLY, HasMonthly(m_nType));
    ShowItem(m_hWnd, IDC_REQ_Z, HasZ(m_nType));
    LoadRecord();
    return TRUE;
}

void CReportExecDlg::LoadRecord()
{
    int period = static_cast<int>(ReadNumber(m_pRecord, RE_PERIOD));
    // A monthly period left in the record would check the hidden button, and StoreRecord would
    // then read it back as 1.
    if (!HasMonthly(m_nType))
        period = 0;
    const int report = HasZ(m_nType) ? static_cast<int>(ReadNumber(m_pRecord, RE_REPORT)) : 1;
    SetRadio(m_hWnd, kPeriod, period);
    SetRadio(m_hWnd, kReport, report);
    SetRadio(m_hWnd, PrintChoices(m_hWnd), static_cast<int>(ReadNumber(m_pRecord, RE_PRINT)));
}

int CReportExecDlg::StoreRecord()
{
    const int period = GetRadio(m_hWnd, kPeriod);
    const int print = GetRadio(m_hWnd, PrintChoices(m_hWnd));
    // Without a Z report the value 1 (X) is written outright, so it does not depend on the state
    // of the buttons.
    const int report = HasZ(m_nType) ? GetRadio(m_hWnd, kReport) : 1;
    const uint64_t first = static_cast<uint64_t>(m_firstEdit.GetValue());
    const uint64_t last = static_cast<uint64_t>(m_lastEdit.GetValue());
    return StoreWith([&](CRecord* copy) {
        WriteByte(copy, RE_PERIOD, period);
        WriteByte(copy, RE_PRINT, print);
        WriteByte(copy, RE_REPORT, report);
        // The IDs go out as four bytes, low byte first: 300 becomes 2C 01 00 00.
        WriteNumber(copy, RE_FIRST_ID, first, MT_DWORD, 4);
        WriteNumber(copy, RE_LAST_ID, last, MT_DWORD, 4);
    });
}

void CReportExecDlg::OnOK()
{
    if (StoreRecord())
        EndDialog(IDOK);
}

int RunReportExecDialog(int type, CRecord* record)
{
    CReportExecDlg dlg(type, record, AfxGetMainWnd());
    return static_cast<int>(dlg.DoModal());
}
