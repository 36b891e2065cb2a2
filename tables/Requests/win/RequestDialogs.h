// The request dialogs of the register functions, run modally by the device
// on the request record before the function runs (OK lets it run, anything
// else cancels it):
//   CReportExecDlg      "Report executing" for the report types 201-209;
//   CReportExecDailyDlg "Report executing" for the financial report (211);
//   CSetClockDlg        "Set date and time" (219).
// OK stores the choices through the record dialogs' store contract (a copy
// of the record, validated for the register, then taken by the table); a
// refused copy shows the error box and the dialog stays open.
#pragma once

#include "records/win/NumEdit.h"
#include "records/win/RecordDlg.h"

class CReportExecDlg : public CRecordDlg {
public:
    CReportExecDlg(int type, CRecord* record, CWnd* parent = nullptr);

    void LoadRecord() override;
    int StoreRecord() override;
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;

private:
    int m_nType;
    CNumEdit m_firstEdit;
    CNumEdit m_lastEdit;
};

class CReportExecDailyDlg : public CRecordDlg {
public:
    explicit CReportExecDailyDlg(CRecord* record, CWnd* parent = nullptr);

    void LoadRecord() override;
    int StoreRecord() override;
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
};

class CSetClockDlg : public CRecordDlg {
public:
    explicit CSetClockDlg(CRecord* record, CWnd* parent = nullptr);

    void LoadRecord() override;
    int StoreRecord() override;
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
};

// The runners the module registers: the dialog's modal result.
int RunReportExecDialog(int type, CRecord* record);
int RunReportExecDailyDialog(int type, CRecord* record);
int RunSetClockDialog(int type, CRecord* record);

// The module's registration with these dialogs; the program calls it once at
// start-up.
bool RegisterRequestsModule();
