/*
 * Edits two logos through one set of controls by swapping the control rows behind them. The tab's
 * notifications drive this: the shown logo is stored while its rows are still in place, then the
 * other rows are assigned, initialised and loaded. That order keeps one logo's text out of the
 * other's members.
 */
#include "params/TextLogo/win/TextLogoDlg.h"

#include <array>

#include "params/TextLogo/TextLogoSet.h"
#include "resources/TextLogo.h"

namespace {

// The rows of one logo: its lines from member first, its count and its
// journal flag.
constexpr std::array<ControlRow, kTextLogoLines + 2> LogoRows(uint16_t first, uint16_t printed, uint16_t journal)
{
    std::array<ControlRow, kTextLogoLines + 2> rows{};
    for (int i = 0; i < kTextLogoLines; ++i)
        rows[i] = TextCutRow(IDC_TLG_LINE1 + i, static_cast<uint16_t>(first + i), kTextLogoLineChars).LimitTyping();
    // The count is held to 0-6, the number of lines a logo has.
    rows[kTextLogoLines] = IntegerRow(IDC_TLG_PRINTED, printed, 0, kTextLogoLines, IDC_TLG_PRINTED_SPIN);
    rows[kTextLogoLines + 1] = CheckRow(IDC_TLG_JOURNAL, journal);
    return rows;
}

constexpr auto kTopRows = LogoRows(TLG_TOP_LINE1, TLG_TOP_PRINTED, TLG_TOP_JOURNAL);
constexpr auto kBottomRows = LogoRows(TLG_BOTTOM_LINE1, TLG_BOTTOM_PRINTED, TLG_BOTTOM_JOURNAL);

} // namespace

CTextLogoDlg::CTextLogoDlg(CWnd* parent)
    : CParamSetDlg(IDD_TEXT_LOGO, kTopRows.data(), static_cast<int>(kTopRows.size()), parent)
{
}

BOOL CTextLogoDlg::OnInitDialog()
{
    CParamSetDlg::OnInitDialog();
    m_tab.m_hWnd = ::GetDlgItem(m_hWnd, IDC_TLG_TAB);
    m_tab.InsertItem(0, AfxLoadString(IDS_TLG_TOP));
    m_tab.InsertItem(1, AfxLoadString(IDS_TLG_BOTTOM));
    m_tab.SetCurSel(0);
    // Selecting a tab by code sends no TCN_SELCHANGE, so the first logo is loaded explicitly.
    ShowLogo(0);
    return TRUE;
}

void CTextLogoDlg::ShowLogo(int logo)
{
    m_shown = logo;
    // Both arrays have the same type and eight rows, so the size of kTopRows serves for either.
    // Assigning must come before Init and LoadRecord, which work on the current rows.
    m_controls.Assign((logo ? kBottomRows : kTopRows).data(), static_cast<int>(kTopRows.size()));
    m_controls.Init(this);
    LoadRecord();
}

BOOL CTextLogoDlg::OnNotify(UINT id, NMHDR* hdr, LRESULT* result)
{
    if (id != IDC_TLG_TAB || !hdr)
        return CParamSetDlg::OnNotify(id, hdr, result);
    if (hdr->code == TCN_SELCHANGING) {
        StoreRecord();     // the logo still shown is the one being left
        *result = FALSE;   // the change goes ahead
        return TRUE;
    }
    if (hdr->code == TCN_SELCHANGE) {
        ShowLogo(m_tab.GetCurSel() == 1 ? 1 : 0);
        return TRUE;
    }
    return CParamSetDlg::OnNotify(id, hdr, result);
}

bool RegisterTextLogoModule() { return RegisterTextLogoSet(&CreateParamSetEditor<CTextLogoDlg>); }
