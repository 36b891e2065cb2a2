// The record shown in a table's editor leaving the table: the editor hears
// of it before the record is freed and shows the record that replaced it,
// else a neighbour, else nothing (hidden); a commit afterwards (the save
// commits the editor) never writes into a freed record, and what was typed
// for the record that left lands nowhere.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "records/LogFile.h"
#include "tests/records/ListedTableFixture.h"
#include "tests/records/ShowingEditor.h"
#include "tests/records/TestFiles.h"

namespace fs = std::filesystem;
using namespace listtest;
using showing::CShowingEditor;

namespace {

// The fake register device, whose editor is the showing one.
class EditingEcr : public FakeEcr {
public:
    CShowingEditor* editor = nullptr;
    IRecordEditor* CreateEditor(int, void*) override
    {
        editor = new CShowingEditor(2);
        return editor;
    }
};

// The import writes its log into the working folder: the test's own.
class ShownRecordLeavesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(m_dir);
        fs::current_path(m_dir);
        m_oldLauncher = SetLogLauncher([](const std::string&) {});
    }
    void TearDown() override
    {
        SetLogLauncher(m_oldLauncher);
        fs::current_path(m_old);
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    EditingEcr m_ecr;
    FakeUi m_ui;
    FakeSeamsScope m_seams{&m_ui, &m_ecr};
    fs::path m_old = fs::current_path();
    fs::path m_dir = fs::temp_directory_path() / "casmira_shown_record";
    LogLauncher m_oldLauncher;
};

using Names = std::vector<std::string>;

struct Case {
    const char* what;
    uint32_t shown;                                        // the record the editor shows
    std::function<void(TestTable&, FakeUi&)> act;          // what takes it out of the table
    uint32_t then;                                         // the key it shows afterwards (0: none, hidden)
    Names names;                                           // the table's names after a commit
};

TestRecord* Made(TestTable& t, uint32_t key, const char* name)
{
    auto* r = new TestRecord(&t);
    r->key = key;
    std::strncpy(r->name, name, 10);
    return r;
}

// A CSV import of `lines` whose first overwrite question is answered `answer`.
std::function<void(TestTable&, FakeUi&)> Import(std::string lines, int answer)
{
    return [lines, answer](TestTable& t, FakeUi& ui) {
        testfiles::WriteAll("in.csv", lines);
        ui.fileName = "in.csv";
        ui.replaceAnswers = {answer};
        t.ImportCsv(false);
    };
}

} // namespace

TEST_F(ShownRecordLeavesTest, TheEditorShowsWhatTookThePlaceOfItsRecord)
{
    const Case cases[] = {
        {"delete selected, the shown record marked", 2,
         [](TestTable& t, FakeUi&) { t.SelectKeys({2}); t.MarksFromSelection(); t.DeleteMarked(); },
         3, {"ONE", "THREE"}},
        {"delete selected, the last two", 3,
         [](TestTable& t, FakeUi&) { t.SelectKeys({2, 3}); t.MarksFromSelection(); t.DeleteMarked(); },
         1, {"ONE"}},
        {"delete range of the shown record", 2,
         [](TestTable& t, FakeUi& ui) { ui.ranges = {{2, 2}}; t.DeleteRange(); },
         3, {"ONE", "THREE"}},
        {"delete range to the end", 2,
         [](TestTable& t, FakeUi& ui) { ui.ranges = {{2, 3}}; t.DeleteRange(); },
         1, {"ONE"}},
        {"delete range of every record", 3,
         [](TestTable& t, FakeUi& ui) { ui.ranges = {{1, 3}}; t.DeleteRange(); },
         0, {}},
        {"the table emptied", 1,
         [](TestTable& t, FakeUi&) { t.RemoveAll(1); },
         0, {}},
        {"replaced by an insertion of its key", 2,
         [](TestTable& t, FakeUi&) { t.InsertSorted(Made(t, 2, "INSERTED"), 0); },
         2, {"ONE", "INSERTED", "THREE"}},
        {"replaced by an import, overwrite answered Yes", 2,
         Import("2;\"IMPORTED\";5\r\n", OWP_REPLACE_ONCE), 2, {"ONE", "IMPORTED", "THREE"}},
        {"replaced by an import, overwrite answered Yes to all", 1,
         Import("1;\"FIRST\";5\r\n3;\"LAST\";5\r\n", OWP_REPLACE_ALL), 1, {"FIRST", "TWO", "LAST"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestTable t(0);
        t.Add(1, "ONE");
        t.Add(2, "TWO");
        t.Add(3, "THREE");
        t.ShowEditor();
        ASSERT_EQ(RC_OK, t.EditRecord(t.PeekByKey(c.shown)));
        CShowingEditor* editor = m_ecr.editor;
        ASSERT_NE(nullptr, editor);
        editor->typed = "TYPED";    // typed for the shown record, not stored

        c.act(t, m_ui);

        ASSERT_EQ(1u, editor->told.size()) << "told once, before the record was freed";
        if (c.then) {
            ASSERT_NE(nullptr, editor->shown);
            EXPECT_EQ(t.PeekByKey(c.then), editor->shown);
            EXPECT_TRUE(editor->visible);
            EXPECT_EQ(editor->TextOf(editor->shown), editor->typed) << "the record it shows now is loaded";
        } else {
            EXPECT_EQ(nullptr, editor->shown);
            EXPECT_FALSE(editor->visible);
        }
        // The table's save and transmit commit the editor first.
        editor->Commit();
        EXPECT_EQ(c.names, showing::Texts(t, *editor));
    }
}

// A record the editor does not show leaves quietly; so does every record
// of a table whose editor is gone.
TEST_F(ShownRecordLeavesTest, OtherRecordsAndEditorsGoneTellNothing)
{
    TestTable t(0);
    t.Add(1, "ONE");
    t.Add(2, "TWO");
    t.Add(3, "THREE");
    t.EditRecord(t.PeekByKey(1));
    CShowingEditor* editor = m_ecr.editor;
    ASSERT_NE(nullptr, editor);
    m_ui.ranges = {{2, 3}};
    t.DeleteRange();
    EXPECT_TRUE(editor->told.empty());
    EXPECT_EQ(t.PeekByKey(1), editor->shown);

    t.DestroyEditor();
    EXPECT_EQ(nullptr, t.GetRecordWatcher());
    t.RemoveAll(1);   // no editor to ask: nothing is called on the one destroyed
    EXPECT_EQ(0, t.GetRecordCount());
}
