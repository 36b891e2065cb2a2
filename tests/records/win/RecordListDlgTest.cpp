// The "Records" window on a real owner-data list view: filled from a table,
// sorted by a heading click, the selection turned into marks when the list
// loses the focus, the select-key message, the range delete that leaves the
// selection alone, and the window's own behaviour (size, double click,
// close).
#include <gtest/gtest.h>

#include "records/win/RecordListDlg.h"
#include "resources/RecordList.h"
#include "tests/records/ListedTableFixture.h"
#include "tests/records/win/GuiTest.h"

using namespace listtest;

namespace {

// The counters are static because the factory hands out a new object for a progress window and
// gives it away in a unique_ptr; the numbers can still be read after that object is gone. SetUp
// resets just made, so the other three may hold values from an earlier test.
class CountingProgress : public IProgressWindow {
public:
    static int made;
    static int lastPos;
    static unsigned status;
    static int rangeHigh;
    void Open() override { ++made; }
    void Close() override {}
    void SetStatus(unsigned id) override { status = id; }
    void SetRange(int, int hi) override { rangeHigh = hi; }
    int SetPos(int placed) override
    {
        lastPos = placed;
        return 0;
    }
    bool IsCancelled() override { return false; }
};
int CountingProgress::made = 0;
int CountingProgress::lastPos = 0;
unsigned CountingProgress::status = 0;
int CountingProgress::rangeHigh = 0;

// The handle stays null until SetUp has created the main window and stored it here.
class MainUi : public FakeUi {
public:
    HWND main = nullptr;
    void* GetMainWindow() override { return main; }
};

// SetUp plugs the fakes into global hooks and TearDown takes them out again. The tables are locals
// of the test bodies, so they are destroyed before TearDown runs, while the UI, the ECR and the
// list factory are still in place.
class RecordListDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guitest::InitControls();
        CurrentEcr() = &m_ecr;
        SetCurrentEcrProvider(&CurrentFake);
        // A popup without a caption gets exactly the given size, so its bottom edge lies at 120,
        // where the placement test expects the record window to start.
        m_main = CreateWindowExA(0, "STATIC", "main", WS_POPUP, 100, 0, 600, 120, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        m_ui.main = m_main;
        SetRecordUi(&m_ui);
        SetRecordListFactory(&CreateRecordListWindow);
        m_oldProgress = SetProgressWindowFactory([] { return std::unique_ptr<IProgressWindow>(new CountingProgress); });
        CountingProgress::made = 0;
    }
    void TearDown() override
    {
        // The hooks go first and the window last, so that no installed UI hands out the handle of
        // a destroyed window.
        SetProgressWindowFactory(m_oldProgress);
        SetRecordListFactory(nullptr);
        SetRecordUi(nullptr);
        SetCurrentEcrProvider(nullptr);
        CurrentEcr() = nullptr;
        DestroyWindow(m_main);
    }

    // The cast holds because SetUp installed CreateRecordListWindow as the factory. It also works
    // before ShowEditor, when the window exists but is hidden.
    static CRecordListDlg& Dlg(CListedTable& t) { return *static_cast<CRecordListDlg*>(t.GetListView()); }
    static HWND List(CListedTable& t) { return Dlg(t).GetListHandle(); }

    static std::string Cell(HWND list, int row, int col) { return guitest::ListCell(list, row, col); }
    // Reads the texts from the control and not from the table, so the result is the order the user
    // sees, top to bottom.
    static std::vector<std::string> Column(HWND list, int col)
    {
        std::vector<std::string> texts;
        const int n = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
        for (int r = 0; r < n; ++r)
            texts.push_back(Cell(list, r, col));
        return texts;
    }
    // The buffer starts empty, so a column that does not exist gives "" and not stray bytes.
    static std::string Heading(HWND list, int col)
    {
        char buf[128] = "";
        LVCOLUMNA c = {};
        c.mask = LVCF_TEXT;
        c.pszText = buf;
        c.cchTextMax = sizeof buf;
        SendMessageA(list, LVM_GETCOLUMNA, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&c));
        return buf;
    }
    // Sends the parent the notification that the control itself would send, so no real mouse or
    // focus is needed. SendMessage returns after the handler has run, and the effects can be
    // checked at once. For a heading click subItem is the column; iItem is -1 because no row is
    // meant.
    static void Notify(HWND list, UINT code, int subItem = 0)
    {
        NMLISTVIEW nm = {};
        nm.hdr.hwndFrom = list;
        nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(list));
        nm.hdr.code = code;
        nm.iItem = -1;
        nm.iSubItem = subItem;
        SendMessageA(GetParent(list), WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    }
    // Index -1 addresses all rows, so the old selection is cleared first and an empty vector
    // simply deselects everything. The state mask keeps the focused row as it is.
    static void Select(HWND list, const std::vector<int>& rows)
    {
        LVITEMA item = {};
        item.stateMask = LVIS_SELECTED;
        item.state = 0;
        SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
        item.state = LVIS_SELECTED;
        for (int r : rows)
            SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&item));
    }
    // The search begins after the given index, hence the start at -1 to include row 0. The rows
    // come back in ascending order.
    static std::vector<int> Selected(HWND list)
    {
        std::vector<int> rows;
        for (int r = ListView_GetNextItem(list, -1, LVNI_SELECTED); r >= 0;
             r = ListView_GetNextItem(list, r, LVNI_SELECTED))
            rows.push_back(r);
        return rows;
    }

    FakeEcr m_ecr;
    MainUi m_ui;
    HWND m_main = nullptr;
    // What SetUp replaced; TearDown puts it back so that later tests get the earlier factory.
    ProgressWindowFactory m_oldProgress;
};

} // namespace

TEST_F(RecordListDlgTest, FilledFromTheTableAsAnOwnerDataList)
{
    TestTable t(0);
    // Prices are held with four decimals and shown with two: 125000 appears as 12.50 and 30000 as
    // 3.00. The keys are added out of order to show that the list sorts them.
    t.Add(3, "pear", 30000);
    t.Add(1, "Apple", 125000);
    t.Add(2, "fig", 20000);
    HWND list = List(t);
    ASSERT_NE(list, nullptr);
    // An owner-data control stores no texts and asks its parent for them, so the cell checks below
    // test the window's answers as well.
    EXPECT_NE(GetWindowLongPtrA(list, GWL_STYLE) & LVS_OWNERDATA, 0);
    EXPECT_FALSE(IsWindowVisible(Dlg(t).m_hWnd));
    EXPECT_EQ(t.GetTableWindow(), static_cast<void*>(Dlg(t).m_hWnd));
    t.ShowEditor();
    EXPECT_TRUE(IsWindowVisible(Dlg(t).m_hWnd));
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"Apple", "fig", "pear"}));
    EXPECT_EQ(Column(list, 2), (std::vector<std::string>{"12.50", "2.00", "3.00"}));
    // The sorted column carries a mark before its title, "/" for ascending and "\" for descending;
    // the other headings stay bare.
    EXPECT_EQ(Heading(list, 0), "/ Number");
    EXPECT_EQ(Heading(list, 1), "Name");
    EXPECT_EQ(guitest::Text(Dlg(t).m_hWnd), "[*noname*.plu]");
    EXPECT_EQ(Selected(list), (std::vector<int>{0}));
    // Just the bits of the mask are compared, so further extended styles do not fail the test.
    EXPECT_EQ(ListView_GetExtendedListViewStyle(list) & 0x121, 0x121u);

    // The window opens just below the main window.
    RECT main, mine;
    GetWindowRect(m_main, &main);
    GetWindowRect(Dlg(t).m_hWnd, &mine);
    EXPECT_EQ(mine.top, main.bottom);
    EXPECT_GE(mine.right - mine.left, 500);
    EXPECT_GE(mine.bottom - mine.top, 250);
}

TEST_F(RecordListDlgTest, HeadingClicksSortTheRows)
{
    TestTable t(0);
    t.Add(1, "pear", 30000);
    t.Add(2, "Apple", 125000);
    t.Add(3, "apple", 20000);
    t.ShowEditor();
    HWND list = List(t);
    // The list opens sorted by number ascending, so a click on that same heading reverses it. A
    // click on another heading starts ascending again.
    Notify(list, LVN_COLUMNCLICK, 0);
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(Heading(list, 0), "\\ Number");
    Notify(list, LVN_COLUMNCLICK, 1);
    // "Apple" and "apple" are equal when case is ignored. Key 2 comes before key 3 although the
    // rows stood 3, 2, 1 before the click, so the shown order does not decide the tie.
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"2", "3", "1"}));
    EXPECT_EQ(Heading(list, 1), "/ Name");
    EXPECT_EQ(Heading(list, 0), "Number");
    Notify(list, LVN_COLUMNCLICK, 2);
    // Sorted by value: as text, "12.50" would come before "2.00".
    EXPECT_EQ(Column(list, 2), (std::vector<std::string>{"2.00", "3.00", "12.50"}));
    EXPECT_EQ(CountingProgress::made, 0);   // 3 rows: no progress window
}

TEST_F(RecordListDlgTest, SelectionBecomesMarksWhenTheListLosesTheFocus)
{
    TestTable t(0);
    for (uint32_t k = 1; k <= 5; ++k)
        t.Add(k * 10, "x");
    t.ShowEditor();
    HWND list = List(t);
    Notify(list, LVN_COLUMNCLICK, 0);            // descending: 50 40 30 20 10
    Select(list, {1, 3});
    Notify(list, NM_KILLFOCUS);
    // Rows 1 and 3 of the descending list hold 40 and 20; the marks are listed by key, whatever
    // the order on screen.
    EXPECT_EQ(t.MarkedKeys(), (std::vector<uint32_t>{20, 40}));
    // The selection survives a sort with its records.
    Notify(list, LVN_COLUMNCLICK, 0);            // ascending again
    // The row numbers are the same as before because 20 and 40 swap places around the middle row.
    // The cell check on row 1, which held 40 until now, proves that the rows did move.
    EXPECT_EQ(Selected(list), (std::vector<int>{1, 3}));
    EXPECT_EQ(Cell(list, 1, 0), "20");

    // The record dialogs select the row of the record they show.
    SendMessageA(Dlg(t).m_hWnd, WM_CASMIRA_SELECTKEY, 50, 0);
    // Key 50 stands in row 4 and joins the selection; row 3 stays selected and row 1 is dropped.
    EXPECT_EQ(Selected(list), (std::vector<int>{3, 4}));
    SendMessageA(Dlg(t).m_hWnd, WM_CASMIRA_SELECTKEY, 77, 0);   // no such row: nothing
    EXPECT_EQ(Selected(list), (std::vector<int>{3, 4}));
}

TEST_F(RecordListDlgTest, RangeDeleteNeverTouchesASelectedRecordOutsideTheRange)
{
    TestTable t(0);
    for (uint32_t k : {3u, 6u, 9u})
        t.Add(k);
    t.ShowEditor();                              // row 0 (key 3) is selected
    HWND list = List(t);
    Notify(list, NM_KILLFOCUS);
    EXPECT_EQ(t.MarkedKeys(), (std::vector<uint32_t>{3}));
    bool disabled = false;
    // The window is enabled again when DeleteInEcr returns, so its locked state can be seen only
    // from inside the transfer.
    m_ecr.onTransfer = [&](CEditedTable*) { disabled = !IsWindowEnabled(Dlg(t).m_hWnd); };
    m_ui.ranges = {{6, 9}};
    EXPECT_EQ(t.DeleteInEcr(0, 0), RC_OK);
    ASSERT_EQ(m_ecr.deleted.size(), 1u);
    // Both ends of the range belong to it. Key 3 is marked but lies outside 6 to 9, so it is
    // neither sent nor loses its mark.
    EXPECT_EQ(m_ecr.deleted[0], (std::vector<uint32_t>{6, 9}));
    EXPECT_TRUE(disabled);
    EXPECT_TRUE(IsWindowEnabled(Dlg(t).m_hWnd));
    EXPECT_EQ(t.MarkedKeys(), (std::vector<uint32_t>{3}));
    // The lambda refers to the locals t and disabled, while m_ecr outlives them; the hook must not
    // stay behind.
    m_ecr.onTransfer = nullptr;
}

TEST_F(RecordListDlgTest, RowsFollowRemovalsAndNewRecords)
{
    TestTable t(0);
    for (uint32_t k = 1; k <= 4; ++k)
        t.Add(k, "x");
    t.ShowEditor();
    HWND list = List(t);
    Select(list, {1, 2});
    // DeleteMarked works on the marks, so the selection must first be turned into marks. Rows 1
    // and 2 are keys 2 and 3.
    Notify(list, NM_KILLFOCUS);
    t.DeleteMarked();
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"1", "4"}));
    // A double click with no row selected makes a new record; on a report nothing.
    Select(list, {});
    Notify(list, NM_DBLCLK);
    // The new record gets 5, one above the highest key, and not the freed key 2.
    EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"1", "4", "5"}));

    TestTable report(100);
    report.Add(1);
    report.ShowEditor();
    // ShowEditor selects the first row, so the selection has to be cleared to get the case of a
    // double click without a row.
    Select(List(report), {});
    Notify(List(report), NM_DBLCLK);
    EXPECT_EQ(report.GetRecordCount(), 1);
}

TEST_F(RecordListDlgTest, LongSortsShowProgressAndTheWindowKeepsItsMinimum)
{
    TestTable t(0);
    // 101 rows are one more than the window sorts without a progress window; removing key 101
    // below tests the other side of that limit.
    for (uint32_t k = 1; k <= 101; ++k)
        t.Add(k, "n");
    // Both values are below the minimum, so the window comes out at 500 x 250.
    t.InitColumns(300, 100);
    RECT r;
    GetWindowRect(Dlg(t).m_hWnd, &r);
    EXPECT_EQ(r.right - r.left, 500);
    EXPECT_EQ(r.bottom - r.top, 250);
    t.ShowEditor();
    EXPECT_EQ(CountingProgress::made, 1);
    EXPECT_EQ(CountingProgress::status, 232u);        // "Sorting..."
    EXPECT_EQ(CountingProgress::rangeHigh, 101);
    EXPECT_EQ(CountingProgress::lastPos, 101);
    t.RemoveByKey(101, 1);
    Notify(List(t), LVN_COLUMNCLICK, 1);
    EXPECT_EQ(CountingProgress::made, 1);        // 100 rows: none

    // Mode "window": every column shares the width.
    SetWindowPos(Dlg(t).m_hWnd, nullptr, 0, 0, 731, 400, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(Dlg(t).GetAutosizeMode(), CRecordListDlg::kWindow);
    // A vertical scroll bar takes 17 pixels from the columns. With it a column is (731 - 17 - 34)
    // / 3 = 226 wide, without it 232; the division drops the remainder.
    const int scroll = (GetWindowLongPtrA(List(t), GWL_STYLE) & WS_VSCROLL) ? 17 : 0;
    EXPECT_EQ(ListView_GetColumnWidth(List(t), 0), (731 - scroll - 34) / 3);
}

TEST_F(RecordListDlgTest, CloseAsksTheMainWindowToCloseTheTable)
{
    TestTable t(0);
    t.ShowEditor();
    SendMessageA(Dlg(t).m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(Dlg(t).m_hWnd));
    MSG msg;
    bool posted = false;
    // The request is posted, so it waits in the queue until it is fetched here. The loop empties
    // the queue of commands and remembers whether one of them was the close command.
    while (PeekMessageA(&msg, m_main, WM_COMMAND, WM_COMMAND, PM_REMOVE))
        posted = posted || LOWORD(msg.wParam) == ID_FILE_CLOSE;
    EXPECT_TRUE(posted);
    // Cancel and Esc leave the window alone.
    guitest::Click(Dlg(t), IDCANCEL);
    EXPECT_TRUE(IsWindowVisible(Dlg(t).m_hWnd));
}

TEST_F(RecordListDlgTest, SelectedRowsKeepTheListsColoursWithoutFocus)
{
    TestTable t(0);
    t.Add(1);
    t.Add(2);
    t.ShowEditor();
    HWND list = List(t);
    Select(list, {1});
    // Plays one item-prepaint step of the control by hand and returns the structure as the
    // window's handler left it. Only row 1 is reported as selected.
    auto paint = [&](int row) {
        NMLVCUSTOMDRAW cd = {};
        cd.nmcd.hdr.hwndFrom = list;
        cd.nmcd.hdr.idFrom = IDC_RECORD_LIST;
        cd.nmcd.hdr.code = NM_CUSTOMDRAW;
        cd.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(row);
        cd.nmcd.uItemState = row == 1 ? CDIS_SELECTED : 0;
        SendMessageA(Dlg(t).m_hWnd, WM_NOTIFY, IDC_RECORD_LIST, reinterpret_cast<LPARAM>(&cd));
        return cd;
    };
    NMLVCUSTOMDRAW sel = paint(1);
    EXPECT_EQ(sel.clrTextBk, RGB(160, 210, 210));
    EXPECT_EQ(sel.clrText, RGB(0, 0, 0));
    // The handler must clear this flag, or the control would paint its own highlight instead of
    // the colours set here.
    EXPECT_EQ(sel.nmcd.uItemState & CDIS_SELECTED, 0u);
    NMLVCUSTOMDRAW plain = paint(0);
    EXPECT_EQ(plain.clrTextBk, ListView_GetTextBkColor(list));
}

TEST_F(RecordListDlgTest, TextSortKeysOrderAsTheSystemComparison)
{
    TestTable t(0);
    CRecordListDlg& dlg = Dlg(t);
    // Hyphens, apostrophes, blanks, case, the empty text and a byte above 127 are where a plain
    // byte comparison and the system's would part. The hex escape ends before the "p", which is no
    // hex digit.
    std::vector<std::string> texts = {"apple", "Apple 2", "APPLE 10", "co-op", "coop", "Zebra", "10", "9", "a_b",
                                      "ab", "a b", "", " lead", "PLU 12", "plu 120", "Milk 1 l", "\xC4pfel",
                                      "it's", "its", "Z9", "z10"};
    std::vector<std::string> keys;
    for (const std::string& s : texts)
        keys.push_back(dlg.TextSortKey(s));
    // Compares all 21 x 21 pairs in both directions. Only the signs count, as the two functions
    // may return different magnitudes; if neither check sees a difference, both call the texts
    // equal.
    for (size_t i = 0; i < texts.size(); ++i) {
        for (size_t j = 0; j < texts.size(); ++j) {
            const int system = lstrcmpiA(texts[i].c_str(), texts[j].c_str());
            const int byKey = keys[i].compare(keys[j]);
            EXPECT_EQ(system < 0, byKey < 0) << "'" << texts[i] << "' vs '" << texts[j] << "'";
            EXPECT_EQ(system > 0, byKey > 0) << "'" << texts[i] << "' vs '" << texts[j] << "'";
        }
    }
}

namespace {
WNDPROC g_staticProc = nullptr;
std::vector<WPARAM> g_mainKeys;
// Notes the key presses and passes every message on to the window's former procedure, which must
// be stored in g_staticProc before this one is installed.
LRESULT CALLBACK MainProc(HWND h, UINT msg, WPARAM w, LPARAM l)
{
    if (msg == WM_KEYDOWN)
        g_mainKeys.push_back(w);
    return CallWindowProcA(g_staticProc, h, msg, w, l);
}
} // namespace

TEST_F(RecordListDlgTest, InsertAndDeleteKeysGoToTheMainWindow)
{
    g_staticProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainProc)));
    g_mainKeys.clear();
    TestTable t(0);
    t.Add(1);
    t.ShowEditor();
    CDialog& dlg = Dlg(t);
    for (WPARAM key : {WPARAM{VK_INSERT}, WPARAM{VK_DELETE}, WPARAM{'A'}}) {
        MSG msg = {};
        msg.hwnd = List(t);
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        // The message is offered directly, as a message loop would do before dispatching it. The
        // result for 'A' is left open; what counts is that it does not reach the main window.
        const BOOL taken = dlg.PreTranslateMessage(&msg);
        if (key != 'A') {
            EXPECT_TRUE(taken);
        }
    }
    // The test runs no message loop, so a key that was merely posted would be missing here.
    EXPECT_EQ(g_mainKeys, (std::vector<WPARAM>{VK_INSERT, VK_DELETE}));
    SetWindowLongPtrA(m_main, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_staticProc));
}

TEST_F(RecordListDlgTest, DraggingKeepsTheMinimumSize)
{
    TestTable t(0);
    t.ShowEditor();
    HWND h = Dlg(t).m_hWnd;
    RECT r = {100, 100, 300, 200};                 // 200 x 100: too small
    SendMessageA(h, WM_SIZING, WMSZ_TOPLEFT, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.right, 300);                        // a left edge moves the left edge
    // The opposite corner stays fixed: 300 - 500 = -200 and 200 - 250 = -50. Dragging the bottom
    // right corner instead gives 100 + 500 = 600 and 100 + 250 = 350.
    EXPECT_EQ(r.left, -200);
    EXPECT_EQ(r.bottom, 200);
    EXPECT_EQ(r.top, -50);
    r = {100, 100, 300, 200};
    SendMessageA(h, WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.right, 600);
    EXPECT_EQ(r.bottom, 350);

    // In the modes that size the window to its columns the width stays.
    guitest::Click(Dlg(t), IDC_AUTOSIZE_HEAD);
    CheckRadioButton(h, IDC_AUTOSIZE_HEAD, IDC_AUTOSIZE_NONE, IDC_AUTOSIZE_HEAD);
    guitest::Click(Dlg(t), IDC_AUTOSIZE_HEAD);
    EXPECT_EQ(Dlg(t).GetAutosizeMode(), CRecordListDlg::kHead);
    RECT now;
    GetWindowRect(h, &now);
    // Proposes 50 more on the left and 80 more on the right; the handler must set both edges back
    // to where the window has them now.
    r = {now.left - 50, now.top, now.right + 80, now.bottom + 40};
    SendMessageA(h, WM_SIZING, WMSZ_RIGHT, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.left, now.left);
    EXPECT_EQ(r.right, now.right);
    EXPECT_GE(now.right - now.left, 500);
}
