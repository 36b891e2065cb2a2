/*
 * Shows, hides and enables the journal controls according to the check boxes and the selected tab.
 * The rows tie controls to record members; the rules read the boxes' current state from the
 * window, so they must run after a load has set the boxes. ApplyRules brings all controls into
 * line at once, while a click or a tab change runs just the rule concerned.
 */
#include "params/JournalFlags/win/JournalFlagsDlg.h"

#include <array>

#include "params/JournalFlags/win/JournalControls.h"

using namespace jfl;

namespace {

constexpr std::array<ControlRow, kFlagCount + 2> MakeRows()
{
    // Two number rows, then 53 check rows from index 2 on. Box 0 is member 2 and box 2 is member
    // 5, since member 4 has no box.
    std::array<ControlRow, kFlagCount + 2> rows{};
    rows[0] = ByteRow(IDC_JFL_LINE_LENGTH, JFL_LINE_LENGTH, 0, 255);
    rows[1] = NumberRow(IDC_JFL_OCCUPANCY, JFL_OCCUPANCY, 1000, 9999, 4, 2);
    for (int i = 0; i < kFlagCount; ++i)
        rows[static_cast<size_t>(i) + 2] = CheckRow(kBoxes[i], MemberOfBox(i));
    return rows;
}
constexpr std::array<ControlRow, kFlagCount + 2> kRows = MakeRows();

} // namespace

CJournalFlagsDlg::CJournalFlagsDlg(CWnd* parent)
    : CParamSetDlg(IDD_JFL, kRows.data(), static_cast<int>(kRows.size()), parent)
{
}

BOOL CJournalFlagsDlg::OnInitDialog()
{
    CParamSetDlg::OnInitDialog();
    m_tab.m_hWnd = ::GetDlgItem(m_hWnd, IDC_JFL_TABS);
    for (int i = 0; i < kTabCount; ++i)
        m_tab.InsertItem(i, AfxLoadString(static_cast<UINT>(IDS_JFL_TAB_FIRST + i)));
    m_tab.SetCurSel(0);
    ApplyRules();
    return TRUE;
}

// The base goes first because the rules read the boxes it fills; without a window there is nothing
// to read.
void CJournalFlagsDlg::LoadRecord()
{
    CParamSetDlg::LoadRecord();
    if (m_hWnd)
        ApplyRules();
}

bool CJournalFlagsDlg::Checked(int control) const
{
    return ::SendDlgItemMessageA(m_hWnd, control, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CJournalFlagsDlg::ShowControlRange(int first, int last, bool show)
{
    for (int n = first; n <= last; ++n)
        if (const int id = ControlOfNumber(n))
            ::ShowWindow(::GetDlgItem(m_hWnd, id), show ? SW_SHOWNA : SW_HIDE);
}

void CJournalFlagsDlg::EnableControlRange(int first, int last, bool enable)
{
    for (int n = first; n <= last; ++n)
        if (const int id = ControlOfNumber(n))
            ::EnableWindow(::GetDlgItem(m_hWnd, id), enable);
}

// Hides all five groups (1511 to 1554) before showing the selected one, as they share one spot.
// Tab 1 shows group box 1512 and details 1528 to 1532. With no tab selected, or with the receipt
// or binary journal box unchecked, no group is shown.
void CJournalFlagsDlg::ShowTabGroup()
{
    ShowControlRange(kNumberOfFirstGroup, JournalFlagsParameter(JFL_LAST_DETAIL), false);
    const int tab = m_tab.m_hWnd ? m_tab.GetCurSel() : -1;
    if (tab < 0 || tab >= kTabCount || !Checked(ControlOfMember(JFL_RECEIPT)) ||
        !Checked(ControlOfMember(JFL_STORE_BINARY)))
        return;
    const TabGroup& g = kGroups[tab];
    ShowControlRange(JournalFlagsParameter(g.group), JournalFlagsParameter(g.group), true);
    ShowControlRange(JournalFlagsParameter(g.firstDetail), JournalFlagsParameter(g.lastDetail), true);
}

void CJournalFlagsDlg::OnStoreBinaryJournal()
{
    if (!Checked(ControlOfMember(JFL_STORE_BINARY))) {
        // One sweep hides 1505 to 1557; store training, 1504, lies below the range and is left as
        // it is.
        ShowControlRange(kNumberOfReceipt, kNumberOfLast, false);
        return;
    }
    ShowControlRange(kNumberOfReceipt, JournalFlagsParameter(JFL_Z_ANNUAL), true);
    OnReceipt();
    ShowControlRange(kNumberOfBinaryGroup, kNumberOfLast, true);
    ShowTabGroup();
}

void CJournalFlagsDlg::OnReceipt()
{
    if (Checked(ControlOfMember(JFL_RECEIPT))) {
        ShowControlRange(kNumberOfTabs, kNumberOfTabs, true);
        ShowTabGroup();
    } else {
        // The range 1511 to 1555 takes in the boxes of every tab and the tab control itself.
        ShowControlRange(kNumberOfFirstGroup, kNumberOfTabs, false);
    }
}

// Enabling is separate from showing, so a group hidden behind another tab already has the right
// state when its tab is selected.
void CJournalFlagsDlg::OnGroup(int tab)
{
    const TabGroup& g = kGroups[tab];
    EnableControlRange(JournalFlagsParameter(g.firstDetail), JournalFlagsParameter(g.lastDetail),
                       Checked(ControlOfMember(g.group)));
}

void CJournalFlagsDlg::ApplyRules()
{
    OnStoreBinaryJournal();
    for (int tab = 0; tab < kTabCount; ++tab)
        OnGroup(tab);
}

BOOL CJournalFlagsDlg::OnCommand(UINT id, UINT code)
{
    if (code == BN_CLICKED) {
        if (static_cast<int>(id) == ControlOfMember(JFL_STORE_BINARY))
            OnStoreBinaryJournal();
        else if (static_cast<int>(id) == ControlOfMember(JFL_RECEIPT))
            OnReceipt();
        for (int tab = 0; tab < kTabCount; ++tab)
            if (static_cast<int>(id) == ControlOfMember(kGroups[tab].group))
                OnGroup(tab);
    }
    // The base still gets the click after the rules have run.
    return CParamSetDlg::OnCommand(id, code);
}

BOOL CJournalFlagsDlg::OnNotify(UINT id, NMHDR* hdr, LRESULT* result)
{
    if (hdr && id == IDC_JFL_TABS && hdr->code == TCN_SELCHANGE) {
        ShowTabGroup();
        return TRUE;
    }
    // The selection-changing notification does nothing: a tab holds no page.
    return CParamSetDlg::OnNotify(id, hdr, result);
}

bool RegisterJournalFlagsModule() { return RegisterJournalFlagsSet(&CreateParamSetEditor<CJournalFlagsDlg>); }
