/*
 * Shows the items of one project tab in a list and passes the user's choice on to the project.
 * RefreshList rebuilds the list and m_rows together, so a list row is also an index into m_rows,
 * and clears the choice. FollowSelection stores the 1-based row in the project, whose
 * GetSelectedFile then decides whether Open or a double click may end the dialog. m_bReports
 * selects the tab's items and accompanies each stored choice.
 */
#include "app/win/ProjectDlg.h"

#include "app/Commands.h"
#include "app/Project.h"
#include "app/win/FileDialogs.h"
#include "app/win/NewDlg.h"
#include "framework/win/TabCtrl.h"
#include "records/DataFile.h"
#include "records/ErrorText.h"
#include "records/win/RecordListDlg.h"
#include "resources/Project.h"

namespace {
constexpr DWORD kProjectListExStyle = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP;
constexpr int kColumnWidth = 50;
constexpr int kMaxTipWidth = 1000;
}  // namespace

CProjectDlg::CProjectDlg(CProject& project, CWnd* parent) : CDialog(IDD_PROJECT, parent), m_project(project) {}

BOOL CProjectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CTabCtrl tab(GetDlgItem(IDC_PROJECT_TAB));
    tab.InsertItem(0, AfxLoadString(IDS_PROJECT_TAB_DATA));
    tab.InsertItem(1, AfxLoadString(IDS_PROJECT_TAB_REPORTS));
    m_list.SubclassDlgItem(IDC_PROJECT_LIST, this);
    m_list.SetExtendedStyle(kProjectListExStyle);
    m_list.SetSelBkColor(kListSelectionBack);
    m_list.SetSelTextColor(kListSelectionText);
    // A tooltip control breaks its text at newlines only once a maximum width is set, and the row
    // tips have one line per column.
    if (HWND tips = reinterpret_cast<HWND>(m_list.SendMessage(LVM_GETTOOLTIPS)))
        ::SendMessageA(tips, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
    const CFieldDescArray& columns = m_project.Columns();
    for (int c = 0; c < columns.GetSize(); ++c)
        m_list.InsertColumn(c, columns.GetAt(c)->GetCaption().c_str(), LVCFMT_LEFT, kColumnWidth);
    RefreshList();
    CString caption = AfxLoadString(IDS_PROJECT) + " - [" +
                      CString(GetFileNameFromPath(m_project.GetPathName()).c_str()) + "]";
    SetWindowText(caption);
    return TRUE;
}

std::string CProjectDlg::RowText(const CProjectItem& item, int column) const
{
    switch (column) {
    case PRJ_TYPE: return std::to_string(item.m_nType);
    case PRJ_VALIDITY: return std::to_string(item.m_nValidity);
    case PRJ_DATE_TIME: return item.m_strDateTime;
    // A column without a case of its own shows the item's name.
    default: return item.m_strName;
    }
}

void CProjectDlg::RefreshList()
{
    m_list.DeleteAllItems();
    m_rows = m_project.ItemsOnTab(m_bReports);
    const int columns = m_project.Columns().GetSize();
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const int row = static_cast<int>(r);
        // Inserting creates the row with the text of column 0; the other columns can be set only
        // once the row exists.
        m_list.InsertItem(row, RowText(*m_rows[r], 0).c_str());
        for (int c = 1; c < columns; ++c)
            m_list.SetItem(row, c, LVIF_TEXT, RowText(*m_rows[r], c).c_str(), 0, 0, 0, 0);
    }
    // The rebuilt list has no selection, so the stored choice goes back to 0 and both buttons are
    // disabled to match.
    m_project.SetChosen(m_bReports, 0);
    ::EnableWindow(GetDlgItem(IDC_PROJECT_OPEN), FALSE);
    ::EnableWindow(GetDlgItem(IDC_PROJECT_REMOVE), FALSE);
}

void CProjectDlg::FollowSelection()
{
    // 0 means no selection: it clears the project's choice and disables both buttons, while the
    // third row stores 3.
    const int chosen = GetSelectedNumber(m_list);
    m_project.SetChosen(m_bReports, chosen);
    ::EnableWindow(GetDlgItem(IDC_PROJECT_OPEN), chosen != 0);
    ::EnableWindow(GetDlgItem(IDC_PROJECT_REMOVE), chosen != 0);
}

BOOL CProjectDlg::OnCommand(UINT id, UINT code)
{
    switch (id) {
    case IDC_PROJECT_OPEN:
        if (!m_project.GetSelectedFile().empty())
            EndDialog(IDOK);
        return TRUE;
    case IDC_PROJECT_ADD: {
        std::string path = RunFileDialog(m_hWnd, {false, kProjectFileFilter, "", ""});
        // Cancel leaves the list and the current selection as they were.
        if (path.empty())
            return TRUE;
        ResultCode rc = m_project.AddFile(path);
        if (rc != RC_OK) {
            const CFieldDesc* name = m_project.Columns().GetAt(PRJ_NAME);
            // Only RC_BAD_VALUE gets a detail, the caption of the name column; other codes pass an
            // empty one.
            CString detail = rc == RC_BAD_VALUE && name ? CString(name->GetCaption().c_str()) : CString();
            MessageBox(GetErrorText(static_cast<uint32_t>(rc), detail), AfxLoadString(IDS_ERROR_CAPTION),
                       MB_OK | MB_ICONERROR);
        }
        // This runs after a failed add too, and in both cases the selection is lost.
        RefreshList();
        return TRUE;
    }
    case IDC_PROJECT_REMOVE:
    case IDC_PROJECT_SETTINGS:
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CProjectDlg::OnNotify(UINT id, NMHDR* hdr, LRESULT* result)
{
    if (id == IDC_PROJECT_TAB && hdr->code == TCN_SELCHANGE) {
        // Index 1 is the reports tab because OnInitDialog inserts it second.
        const bool reports = CTabCtrl(GetDlgItem(IDC_PROJECT_TAB)).GetCurSel() == 1;
        // Without a real change of tab the list is not rebuilt, which would drop the selection.
        if (reports != m_bReports) {
            m_bReports = reports;
            RefreshList();
        }
        return TRUE;
    }
    if (id != IDC_PROJECT_LIST || !m_list.m_hWnd)
        return FALSE;
    switch (hdr->code) {
    case NM_CLICK:
    case LVN_ITEMCHANGED:
        FollowSelection();
        return TRUE;
    case NM_DBLCLK:
        // The selection is read again here, so the test below uses the row selected now.
        FollowSelection();
        if (!m_project.GetSelectedFile().empty())
            EndDialog(IDOK);
        return TRUE;
    case LVN_GETINFOTIPA: {
        // One line per shown column: caption, ": ", value.
        auto* tip = reinterpret_cast<NMLVGETINFOTIPA*>(hdr);
        if (tip->iItem < 0 || static_cast<size_t>(tip->iItem) >= m_rows.size() || !tip->pszText)
            return TRUE;
        std::string text;
        const CFieldDescArray& columns = m_project.Columns();
        for (int c = 0; c < columns.GetSize(); ++c)
            text += columns.GetAt(c)->GetCaption() + ": " + RowText(*m_rows[static_cast<size_t>(tip->iItem)], c) + "\n";
        // lstrcpynA copies at most cchTextMax - 1 characters and adds the NUL, so a long tip is
        // cut short.
        lstrcpynA(tip->pszText, text.c_str(), tip->cchTextMax);
        return TRUE;
    }
    default:
        return FALSE;
    }
}
