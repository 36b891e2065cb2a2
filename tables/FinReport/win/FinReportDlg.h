// The financial report's two dialogs:
//   CReportReadDlg "Report read" (193): before each read, the report mode
//     (registration or training); the type stays as the record holds it
//     (daily). Run modally on the table's record; OK lets the read go on.
//   CFinReportDlg "Financial report" (192): the table's viewer, a read-only
//     list of captions and values in the order of the register's result
//     list. File/Export writes its value column, one line per row.
#pragma once

#include <vector>

#include "records/win/GridListCtrl.h"
#include "records/win/RecordDlg.h"
#include "tables/FinReport/FinReportTable.h"

class CReportReadDlg : public CRecordDlg {
public:
    explicit CReportReadDlg(CRecord* record, CWnd* parent = nullptr);

    void LoadRecord() override { LoadRows(); }
    int StoreRecord() override;
    void OnOK() override;

protected:
    BOOL OnInitDialog() override;
};

class CFinReportDlg : public CRecordDlg {
public:
    explicit CFinReportDlg(CWnd* parent = nullptr);

    void LoadRecord() override;
    int StoreRecord() override { return 1; }
    // Null: only asks (0, the viewer exports).
    ResultCode ExportCsv(CCsvStream* file) override;
    const std::vector<FinReportLine>& Lines() const { return m_lines; }

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    CGridListCtrl m_list;
    std::vector<FinReportLine> m_lines;
};

// What the module registers: the request dialog's modal result and the
// viewer made modeless (hidden) from its template.
int RunReportReadDialog(int type, CRecord* record);
IRecordEditor* CreateFinReportViewer(void* parentWindow, int templateId);

// The module's one registration call.
bool RegisterFinReportModule();
