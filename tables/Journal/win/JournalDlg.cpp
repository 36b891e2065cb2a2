/*
 * Shows the shown journal record's lines in a one-column list that holds no text of its own and
 * asks for each row when it needs it. LoadRecord takes the line index from the record, gives the
 * list its row count and has FitWindow size column and window; OnNotify then answers the text
 * requests from that same index, and the export writes from it too. OnInitDialog has to attach the
 * list before anything can be counted or measured. The creator at the end makes the dialog for the
 * table registration.
 */
#include "tables/Journal/win/JournalDlg.h"

#include <algorithm>
#include <new>

#include "records/CsvStream.h"
#include "resources/Journal.h"
#include "tables/Journal/JournalTables.h"

CJournalDlg::CJournalDlg(CWnd* parent) : CRecordDlg(IDD_JOURNAL, parent) {}

BOOL CJournalDlg::OnInitDialog()
{
    CRecordDlg::OnInitDialog();
    m_list.SubclassDlgItem(IDC_JOURNAL_LIST, this);
    // Journal lines are laid out in columns of characters: a fixed pitch
    // font (Fixedsys), whatever font the system gives the template.
    m_list.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(SYSTEM_FIXED_FONT)), FALSE);
    m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    RECT r;
    m_list.GetClientRect(&r);
    // A first width only, never below 0: FitWindow replaces it once the lines are known.
    m_list.InsertColumn(0, "", LVCFMT_LEFT, std::max<int>(0, r.right - 20));
    m_list.SetSelBkColor(RGB(160, 210, 210));
    m_list.SetSelTextColor(RGB(0, 0, 0));
    return TRUE;
}

void CJournalDlg::LoadRecord()
{
    m_lines = ShownJournalLines(m_pRecord);
    // Before OnInitDialog has attached the list there is no window to fill; the lines are kept all
    // the same.
    if (m_list.m_hWnd) {
        m_list.SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(m_lines.Count()), 0);
        FitWindow();
    }
    UpdateData(FALSE);
}

void CJournalDlg::FitWindow()
{
    // The column as wide as the longest line.
    const std::string longest = m_lines.Text(m_lines.Longest());
    // The width is measured in the list's own font, so the fixed font must already be set. The
    // message gives the bare text width; the 12 pixels leave room for the cell's margins.
    const int column = static_cast<int>(m_list.SendMessage(LVM_GETSTRINGWIDTHA, 0,
                                                           reinterpret_cast<LPARAM>(longest.c_str()))) + 12;
    m_list.SetColumnWidth(0, column);
    const bool scrolls = m_lines.Count() > static_cast<size_t>(m_list.SendMessage(LVM_GETCOUNTPERPAGE));
    RECT w;
    GetWindowRect(&w);
    // A vertical scroll bar takes 17 pixels more. A column of 500 gives a window 567 wide when the
    // lines overflow one page and 550 when they fit; 150 is the least. Height and position stay as
    // they are.
    const int width = std::max(column + (scrolls ? 67 : 50), 150);
    const int height = w.bottom - w.top;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(m_list.m_hWnd, nullptr, 0, 0, width - 34, height - 60,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

ResultCode CJournalDlg::ExportCsv(CCsvStream* file)
{
    if (!file)
        return m_lines.Count() == 0 ? 1 : RC_OK;
    return m_lines.Export(*file);
}

BOOL CJournalDlg::OnNotify(UINT id, NMHDR* hdr, LRESULT* result)
{
    // Notifications from other controls belong to the base class.
    if (id != IDC_JOURNAL_LIST || hdr->hwndFrom != m_list.m_hWnd)
        return CRecordDlg::OnNotify(id, hdr, result);
    switch (hdr->code) {
    case LVN_GETDISPINFOA: {
        auto* info = reinterpret_cast<NMLVDISPINFOA*>(hdr);
        if ((info->item.mask & LVIF_TEXT) && info->item.pszText && info->item.cchTextMax > 0) {
            m_cellText = m_lines.Text(static_cast<size_t>(info->item.iItem));
            // The buffer belongs to the list: the copy is cut to cchTextMax characters,
            // terminating zero included, so 260 leaves 259 for the line.
            lstrcpynA(info->item.pszText, m_cellText.c_str(), info->item.cchTextMax);
        }
        *result = 0;
        return TRUE;
    }
    case LVN_GETDISPINFOW: {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(hdr);
        if ((info->item.mask & LVIF_TEXT) && info->item.pszText && info->item.cchTextMax > 0) {
            m_cellText = m_lines.Text(static_cast<size_t>(info->item.iItem));
            // The length -1 converts the terminating zero as well. A failed conversion leaves an
            // empty text, and the last place is set to zero in either case.
            if (MultiByteToWideChar(CP_ACP, 0, m_cellText.c_str(), -1, info->item.pszText,
                                    info->item.cchTextMax) <= 0)
                info->item.pszText[0] = 0;
            info->item.pszText[info->item.cchTextMax - 1] = 0;
        }
        *result = 0;
        return TRUE;
    }
    // With owner data the list cannot search for itself; -1 tells it that no row matches.
    case LVN_ODFINDITEMA:
    case LVN_ODFINDITEMW:
        *result = -1;
        return TRUE;
    default:
        return CRecordDlg::OnNotify(id, hdr, result);
    }
}

LRESULT CJournalDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CLOSE) {
        // The message ends here, so the base class does not handle the close a second time.
        OnClose();
        return 0;
    }
    return CRecordDlg::WindowProc(msg, wParam, lParam);
}

namespace {

IRecordEditor* CreateJournalViewer(void* parent, int templateId)
{
    auto* dlg = new (std::nothrow) CJournalDlg(CWnd::FromHandlePermanent(static_cast<HWND>(parent)));
    // No caller knows the dialog yet, so it is deleted here when its window cannot be made. Failed
    // memory also ends in a null result.
    if (dlg && !dlg->Create(static_cast<UINT>(templateId))) {
        delete dlg;
        return nullptr;
    }
    return dlg;
}

} // namespace

bool RegisterJournalModule() { return RegisterJournalTables(&CreateJournalViewer); }
