/*
 * Runs the modal dialog of the financial report and turns its radio buttons into the request's
 * arguments. The record's earlier choices are not read back on opening. OK closes the dialog only
 * when the store returns nonzero.
 */
#include "tables/Requests/win/RequestDialogs.h"

#include "tables/Requests/win/ReportExecKit.h"
#include "tables/Requests/win/RequestMembers.h"

using namespace reqkit;
using namespace reqmembers;

// CReportExecDailyDlg

CReportExecDailyDlg::CReportExecDailyDlg(CRecord* record, CWnd* parent)
    : CRecordDlg(IDD_REPORT_EXEC_DAILY, parent)
{
    m_pRecord = record;
}

BOOL CReportExecDailyDlg::OnInitDialog()
{
    CRecordDlg::OnInitDialog();
    LoadRecord();
    return TRUE;
}

void CReportExecDailyDlg::LoadRecord()
{
    // Every choice starts at its first button.
    SetRadio(m_hWnd, {IDC_REQ_DAILY}, 0);
    SetRadio(m_hWnd, kReport, 0);
    SetRadio(m_hWnd, kMode, 0);
    SetRadio(m_hWnd, kPrint3, 0);
}

int CReportExecDailyDlg::StoreRecord()
{
    // A button's position in its group is the value written: the third print button gives 2, print
    // on neither tape.
    const int print = GetRadio(m_hWnd, kPrint3);
    const int report = GetRadio(m_hWnd, kReport);
    const int mode = GetRadio(m_hWnd, kMode);
    return StoreWith([&](CRecord* copy) {
        // The dialog reads no period button, so daily is written outright.
        WriteByte(copy, RE_PERIOD, 0);
        WriteByte(copy, RE_PRINT, print);
        WriteByte(copy, RE_REPORT, report);
        WriteByte(copy, RE_MODE, mode);
    });
}

void CReportExecDailyDlg::OnOK()
{
    if (StoreRecord())
        EndDialog(IDOK);
}

int RunReportExecDailyDialog(int, CRecord* record)
{
    CReportExecDailyDlg dlg(record, AfxGetMainWnd());
    return static_cast<int>(dlg.DoModal());
}
