#include "tables/FinReport/win/FinReportDlg.h"

#include <new>

#include "records/CsvStream.h"
#include "records/EcrSeam.h"
#include "resources/FinReport.h"

namespace {

// No button checked stores 255.
const RadioChoice kType[] = {{IDC_READ_DAILY, 0}, {IDC_READ_MONTHLY, 1}, {IDC_READ_YEARLY, 2}};
const RadioChoice kMode[] = {{IDC_READ_REGISTRATION, 0}, {IDC_READ_TRAINING, 1}};
const ControlRow kReadRows[] = {
    RadioRow(FIN_TYPE, kType).NoneStores(255),
    RadioRow(FIN_MODE, kMode).NoneStores(255),
};

constexpr DWORD kViewerExStyle = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB;   // 0x121

}  // namespace

// ---------------------------------------------------------------------------
// CReportReadDlg

CReportReadDlg::CReportReadDlg(CRecord* record, CWnd* parent)
    : CRecordDlg(IDD_REPORT_READ, kReadRows, 2, parent)
{
    m_pRecord = record;
}

BOOL CReportReadDlg::OnInitDialog()
{
    CRecordDlg::OnInitDialog();
    LoadRecord();
    return TRUE;
}

int CReportReadDlg::StoreRecord()
{
    return StoreWith([this](CRecord* copy) { FillRows(copy); });
}

void CReportReadDlg::OnOK()
{
    if (StoreRecord())
        EndDialog(IDOK);
}

int RunReportReadDialog(int, CRecord* record)
{
    CReportReadDlg dlg(record, AfxGetMainWnd());
    return static_cast<int>(dlg.DoModal());
}

// ---------------------------------------------------------------------------
// CFinReportDlg

CFinReportDlg::CFinReportDlg(CWnd* parent) : CRecordDlg(IDD_FIN_REPORT, parent) {}

BOOL CFinReportDlg::OnInitDialog()
{
    CRecordDlg::OnInitDialog();
    m_list.SubclassDlgItem(IDC_FIN_LIST, this);
    m_list.SetExtendedStyle(kViewerExStyle);
    m_list.InsertColumn(0, AfxLoadString(IDS_FIN_MEANING).GetString());
    m_list.InsertColumn(1, AfxLoadString(IDS_FIN_VALUE).GetString());
    m_list.SetSelBkColor(RGB(160, 210, 210));
    m_list.SetSelTextColor(RGB(0, 0, 0));
    return TRUE;
}

void CFinReportDlg::LoadRecord()
{
    if (!m_pRecord || !m_pRecord->GetOwner() || !m_list.m_hWnd)
        return;
    // The rows in the order of the register's result list (after a read,
    // the list the record was filled by); without a device, the result
    // rows' own order.
    std::vector<uint16_t> members;
    IEcrListDevice* device = GetCurrentEcrListDevice();
    CFieldAttrList* list = device ? device->GetRecordMemberList(TT_FIN_REPORT, true) : nullptr;
    if (list && list->GetCount() > 0)
        members = MembersOfList(*list);
    m_lines = FinReportLines(*m_pRecord->GetOwner(), *m_pRecord, members.empty() ? nullptr : &members);
    m_list.DeleteAllItems();
    for (size_t i = 0; i < m_lines.size(); ++i) {
        const int row = m_list.InsertItem(static_cast<int>(i), m_lines[i].caption.c_str());
        m_list.SetItem(row, 1, LVIF_TEXT, m_lines[i].value.c_str(), 0, 0, 0, 0);
    }
    m_list.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
    m_list.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
}

ResultCode CFinReportDlg::ExportCsv(CCsvStream* file)
{
    if (!file)
        return RC_OK;
    return file->WriteText(FinReportExportText(m_lines)) ? RC_OK : RC_CANNOT_WRITE_FILE;
}

LRESULT CFinReportDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CLOSE) {
        OnClose();
        return 0;
    }
    return CRecordDlg::WindowProc(msg, wParam, lParam);
}

IRecordEditor* CreateFinReportViewer(void* parentWindow, int templateId)
{
    auto* dlg = new (std::nothrow) CFinReportDlg(CWnd::FromHandlePermanent(static_cast<HWND>(parentWindow)));
    if (dlg && !dlg->Create(static_cast<UINT>(templateId))) {
        delete dlg;
        return nullptr;
    }
    return dlg;
}

bool RegisterFinReportModule() { return RegisterFinReportTables(&CreateFinReportViewer, &RunReportReadDialog); }
