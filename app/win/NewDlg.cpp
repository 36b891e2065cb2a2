/*
 * Fills a list with the table kinds allowed in the current mode and turns the selected row back
 * into a table type. A row's position counts only the entries that pass Shows, so FillList and
 * GetSelectedType must walk the menu items in the same order with the same filter. m_nChosen
 * carries the position between them.
 */
#include "app/win/NewDlg.h"

#include "framework/win/TabCtrl.h"
#include "records/Translation.h"
#include "resources/NewTable.h"

int GetSelectedNumber(const CListCtrl& list)
{
    // GetNextItem gives -1 when nothing is selected, so the sum is 0 for none and 1 for the first
    // row.
    return list.GetNextItem(-1, LVNI_SELECTED) + 1;
}

CNewDlg::CNewDlg(bool serviceMode, CWnd* parent) : CDialog(IDD_NEW_TABLE, parent), m_bServiceMode(serviceMode) {}

bool CNewDlg::Shows(unsigned kind) const
{
    return kind == MENU_KIND_DATA || m_bServiceMode;
}

BOOL CNewDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CTabCtrl tab(GetDlgItem(IDC_NEW_TAB));
    tab.InsertItem(0, AfxLoadString(IDS_NEW_TAB));
    m_list.m_hWnd = GetDlgItem(IDC_NEW_LIST);
    FillList();
    // The list has the keyboard from the start.
    ::SetFocus(m_list.m_hWnd);
    // FALSE keeps the dialog manager from moving the focus away from the list.
    return FALSE;
}

void CNewDlg::FillList()
{
    m_list.DeleteAllItems();
    m_nChosen = 0;
    MenuItemList rows = GetMenuItems();
    if (!rows)
        return;
    int n = 0;
    for (size_t i = 0; rows[i].kind != MENU_KIND_END; ++i) {
        if (!Shows(rows[i].kind))
            continue;
        CString text = AfxLoadString(rows[i].captionId);
        LVITEMA item = {};
        item.mask = LVIF_TEXT;
        item.iItem = n++;
        item.pszText = const_cast<char*>(static_cast<const char*>(text));
        m_list.InsertItem(&item);
    }
}

void CNewDlg::FollowSelection()
{
    m_nChosen = GetSelectedNumber(m_list);
    ::EnableWindow(GetDlgItem(IDOK), m_nChosen != 0);
}

BOOL CNewDlg::OnNotify(UINT id, NMHDR* hdr, LRESULT* result)
{
    if (id != IDC_NEW_LIST || !m_list.m_hWnd)
        return FALSE;
    switch (hdr->code) {
    case NM_CLICK:
        FollowSelection();
        return TRUE;
    case LVN_ITEMCHANGED: {
        // Keyboard, mouse or program: the chosen row follows the selection.
        const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(hdr);
        // The exclusive or leaves only the bits that changed, so a mere focus change is ignored.
        if ((change->uChanged & LVIF_STATE) && ((change->uOldState ^ change->uNewState) & LVIS_SELECTED))
            FollowSelection();
        return TRUE;
    }
    case NM_DBLCLK:
        FollowSelection();
        if (m_nChosen != 0)
            EndDialog(IDOK);
        return TRUE;
    default:
        return FALSE;
    }
}

int CNewDlg::GetSelectedType() const
{
    if (m_nChosen == 0)
        return 0;
    MenuItemList rows = GetMenuItems();
    if (!rows)
        return 0;
    int count = 0;
    for (size_t i = 0; rows[i].kind != MENU_KIND_END; ++i) {
        // count advances only for shown entries: outside service mode, with a service entry
        // followed by two data entries, choice 2 returns the third entry's type.
        if (Shows(rows[i].kind) && ++count == m_nChosen)
            return rows[i].type;
    }
    return 0;
}
