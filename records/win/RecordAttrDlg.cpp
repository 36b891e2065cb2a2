/*
 * Moves the ticks of one attribute tab at a time between the check list, m_items and the edited
 * list. Fill goes from the list to the screen and Store goes back through ReadTicks; both ask the
 * tab control which attribute is meant. The ticks therefore have to be stored before the tab
 * selection moves and filled after it has moved. EditRecordAttributes runs all this on a working
 * copy, so what each tab change stores reaches the caller's list only on OK.
 */
#include "records/win/RecordAttrDlg.h"

#include "records/TableFactory.h"
#include "resources/SharedDialogs.h"

bool CurrentTableMemberCaption(uint16_t memberId, std::string* caption)
{
    CEditedTable* table = GetCurrentTable();
    const CFieldDesc* desc = table ? table->FindFieldDesc(memberId) : nullptr;
    if (!desc)
        return false;
    if (caption)
        *caption = desc->GetCaption();
    return true;
}

CRecordAttrDlg::CRecordAttrDlg(int mask, CFieldAttrList* list, CWnd* parent)
    : CDialog(IDD_RECORD_ATTRIBUTES, parent), m_pList(list), m_nMask(mask),
      m_captions(CurrentTableMemberCaption)
{
}

BOOL CRecordAttrDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_checkList.SubclassDlgItem(IDC_ATTR_LIST, this);
    m_checkList.SetCheckStyle(BS_AUTOCHECKBOX);
    m_tab.m_hWnd = ::GetDlgItem(m_hWnd, IDC_ATTR_TABS);
    int index = 0;
    for (const AttrTabInfo& t : GetAttrTabs(m_nMask))
        m_tab.InsertItem(index++, AfxLoadString(t.captionId));
    m_tab.SetCurSel(0);
    Fill();
    return TRUE;
}

bool CRecordAttrDlg::CurrentKind(AttrKind* kind) const
{
    return m_tab.m_hWnd && GetAttrOfTab(m_nMask, m_tab.GetCurSel(), kind);
}

void CRecordAttrDlg::Fill()
{
    m_checkList.ResetContent();
    m_items.clear();
    AttrKind kind;
    if (!m_pList || !CurrentKind(&kind))
        return;
    m_items = BuildAttrItems(*m_pList, kind, m_captions);
    for (const AttrListItem& item : m_items) {
        int i = m_checkList.AddString(item.caption.c_str());
        m_checkList.SetCheck(i, item.checked ? 1 : 0);
        m_checkList.Enable(i, item.enabled ? TRUE : FALSE);
    }
}

void CRecordAttrDlg::ReadTicks()
{
    const int n = m_checkList.GetCount();
    // Row i is paired with m_items[i], so the control has to keep the order in which Fill added
    // the items.
    for (int i = 0; i < n && i < static_cast<int>(m_items.size()); ++i)
        m_items[static_cast<size_t>(i)].checked = m_checkList.GetCheck(i) != 0;
}

void CRecordAttrDlg::Store()
{
    AttrKind kind;
    if (!m_pList || !CurrentKind(&kind))
        return;
    ReadTicks();
    StoreAttrItems(*m_pList, kind, m_items);
}

void CRecordAttrDlg::SelectAll(bool tick)
{
    // The present ticks are read first, so that items SetAllAttrItems leaves alone keep what the
    // user set.
    ReadTicks();
    SetAllAttrItems(m_items, tick);
    for (size_t i = 0; i < m_items.size(); ++i)
        m_checkList.SetCheck(static_cast<int>(i), m_items[i].checked ? 1 : 0);
    // Store reads the ticks from the control again, so the control has to be updated before this
    // call.
    Store();
}

void CRecordAttrDlg::OnOK()
{
    Store();
    EndDialog(IDOK);
}

BOOL CRecordAttrDlg::OnCommand(UINT id, UINT code)
{
    if (code != BN_CLICKED)
        return FALSE;
    switch (id) {
    case IDC_SELECT_ALL: SelectAll(true); return TRUE;
    case IDC_DESELECT_ALL: SelectAll(false); return TRUE;
    // Refilling drops the ticks changed on this tab since the last store; Select all and Deselect
    // all store at once, so their effect stays.
    case IDC_ATTR_DEFAULTS: Fill(); return TRUE;
    default: return FALSE;
    }
}

BOOL CRecordAttrDlg::OnNotify(UINT id, NMHDR* hdr, LRESULT* result)
{
    if (id != IDC_ATTR_TABS)
        return FALSE;
    if (hdr->code == TCN_SELCHANGING) {
        // The tab being left is still the selected one here, so its ticks go to the right
        // attribute.
        Store();
        *result = FALSE;   // allow the change
        return TRUE;
    }
    if (hdr->code == TCN_SELCHANGE) {
        Fill();
        return TRUE;
    }
    return FALSE;
}

LRESULT CRecordAttrDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Windows sends owner-draw messages to the parent of the control, so the dialog has to hand
    // them to the check list.
    if ((msg == WM_MEASUREITEM || msg == WM_DRAWITEM) && m_checkList.OnOwnerDraw(msg, wParam, lParam))
        return TRUE;
    return CDialog::WindowProc(msg, wParam, lParam);
}

int EditRecordAttributes(int mask, CFieldAttrList* list, MemberCaptionFn captions)
{
    if (!list)
        return -1;
    CFieldAttrList copy;
    copy.Copy(*list);
    CRecordAttrDlg dlg(mask, &copy, nullptr);
    if (captions)
        dlg.SetCaptionSource(std::move(captions));
    int result = static_cast<int>(dlg.DoModal());
    if (result == IDOK)
        list->Copy(copy);
    return result;
}
