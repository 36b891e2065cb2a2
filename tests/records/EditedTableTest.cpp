/*
 * Drives CTestTable, the edited table under test, without a real register or window. Table calls
 * end in recording doubles: a fake device and its fake editors count calls and return preset
 * results, while CFakeUi supplies the answers to prompts and keeps what was asked. The device
 * reaches the table through a global provider, which DeviceScope installs for one test and removes
 * afterwards. A typical test sets the preset answers, calls the table, then compares the result
 * code with the recorded calls, so that a refused operation is also seen to have had no side
 * effect.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

#include "tests/records/TestTable.h"

using namespace testtable;

namespace {

// Records each call in order so a test can check which records, captions and streams the table
// passed on. The pointers in shown and exports are borrowed: the editor neither deletes nor
// dereferences them.
struct FakeEditor : IRecordEditor {
    std::vector<CRecord*> shown;
    int commits = 0;
    std::vector<std::string> captions;
    // Points at the device's counter, because the editor's own members are gone by the time a test
    // wants to know that it was destroyed. The counter has to outlive the editor.
    int* destroyed = nullptr;
    ResultCode exportResult = RC_OK;
    std::vector<CCsvStream*> exports;
    ~FakeEditor() override { if (destroyed) ++*destroyed; }
    void ShowRecord(CRecord* r) override { shown.push_back(r); }
    bool Commit() override { ++commits; return true; }
    bool UpdateCaption(const std::string& name, int) override { captions.push_back(name); return true; }
    ResultCode ExportCsv(CCsvStream* f) override { exports.push_back(f); return exportResult; }
};

// Stands in for the register: model is what the table sees as the current model, and the two
// result fields let a test force a failed transfer without touching the table.
struct FakeDevice : IEcrDevice {
    uint32_t model = 1;
    int editorsMade = 0;
    int destroyed = 0;
    // Borrowed pointer to the newest editor. It dangles once the table destroys that editor, so
    // tests read it only while the editor lives.
    FakeEditor* last = nullptr;
    ResultCode receiveResult = RC_OK;
    ResultCode transmitResult = RC_OK;
    int receives = 0, transmits = 0;
    uint32_t GetModelCode() const override { return model; }
    IRecordEditor* CreateEditor(int, void*) override
    {
        ++editorsMade;
        last = new FakeEditor;
        last->destroyed = &destroyed;
        return last;
    }
    ResultCode Receive(CEditedTable*, bool, uint32_t, uint32_t, bool) override { ++receives; return receiveResult; }
    ResultCode Transmit(CEditedTable*) override { ++transmits; return transmitResult; }
};

// The provider is a plain function without a context argument, so the device it hands out has to
// sit in a global.
FakeDevice* g_device = nullptr;
IEcrDevice* Provide() { return g_device; }

// Declare it before the table. Locals are destroyed in reverse order, so the device, and the
// destroyed counter that editors write to, then outlives the table.
struct DeviceScope {
    FakeDevice dev;
    DeviceScope() { g_device = &dev; SetCurrentEcrProvider(&Provide); }
    // The provider is withdrawn before the pointer is cleared, and dev itself is destroyed only
    // after this body has run.
    ~DeviceScope() { SetCurrentEcrProvider(nullptr); g_device = nullptr; }
};

TEST(EditedTableTest, ConvertValue)
{
    CFakeUi ui;
    CTestTable t;
    // Amounts count thousandths and rates ten-thousandths, so 20000 is 2.0000. The result is value
    // * 10000 / rate, rounded to a multiple of 10: 123456 at 20000 gives 61728, then 61730. A zero
    // rate or a result outside int64_t returns false and leaves the value as it was. The limits
    // show how fine this is: max - 10 ends in 797 and rounds to ...800, which fits, but max ends
    // in 807 and would need ...810.
    struct { int64_t value; uint64_t rate; bool ok; int64_t expected; } cases[] = {
        {123456, 20000, true, 61730},
        // Half away from zero: a negative amount is the mirror of the
        // positive one, and rate 1.0000 keeps every multiple of 0.001.
        {-123456, 20000, true, -61730},
        {-123400, 10000, true, -123400},
        {123400, 10000, true, 123400},
        {-123455, 10000, true, -123460},
        {123455, 10000, true, 123460},
        {-123454, 10000, true, -123450},
        {-4, 10000, true, 0},
        {-5, 10000, true, -10},
        {-9999999999999, 3, true, -33333333333330000},
        {std::numeric_limits<int64_t>::min() + 10, 10000, true, -9223372036854775800},
        {std::numeric_limits<int64_t>::min() + 2, 10000, false, std::numeric_limits<int64_t>::min() + 2},
        {-123456, 0, false, -123456},
        {123456, 0, false, 123456},
        {100000, 10000, true, 100000},
        {std::numeric_limits<int64_t>::max() - 10, 10000, true, 9223372036854775800},
        {std::numeric_limits<int64_t>::max(), 10000, false, std::numeric_limits<int64_t>::max()},
        {std::numeric_limits<int64_t>::max(), 1, false, std::numeric_limits<int64_t>::max()},
        {std::numeric_limits<int64_t>::min(), 1, false, std::numeric_limits<int64_t>::min()},
        {9999999999999, 3, true, 33333333333330000},
        {5, 1ull << 63, true, 0},
    };
    for (const auto& c : cases) {
        int64_t v = c.value;
        EXPECT_EQ(t.ConvertValue(&v, c.rate), c.ok) << c.value << " / " << c.rate;
        // Checked for refused conversions too, where expected equals the input: a failure must not
        // leave a half-converted amount behind.
        EXPECT_EQ(v, c.expected) << c.value << " / " << c.rate;
    }
}

TEST(EditedTableTest, EditorLifecycle)
{
    CFakeUi ui;
    DeviceScope ds;
    CTestTable t;
    t.SetPathName("C:\\data\\shop.tst");
    EXPECT_FALSE(t.UpdateEditorTitle());           // no editor yet
    t.Add(3);
    t.Add(1);
    EXPECT_EQ(t.ShowEditor(), 1);
    ASSERT_EQ(ds.dev.editorsMade, 1);
    // Valid until the model changes further down; after that the table has destroyed this editor.
    FakeEditor* e = ds.dev.last;
    ASSERT_EQ(e->shown.size(), 1u);
    // Key 3 was added first, yet the record shown is the one with key 1, so the editor opens on
    // the lowest key and not on the oldest record.
    EXPECT_EQ(e->shown[0]->GetKey(), 1u);
    // The caption is the file name with its extension but without the folder, and it was set
    // exactly once while opening.
    EXPECT_EQ(e->captions, std::vector<std::string>{"shop.tst"});
    EXPECT_EQ(t.GetOverwritePolicy(), 11);
    // Same model: no new editor; null record shows nothing.
    EXPECT_EQ(t.EditRecord(nullptr), RC_OK);
    EXPECT_EQ(ds.dev.editorsMade, 1);
    // The model changed in the settings: a new editor, the old one destroyed.
    ds.dev.model = 2;
    EXPECT_EQ(t.EditRecord(nullptr), RC_OK);
    EXPECT_EQ(ds.dev.editorsMade, 2);
    EXPECT_EQ(ds.dev.destroyed, 1);
    EXPECT_TRUE(ds.dev.last->shown.empty());
    t.DestroyEditor();
    EXPECT_EQ(ds.dev.destroyed, 2);
    EXPECT_EQ(t.GetEditor(), nullptr);
}

TEST(EditedTableTest, ReceiveAndTransmit)
{
    CFakeUi ui;
    {
        // This table runs before DeviceScope exists, so no provider is installed. Its own block
        // ends it before the device appears.
        CTestTable t;
        EXPECT_EQ(t.Receive(false, false), RC_FAILED);   // no register device
        EXPECT_EQ(t.Transmit(0), RC_FAILED);
    }
    DeviceScope ds;
    CTestTable t;
    t.Add(1);
    ds.dev.receiveResult = RC_TIMEOUT;
    // The device's own code comes back unchanged instead of being turned into a general RC_FAILED.
    EXPECT_EQ(t.Receive(true, false), RC_TIMEOUT);
    EXPECT_EQ(ds.dev.editorsMade, 0);                   // nothing shown after a failure
    ds.dev.receiveResult = RC_OK;
    EXPECT_EQ(t.Receive(true, false), RC_OK);
    EXPECT_EQ(ds.dev.editorsMade, 1);
    // Any value other than 11 would do here: the check after Transmit shows that the policy is put
    // back to 11, so a choice made for one transfer doesn't carry over to the next.
    t.SetOverwritePolicy(8);
    EXPECT_EQ(t.Transmit(0), RC_OK);
    // Transmit makes the open editor commit, so that edits still pending there are not left out of
    // what is sent.
    EXPECT_EQ(ds.dev.last->commits, 1);
    EXPECT_EQ(t.GetOverwritePolicy(), 11);
    EXPECT_EQ(ds.dev.transmits, 1);
}

TEST(EditedTableTest, NewRecord)
{
    CFakeUi ui;
    // The second argument is the record limit, here one.
    CTestTable t(0, 1);
    EXPECT_EQ(t.NewRecord(), RC_OK);
    EXPECT_EQ(t.GetRecordCount(), 1);
    // Full table: the new record (another key) is deleted, still 0.
    t.At(0)->m_nKey = 5;
    EXPECT_EQ(t.NewRecord(), RC_OK);
    EXPECT_EQ(t.GetRecordCount(), 1);
    // Makes record creation fail. The table is still full, yet the result is RC_NO_MEMORY and not
    // RC_OK, so creation is tried before the lack of room matters.
    t.failCreate = true;
    EXPECT_EQ(t.NewRecord(), RC_NO_MEMORY);
}

// A new record never takes the place of one the table holds: not in a
// one-record table (a parameter set), not in a table without a limit (the
// journal) whose record has the new one's key.
TEST(EditedTableTest, NewRecordNeverReplacesARecord)
{
    CFakeUi ui;
    for (int max : {1, -1}) {
        SCOPED_TRACE(max);
        CTestTable t(0, max);
        // A temporary record reveals the key a new one starts with. Giving the kept record that
        // same key forces the clash this test needs.
        const uint32_t key = CTestRecord(&t).GetKey();   // a new record's key
        CTestRecord* kept = t.Add(key, "kept", 1234);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(t.NewRecord(), RC_OK);
        ASSERT_EQ(t.GetRecordCount(), 1);
        // Comparing the pointer catches a replacement by an equal record; the name and price below
        // catch an overwrite in place.
        EXPECT_EQ(t.At(0), kept);
        EXPECT_EQ(std::string(t.At(0)->m_szName), "kept");
        EXPECT_EQ(static_cast<int64_t>(t.At(0)->m_nPrice), 1234);
        // The clash is settled without a question to the user.
        EXPECT_TRUE(ui.asked.empty());
    }
}

TEST(EditedTableTest, UnsupportedOperationsAndQueries)
{
    CFakeUi ui;
    CTestTable t;
    EXPECT_EQ(t.DeleteInEcr(0, 0), RC_NOT_SUPPORTED);
    EXPECT_EQ(t.EditSelected(), RC_NOT_SUPPORTED);
    EXPECT_EQ(t.PrintSelected(), RC_NOT_SUPPORTED);
    EXPECT_EQ(t.PrintRange(), RC_NOT_SUPPORTED);
    EXPECT_EQ(t.ExportMarkedCsvCmd(true), RC_NOT_SUPPORTED);
    EXPECT_EQ(t.ExportRangeCsvCmd(true), RC_NOT_SUPPORTED);
    EXPECT_EQ(t.ImportCsv(true), RC_NOT_SUPPORTED);
    EXPECT_EQ(t.ConvertCurrency(true), RC_NOT_SUPPORTED);
    EXPECT_EQ(t.ExportCurrentCsv(true), RC_NOT_SUPPORTED);   // no editor
    EXPECT_EQ(t.GetFieldAttrList(), nullptr);
}

TEST(EditedTableTest, ExportCurrentCsv)
{
    CFakeUi ui;
    DeviceScope ds;
    CTestTable t;
    t.Add(1);
    // ExportCurrentCsv works through the open editor; without one it returns RC_NOT_SUPPORTED.
    t.ShowEditor();
    EXPECT_EQ(t.ExportCurrentCsv(true), RC_OK);
    // No file chosen: cancelled, shown as nothing.
    EXPECT_EQ(t.ExportCurrentCsv(false), RC_CANCELLED);
    // A file that cannot be created is an error, not a cancel.
    ui.fileName = "/nonexistent-dir/x/out.csv";
    EXPECT_EQ(t.ExportCurrentCsv(false), RC_CANNOT_CREATE_FILE);
    std::string path = ::testing::TempDir() + "edited_export.csv";
    ui.fileName = path;
    EXPECT_EQ(t.ExportCurrentCsv(false), RC_OK);
    // Four exports were requested but two reached the editor: the one with true and the one whose
    // file could be created. The cancelled and the failed one stopped earlier.
    ASSERT_EQ(ds.dev.last->exports.size(), 2u);
    EXPECT_NE(ds.dev.last->exports.back(), nullptr);
    std::remove(path.c_str());
}

TEST(EditedTableTest, ExportRangeAndMarkedReportFailures)
{
    CFakeUi ui;
    CTestTable t;
    t.SetPathName("C:\\x\\shop.tst");
    t.Add(1);
    EXPECT_EQ(t.ExportRangeCsv(0, 10), RC_CANCELLED);
    EXPECT_EQ(ui.fileAsks.back(), "shop");                 // the title is proposed
    ui.fileName = "/nonexistent-dir/x/out.csv";
    EXPECT_EQ(t.ExportRangeCsv(0, 10), RC_CANNOT_CREATE_FILE);
    // No record has been marked here, and the file error is still reported rather than success for
    // an empty selection.
    EXPECT_EQ(t.ExportMarkedCsv(), RC_CANNOT_CREATE_FILE);
    EXPECT_FALSE(t.OpenCsv("csv", true));
    std::string path = ::testing::TempDir() + "range_export.csv";
    ui.fileName = path;
    EXPECT_EQ(t.ExportRangeCsv(0, 10), RC_OK);
    std::remove(path.c_str());
}

TEST(EditedTableTest, DeleteRangeAndMarked)
{
    CFakeUi ui;
    CTestTable t;
    for (uint32_t k = 1; k <= 5; ++k)
        t.Add(k);
    // Cancelling the range prompt counts as success, unlike the exports, which return
    // RC_CANCELLED. Only the record count tells that nothing was deleted.
    EXPECT_EQ(t.DeleteRange(), RC_OK);                     // cancelled
    ASSERT_EQ(ui.rangeAsked.size(), 1u);
    // The prompt proposes the lowest and highest key held, so accepting it unchanged covers the
    // whole table.
    EXPECT_EQ(ui.rangeAsked[0], std::make_pair(1, 5));
    EXPECT_EQ(t.GetRecordCount(), 5);
    ui.rangeOk = true;
    ui.rangeFirst = 2;
    ui.rangeLast = 3;
    EXPECT_EQ(t.DeleteRange(), RC_OK);
    // Both ends of the range are included: 2 to 3 removes two records.
    EXPECT_EQ(t.Keys(), (std::vector<uint32_t>{1, 4, 5}));
    // Index 0 now holds key 1, so that is the record DeleteMarked takes away.
    t.GetAt(0)->SetMark(1);
    EXPECT_EQ(t.DeleteMarked(), RC_OK);
    EXPECT_EQ(t.Keys(), (std::vector<uint32_t>{4, 5}));
}

TEST(EditedTableTest, AskRate)
{
    CFakeUi ui;
    CTestTable t;
    uint64_t rate = 0;
    EXPECT_FALSE(t.AskRate(&rate));
    ui.rateOk = true;
    ui.rateAnswer = 25000;
    EXPECT_TRUE(t.AskRate(&rate));
    // The rate uses the same scale as ConvertValue: 25000 is 2.5000.
    EXPECT_EQ(rate, 25000u);
}

TEST(EditedTableTest, DestructorEnablesTheMainWindow)
{
    CFakeUi ui;
    { CTestTable t; }
    // The window's last recorded state must be enabled, or the user would be locked out after the
    // table is gone. ui is declared outside the block so that it can still be read here.
    ASSERT_FALSE(ui.enables.empty());
    EXPECT_TRUE(ui.enables.back());
}

} // namespace
