// The surcharge/discount and payment tables' portable parts: their member
// tables and data files, new records, the unchecked setters, the register
// rows of both modes (which register field carries which member) and CSV.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "records/MemberValue.h"
#include "records/TableFactory.h"
#include "records/TableSeams.h"
#include "tables/Pay/PayTable.h"
#include "tables/SurDisc/SurDiscTable.h"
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

// The expected facts of one table type, which the tests loop over. A programming table and its
// report share the member table and the register rows and differ in type, path and extension.
struct TableCase {
    const char* name;
    int type;
    const CMemberTable* members;
    uint16_t imageSize;
    uint16_t fileBytes;      // of values per record in a data file
    int describedMembers;    // members with a descriptor
    // The caption of member 0; the caption of member n is this plus n, so member 4 of the
    // surcharges has 3304.
    uint32_t firstCaption;
    uint32_t maxRecords;
    const char* path;
    const char* ext;
    uint16_t textMember;
    const char* namePrefix;
    const EcrAttrRow* rows;
    int rowCount;
    // Returns a new table that the caller owns; the tests put it into a unique_ptr at once.
    std::function<CListedTable*()> make;
};

// The tests rely on two rules here: a report's type is that of its programming table plus 100, and
// the CSV test picks entries 0 and 2 as the programming tables, so the order matters.
const TableCase kTables[] = {
    {"surcharges", TT_SUR_DISC, &kSurDiscMembers, kSurDiscImageSize, 66, 12, 3300, 255, "*noname*.add", "add",
     SD_TEXT, "AD", kSurDiscEcrRows, kSurDiscEcrRowCount,
     [] { return static_cast<CListedTable*>(new CSurDiscTable(TT_SUR_DISC)); }},
    {"surcharge report", TT_SUR_DISC_REPORT, &kSurDiscMembers, kSurDiscImageSize, 66, 12, 3300, 255,
     "*noname*.adr", "adr", SD_TEXT, "AD", kSurDiscEcrRows, kSurDiscEcrRowCount,
     [] { return static_cast<CListedTable*>(new CSurDiscTable(TT_SUR_DISC_REPORT)); }},
    {"payments", TT_PAY, &kPayMembers, kPayImageSize, 172, 32, 3400, 99, "*noname*.pay", "pay", PAY_TEXT, "PAY",
     kPayEcrRows, kPayEcrRowCount, [] { return static_cast<CListedTable*>(new CPayTable(TT_PAY)); }},
    {"payment report", TT_PAY_REPORT, &kPayMembers, kPayImageSize, 172, 32, 3400, 99, "*noname*.par", "par",
     PAY_TEXT, "PAY", kPayEcrRows, kPayEcrRowCount,
     [] { return static_cast<CListedTable*>(new CPayTable(TT_PAY_REPORT)); }},
};

class SurDiscPayTablesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RegisterSurDiscTables(nullptr));
        ASSERT_TRUE(RegisterPayTables(nullptr));
        // The tables reach the user interface through this pointer. m_ui is a fixture member, so
        // it exists before SetUp and until after TearDown.
        SetRecordUi(&m_ui);
    }
    void TearDown() override
    {
        // The pointer is taken back while m_ui still exists, so it does not outlast the fixture.
        SetRecordUi(nullptr);
    }

    listtest::FakeUi m_ui;
    tablestest::ScratchDir m_scratch{"casmira_surdiscpay_"};
};

TEST_F(SurDiscPayTablesTest, LayoutFactsAndFileHeaders)
{
    for (const TableCase& c : kTables) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.members->CheckLayout());
        EXPECT_EQ(c.imageSize, c.members->ImageSize());
        // Described members in id order, their captions from the first;
        // the payment's member 12 has none.
        std::vector<FieldDefRow> rows = c.members->DescriptorRows();
        ASSERT_EQ(static_cast<size_t>(c.describedMembers), rows.size());
        uint32_t bytes = 0;
        uint16_t expectedId = 0;
        for (const FieldDefRow& row : rows) {
            // The reserved payment member has no descriptor row, so its ID is stepped over. The
            // captions keep the gap: the row after member 11 is member 13 with caption 3413. IDs 0
            // to 32 without 12 make the 32 described members.
            if (c.members == &kPayMembers && expectedId == PAY_RESERVED)
                ++expectedId;
            EXPECT_EQ(expectedId, uint16_t{row.id});
            EXPECT_EQ(c.firstCaption + expectedId, uint32_t{row.caption});
            bytes += row.length;
            ++expectedId;
        }
        // The lengths of the described members add up to the bytes a record takes in a file; the
        // reserved byte is not part of the 172 for payments.
        EXPECT_EQ(c.fileBytes, bytes);

        std::unique_ptr<CListedTable> t(c.make());
        EXPECT_EQ(c.path, t->GetPathName());
        EXPECT_EQ(c.ext, t->GetDefaultExt());
        EXPECT_EQ(c.maxRecords, t->GetMaxRecords());
        EXPECT_EQ(c.type >= 100, t->IsReport() != 0);
        EXPECT_EQ(0, t->IsImportAllowed());
        // The import must be refused when called directly too, not just reported as not allowed.
        EXPECT_EQ(RC_NOT_SUPPORTED, t->ImportCsv(false));
        EXPECT_EQ(c.describedMembers, t->GetFieldCount());
        if (c.members == &kPayMembers) {
            EXPECT_EQ(nullptr, t->FindFieldDesc(PAY_RESERVED));
        }
    }
}

TEST_F(SurDiscPayTablesTest, NewRecordsAndTheirDefaults)
{
    for (const TableCase& c : kTables) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CListedTable> t(c.make());
        ASSERT_EQ(RC_OK, t->NewRecord());
        // Two records are made so that the numbering shows: they get the keys 1 and 2, and the key
        // ends the default name, as in "AD1" and "AD2".
        ASSERT_EQ(RC_OK, t->NewRecord());
        CMemberRecord* first = t->PeekByKey(1)->AsMemberRecord();
        ASSERT_NE(nullptr, first);
        EXPECT_EQ(std::string(c.namePrefix) + "1", first->Text(c.textMember));
        EXPECT_EQ(std::string(c.namePrefix) + "2", t->PeekByKey(2)->AsMemberRecord()->Text(c.textMember));
        if (c.members == &kSurDiscMembers) {
            // A percentual surcharge with limit 1, both applications allowed.
            const int64_t want[] = {1, 0, 1, 1, 1, 0, 0, 0, 0, 0};
            // want[0] belongs to SD_LIMIT and want[9] to SD_MONTHLY_VALUE, so the array needs one
            // entry for each ID in this range.
            for (uint16_t id = SD_LIMIT; id <= SD_MONTHLY_VALUE; ++id)
                EXPECT_EQ(want[id - SD_LIMIT], first->Number(id)) << id;
        } else {
            EXPECT_EQ("EUR", first->Text(PAY_CURRENCY));
            EXPECT_EQ("EUR", t->PeekByKey(2)->AsMemberRecord()->Text(PAY_CURRENCY));
            // The loop runs over IDs, so it must skip the reserved one, which has no member to
            // read.
            for (uint16_t id = PAY_COEFFICIENT; id <= PAY_LAST_COUNTER; ++id)
                if (id != PAY_RESERVED) {
                    EXPECT_EQ(0, first->Number(id)) << id;
                }
        }
        // The table is full at its maximum.
        while (t->GetRecordCount() < static_cast<int>(c.maxRecords))
            ASSERT_EQ(RC_OK, t->NewRecord());
        // One call beyond the maximum. Its result is left open, and what counts is that the table
        // still holds 255 or 99 records.
        t->NewRecord();
        EXPECT_EQ(static_cast<int>(c.maxRecords), t->GetRecordCount());
        t->RemoveAll(1);
    }
}

struct MemberCase {
    const CMemberTable* members;
    uint16_t id;
    std::string value;
    ResultCode expected;
    std::string stored;   // what GetMember answers afterwards
};

// Only the register validation checks these records: the setters convert
// and cut, a byte takes the low byte, an id without a member answers 10002.
TEST_F(SurDiscPayTablesTest, SettersConvertWithoutChecksAndCutTexts)
{
    // 25 letters, five more than the 20 characters the text members keep.
    const std::string t25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    const MemberCase cases[] = {
        {&kSurDiscMembers, SD_ID, "0", RC_OK, "0"},
        {&kSurDiscMembers, SD_ID, "255", RC_OK, "255"},
        {&kSurDiscMembers, SD_LIMIT, "200", RC_OK, "200"},
        {&kSurDiscMembers, SD_TYPE, "9", RC_OK, "9"},
        {&kSurDiscMembers, SD_TEXT, t25, RC_OK, t25.substr(0, 20)},
        {&kSurDiscMembers, SD_MONTHLY_VALUE, "-12.5", RC_OK, "-12.50"},
        {&kSurDiscMembers, 12, "1", RC_NO_ATTRIBUTE, "<none>"},
        {&kPayMembers, PAY_ID, "0", RC_OK, "0"},
        {&kPayMembers, PAY_ID, "100", RC_OK, "100"},
        {&kPayMembers, PAY_TEXT, t25, RC_OK, t25.substr(0, 20)},
        {&kPayMembers, PAY_CURRENCY, "CZKXX", RC_OK, "CZK"},
        {&kPayMembers, PAY_COEFFICIENT, "12", RC_OK, "12"},
        {&kPayMembers, PAY_ROUNDING_SCALE, "7", RC_OK, "7"},
        {&kPayMembers, PAY_RESERVED, "1", RC_NO_ATTRIBUTE, "<none>"},
        {&kPayMembers, PAY_LAST_COUNTER, "5", RC_OK, "5.00"},
        {&kPayMembers, 33, "1", RC_NO_ATTRIBUTE, "<none>"},
    };
    for (const MemberCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.value);
        // The record is made without a table, so the test owns it and deletes it below. The checks
        // in between are EXPECT, which do not leave the loop before that delete.
        CTableRecord* r = CTableRecord::Create(nullptr, *c.members);
        ASSERT_NE(nullptr, r);
        EXPECT_EQ(c.expected, SetValue(*r, c.id, c.value));
        EXPECT_EQ(c.stored, MemberText(*r, c.id));
        delete r;
    }
}

// Which member each register field carries, in both modes: an unused
// field is a row of use 0 and never exchanged.
TEST_F(SurDiscPayTablesTest, RegisterFieldsCarryTheirMembers)
{
    struct FieldCase {
        const EcrAttrRow* rows;
        int count;
        uint16_t field;
        int member;   // -1: not used
    };
    const FieldCase cases[] = {
        {kSurDiscEcrRows, kSurDiscEcrRowCount, 0, SD_ID},
        {kSurDiscEcrRows, kSurDiscEcrRowCount, 6, SD_SUBTOTAL},
        {kSurDiscEcrRows, kSurDiscEcrRowCount, 7, -1},
        {kSurDiscEcrRows, kSurDiscEcrRowCount, 8, -1},
        {kSurDiscEcrRows, kSurDiscEcrRowCount, 9, SD_VALUE},
        {kSurDiscEcrRows, kSurDiscEcrRowCount, 10, SD_DAILY_QTY},
        {kSurDiscEcrRows, kSurDiscEcrRowCount, 13, SD_MONTHLY_VALUE},
        {kPayEcrRows, kPayEcrRowCount, 4, PAY_RATE},
        {kPayEcrRows, kPayEcrRowCount, 11, PAY_TYPE},
        {kPayEcrRows, kPayEcrRowCount, 12, -1},
        {kPayEcrRows, kPayEcrRowCount, 16, PAY_CURRENCY_POS},
        {kPayEcrRows, kPayEcrRowCount, 17, -1},
        {kPayEcrRows, kPayEcrRowCount, 18, -1},
        {kPayEcrRows, kPayEcrRowCount, 19, 17},
        {kPayEcrRows, kPayEcrRowCount, 24, PAY_DAILY_PAYMENTS_VALUE},
        {kPayEcrRows, kPayEcrRowCount, 34, PAY_LAST_COUNTER},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.field);
        // The field number is used as an index next, so a list that is too short must stop the
        // test here.
        ASSERT_LT(c.field, c.count);
        // (copies: the rows are packed)
        const EcrAttrRow row = c.rows[c.field];
        // Plain local copies, because the macros take their arguments by reference and the fields
        // of a packed row may be unaligned.
        const uint16_t fieldId = row.fieldId, memberId = row.memberId, type = row.type, length = row.length;
        const uint32_t use = row.use;
        EXPECT_EQ(c.field, fieldId);
        EXPECT_EQ(c.member >= 0 ? 1u : 0u, use);
        if (c.member >= 0) {
            EXPECT_EQ(c.member, memberId);
            // The rows pointer tells which member table the field belongs to. Type and length of
            // the row must match the member, as the exchanged bytes go straight into it.
            const CMemberTable& members = c.rows == kPayEcrRows ? kPayMembers : kSurDiscMembers;
            EXPECT_EQ(members.Find(memberId)->type, type);
            EXPECT_EQ(members.Find(memberId)->length, length);
        }
    }
    // Every used row of both tables names a member of its own type.
    for (const TableCase& c : kTables) {
        const EcrAttrRow* rows = nullptr;
        int count = 0;
        // The lookup is made with the programming type, so a report's type is first lowered by
        // 100. Comparing pointers shows that both modes use the very same array and not an equal
        // copy.
        ASSERT_TRUE(FindTableEcrRows(c.type >= 100 ? c.type - 100 : c.type, 0, false, &rows, &count));
        EXPECT_EQ(c.rows, rows);
        EXPECT_EQ(c.rowCount, count);
    }
}

TEST_F(SurDiscPayTablesTest, MemberListsOfBothModes)
{
    for (const TableCase& c : kTables) {
        SCOPED_TRACE(c.name);
        const bool report = c.type >= 100;
        CFieldAttrList attrs;
        attrs.BuildFromEcrAttributes(c.type, report ? 1 : 0, c.rowCount, c.rows);
        for (int i = 0; i < c.rowCount; ++i) {
            const EcrAttrRow& row = c.rows[i];
            // An unused row is never exchanged, so there is no attribute to look for.
            if (!row.use)
                continue;
            SCOPED_TRACE(int{row.fieldId});
            const CFieldAttrDesc* d = attrs.FindByMemberId(row.memberId);
            ASSERT_NE(nullptr, d);
            const bool key = row.memberId == 0;
            // Rows with report 3 are taken as counters, except the key, which has expectations of
            // its own in both modes.
            const bool counter = row.report == 3 && !key;
            // The programming table exchanges the settings and never the
            // counters; the report receives the counters, locked on.
            if (report) {
                // For a report just the key and the counters are checked, and only for receiving;
                // the settings are left open.
                if (counter || key) {
                    EXPECT_EQ(ATTR_LOCKED_ON, d->GetReceive());
                }
            } else {
                // Receiving and transmitting follow the same rule: counters are locked off, the
                // key is locked on, and any other setting is on without a lock.
                EXPECT_EQ(counter ? ATTR_LOCKED_OFF : key ? ATTR_LOCKED_ON : ATTR_ON, d->GetReceive());
                EXPECT_EQ(counter ? ATTR_LOCKED_OFF : key ? ATTR_LOCKED_ON : ATTR_ON, d->GetTransmit());
            }
        }
    }
}

TEST_F(SurDiscPayTablesTest, DataFileRoundTripKeepsEveryMember)
{
    for (const TableCase& c : kTables) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CListedTable> t(c.make());
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(RC_OK, t->NewRecord());
        CMemberRecord* r = t->PeekByKey(2)->AsMemberRecord();
        // Exactly 20 characters, the full width of the member, so a file that cuts the last one
        // would be noticed.
        r->SetText(c.textMember, "Cheque, 20 chars. ok");
        for (int i = 0; i < c.members->Count(); ++i) {
            const MemberRow& row = c.members->Row(i);
            // Each number depends on the member's ID, so two swapped members would differ.
            // Eight-byte members get a negative value, -11000033 for ID 11, to test the sign and
            // the higher bytes; the others get the ID itself, which fits one byte. The key, the
            // texts and members without a descriptor are left alone.
            if (row.type != MT_TEXT && row.id != 0 && !(row.flags & MF_NO_DESC))
                r->SetNumber(row.id, row.length == 8 ? -int64_t{1000003} * row.id : row.id);
        }
        if (c.members == &kPayMembers)
            r->SetText(PAY_CURRENCY, "CZK");
        const std::string one = std::string("one.") + c.ext;
        uintmax_t twoRecordsBytes = 0;
        // A fatal failure inside a helper returns from the helper only; the macro makes it end
        // this test as well. The helper must leave a file under the name in one, and the record r
        // must still exist afterwards, as both are used below.
        ASSERT_NO_FATAL_FAILURE(SaveThreeThenOne(*t, c.ext, &twoRecordsBytes));
        // Two records' worth of values: 132 bytes for surcharges, 344 for payments.
        EXPECT_EQ(2u * c.fileBytes, twoRecordsBytes);
        testfiles::ExpectFileCarriesMembers(testfiles::ReadAll(one), *t);

        std::unique_ptr<CListedTable> back(c.make());
        ASSERT_NO_FATAL_FAILURE(ExpectOpensToTheRecord(*back, one, *r, c.imageSize));
        t->RemoveAll(1);
        back->RemoveAll(1);
    }
}

// The byte without a member is copied with the record, never filed.
TEST_F(SurDiscPayTablesTest, PaymentReservedByteTravelsOnlyWithTheImage)
{
    std::unique_ptr<CListedTable> t(new CPayTable(TT_PAY));
    ASSERT_EQ(RC_OK, t->NewRecord());
    CMemberRecord* r = t->PeekByKey(1)->AsMemberRecord();
    // The byte is written through its offset in the image, since SetMember answers RC_NO_ATTRIBUTE
    // for this ID.
    r->Image()[kPayMembers.Find(PAY_RESERVED)->offset] = 0x5A;
    CTableRecord* copy = CTableRecord::Create(nullptr, kPayMembers);
    ASSERT_NE(nullptr, copy);
    ASSERT_TRUE(copy->CopyImageFrom(*r));
    EXPECT_EQ(0x5A, copy->Image()[kPayMembers.Find(PAY_RESERVED)->offset]);
    delete copy;
    ASSERT_EQ(RC_OK, t->SaveFileAs("one.pay", 0));
    std::unique_ptr<CListedTable> back(new CPayTable(TT_PAY));
    ASSERT_EQ(RC_OK, back->OpenFile("one.pay"));
    // The reopened record holds 0 and not 0x5A, which shows that the file did not carry the byte.
    EXPECT_EQ(0, back->GetAt(0)->AsMemberRecord()->Image()[kPayMembers.Find(PAY_RESERVED)->offset]);
    t->RemoveAll(1);
    back->RemoveAll(1);
}

TEST_F(SurDiscPayTablesTest, FactoryMakesEveryType)
{
    for (const TableCase& c : kTables) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(RC_OK, CreateTable(static_cast<uint32_t>(c.type)));
        auto* t = dynamic_cast<CListedTable*>(GetCurrentTable());
        ASSERT_NE(nullptr, t);
        // The pointers are compared, so a programming table and its report must share one member
        // table.
        EXPECT_EQ(c.members, t->GetMemberTable());
        EXPECT_EQ(c.type >= 100, t->IsReport() != 0);
        CloseCurrentTable();
    }
}

TEST_F(SurDiscPayTablesTest, CsvExportListsTheExchangedMembers)
{
    // The expected lines hold the exchanged members only. A surcharge has 8 columns for its 12
    // members, as the four counters are locked off in the programming mode; texts are quoted and
    // each line ends with CR LF.
    struct CsvCase {
        const TableCase* table;
        std::string exported;
    } cases[] = {
        {&kTables[0], "1;\"AD1\";1;0;1;1;1;0.00\r\n2;\"AD2\";1;0;1;1;1;0.00\r\n"},
        {&kTables[2], "1;\"PAY1\";\"EUR\";0;0.00;0;0;0;0;0;0;0;0;0;0;0\r\n"
                      "2;\"PAY2\";\"EUR\";0;0.00;0;0;0;0;0;0;0;0;0;0;0\r\n"},
    };
    for (const CsvCase& c : cases) {
        SCOPED_TRACE(c.table->name);
        CFieldAttrList attrs;
        attrs.BuildFromEcrAttributes(c.table->type, 0, c.table->rowCount, c.table->rows);
        std::unique_ptr<CListedTable> t(c.table->make());
        // The table is given a pointer to attrs, which is declared before the table and so
        // destroyed after it. The list is detached again below.
        t->SetFieldAttrList(&attrs);
        ASSERT_EQ(RC_OK, t->NewRecord());
        ASSERT_EQ(RC_OK, t->NewRecord());
        t->ShowEditor();
        // The fake interface supplies the file name and the key range for the export command; 1 to
        // 2 covers both new records.
        m_ui.fileName = "out.csv";
        m_ui.ranges = {{1, 2}};
        ASSERT_EQ(RC_OK, t->ExportRangeCsvCmd(false));
        EXPECT_EQ(c.exported, testfiles::ReadAll("out.csv"));
        t->SetFieldAttrList(nullptr);
        t->RemoveAll(1);
    }
}

}  // namespace
