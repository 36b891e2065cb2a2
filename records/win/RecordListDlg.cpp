/*
 * Shows the records of a table in a virtual list view: the control knows only the number of rows
 * and asks for the text of a cell when it needs it, which m_model supplies. The model calls back
 * through the sink methods for selection, headings, redrawing and sort progress, while clicks and
 * keys go to the model, the table or the main window. AutosizeColumns fits columns, list and
 * window to each other and runs on a size change or a new autosize mode. Closing is left to the
 * main window, which receives a command for it.
 */
#include "records/win/RecordListDlg.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "records/LogFile.h"
#include "records/RecordUi.h"
#include "resources/RecordList.h"

namespace {

// The smallest outer size of the window, kept when the columns are set up and while the user drags
// an edge; the width also limits the automatic sizing.
constexpr int kMinWidth = 500;
constexpr int kMinHeight = 250;
constexpr int kScrollBarWidth = 17;
constexpr int kMeasureAllRows = 1000;   // longer lists are measured on the rows in view
constexpr int kCellPadding = 12;
constexpr DWORD kListExStyle = LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB;   // 0x121

} // namespace

void PumpMessages()
{
    AfxPumpMessages(500);
}

CRecordListDlg::CRecordListDlg(bool report, CListedTable* table, CWnd* parent)
    : CDialog(IDD_RECORD_LIST, parent), m_pTable(table), m_bReport(report ? 1 : 0), m_model(table, this)
{
}

CRecordListDlg::~CRecordListDlg()
{
    // The progress window goes first, then the rows, and the list window last: the model has this
    // dialog as its sink, so the window has to exist while the rows are removed.
    if (m_pProgress)
        m_pProgress->Close();
    m_pProgress.reset();
    if (m_hWnd) {
        m_model.RemoveAllRows();
        DestroyWindow();
    }
}

BOOL CRecordListDlg::CreateList()
{
    HWND main = MainWindow();
    // m_parentView wraps the bare handle because Create takes a CWnd pointer. MainWindow also
    // falls back on it when the record interface reports no main window.
    m_parentView.m_hWnd = main;
    return Create(IDD_RECORD_LIST, main ? &m_parentView : nullptr);
}

HWND CRecordListDlg::MainWindow() const
{
    if (HWND h = static_cast<HWND>(GetRecordUi().GetMainWindow()))
        return h;
    return m_parentView.m_hWnd;
}

void CRecordListDlg::PlaceBelow(HWND mainWnd)
{
    if (!m_hWnd || !mainWnd)
        return;
    RECT main, work;
    ::GetWindowRect(mainWnd, &main);
    if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0))
        ::GetWindowRect(GetDesktopWindow(), &work);
    // The left edge is that of a main window centred in the work area: a work area 1920 wide and a
    // main window 1200 wide give x = 360. The top is the main window's bottom edge.
    const int x = ((work.right - work.left) - (main.right - main.left)) / 2;
    SetWindowPos(HWND_TOP, x, main.bottom, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL CRecordListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_RECORD_LIST, this);
    m_list.SetExtendedStyle(kListExStyle);
    m_list.SetSelBkColor(kListSelectionBack);
    m_list.SetSelTextColor(kListSelectionText);
    ::CheckRadioButton(m_hWnd, IDC_AUTOSIZE_HEAD, IDC_AUTOSIZE_NONE, IDC_AUTOSIZE_HEAD + m_nAutosize);
    return TRUE;
}

// ---- IRecordListView ----

void CRecordListDlg::InitColumns(int width, int height)
{
    m_model.BuildColumns();
    // Column 0 is deleted each time because the remaining columns move down by one after a
    // deletion.
    while (m_list.GetColumnCount() > 0)
        m_list.DeleteColumn(0);
    const auto& columns = m_model.GetColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        LVCOLUMNA col = {};
        col.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        col.fmt = LVCFMT_LEFT;
        col.cx = 50;
        // The field is not const although the control only reads the text when a column is
        // inserted.
        col.pszText = const_cast<char*>(columns[i].caption.c_str());
        col.iSubItem = static_cast<int>(i);
        m_list.InsertColumn(static_cast<int>(i), &col);
    }
    // A change of size brings WM_SIZE and with it AutosizeColumns, which replaces the starting
    // width of 50 unless the mode leaves the widths alone.
    SetWindowPos(HWND_NOTOPMOST, 0, 0, std::max(width, kMinWidth), std::max(height, kMinHeight),
                 SWP_NOMOVE | SWP_NOACTIVATE);
}

void CRecordListDlg::ShowList()
{
    ShowWindow(SW_SHOW);
}

void CRecordListDlg::EnableList(bool on)
{
    if (on) {
        // Switching on may come without an earlier switching off, so the modal state is ended only
        // when one was begun.
        if (InModalState())
            EndModalState();
        // Never under a question that still stands: its end gives the
        // window back.
        if (!AfxQuestionStands())
            EnableWindow(TRUE);
    } else {
        BeginModalState();
    }
}

void CRecordListDlg::FocusList()
{
    if (m_list.m_hWnd)
        ::SetFocus(m_list.m_hWnd);
}

void CRecordListDlg::SetCaption(const std::string& caption)
{
    SetWindowText(caption.c_str());
}

std::string CRecordListDlg::GetCaption() const
{
    return GetWindowText().str();
}

void CRecordListDlg::ReadAutosizeMode()
{
    // The mode is the distance of the checked button from the first one, and OnInitDialog checks
    // the button by the reverse sum. The button ids have to stay consecutive and in the order of
    // the mode values.
    for (int id = IDC_AUTOSIZE_HEAD; id <= IDC_AUTOSIZE_NONE; ++id)
        if (IsDlgButtonChecked(id) == BST_CHECKED)
            m_nAutosize = id - IDC_AUTOSIZE_HEAD;
}

void CRecordListDlg::LayoutList()
{
    RECT wr;
    GetWindowRect(&wr);
    RECT lr;
    ::GetWindowRect(m_list.m_hWnd, &lr);
    POINT pt = {lr.left, lr.top};
    ::ScreenToClient(m_hWnd, &pt);
    // The margins come off the outer window size, frame included: a window of 600 by 400 gives a
    // list of 570 by 330. AutosizeColumns uses the same 70 and 30, so they have to change
    // together.
    const int listHeight = (wr.bottom - wr.top) - 70;
    ::MoveWindow(m_list.m_hWnd, pt.x, pt.y, (wr.right - wr.left) - 30, listHeight, TRUE);
    // The autosize row (every other control) follows the list's bottom edge.
    int rowTop = INT_MAX;
    for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        RECT cr;
        if (c != m_list.m_hWnd && ::GetWindowRect(c, &cr))
            rowTop = std::min<int>(rowTop, cr.top);
    }
    if (rowTop == INT_MAX)
        return;
    POINT row = {0, rowTop};
    ::ScreenToClient(m_hWnd, &row);
    // One shift for all the controls keeps their places relative to each other. With the list at y
    // = 10, 330 high, and the row at 300, the shift is 10 + 330 + 6 - 300 = 46; a second run at
    // the same size gives 0 and moves nothing.
    const int shift = pt.y + listHeight + 6 - row.y;
    for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        RECT cr;
        if (c == m_list.m_hWnd || !shift || !::GetWindowRect(c, &cr))
            continue;
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&cr), 2);
        ::SetWindowPos(c, nullptr, cr.left, cr.top + shift, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CRecordListDlg::SizeColumnToData(int column)
{
    const int rows = m_model.GetRowCount();
    if (rows <= kMeasureAllRows) {
        m_list.SetColumnWidth(column, LVSCW_AUTOSIZE);
        return;
    }
    // A list this long is measured on the rows in view: the list view
    // would otherwise ask for the text of every row of the column.
    const int top = static_cast<int>(m_list.SendMessage(LVM_GETTOPINDEX));
    const int page = static_cast<int>(m_list.SendMessage(LVM_GETCOUNTPERPAGE));
    int width = 0;
    // The extra row takes in one that is only partly visible. With 5000 rows, top row 200 and 20
    // rows to a page, rows 200 to 220 are measured; a wider text further down does not count.
    for (int r = std::max(top, 0); r < std::min(rows, std::max(top, 0) + page + 1); ++r) {
        const std::string text = m_model.GetCellText(r, column);
        width = std::max(width, static_cast<int>(m_list.SendMessage(LVM_GETSTRINGWIDTHA, 0,
                                                                    reinterpret_cast<LPARAM>(text.c_str()))));
    }
    // LVM_GETSTRINGWIDTH gives the bare width of the text, so the padding is needed to keep the
    // cell from being cut off.
    m_list.SetColumnWidth(column, width + kCellPadding);
}

void CRecordListDlg::AutosizeColumns()
{
    // The SetWindowPos below sends WM_SIZE, which calls this method again; the flag stops that
    // second run.
    if (m_inAutosize || !m_hWnd || !m_list.m_hWnd)
        return;
    m_inAutosize = true;
    RECT wr;
    GetWindowRect(&wr);
    const int width = wr.right - wr.left;
    const int height = wr.bottom - wr.top;
    const int cols = m_list.GetColumnCount();
    // Nothing may return between this call and SetRedraw(true) at the end, or the list would stay
    // frozen and m_inAutosize set.
    m_model.SetRedraw(false);
    // The scroll bar takes room from the columns only while the list has one.
    const int scroll = (::GetWindowLongPtrA(m_list.m_hWnd, GWL_STYLE) & WS_VSCROLL) ? kScrollBarWidth : 0;

    RECT lr;
    ::GetWindowRect(m_list.m_hWnd, &lr);
    POINT pt = {lr.left, lr.top};
    ::ScreenToClient(m_hWnd, &pt);

    if (m_nAutosize == kHead || m_nAutosize == kData || m_nAutosize == kBoth) {
        int sum = 0;
        for (int i = 0; i < cols; ++i) {
            // With LVSCW_AUTOSIZE_USEHEADER the last column is stretched over the remaining width
            // of the control. The list is therefore narrowed to the columns before it first, or
            // the last one would swallow the slack of the old width.
            if (i == cols - 1)
                ::MoveWindow(m_list.m_hWnd, pt.x, pt.y, sum + scroll + 4, height - 70, FALSE);
            if (m_nAutosize == kHead) {
                m_list.SetColumnWidth(i, LVSCW_AUTOSIZE_USEHEADER);
            } else if (m_nAutosize == kData) {
                SizeColumnToData(i);
            } else {
                // The data width is measured first and put back if the heading needs less: data of
                // 80 and a heading of 55 leave the column at 80.
                SizeColumnToData(i);
                const int data = m_list.GetColumnWidth(i);
                m_list.SetColumnWidth(i, LVSCW_AUTOSIZE_USEHEADER);
                if (data > m_list.GetColumnWidth(i))
                    m_list.SetColumnWidth(i, data);
            }
            sum += m_list.GetColumnWidth(i);
        }
        RECT desk;
        ::GetClientRect(GetDesktopWindow(), &desk);
        // The 34 is the list's side margin of 30 plus the 4 added to the list width above. Columns
        // of 600 with a scroll bar of 17 give a window of 651. The desktop limit is applied last,
        // so it wins over the minimum.
        int w = std::max(sum + scroll + 34, kMinWidth);
        w = std::min<int>(w, desk.right - desk.left);
        SetWindowPos(nullptr, 0, 0, w, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (m_nAutosize == kWindow) {
        ::MoveWindow(m_list.m_hWnd, pt.x, pt.y, width - 30, height - 70, FALSE);
        if (cols > 0) {
            // The columns share the width equally and the division drops the rest: a window of 600
            // with a scroll bar and five columns gives (600 - 17 - 34) / 5 = 109 each.
            const int each = (width - scroll - 34) / cols;
            for (int i = 0; i < cols; ++i)
                m_list.SetColumnWidth(i, each);
        }
    }
    // A sizing frame in place of the dialog frame.
    LONG_PTR style = ::GetWindowLongPtrA(m_hWnd, GWL_STYLE);
    // This runs once, as the style then has WS_THICKFRAME. The new style shows only after
    // SetWindowPos with SWP_FRAMECHANGED.
    if (!(style & WS_THICKFRAME)) {
        ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, (style | WS_THICKFRAME) & ~static_cast<LONG_PTR>(DS_MODALFRAME));
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The layout comes after the window has its final width, because it sizes the list from the
    // window. With the mode that sizes no columns, it is the only sizing done here.
    LayoutList();
    m_model.SetRedraw(true);
    ::InvalidateRect(m_list.m_hWnd, nullptr, TRUE);
    ::UpdateWindow(m_list.m_hWnd);
    m_inAutosize = false;
}

// ---- IRecordListSink ----

void CRecordListDlg::SetRowCount(int rows)
{
    if (m_list.m_hWnd)
        m_list.SendMessage(LVM_SETITEMCOUNT, static_cast<WPARAM>(std::max(rows, 0)), 0);
}

void CRecordListDlg::RedrawRows(int first, int last)
{
    if (!m_list.m_hWnd)
        return;
    // A negative first row stands for the whole list.
    if (first < 0)
        ::InvalidateRect(m_list.m_hWnd, nullptr, FALSE);
    else
        m_list.SendMessage(LVM_REDRAWITEMS, static_cast<WPARAM>(first), static_cast<LPARAM>(last));
}

std::vector<int> CRecordListDlg::GetSelectedRows()
{
    std::vector<int> rows;
    if (!m_list.m_hWnd)
        return rows;
    for (int r = m_list.GetNextItem(-1, LVNI_SELECTED); r >= 0; r = m_list.GetNextItem(r, LVNI_SELECTED)) {
        // An index that does not advance ends the search, which rules out an endless loop and
        // keeps the result strictly ascending, as SetSelectedRows needs it.
        if (!rows.empty() && r <= rows.back())
            break;
        rows.push_back(r);
    }
    return rows;
}

void CRecordListDlg::SetSelectedRows(const std::vector<int>& rows)
{
    if (!m_list.m_hWnd)
        return;
    // Only the rows whose state changes are touched: clearing every row of
    // a virtual list of a million rows one by one would take long.
    const std::vector<int> now = GetSelectedRows();
    std::vector<int> wanted = rows;
    // Binary search needs both lists sorted; the present selection already is. With rows 2 and 5
    // selected and 5 and 3 wanted, row 2 is cleared, row 3 is set and row 5 is not touched.
    std::sort(wanted.begin(), wanted.end());
    for (int r : now)
        if (!std::binary_search(wanted.begin(), wanted.end(), r))
            m_list.SetItemState(r, 0, LVIS_SELECTED);
    for (int r : wanted)
        if (!std::binary_search(now.begin(), now.end(), r))
            m_list.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
}

void CRecordListDlg::SelectRow(int row, bool clearFirstSelected, bool ensureVisible)
{
    if (!m_list.m_hWnd)
        return;
    // Only the first selected row is cleared; further selected rows stay selected.
    if (clearFirstSelected) {
        const int first = m_list.GetNextItem(-1, LVNI_SELECTED);
        if (first >= 0)
            m_list.SetItemState(first, 0, LVIS_SELECTED);
    }
    // The focus moves along with the selection, so the arrow keys go on from this row.
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (ensureVisible)
        m_list.EnsureVisible(row, FALSE);
}

void CRecordListDlg::SetHeading(int column, const std::string& text)
{
    if (!m_list.m_hWnd)
        return;
    LVCOLUMNA col = {};
    // Only the text is named in the mask, so the width and alignment of the column stay as they
    // are.
    col.mask = LVCF_TEXT;
    col.pszText = const_cast<char*>(text.c_str());
    m_list.SetColumn(column, &col);
}

void CRecordListDlg::SetControlRedraw(bool on)
{
    if (!m_list.m_hWnd)
        return;
    m_list.SendMessage(WM_SETREDRAW, on ? TRUE : FALSE, 0);
    // Switching drawing back on does not paint what was held back, so the list is invalidated as
    // well.
    if (on)
        ::InvalidateRect(m_list.m_hWnd, nullptr, FALSE);
}

void CRecordListDlg::BeginSort(int rows, bool withProgress)
{
    // EndSort undoes this in reverse order: the progress window is closed first and the modal
    // scope released last.
    m_sortScope = std::make_unique<CModalScope>();
    if (withProgress) {
        m_pProgress = CreateProgressWindow();
        m_pProgress->Open();
        m_pProgress->SetStatus(IDS_SORTING);
        m_pProgress->SetRange(0, rows);
    }
    PumpMessages();
}

void CRecordListDlg::SortProgress(int placed)
{
    if (m_pProgress)
        m_pProgress->SetPos(placed);
}

void CRecordListDlg::EndSort()
{
    if (m_pProgress)
        m_pProgress->Close();
    m_pProgress.reset();
    m_sortScope.reset();
}

namespace {

std::string SystemSortKey(const char* text, int length)
{
    // The first call has no buffer and returns the size needed in bytes. Case is ignored, so "ab"
    // and "AB" get the same key. An empty text makes the call fail and gives an empty key.
    const int n = LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, text, length, nullptr, 0);
    if (n <= 0)
        return std::string();
    std::string key(static_cast<size_t>(n), '\0');
    LCMapStringA(LOCALE_USER_DEFAULT, LCMAP_SORTKEY | NORM_IGNORECASE, text, length, &key[0], n);
    return key;
}

// Texts of letters, digits and blanks only (most names and numbers) get
// their sort key from the keys of their characters, which the system
// gives once; the table is used only when it reproduces the system's keys
// for sample texts exactly, so both kinds of key order the same way.
class CSimpleSortKeys {
public:
    CSimpleSortKeys()
    {
        const std::string a = SystemSortKey("a", 1), b = SystemSortKey("b", 1);
        // The tail is the run of closing bytes that the keys of "a" and "b" share. If the keys
        // were 14 2 1 1 0 and 14 9 1 1 0, the tail would be 1 1 0 and the weight of "a" 14 2.
        size_t common = 0;
        while (common < a.size() && common < b.size() &&
               a[a.size() - 1 - common] == b[b.size() - 1 - common])
            ++common;
        // Without a shared tail, or when the tail would be the whole key, the table is given up;
        // m_ok is still false, so each text goes to the system.
        if (common == 0 || common >= a.size())
            return;
        m_tail = a.substr(a.size() - common);
        for (int c = 0; c < 256; ++c) {
            if (!(c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
                continue;
            const char ch = static_cast<char>(c);
            const std::string k = SystemSortKey(&ch, 1);
            // A character whose key does not end in the common tail cannot be split into weight
            // and tail, and the whole table is given up for it.
            if (k.size() <= m_tail.size() || k.compare(k.size() - m_tail.size(), m_tail.size(), m_tail) != 0)
                return;
            m_weight[c] = k.substr(0, k.size() - m_tail.size());
            m_simple[c] = true;
        }
        for (const char* probe : {"PLU 12", "Ab c9", "zz 0A", "a", "Milk 1 l", "10 9 100"}) {
            m_ok = true;
            // The samples mix case, digits and blanks because a joined key is right only if
            // neighbouring characters do not affect each other. One mismatch switches the table
            // off.
            if (Key(probe, std::strlen(probe)) != SystemSortKey(probe, static_cast<int>(std::strlen(probe)))) {
                m_ok = false;
                return;
            }
        }
    }
    bool Usable(const std::string& text) const
    {
        if (!m_ok || text.empty())
            return false;
        // The unsigned type matters: characters above 127 would otherwise give a negative index.
        for (unsigned char c : text)
            if (!m_simple[c])
                return false;
        return true;
    }
    std::string Key(const char* text, size_t length) const
    {
        std::string key;
        key.reserve(length * 2 + m_tail.size());
        for (size_t i = 0; i < length; ++i)
            key += m_weight[static_cast<unsigned char>(text[i])];
        // The tail comes once, after all the weights: the key of "ab" is the weight of a, the
        // weight of b and then the tail.
        key += m_tail;
        return key;
    }

private:
    bool m_ok = false;
    bool m_simple[256] = {};
    std::string m_weight[256];
    std::string m_tail;
};

} // namespace

std::string CRecordListDlg::TextSortKey(const std::string& text)
{
    // The sort key of the comparison lstrcmpiA makes: keys in byte order
    // sort as the texts compare.
    static const CSimpleSortKeys simple;
    if (simple.Usable(text))
        return simple.Key(text.data(), text.size());
    std::string key = SystemSortKey(text.c_str(), static_cast<int>(text.size()));
    // An empty key means that the system gave none, as for an empty text; the key of the base
    // class then takes its place.
    if (key.empty())
        return IRecordListSink::TextSortKey(text);
    return key;
}

void CRecordListDlg::HideWindow()
{
    if (m_hWnd)
        ShowWindow(SW_HIDE);
}

// ---- messages ----

void CRecordListDlg::OnOpenRow()
{
    m_nSelPos = m_model.FirstSelectedPosition();
    // Positions count from 1 and 0 means that no row is selected, hence the - 1 below. Without a
    // selection a new record is started, except in a report.
    if (m_nSelPos == 0) {
        if (!m_bReport)
            m_pTable->NewRecord();
        return;
    }
    const uint32_t key = m_model.GetRowKey(m_nSelPos - 1);
    // The key is looked up again because the row holds no record pointer; a key without a record
    // opens nothing.
    if (CRecord* r = m_pTable->FindByKey(key))
        m_pTable->EditRecord(r);
}

void CRecordListDlg::OnOK()
{
    // Enter reaches a dialog as OK, so here it opens the selected row. The base is not called,
    // because that would end the dialog.
    OnOpenRow();
}

void CRecordListDlg::OnCancel()
{
    // The window stays: only closing it closes the table.
}

BOOL CRecordListDlg::OnCommand(UINT id, UINT code)
{
    if (id >= IDC_AUTOSIZE_HEAD && id <= IDC_AUTOSIZE_NONE && code == BN_CLICKED) {
        ReadAutosizeMode();
        AutosizeColumns();
        return TRUE;
    }
    return CDialog::OnCommand(id, code);
}

void CRecordListDlg::FillDispInfo(NMLVDISPINFOA* info)
{
    if (!(info->item.mask & LVIF_TEXT) || !info->item.pszText || info->item.cchTextMax <= 0)
        return;
    m_cellText = m_model.GetCellText(info->item.iItem, info->item.iSubItem);
    // lstrcpynA cuts the text to the buffer and always ends it with a zero.
    lstrcpynA(info->item.pszText, m_cellText.c_str(), info->item.cchTextMax);
}

void CRecordListDlg::FillDispInfoW(NMLVDISPINFOW* info)
{
    if (!(info->item.mask & LVIF_TEXT) || !info->item.pszText || info->item.cchTextMax <= 0)
        return;
    m_cellText = m_model.GetCellText(info->item.iItem, info->item.iSubItem);
    const int n = MultiByteToWideChar(CP_ACP, 0, m_cellText.c_str(), -1, info->item.pszText,
                                      info->item.cchTextMax);
    // A failed conversion, which includes a text too long for the buffer, leaves the cell empty.
    if (n <= 0)
        info->item.pszText[0] = 0;
    info->item.pszText[info->item.cchTextMax - 1] = 0;
}

BOOL CRecordListDlg::OnNotify(UINT id, NMHDR* hdr, LRESULT* result)
{
    if (id != IDC_RECORD_LIST || hdr->hwndFrom != m_list.m_hWnd)
        return CDialog::OnNotify(id, hdr, result);
    switch (hdr->code) {
    case LVN_GETDISPINFOA:
        FillDispInfo(reinterpret_cast<NMLVDISPINFOA*>(hdr));
        *result = 0;
        return TRUE;
    case LVN_GETDISPINFOW:
        FillDispInfoW(reinterpret_cast<NMLVDISPINFOW*>(hdr));
        *result = 0;
        return TRUE;
    // A virtual list cannot search its rows and asks its parent; -1 answers that nothing was
    // found, so typing letters does not move the selection.
    case LVN_ODFINDITEMA:
    case LVN_ODFINDITEMW:
        *result = -1;
        return TRUE;
    case NM_CLICK:
    case NM_RCLICK:
        m_nSelPos = m_model.FirstSelectedPosition();
        *result = 0;
        return TRUE;
    case NM_DBLCLK:
        OnOpenRow();
        *result = 0;
        return TRUE;
    case LVN_COLUMNCLICK:
        m_model.HeadingClick(reinterpret_cast<NMLISTVIEW*>(hdr)->iSubItem);
        *result = 0;
        return TRUE;
    case NM_KILLFOCUS:
        m_pTable->MarksFromSelection();
        *result = 0;
        return TRUE;
    default:
        return CDialog::OnNotify(id, hdr, result);
    }
}

void CRecordListDlg::OnSizing(WPARAM edge, RECT* rect)
{
    // In these modes the width follows from the columns, so both side edges are held and only the
    // height can be dragged.
    if (m_nAutosize == kHead || m_nAutosize == kData || m_nAutosize == kBoth) {
        RECT now;
        GetWindowRect(&now);
        rect->left = now.left;
        rect->right = now.right;
    }
    const bool leftEdge = edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT;
    const bool topEdge = edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT;
    // The dragged edge gives way and the opposite one stays: pulling the left edge to 600 with the
    // right one at 900 leaves 300, so the left edge goes back to 400.
    if (rect->right - rect->left < kMinWidth) {
        if (leftEdge)
            rect->left = rect->right - kMinWidth;
        else
            rect->right = rect->left + kMinWidth;
    }
    if (rect->bottom - rect->top < kMinHeight) {
        if (topEdge)
            rect->top = rect->bottom - kMinHeight;
        else
            rect->bottom = rect->top + kMinHeight;
    }
}

LRESULT CRecordListDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CASMIRA_SELECTKEY:
        m_model.SelectKey(static_cast<uint32_t>(wParam));
        return 0;
    case WM_SIZE:
        // A minimized window has no useful size to fit the columns to.
        if (wParam != SIZE_MINIMIZED)
            AutosizeColumns();
        break;
    case WM_SIZING:
        OnSizing(wParam, reinterpret_cast<RECT*>(lParam));
        // TRUE tells Windows that the rectangle was handled here.
        return TRUE;
    case WM_CLOSE:
        // The main window is asked to close the table, and the message does not reach the base, so
        // this window stays until the table takes it down.
        if (HWND main = MainWindow())
            ::PostMessageA(main, WM_COMMAND, ID_FILE_CLOSE, 0);
        return 0;
    default:
        break;
    }
    return CDialog::WindowProc(msg, wParam, lParam);
}

BOOL CRecordListDlg::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->hwnd == m_list.m_hWnd &&
        (msg->wParam == VK_INSERT || msg->wParam == VK_DELETE)) {
        // Insert and Delete are acted on by the main window. TRUE ends their handling here, so the
        // list does not see them as well.
        if (HWND main = MainWindow())
            ::SendMessageA(main, WM_KEYDOWN, msg->wParam, msg->lParam);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

// ---- installation ----

IRecordListView* CreateRecordListWindow(CListedTable* table, bool report)
{
    // On success the caller gets the dialog; if the window cannot be made, the object is deleted
    // here and the caller gets null.
    auto* dlg = new CRecordListDlg(report, table, nullptr);
    if (!dlg->CreateList()) {
        delete dlg;
        return nullptr;
    }
    dlg->PlaceBelow(static_cast<HWND>(GetRecordUi().GetMainWindow()));
    return dlg;
}

void InstallRecordListWindows()
{
    // The table code reaches these windows only through the registered factory, so this has to run
    // before the first list is opened.
    SetRecordListFactory(&CreateRecordListWindow);
    SetLogLauncher([](const std::string& name) {
        WinExec(NotepadCommand(name).c_str(), SW_SHOWNORMAL);
    });
}
