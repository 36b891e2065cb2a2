// The listed table without a window: rows that follow the records, marks
// from the selection and from ranges, transfers by range, the list's sort,
// and CSV export and import through the table.
#include "records/CsvImport.h"
#include "records/LogFile.h"
#include "tests/records/ListedTableFixture.h"

#include <gtest/gtest.h>

#include "tests/records/TestFiles.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace fs = std::filesystem;
using namespace listtest;

namespace {

using testfiles::ReadAll;
using testfiles::WriteAll;

// Gives each test fake register and dialogs plus a working directory of its own. The hooks it sets
// are process-wide and point into the fixture object, so TearDown has to undo each of them; a hook
// left behind would point at a destroyed fixture in the next test.
class ListedTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CurrentEcr() = &m_ecr;
        SetCurrentEcrProvider(&CurrentFake);
        SetRecordUi(&m_ui);
        m_old = fs::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The directory carries the test's name, so relative names such as out.csv from two tests
        // never meet. Whatever an interrupted earlier run left there is removed first, since a
        // stale file could satisfy a check.
        m_dir = fs::temp_directory_path() / (std::string("casmira_listed_") + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        fs::current_path(m_dir);
        // Log files are not opened for viewing but noted by name. The lambda captures this, which
        // is why the launcher it replaces is kept and put back before the fixture goes.
        m_oldLauncher = SetLogLauncher([this](const std::string& n) { m_shown.push_back(n); });
    }
    void TearDown() override
    {
        SetLogLauncher(m_oldLauncher);
        // The directory must stop being the current one before it is removed, because some
        // platforms refuse to delete the current directory.
        fs::current_path(m_old);
        std::error_code ec;
        // The overload with an error code does not throw, so a file that is still held open cannot
        // fail a test that has passed.
        fs::remove_all(m_dir, ec);
        SetRecordUi(nullptr);
        SetCurrentEcrProvider(nullptr);
        CurrentEcr() = nullptr;
    }

    FakeEcr m_ecr;
    FakeUi m_ui;
    fs::path m_old, m_dir;
    // Names of the logs an import wanted to show, in order, readable relative to the test's
    // directory.
    std::vector<std::string> m_shown;
    LogLauncher m_oldLauncher;
};

} // namespace

TEST_F(ListedTableTest, ReportTypesAreReadOnly)
{
    // The cases fix 15 as an ordinary table and 100 as a report; where between them the reports
    // begin is left open.
    const struct { int type; bool report; } cases[] = {{4, false}, {15, false}, {100, true}, {104, true}, {109, true}};
    for (const auto& c : cases) {
        TestTable t(c.type);
        EXPECT_EQ(t.IsReport() != 0, c.report) << "type " << c.type;
    }
    TestTable report(104);
    report.Add(1);
    // With a range ready, the dialog could be answered, so the refusal below comes from the
    // table's type and not from a missing answer.
    m_ui.ranges.push_back({1, 1});
    EXPECT_EQ(report.Transmit(0), RC_NOT_SUPPORTED);
    EXPECT_EQ(report.DeleteInEcr(1, 0), RC_NOT_SUPPORTED);
    EXPECT_TRUE(m_ecr.transmitted.empty());
}

TEST_F(ListedTableTest, ColumnsCaptionsAndMinimumSize)
{
    TestTable t(0);
    EXPECT_EQ(t.List().GetHeadings(), (std::vector<std::string>{"Number", "Name", "Price"}));
    EXPECT_EQ(t.List().GetWidth(), 731);
    EXPECT_EQ(t.List().GetHeight(), 400);
    // A height of 200 is raised to 250, while the 400 of the first layout is above that minimum
    // and stays as it is.
    t.InitColumns(731, 200);
    EXPECT_EQ(t.List().GetHeight(), 250);
    // A report shows only the members whose report value is on.
    TestTable r(100);
    EXPECT_EQ(r.List().GetHeadings().size(), 3u);
}

TEST_F(ListedTableTest, MarkRangeStartsAtTheFirstKeyAtOrAboveTheStart)
{
    TestTable t(0);
    for (uint32_t k : {3u, 6u, 9u})
        t.Add(k);
    // With keys 3, 6 and 9 a start of 5 falls in a gap, so marking begins at 6. A start behind the
    // last key and a reversed range mark nothing. The last case ends at the largest 32-bit key, a
    // bound that a loop counting keys upwards could never step past.
    const struct { uint32_t first, last; std::vector<uint32_t> marked; } cases[] = {
        {5, 9, {6, 9}}, {6, 9, {6, 9}}, {1, 3, {3}}, {10, 20, {}}, {5, 3, {}}, {0, 0xFFFFFFFFu, {3, 6, 9}},
    };
    for (const auto& c : cases) {
        // Clears the marks over the whole key range, so that no case sees those of the case before
        // it.
        t.MarkRange(0, 0xFFFFFFFFu, 0);
        t.MarkRange(c.first, c.last, 1);
        EXPECT_EQ(t.MarkedKeys(), c.marked) << c.first << ".." << c.last;
    }
}

TEST_F(ListedTableTest, SelectionBecomesTheMarks)
{
    TestTable t(0);
    for (uint32_t k = 1; k <= 5; ++k)
        t.Add(k);
    t.ShowEditor();
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(t.MarkedKeys(), (std::vector<uint32_t>{1}));   // row 0 is selected after a fill
    // Rows count from 0, so rows 1 and 3 are the records 2 and 4. Taking the marks from the
    // selection replaces the old ones: record 1, marked after the fill, is no longer marked.
    t.List().SetSelectedRows({1, 3});
    t.MarksFromSelection();
    EXPECT_EQ(t.MarkedKeys(), (std::vector<uint32_t>{2, 4}));
    std::vector<uint32_t> walked;
    // The walk keeps its position in the table between the two calls, so it must begin with
    // GetFirstSelected and nothing else may walk the selection meanwhile.
    for (CRecord* r = t.GetFirstSelected(); r; r = t.GetNextSelected())
        walked.push_back(r->GetKey());
    EXPECT_EQ(walked, (std::vector<uint32_t>{2, 4}));
    t.List().SetSelectedRows({});
    // Records 2 and 4 were the last ones marked, yet the answer is that nothing is selected:
    // editing goes by the selected rows, not by leftover marks.
    EXPECT_EQ(t.EditSelected(), RC_NOTHING_SELECTED);
}

TEST_F(ListedTableTest, TransferByRangeActsOnExactlyTheRange)
{
    TestTable t(0);
    for (uint32_t k : {3u, 6u, 9u})
        t.Add(k);
    t.ShowEditor();
    // Record 3 lies outside the ranges used below. A transfer that added the selection to its
    // range, or lost the selection's marks afterwards, would show up.
    t.SelectKeys({3});
    t.MarksFromSelection();
    // Starts as true so that the later check for false passes only if the callback really ran
    // during a transfer.
    bool enabledDuringTransfer = true;
    m_ecr.onTransfer = [&](CEditedTable*) { enabledDuringTransfer = t.List().IsEnabled(); };

    // One answer is used per call, in this order. The first starts in the gap before 6 and the
    // last holds the single key 6.
    m_ui.ranges = {{5, 9}, {6, 9}, {6, 6}};
    EXPECT_EQ(t.Transmit(0), RC_OK);
    EXPECT_EQ(t.Transmit(0), RC_OK);
    // A first argument of 0 asks for a range, while 1 takes the marked records without asking. The
    // second argument arrives at the register as the deletedAll flag checked at the end.
    EXPECT_EQ(t.DeleteInEcr(0, 0), RC_OK);
    ASSERT_EQ(m_ecr.transmitted.size(), 2u);
    EXPECT_EQ(m_ecr.transmitted[0], (std::vector<uint32_t>{6, 9}));
    EXPECT_EQ(m_ecr.transmitted[1], (std::vector<uint32_t>{6, 9}));
    // The selected record 3 is outside every range: never deleted in the register.
    ASSERT_EQ(m_ecr.deleted.size(), 1u);
    EXPECT_EQ(m_ecr.deleted[0], (std::vector<uint32_t>{6}));
    EXPECT_FALSE(enabledDuringTransfer);
    EXPECT_TRUE(t.List().IsEnabled());
    // The selection's marks are back.
    EXPECT_EQ(t.MarkedKeys(), (std::vector<uint32_t>{3}));
    // The range dialog is preset with the first and last key.
    EXPECT_EQ(m_ui.asked.front(), std::make_pair(3, 9));

    // Cancel: nothing is sent, the result is 0.
    m_ui.ranges = {{-1, -1}};
    EXPECT_EQ(t.DeleteInEcr(0, 1), RC_OK);
    EXPECT_EQ(m_ecr.deleted.size(), 1u);

    // The selected records: the marks as they stand.
    EXPECT_EQ(t.DeleteInEcr(1, 1), RC_OK);
    EXPECT_EQ(m_ecr.deleted.back(), (std::vector<uint32_t>{3}));
    EXPECT_TRUE(m_ecr.deletedAll.back());
}

TEST_F(ListedTableTest, ReceiveAsksARangeUpToTheMaximum)
{
    TestTable t(0, 5000);
    // The first answer cancels, the second gives a range. Since only one request reaches the
    // register, the cancelled call sent nothing. Unlike a cancelled delete by range, a cancelled
    // receive reports RC_CANCELLED.
    m_ui.ranges = {{-1, -1}, {10, 20}};
    EXPECT_EQ(t.Receive(false, false), RC_CANCELLED);
    EXPECT_EQ(t.Receive(false, false), RC_OK);
    // The table is empty, so there is no first and last key to offer; the dialog is preset with 1
    // and the table's maximum instead.
    EXPECT_EQ(m_ui.asked[0], std::make_pair(1, 5000));
    ASSERT_EQ(m_ecr.received.size(), 1u);
    EXPECT_EQ(m_ecr.received[0], std::make_pair(10u, 20u));
    EXPECT_TRUE(t.List().IsVisible());
}

TEST_F(ListedTableTest, RemovingMarkedRecordsRemovesExactlyTheirRows)
{
    TestTable t(0);
    for (uint32_t k = 1; k <= 6; ++k)
        t.Add(k);
    t.ShowEditor();
    // Marks and selection disagree: the marks decide, the rows follow.
    t.MarkRange(1, 6, 0);
    // The fill had selected and marked record 1. With the marks cleared first, exactly 2 and 5 are
    // marked, and neither of them is selected.
    t.FindByKey(2)->SetMark(1);
    t.FindByKey(5)->SetMark(1);
    t.SelectKeys({3, 4});
    // Removing 2 and 5 moves records 3 and 4 from rows 2 and 3 up to rows 1 and 2. The selection
    // has to move with the records; kept by row number it would end on 4 and 6.
    EXPECT_EQ(t.DeleteMarked(), RC_OK);
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{1, 3, 4, 6}));
    EXPECT_EQ(t.GetRecordCount(), 4);
    // The selected rows still show records 3 and 4.
    std::vector<uint32_t> sel;
    for (CRecord* r = t.GetFirstSelected(); r; r = t.GetNextSelected())
        sel.push_back(r->GetKey());
    EXPECT_EQ(sel, (std::vector<uint32_t>{3, 4}));

    // Both ends of the range belong to it, so 3 and 4 go and 1 and 6 stay.
    t.RemoveRange(3, 4, 1);
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{1, 6}));
    t.RemoveByKey(6, 1);
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{1}));
    t.RemoveAll(1);
    EXPECT_TRUE(t.RowKeys().empty());
}

TEST_F(ListedTableTest, RowsAreMadeWhenTheWindowIsFilled)
{
    TestTable t(0);
    // The unsigned counter stops safely: after 1 it becomes 0, which fails the condition before it
    // could wrap.
    for (uint32_t k = 5; k >= 1; --k) {          // out of key order, as a file or a register may bring them
        auto* r = new TestRecord(&t);
        r->key = k;
        ASSERT_EQ(t.InsertSorted(r, 0), 1);
    }
    EXPECT_TRUE(t.RowKeys().empty());            // the window is not filled yet
    t.ShowEditor();
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{1, 2, 3, 4, 5}));
    auto* r = new TestRecord(&t);
    // After the fill an insert makes its row at once, without another ShowEditor.
    r->key = 7;
    ASSERT_EQ(t.InsertSorted(r, 0), 1);
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{1, 2, 3, 4, 5, 7}));

    // A receive brings records with the window disabled; the rows come with the fill.
    m_ui.ranges = {{1, 10}};
    // Without a callback the fake register brings no records. The refill after the receive must
    // therefore give the same six rows again, neither doubled nor lost.
    m_ecr.onTransfer = nullptr;
    EXPECT_EQ(t.Receive(false, false), RC_OK);
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{1, 2, 3, 4, 5, 7}));
}

TEST_F(ListedTableTest, FillingAnEmptyTableClearsTheOldRows)
{
    TestTable t(0);
    t.Add(1);
    t.Add(2);
    t.ShowEditor();
    EXPECT_EQ(t.RowKeys().size(), 2u);
    // Naming the base class in the call bypasses the listed table's own RemoveAll, so the rows
    // outlive their records until the next fill. A fill that returned early on zero records would
    // leave them standing.
    t.CEditedTable::RemoveAll(1);          // the records go without the list knowing
    t.ShowEditor();
    EXPECT_TRUE(t.RowKeys().empty());
}

TEST_F(ListedTableTest, NewRecordTakesTheNextKeyAndItsSortedRow)
{
    TestTable t(0, 4);
    // The key after the largest would be 5, above the maximum of 4, so the search turns to the
    // first free key below it.
    for (uint32_t k : {1u, 2u, 4u})
        t.Add(k, "x");
    t.ShowEditor();
    EXPECT_EQ(t.NewRecord(), RC_OK);           // 5 exceeds the maximum: the gap 3
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{1, 2, 3, 4}));
    uint32_t key;
    // The new record becomes the selected one, which is how a user finds it when it lands in the
    // middle of the list.
    ASSERT_TRUE(t.ListModel().GetFirstSelectedKey(key));
    EXPECT_EQ(key, 3u);
    // Full: nothing is made, the list is unchanged, the result is still 0.
    EXPECT_EQ(t.NewRecord(), RC_OK);
    EXPECT_EQ(t.GetRecordCount(), 4);
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{1, 2, 3, 4}));
}

TEST_F(ListedTableTest, ChangingAKeyMovesTheRow)
{
    TestTable t(0);
    for (uint32_t k : {1u, 2u, 3u})
        t.Add(k, "x");
    t.ShowEditor();
    TestRecord copy(&t);
    // The copy stays on the stack and is never inserted; only its values, the key among them, go
    // into the target record.
    copy.key = 7;
    std::strcpy(copy.name, "moved");
    // The target must be looked up by its old key before the update, since afterwards no record
    // answers to 2.
    TestRecord* target = static_cast<TestRecord*>(t.FindByKey(2));
    EXPECT_EQ(t.UpdateRecord(&copy, target), 1);
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{1, 3, 7}));
    EXPECT_EQ(t.ListModel().GetCellText(2, 1), "moved");
}

TEST_F(ListedTableTest, HeadingClicksSortAndMarkTheHeading)
{
    TestTable t(0);
    t.Add(1, "pear", 30000);
    t.Add(2, "Apple", 125000);
    t.Add(3, "apple", 20000);
    // This key is above the signed 32-bit range. Compared as a signed number it would be
    // -1294967296 and would sort before 1.
    t.Add(3000000000u, "fig", 9990000);   // keys are unsigned 32-bit
    t.ShowEditor();
    CRecordListModel& m = t.ListModel();
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{1, 2, 3, 3000000000u}));
    // The slash before a caption marks the sorted column: "/" for ascending, "\" for descending.
    // The fill itself sorts by the first column, ascending.
    EXPECT_EQ(t.List().GetHeadings()[0], "/ Number");

    // A click on the column already sorted turns its direction round. A click on another column
    // starts ascending there and takes the mark off the old heading.
    m.HeadingClick(0);
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{3000000000u, 3, 2, 1}));
    EXPECT_EQ(t.List().GetHeadings()[0], "\\ Number");
    m.HeadingClick(0);
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{1, 2, 3, 3000000000u}));

    m.HeadingClick(1);   // text, case-insensitive, ties by key
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{2, 3, 3000000000u, 1}));
    EXPECT_EQ(t.List().GetHeadings(), (std::vector<std::string>{"Number", "/ Name", "Price"}));
    m.HeadingClick(1);   // descending reverses both keys
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{1, 3000000000u, 3, 2}));
    EXPECT_EQ(t.List().GetHeadings()[1], "\\ Name");

    // Compared as text, "12.50" would come before "2.00"; as numbers the record with 2.00 leads.
    m.HeadingClick(2);   // amounts as decimal numbers: 2.00, 3.00, 12.50, 999.00
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{3, 1, 2, 3000000000u}));
    EXPECT_EQ(m.GetCellText(3, 2), "999.00");

    m.SelectKey(3000000000u);
    uint32_t key;
    ASSERT_TRUE(m.GetFirstSelectedKey(key));
    EXPECT_EQ(key, 3000000000u);
}

TEST_F(ListedTableTest, NegativeAmountsSortBelowZero)
{
    TestTable t(0);
    t.Add(1, "a", 20000);       //   2.00
    t.Add(2, "b", -50000);      //  -5.00
    t.Add(3, "c", 0);           //   0.00
    t.Add(4, "d", -125000);     // -12.50
    // The amounts include -0.50, whose whole part is zero: a comparison that took the sign from
    // the whole part alone would place it above zero.
    t.Add(5, "e", -5000);       //  -0.50
    t.ShowEditor();
    CRecordListModel& m = t.ListModel();
    // The decimal comparison has to be the column's own sort kind; with text, "-0.50" would come
    // before "-12.50".
    EXPECT_EQ(m.SortKindOf(2), SortKind::Decimal);
    m.HeadingClick(2);
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{4, 2, 5, 3, 1}));
    EXPECT_EQ(m.GetCellText(0, 2), "-12.50");
    m.HeadingClick(2);
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{1, 3, 5, 2, 4}));
    // A record added to the sorted list finds its row by the same key.
    m.HeadingClick(2);
    // The click before this turned the list back to ascending. The amount -7.00 belongs between
    // -12.50 and -5.00, so the new record takes row 1 and not the row its key would give.
    auto* r = new TestRecord(&t);
    r->key = 6;
    r->price = -70000;          //  -7.00
    ASSERT_EQ(t.InsertSorted(r, 0), 1);
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{4, 6, 2, 5, 3, 1}));
}

TEST_F(ListedTableTest, EditingOneRecordMovesOnlyItsRow)
{
    TestTable t(0);
    const char* names[] = {"d", "b", "f", "a", "e", "c"};
    for (uint32_t k = 1; k <= 6; ++k)
        t.Add(k, names[k - 1]);
    t.ShowEditor();
    t.ListModel().HeadingClick(1);
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{4, 2, 6, 1, 5, 3}));
    TestRecord copy(&t);
    copy.key = 3;
    // Record 3 goes from "f", the last row, to "bb", between "b" and "c". The other five keep
    // their order among themselves.
    std::strcpy(copy.name, "bb");
    EXPECT_EQ(t.UpdateRecord(&copy, t.FindByKey(3)), 1);
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{4, 2, 3, 6, 1, 5}));
    EXPECT_TRUE(t.ListModel().IsSorted());
    uint32_t key;
    ASSERT_TRUE(t.ListModel().GetFirstSelectedKey(key));
    // The selection goes with the edited record to its new row.
    EXPECT_EQ(key, 3u);
}

namespace {

// A sink whose sort start dispatches a heading click, as the messages pumped
// during a sort may.
class ReentrantSink : public CMemoryRecordList {
public:
    using CMemoryRecordList::CMemoryRecordList;
    int begun = 0;
    void BeginSort(int rows, bool withProgress) override
    {
        ++begun;
        progressShown = withProgress;
        // Asks for a sort by name from inside the sort that is just starting. If the model
        // accepted it, that sort would call BeginSort again and never come to an end.
        Model().HeadingClick(1);
    }
    // Keeps the value of the latest sort only, so it must be read before another sort starts.
    bool progressShown = false;
};

CListedTable* g_reentrantTable = nullptr;
IRecordListView* MakeReentrant(CListedTable* table, bool)
{
    return new ReentrantSink(table);
}

} // namespace

TEST_F(ListedTableTest, ASortCannotBeReenteredWhileItPumps)
{
    // The factory must be in place before the table gets its view. The inner block ends the
    // table's life before the factory is taken away again.
    SetRecordListFactory(&MakeReentrant);
    {
        TestTable t(0);
        // The names make a click that got through visible: sorted by name, "even" comes first and
        // key 2 would lead the list instead of key 1.
        for (uint32_t k = 1; k <= 101; ++k)
            t.Add(k, k % 2 ? "odd" : "even");
        t.ShowEditor();
        auto& sink = *static_cast<ReentrantSink*>(t.GetListView());
        EXPECT_EQ(sink.begun, 1);
        EXPECT_TRUE(sink.progressShown);             // 101 rows: the progress window
        EXPECT_EQ(t.ListModel().GetSortColumn(), 0);
        EXPECT_EQ(t.RowKeys().front(), 1u);
        // Brings the list from 101 to 100 records, the largest count here that sorts without a
        // progress window.
        t.RemoveByKey(101, 1);
        t.ListModel().HeadingClick(0);
        EXPECT_FALSE(sink.progressShown);            // 100 rows: none
    }
    SetRecordListFactory(nullptr);
    (void)g_reentrantTable;
}

TEST_F(ListedTableTest, ImportIsOfferedOnlyWhereAllowed)
{
    TestTable t(0);
    t.SetImportAllowed(0);
    EXPECT_EQ(t.ImportCsv(true), RC_NOT_SUPPORTED);
    EXPECT_EQ(t.ImportCsv(false), RC_NOT_SUPPORTED);
    t.SetImportAllowed(1);
    // The call with true succeeds although no file name has been set: it only answers whether an
    // import is available. The calls with false go on to ask for a file, and an empty name counts
    // as cancelled.
    EXPECT_EQ(t.ImportCsv(true), RC_OK);
    m_ui.fileName = "";
    EXPECT_EQ(t.ImportCsv(false), RC_CANCELLED);
    m_ui.fileName = "missing.csv";
    EXPECT_EQ(t.ImportCsv(false), RC_CANNOT_OPEN_FILE);
}

TEST_F(ListedTableTest, ExportThenImportGivesTheSameRecords)
{
    TestTable a(0);
    a.Add(1, "Milk", 125000);
    // The name contains the very characters that end a text field, a quote followed by a
    // semicolon. The price of 5 is far below one hundredth, so it is written as 0.00.
    a.Add(2, "x\";y", 5);
    a.Add(40, "", 0);
    a.ShowEditor();
    m_ui.fileName = "out.csv";
    m_ui.ranges = {{1, 40}};
    EXPECT_EQ(a.ExportRangeCsvCmd(false), RC_OK);
    EXPECT_EQ(ReadAll("out.csv"), "1;\"Milk\";12.50\r\n2;\"x\";y\";0.00\r\n40;\"\";0.00\r\n");

    // Marked export: the records of the selection.
    a.SelectKeys({2});
    // The marked export goes by the marks, so the new selection has to be turned into marks first.
    a.MarksFromSelection();
    m_ui.fileName = "marked.csv";
    EXPECT_EQ(a.ExportMarkedCsvCmd(false), RC_OK);
    EXPECT_EQ(ReadAll("marked.csv"), "2;\"x\";y\";0.00\r\n");

    TestTable b(0);
    m_ui.fileName = "out.csv";
    EXPECT_EQ(b.ImportCsv(false), RC_OK);
    // The import made the rows itself; the test never calls ShowEditor for this table.
    EXPECT_EQ(b.RowKeys(), (std::vector<uint32_t>{1, 2, 40}));
    auto* milk = static_cast<TestRecord*>(b.FindByKey(1));
    ASSERT_NE(milk, nullptr);
    EXPECT_STREQ(milk->name, "Milk");
    // The price comes back exactly because 12.50 needs no more than the two decimals the file
    // holds.
    EXPECT_EQ(milk->price, 125000);
    // Line 2: the text was cut at '";' and the rest is a bad price.
    EXPECT_STREQ(static_cast<TestRecord*>(b.FindByKey(2))->name, "x");
    // One log gathers the messages of the whole import. Record 2 is in the table all the same: the
    // bad price costs only that member.
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(ReadAll(m_shown[0]),
              "Error on line 2, record number 2:\r\n"
              " - Bad (incorrect) value \"y\"\" of attribute \"Price\" (3).\r\n");
    EXPECT_TRUE(b.List().IsVisible());
}

TEST_F(ListedTableTest, ImportAsksAboutExistingRecordsAndLogsBadKeys)
{
    TestTable t(0);
    t.Add(1, "old");
    t.Add(2, "old");
    // The third line has no number as its key and the fourth is empty. The empty one is passed
    // over without a message, and the line after both still comes in.
    WriteAll("in.csv", "1;\"new\";1\r\n2;\"new\";1\r\nx;\"bad\";1\r\n\r\n9;\"nine\";1\r\n");
    m_ui.fileName = "in.csv";
    m_ui.replaceAnswers = {6, 7};      // replace 1, keep 2
    // A line that cannot be imported goes to the log and does not change the result of the import.
    EXPECT_EQ(t.ImportCsv(false), RC_OK);
    EXPECT_STREQ(static_cast<TestRecord*>(t.FindByKey(1))->name, "new");
    EXPECT_STREQ(static_cast<TestRecord*>(t.FindByKey(2))->name, "old");
    EXPECT_NE(t.FindByKey(9), nullptr);
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{1, 2, 9}));
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(ReadAll(m_shown[0]),
              "Can not import line 3. Wrong record number \"x\".\r\n"
              " - Line 3 contains data: 'x;\"bad\";1'\r\n");
}

TEST_F(ListedTableTest, ImportStagesHighKeysAndAsksAboutEveryRepeat)
{
    // Keys about 2^26, repeated in the file and in the table: every line
    // whose key is in the table or on an earlier line is a question.
    const uint32_t k = 1u << 26;
    TestTable t(0);
    // Raises the limit on keys to 134217728, so that keys about 67108864 are taken.
    t.keyLimit = 1u << 27;
    t.Add(5, "five");
    t.Add(k, "old");
    std::string lines;
    const std::pair<uint32_t, const char*> file[] = {
        {k, "table"},        // in the table: replaced (6)
        {k + 1, "a"},        // staged
        {k - 1, "b"},        // staged, below the largest staged key
        {k + 1, "a2"},       // repeats a staged key: kept (7)
        {3, "c"},            // staged
        {k - 1, "b2"},       // went in with the repeat: replaced (6)
        {(1u << 27) - 1, "top"},
        {3, "c2"},           // kept (7)
        {k - 1, "b3"},       // kept (7)
        {(1u << 27) - 1, "top2"},   // replaced (6)
    };
    for (const auto& line : file)
        lines += std::to_string(line.first) + ";\"" + line.second + "\";1\r\n";
    WriteAll("high.csv", lines);
    m_ui.fileName = "high.csv";
    // The answers belong, in file order, to the lines "table", "a2", "b2", "c2", "b3" and "top2".
    // One question too many or too few would shift the rest and change the names checked below.
    m_ui.replaceAnswers = {6, 7, 6, 7, 7, 6};
    EXPECT_EQ(t.ImportCsv(false), RC_OK);
    EXPECT_EQ(m_ui.replaceAsked, 6);
    EXPECT_TRUE(m_ui.replaceAnswers.empty());
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{3, 5, k - 1, k, k + 1, (1u << 27) - 1}));
    const std::map<uint32_t, std::string> names = {
        {3, "c"}, {5, "five"}, {k - 1, "b2"}, {k, "table"}, {k + 1, "a"}, {(1u << 27) - 1, "top2"}};
    for (const auto& n : names) {
        auto* r = static_cast<TestRecord*>(t.FindByKey(n.first));
        ASSERT_NE(r, nullptr) << n.first;
        EXPECT_STREQ(r->name, n.second.c_str()) << n.first;
    }
    // Strictly rising keys prove both the order and that no key is in the table twice.
    for (int i = 1; i < t.GetRecordCount(); ++i)
        EXPECT_LT(t.GetAt(i - 1)->GetKey(), t.GetAt(i)->GetKey());
}

TEST_F(ListedTableTest, ImportInAnyOrderKeepsTheFirstLineOfEachKey)
{
    // Lines in a shuffled order with many repeats, keys low and about 2^26;
    // every question is answered "keep": the first line of a key wins, and
    // a key the table had keeps its record.
    const uint32_t k = 1u << 26;
    std::vector<uint32_t> pool;
    // Gives 240 keys: 120 low ones from 1 to 834 in steps of 7, and 120 neighbours from k - 60 to
    // k + 59. With 1500 lines drawn from them, repeats cannot be avoided.
    for (uint32_t i = 0; i < 120; ++i) {
        pool.push_back(1 + i * 7);
        pool.push_back(k - 60 + i);
    }
    TestTable t(0);
    t.keyLimit = 1u << 27;
    std::map<uint32_t, std::string> want;
    // All five keys are also in the pool (8 is 1 + 7, 15 is 1 + 14), so lines of the file can meet
    // records the table already has.
    for (uint32_t key : {8u, 15u, k - 1, k, k + 3}) {
        t.Add(key, "table");
        want[key] = "table";
    }
    uint32_t seed = 12345;
    // A fixed seed gives the same file on each run. The lowest eight bits are dropped because in
    // such a generator they repeat after short periods.
    auto next = [&seed] { seed = seed * 1103515245u + 12345u; return seed >> 8; };
    std::string lines;
    int repeats = 0;
    for (int line = 0; line < 1500; ++line) {
        const uint32_t key = pool[next() % pool.size()];
        const std::string name = "n" + std::to_string(line);
        // A failed emplace leaves the existing entry alone, which is just the rule under test: the
        // first line of a key, or the table's own record, wins. Each failure is also one question
        // the import must ask.
        if (!want.emplace(key, name).second)
            ++repeats;
        lines += std::to_string(key) + ";\"" + name + "\";1\r\n";
    }
    WriteAll("shuffled.csv", lines);
    m_ui.fileName = "shuffled.csv";
    EXPECT_EQ(t.ImportCsv(false), RC_OK);
    EXPECT_EQ(m_ui.replaceAsked, repeats);
    ASSERT_EQ(t.GetRecordCount(), static_cast<int>(want.size()));
    int i = 0;
    // The map runs through its keys in rising order, so it can be compared with the table position
    // by position.
    for (const auto& w : want) {
        auto* r = static_cast<TestRecord*>(t.GetAt(i++));
        ASSERT_EQ(r->key, w.first);
        EXPECT_STREQ(r->name, w.second.c_str()) << w.first;
    }
    EXPECT_EQ(t.ListModel().GetRowCount(), static_cast<int>(want.size()));
}

TEST_F(ListedTableTest, ImportStopsStagingAtTheMaximum)
{
    // Three records fit: one in the table, two from the file; a line for a
    // key the table has still goes through the question.
    TestTable t(0, 3);
    t.Add(2, "two");
    WriteAll("full.csv", "9;\"a\";1\r\n7;\"b\";1\r\n5;\"c\";1\r\n2;\"d\";1\r\n7;\"e\";1\r\n");
    m_ui.fileName = "full.csv";
    m_ui.replaceAnswers = {6, 6};
    EXPECT_EQ(t.ImportCsv(false), RC_OK);
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{2, 7, 9}));
    EXPECT_STREQ(static_cast<TestRecord*>(t.FindByKey(2))->name, "d");
    EXPECT_STREQ(static_cast<TestRecord*>(t.FindByKey(7))->name, "e");
    EXPECT_EQ(m_ui.replaceAsked, 2);
}

TEST_F(ListedTableTest, ImportRepeatsOfTheLargestKeys)
{
    TestTable t(0);
    t.keyLimit = 0xFFFFFFFFu;
    // Adding one to the largest key wraps to 0, so a bound kept as "largest key plus one" would
    // fail here. The repeat of 4294967295 is replaced by "c", the repeat of 4294967294 is refused
    // and keeps "b", and key 1 still sorts to the front.
    WriteAll("top.csv", "4294967295;\"a\";1\r\n4294967294;\"b\";1\r\n4294967295;\"c\";1\r\n"
                        "4294967294;\"d\";1\r\n1;\"e\";1\r\n");
    m_ui.fileName = "top.csv";
    m_ui.replaceAnswers = {6, 7};
    EXPECT_EQ(t.ImportCsv(false), RC_OK);
    EXPECT_EQ(m_ui.replaceAsked, 2);
    EXPECT_EQ(t.RowKeys(), (std::vector<uint32_t>{1, 4294967294u, 4294967295u}));
    EXPECT_STREQ(static_cast<TestRecord*>(t.FindByKey(4294967295u))->name, "c");
    EXPECT_STREQ(static_cast<TestRecord*>(t.FindByKey(4294967294u))->name, "b");
}
