// The department and DPT group tables' portable parts: their member tables,
// new records and limits, SetMember, the register rows of both modes, the
// data file and CSV.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/LogFile.h"
#include "records/MemberValue.h"
#include "records/TableFactory.h"
#include "records/TableSeams.h"
#include "tables/Dept/DeptTable.h"
#include "tables/DptGroup/DptGroupTable.h"
#include "tests/records/FileMembers.h"
#include "tests/records/ListedTableFixture.h"
#include "tests/records/TestFiles.h"
#include "TablesTestKit.h"

namespace {

using tablestest::SetValue;
using tablestest::MemberText;
using tablestest::SaveThreeThenOne;
using tablestest::ExpectOpensToTheRecord;

namespace fs = std::filesystem;

// One table module: its type, the facts it keeps and how it names its
// records.
struct TableCase {
    // Label for SCOPED_TRACE, so that a failure names the table it came from.
    const char* name;
    // Types from 100 up are the reports; the tests derive the expected IsReport from this bound.
    int type;
    const CMemberTable* members;
    // Bytes one record takes in the data file, equal to the sum of its member lengths.
    uint16_t imageSize;
    // Member ids run from 0 to one less than this, so the count is also the first id without a
    // member.
    int memberCount;
    // Caption number of member 0; member n has this number plus n, so the fifteen department
    // captions run from 3200 to 3214.
    uint32_t firstCaption;
    // Highest key as well as highest count, because keys start at 1.
    uint32_t maxRecords;
    const char* path;
    const char* ext;
    // Member that holds the record's name, which a new record gets as namePrefix followed by its
    // key.
    uint16_t textMember;
    const char* namePrefix;
    // Returns a new table that the caller owns; the tests put it in a unique_ptr at once.
    std::function<CListedTable*()> make;
};

// The CSV test picks its tables by position, 0 for departments and 2 for groups, so a new row
// belongs at the end. The first two rows share the class, the members and the limits and differ in
// type, path and extension.
const TableCase kTables[] = {
    {"departments", TT_DEPT, &kDeptMembers, kDeptImageSize, 15, 3200, 64, "*noname*.dpt", "dpt", DPT_TEXT,
     "DPT", [] { return static_cast<CListedTable*>(new CDeptTable(TT_DEPT)); }},
    {"department report", TT_DEPT_REPORT, &kDeptMembers, kDeptImageSize, 15, 3200, 64, "*noname*.dpr", "dpr",
     DPT_TEXT, "DPT", [] { return static_cast<CListedTable*>(new CDeptTable(TT_DEPT_REPORT)); }},
    {"groups", TT_DPT_GROUP, &kDptGroupMembers, kDptGroupImageSize, 2, 3730, 16, "*noname*.dpg", "dpg",
     DPG_TEXT, "DPTGROUP", [] { return static_cast<CListedTable*>(new CDptGroupTable(TT_DPT_GROUP)); }},
};

class DeptTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion here keeps the test body from running, so no test works with
        // unregistered tables.
        ASSERT_TRUE(RegisterDeptTables(nullptr));
        ASSERT_TRUE(RegisterDptGroupTables(nullptr));
        SetRecordUi(&m_ui);
        // The lambda captures this fixture and only notes the name it is given. The old launcher
        // is kept because TearDown has to put it back.
        m_oldLauncher = SetLogLauncher([this](const std::string& n) { m_shown.push_back(n); });
    }
    void TearDown() override
    {
        // Both hooks point into the fixture, the launcher by its captured this and the UI by the
        // address of m_ui. They have to go before the fixture is destroyed, or a later test would
        // call into a dead object.
        SetLogLauncher(m_oldLauncher);
        SetRecordUi(nullptr);
    }

    // Supplies the file name and the key ranges to the CSV commands; a test fills these in before
    // each command.
    listtest::FakeUi m_ui;
    tablestest::ScratchDir m_scratch{"casmira_dept_"};
    // Names passed to the log launcher, in order; the CSV test opens the first one to read the log
    // text.
    std::vector<std::string> m_shown;
    LogLauncher m_oldLauncher;
};

// Checks each member table against the facts in kTables, then a fresh table object and the first
// record it makes.
TEST_F(DeptTablesTest, LayoutFactsAndDefaults)
{
    for (const TableCase& c : kTables) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.members->CheckLayout());
        EXPECT_EQ(c.imageSize, c.members->ImageSize());
        // Every member described, in id order, packed, captions from the first.
        std::vector<FieldDefRow> rows = c.members->DescriptorRows();
        ASSERT_EQ(static_cast<size_t>(c.memberCount), rows.size());
        // Running sum of the lengths so far, which is the offset the next member must have if
        // nothing is padded.
        uint16_t bytes = 0;
        for (uint16_t id = 0; id < c.memberCount; ++id) {
            const FieldDefRow row = rows[id];
            // The braces hand the macro a plain value; EXPECT_EQ takes its arguments by reference
            // and would otherwise bind to the field inside the row.
            EXPECT_EQ(id, uint16_t{row.id});
            EXPECT_EQ(c.firstCaption + id, uint32_t{row.caption});
            EXPECT_EQ(bytes, c.members->Find(id)->offset);
            bytes = static_cast<uint16_t>(bytes + row.length);
        }
        // After the last member the sum has to meet the image size, which rules out spare bytes at
        // the end.
        EXPECT_EQ(c.imageSize, bytes);

        std::unique_ptr<CListedTable> t(c.make());
        EXPECT_EQ(c.path, t->GetPathName());
        EXPECT_EQ(c.ext, t->GetDefaultExt());
        EXPECT_EQ(c.maxRecords, t->GetMaxRecords());
        EXPECT_EQ(c.type >= 100, t->IsReport() != 0);
        EXPECT_EQ(1, t->IsImportAllowed());
        // Compares addresses: every table of a kind uses the one shared member table, not a copy.
        EXPECT_EQ(c.members, t->GetMemberTable());
        EXPECT_EQ(RC_NOT_SUPPORTED, t->ConvertCurrency(true));

        // A new record in an empty table: key 1, its name, group 1.
        ASSERT_EQ(RC_OK, t->NewRecord());
        CRecord* first = t->PeekByKey(1);
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(std::string(c.namePrefix) + "1", MemberText(*first, c.textMember));
        // Group number and counters exist in the department members alone; the group table has
        // just a number and a text.
        if (c.members == &kDeptMembers) {
            EXPECT_EQ("1", MemberText(*first, DPT_GROUP));
            for (uint16_t id = DPT_DAILY_QTY; id <= DPT_LAST_COUNTER; ++id)
                EXPECT_EQ(0, first->AsMemberRecord()->Number(id)) << id;
        }
        t->RemoveAll(1);
    }
}

// Fills each table to its limit and then frees two keys to see which one a new record takes.
TEST_F(DeptTablesTest, TheTablesAreFullAtTheirMaximumAndFillTheFirstGap)
{
    for (const TableCase& c : kTables) {
        // The report has the same class, members and maximum as the department row, which is
        // tested here.
        if (c.type == TT_DEPT_REPORT)
            continue;
        SCOPED_TRACE(c.name);
        std::unique_ptr<CListedTable> t(c.make());
        // Each new record takes the key after the last one, so the loop yields keys 1 to
        // maxRecords without a gap.
        for (uint32_t k = 1; k <= c.maxRecords; ++k)
            ASSERT_EQ(RC_OK, t->NewRecord()) << k;
        EXPECT_EQ(static_cast<int>(c.maxRecords), t->GetRecordCount());
        t->NewRecord();   // one more is refused
        EXPECT_EQ(static_cast<int>(c.maxRecords), t->GetRecordCount());
        EXPECT_EQ(nullptr, t->PeekByKey(c.maxRecords + 1));
        // After the last key, the first free number from 1.
        ASSERT_EQ(1, t->RemoveByKey(5, 1));
        // Key 5 is freed before key 3, so taking 3 shows that the lowest free number wins, not the
        // one freed first. With 64 departments the new record becomes DPT3 and 5 stays empty.
        ASSERT_EQ(1, t->RemoveByKey(3, 1));
        ASSERT_EQ(RC_OK, t->NewRecord());
        ASSERT_NE(nullptr, t->PeekByKey(3));
        EXPECT_EQ(std::string(c.namePrefix) + "3", MemberText(*t->PeekByKey(3), c.textMember));
        EXPECT_EQ(nullptr, t->PeekByKey(5));
        t->RemoveAll(1);
    }
}

// One SetMember call: the value goes in as text, and both the result code and the value left
// behind are compared.
struct MemberCase {
    const CMemberTable* members;
    uint16_t id;
    std::string value;
    ResultCode expected;
    std::string stored;   // what GetMember answers afterwards
};

// Numbers outside their range are refused and leave the old value, while texts that are too long
// are accepted and shortened to 20 characters.
TEST_F(DeptTablesTest, SetMemberChecksOnlyTheNumbersAndCutsTexts)
{
    const std::string t21 = "ABCDEFGHIJKLMNOPQRSTU", t30 = "123456789012345678901234567890";
    const MemberCase cases[] = {
        {&kDeptMembers, DPT_ID, "0", RC_OUT_OF_RANGE, "7"},
        {&kDeptMembers, DPT_ID, "65", RC_OUT_OF_RANGE, "7"},
        {&kDeptMembers, DPT_ID, "64", RC_OK, "64"},
        {&kDeptMembers, DPT_ID, "x", RC_BAD_VALUE, "7"},
        {&kDeptMembers, DPT_GROUP, "17", RC_OUT_OF_RANGE, "7"},
        {&kDeptMembers, DPT_GROUP, "0", RC_OUT_OF_RANGE, "7"},
        {&kDeptMembers, DPT_GROUP, "16", RC_OK, "16"},
        {&kDeptMembers, DPT_TEXT, t21, RC_OK, t21.substr(0, 20)},
        {&kDeptMembers, DPT_DAILY_QTY, "0", RC_OK, "0.0000"},
        {&kDeptMembers, 4, "-123456789.5", RC_OK, "-123456789.50"},
        {&kDeptMembers, DPT_LAST_COUNTER, "99999999999999", RC_OK, "99999999999999.00"},
        {&kDeptMembers, 15, "1", RC_NO_ATTRIBUTE, "<none>"},
        {&kDptGroupMembers, DPG_ID, "0", RC_OUT_OF_RANGE, "7"},
        {&kDptGroupMembers, DPG_ID, "17", RC_OUT_OF_RANGE, "7"},
        {&kDptGroupMembers, DPG_ID, "16", RC_OK, "16"},
        {&kDptGroupMembers, DPG_TEXT, t30, RC_OK, t30.substr(0, 20)},
        {&kDptGroupMembers, 2, "1", RC_NO_ATTRIBUTE, "<none>"},
    };
    for (const MemberCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.value);
        CTableRecord* r = CTableRecord::Create(nullptr, *c.members);
        ASSERT_NE(nullptr, r);
        // Seeds the low ids with 7, a value valid for both number and group, so that a refused
        // write can be told by the 7 still being there.
        if (c.id < 3)
            r->SetNumber(c.id, 7);
        EXPECT_EQ(c.expected, SetValue(*r, c.id, c.value));
        EXPECT_EQ(c.stored, MemberText(*r, c.id));
        delete r;
    }
}

// Checks that the registered rows are found by type, then what flags the same department rows give
// in normal and in report mode.
TEST_F(DeptTablesTest, RegisterRowsOfBothModes)
{
    const EcrAttrRow* rows = nullptr;
    int count = 0;
    ASSERT_TRUE(FindTableEcrRows(TT_DEPT, 0, false, &rows, &count));
    // The lookup answers with the registered array itself, so the address is compared as well as
    // the count.
    EXPECT_EQ(kDeptEcrRows, rows);
    EXPECT_EQ(15, count);
    ASSERT_TRUE(FindTableEcrRows(TT_DPT_GROUP, 0, true, &rows, &count));
    EXPECT_EQ(kDptGroupEcrRows, rows);
    EXPECT_EQ(2, count);

    CFieldAttrList normal, report, groups;
    normal.BuildFromEcrAttributes(TT_DEPT, 0, kDeptEcrRowCount, kDeptEcrRows);
    // Uses the same rows as the normal list; the 1 in place of 0 is what turns the counters from
    // locked off to locked on.
    report.BuildFromEcrAttributes(TT_DEPT_REPORT, 1, kDeptEcrRowCount, kDeptEcrRows);
    groups.BuildFromEcrAttributes(TT_DPT_GROUP, 0, kDptGroupEcrRowCount, kDptGroupEcrRows);
    for (uint16_t id = 0; id <= DPT_LAST_COUNTER; ++id) {
        SCOPED_TRACE(id);
        const bool counter = id >= DPT_DAILY_QTY;
        ASSERT_NE(nullptr, normal.FindByMemberId(id));
        // Three outcomes in normal mode: counters are locked off, the record number is locked on
        // because a record can't be addressed without it, and group and text are on but can be
        // switched off.
        EXPECT_EQ(counter ? ATTR_LOCKED_OFF : id == DPT_ID ? ATTR_LOCKED_ON : ATTR_ON,
                  normal.FindByMemberId(id)->GetReceive());
        EXPECT_EQ(counter ? ATTR_LOCKED_OFF : id == DPT_ID ? ATTR_LOCKED_ON : ATTR_ON,
                  normal.FindByMemberId(id)->GetTransmit());
        // The report receives the number and the counters, locked on.
        EXPECT_EQ(counter || id == DPT_ID ? ATTR_LOCKED_ON : ATTR_ON, report.FindByMemberId(id)->GetReceive());
    }
    EXPECT_EQ(ATTR_LOCKED_ON, normal.FindByMemberId(DPT_TEXT)->GetDisplay());
    // The group's name may be hidden.
    EXPECT_EQ(ATTR_ON, groups.FindByMemberId(DPG_TEXT)->GetDisplay());
    EXPECT_EQ(ATTR_LOCKED_ON, groups.FindByMemberId(DPG_ID)->GetDisplay());
}

// Makes each type through the factory, which also makes it the current table, instead of calling
// the constructors.
TEST_F(DeptTablesTest, FactoryMakesEveryType)
{
    for (const TableCase& c : kTables) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(RC_OK, CreateTable(static_cast<uint32_t>(c.type)));
        auto* t = dynamic_cast<CListedTable*>(GetCurrentTable());
        ASSERT_NE(nullptr, t);
        EXPECT_EQ(c.members, t->GetMemberTable());
        EXPECT_EQ(c.type >= 100, t->IsReport() != 0);
        // The table belongs to the factory's current slot, so it is closed there and not deleted;
        // t must not be used after this.
        CloseCurrentTable();
    }
}

// Saves records, checks the size and content of the file, and reads it back into a second table.
TEST_F(DeptTablesTest, DataFileRoundTrip)
{
    for (const TableCase& c : kTables) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CListedTable> t(c.make());
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(RC_OK, t->NewRecord());
        CMemberRecord* r = t->PeekByKey(2)->AsMemberRecord();
        // Exactly 20 characters, the longest text that is kept whole.
        r->SetText(c.textMember, "Soda, 20 characters!");
        if (c.members == &kDeptMembers) {
            r->SetNumber(DPT_GROUP, 16);
            // Gives every counter its own value with alternating sign, so swapped members or a
            // lost sign would show: id 4 gets 4000012 and id 5 gets -5000015.
            for (uint16_t id = DPT_DAILY_QTY; id <= DPT_LAST_COUNTER; ++id)
                r->SetNumber(id, (id % 2 ? -1 : 1) * int64_t{1000003} * id);
        }
        const std::string one = std::string("one.") + c.ext;
        uintmax_t twoRecordsBytes = 0;
        // The difference between the two file sizes leaves out the header and gives the bytes of
        // two records. Record 2 must be the one that stays in the table, because r is used again
        // below. The macro is needed since a fatal failure inside a helper ends only the helper.
        ASSERT_NO_FATAL_FAILURE(SaveThreeThenOne(*t, c.ext, &twoRecordsBytes));
        // Each record takes its bytes of values, each member as GetMember gives it.
        EXPECT_EQ(2u * c.imageSize, twoRecordsBytes);
        testfiles::ExpectFileCarriesMembers(testfiles::ReadAll(one), *t);

        std::unique_ptr<CListedTable> back(c.make());
        // r still belongs to t, so t may be emptied only after this comparison.
        ASSERT_NO_FATAL_FAILURE(ExpectOpensToTheRecord(*back, one, *r, c.imageSize));
        t->RemoveAll(1);
        back->RemoveAll(1);
    }
}

// Exports two new records and compares the text exactly, then imports a file with one good and one
// bad line.
TEST_F(DeptTablesTest, CsvExportAndImport)
{
    struct CsvCase {
        const TableCase* table;
        const EcrAttrRow* rows;
        int count;
        std::string exported;
        std::string imported;   // a file to import: one good line, one bad
        std::string logged;     // what the log says of the bad line
        // The two bad lines end differently. Department 10 has a valid key and only its group 17
        // is refused, so the record stays: 1, 2, 9 and 10 make 4. Group 17 fails on the key itself
        // and gives no record: 1, 2 and 9 make 3.
        int records;            // records afterwards
    } cases[] = {
        {&kTables[0], kDeptEcrRows, kDeptEcrRowCount, "1;1;\"DPT1\"\r\n2;1;\"DPT2\"\r\n",
         "9;16;\"Nine\"\r\n10;17;\"Ten\"\r\n", "Value \"17\" of attribute", 4},
        {&kTables[2], kDptGroupEcrRows, kDptGroupEcrRowCount, "1;\"DPTGROUP1\"\r\n2;\"DPTGROUP2\"\r\n",
         "9;\"Nine\"\r\n17;\"Seventeen\"\r\n", "Record number 17 is out of range", 3},
    };
    for (const CsvCase& c : cases) {
        SCOPED_TRACE(c.table->name);
        CFieldAttrList attrs;
        // Decides the columns: with mode 0 the counters are locked off, so a department line has
        // just number, group and text.
        attrs.BuildFromEcrAttributes(c.table->type, 0, c.count, c.rows);
        std::unique_ptr<CListedTable> t(c.table->make());
        // The table uses the caller's list, so attrs is declared before t and outlives it, and the
        // pointer is cleared at the end of the round.
        t->SetFieldAttrList(&attrs);
        ASSERT_EQ(RC_OK, t->NewRecord());
        ASSERT_EQ(RC_OK, t->NewRecord());
        t->ShowEditor();
        m_ui.fileName = "out.csv";
        m_ui.ranges = {{1, 2}};
        ASSERT_EQ(RC_OK, t->ExportRangeCsvCmd(false));
        EXPECT_EQ(c.exported, testfiles::ReadAll("out.csv"));

        testfiles::WriteAll("in.csv", c.imported);
        // Only the log of the import should be counted below.
        m_shown.clear();
        m_ui.fileName = "in.csv";
        // A bad line doesn't fail the import; it still returns RC_OK and the complaint goes to the
        // log.
        ASSERT_EQ(RC_OK, t->ImportCsv(false));
        ASSERT_NE(nullptr, t->PeekByKey(9));
        EXPECT_EQ("Nine", MemberText(*t->PeekByKey(9), c.table->textMember));
        EXPECT_EQ(c.records, t->GetRecordCount());
        ASSERT_EQ(1u, m_shown.size());
        EXPECT_NE(std::string::npos, testfiles::ReadAll(m_shown[0]).find(c.logged))
            << testfiles::ReadAll(m_shown[0]);
        t->SetFieldAttrList(nullptr);
        t->RemoveAll(1);
    }
}

}  // namespace
