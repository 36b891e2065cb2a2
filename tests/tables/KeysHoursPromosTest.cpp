// The direct keys, happy hours and promotions: their member tables, new
// records and limits, the unchecked SetMember, the register rows and the
// register validation of the happy-hour times, the data file's bytes and
// CSV. One table of cases covers the three record types.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "comm/RecordValidation.h"
#include "records/EcrSeam.h"
#include "records/ListedTable.h"
#include "records/MemberValue.h"
#include "records/TableFactory.h"
#include "records/TableSeams.h"
#include "tables/DirectKey/DirectKeyTable.h"
#include "tables/HappyHour/HappyHourTable.h"
#include "tables/Promo/PromoTable.h"
#include "tests/records/FileMembers.h"
#include "tests/records/TestFiles.h"
#include "tests/records/TestTable.h"
#include "TablesTestKit.h"

namespace fs = std::filesystem;

namespace {

using tablestest::SetValue;
using tablestest::MemberText;
using tablestest::CRowsDevice;
using tablestest::Make;
using tablestest::FillWithKeys;
using tablestest::MemberCase;

using testfiles::ReadAll;
using testfiles::WriteAll;

// One number to store in a member before a check. The tests pass it to SetNumber, which takes
// values the register validation later refuses, so a case can build a bad record on purpose. The
// signed 64-bit value also has room for the negative quantity in the promotion sample.
struct Member {
    uint16_t id;
    int64_t value;
};

// The position in types and defaults is the member id, and types.size() doubles as the expected
// member count. A new member therefore has to be added to both lists at its own id, and the image
// size, the sample bytes and the CSV line must follow.
struct TableCase {
    int type;
    const CMemberTable* members;
    // The sum of the member lengths, with no padding: a direct key has 2 + 1 + 4 = 7 bytes, a
    // promotion 1 + 1 + 8 + 8 + 8 = 26.
    uint16_t imageSize;
    const char* path;
    const char* ext;
    int maxRecords;
    // Captions run on from here by member id, so member 4 of a promotion must have caption 3750 +
    // 4 = 3754.
    uint32_t firstCaption;
    std::vector<MemberType> types;      // member k's type
    std::vector<int64_t> defaults;      // member k of a new record
    // Members left out here keep the default of a new record, and the bytes and the CSV line below
    // must show those defaults too. The happy hour sets two of its seven day members, so the other
    // five appear as 0.
    std::vector<Member> sample;         // the record of the golden file
    std::vector<uint8_t> sampleBytes;   // its image as the file carries it
    const char* sampleCsv;              // its CSV line
};

const std::vector<TableCase>& Tables()
{
    // The bytes are least significant first: key 560 is 0x0230 and is stored as 30 02, record
    // 123456 is 0x0001E240 and is stored as 40 E2 01 00. Quantities and amounts carry four implied
    // decimals in eight bytes, so 30000 prints as 3.0000 and -10000 as -1.0000, stored in two's
    // complement as F0 D8 followed by FF bytes. The amount 123456 stands for 12.3456 and is
    // rounded to 12.35 in the CSV line, while the file keeps the full value.
    static const std::vector<TableCase> tables = {
        {TT_DIRECT_KEY, &kDirectKeyMembers, 7, "*noname*.dke", "dke", 560, 3790,
         {MT_WORD, MT_BYTE, MT_DWORD},
         {1, 0, 1},
         {{DKE_ID, 560}, {DKE_SET_TYPE, 2}, {DKE_RECORD, 123456}},
         {0x30, 0x02, 0x02, 0x40, 0xE2, 0x01, 0x00},
         "560;2;123456\r\n"},
        {TT_HAPPY_HOUR, &kHappyHourMembers, 11, "*noname*.hhr", "hhr", 4, 3820,
         std::vector<MemberType>(11, MT_BYTE),
         std::vector<int64_t>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {{HHR_ID, 4}, {HHR_START, 83}, {HHR_END, 235}, {HHR_MONDAY, 1}, {HHR_MONDAY + 6, 1}, {HHR_ACTIVITY, 1}},
         {0x04, 83, 235, 1, 0, 0, 0, 0, 0, 1, 1},
         "4;83;235;1;0;0;0;0;0;1;1\r\n"},
        {TT_PROMO, &kPromoMembers, 26, "*noname*.prm", "prm", 255, 3750,
         {MT_BYTE, MT_BYTE, MT_QUANTITY, MT_QUANTITY, MT_AMOUNT},
         {1, 0, 0, 0, 0},
         {{PRM_ID, 255}, {PRM_TYPE, 1}, {PRM_QUALIFYING, 30000}, {PRM_QUANTITY, -10000}, {PRM_VALUE, 123456}},
         {0xFF, 0x01,
          0x30, 0x75, 0, 0, 0, 0, 0, 0,
          0xF0, 0xD8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
          0x40, 0xE2, 0x01, 0, 0, 0, 0, 0},
         "255;1;3.0000;-1.0000;12.35\r\n"},
    };
    return tables;
}

class KeysHoursPromosTest : public ::testing::Test {
protected:
    // Runs before each test, so registering has to answer true again when the tables are already
    // known from an earlier test in the same process. A failed ASSERT here makes googletest skip
    // the test body.
    void SetUp() override
    {
        ASSERT_TRUE(RegisterDirectKeyTables(nullptr));
        ASSERT_TRUE(RegisterHappyHourTables(nullptr));
        ASSERT_TRUE(RegisterPromoTables(nullptr));
    }
    void TearDown() override
    {
    }
    // A record of type made by its table, with the sample's members.
    CRecord* Sample(CListedTable& t, const TableCase& c)
    {
        CRecord* r = nullptr;
        // EXPECT is used because googletest's ASSERT macros return without a value and so do not
        // compile in a function that returns a record.
        EXPECT_EQ(1, t.CreateRecords(1, &r));
        for (const Member& m : c.sample)
            r->AsMemberRecord()->SetNumber(m.id, m.value);
        // The record belongs to no table yet. The callers pass it to InsertSortedQuiet and
        // afterwards clear the table instead of deleting the record themselves.
        return r;
    }

    CRowsDevice m_device;
    // Stands in for the user's dialogs: the CSV tests put the file name and the key range here
    // before they run a command.
    testtable::CFakeUi m_ui;
    tablestest::ScratchDir m_scratch{"casmira_keys_"};
};

// Appends the low n bytes of v, least significant first, as the data file stores its numbers.
// Put(out, 368, 4) adds 70 01 00 00, because 368 is 0x170. n must not exceed 8, since a shift by
// 64 bits or more is undefined.
void Put(std::string& out, uint64_t v, int n)
{
    for (int i = 0; i < n; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

TEST_F(KeysHoursPromosTest, LayoutsFactsRowsAndNewRecords)
{
    for (const TableCase& c : Tables()) {
        SCOPED_TRACE(c.type);
        EXPECT_TRUE(c.members->CheckLayout());
        EXPECT_EQ(c.imageSize, c.members->ImageSize());
        const std::vector<FieldDefRow> rows = c.members->DescriptorRows();
        // This has to stop the test on a mismatch, because the loop below uses the row index to
        // read c.types.
        ASSERT_EQ(c.types.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            // The braces copy the field into a temporary. The descriptor rows are packed, and
            // EXPECT_EQ takes its arguments by reference, which must not be bound to a packed
            // field.
            EXPECT_EQ(i, size_t{rows[i].id});
            EXPECT_EQ(c.types[i], MemberType{rows[i].type});
            EXPECT_EQ(c.firstCaption + static_cast<uint32_t>(i), uint32_t{rows[i].caption});
            EXPECT_EQ(1u, uint32_t{rows[i].use});
        }

        std::unique_ptr<CListedTable> t = Make(c.type);
        ASSERT_NE(nullptr, t);
        EXPECT_EQ(c.path, t->GetPathName());
        EXPECT_EQ(c.ext, t->GetDefaultExt());
        EXPECT_EQ(c.maxRecords, t->GetMaxRecords());
        EXPECT_FALSE(t->IsImportAllowed());
        EXPECT_FALSE(t->IsReport());
        EXPECT_EQ(RC_NOT_SUPPORTED, t->ConvertCurrency(true));
        EXPECT_EQ(RC_NOT_SUPPORTED, t->ImportCsv(false));

        // The register rows: field k is member k with its type and length;
        // the key locked on everywhere, the others shown locked and sent.
        for (bool result : {false, true}) {
            const EcrAttrRow* ecr = nullptr;
            int count = 0;
            // ASSERT, because the loop below reads through ecr, which stays null when no rows are
            // found.
            ASSERT_TRUE(FindTableEcrRows(c.type, 0, result, &ecr, &count));
            ASSERT_EQ(static_cast<int>(rows.size()), count);
            for (int k = 0; k < count; ++k) {
                EXPECT_EQ(k, int{ecr[k].fieldId});
                EXPECT_EQ(k, int{ecr[k].memberId});
                EXPECT_EQ(MemberType{rows[static_cast<size_t>(k)].type}, MemberType{ecr[k].type});
                EXPECT_EQ(uint16_t{c.members->Find(static_cast<uint16_t>(k))->length}, uint16_t{ecr[k].length});
            }
        }
        CFieldAttrList* attrs = m_device.GetRecordMemberList(c.type, false);
        ASSERT_NE(nullptr, attrs);
        ASSERT_EQ(static_cast<int>(rows.size()), attrs->GetCount());
        EXPECT_EQ(ATTR_LOCKED_ON, attrs->FindByMemberId(0)->GetTransmit());
        EXPECT_EQ(ATTR_LOCKED_ON, attrs->FindByMemberId(0)->GetReceive());
        EXPECT_EQ(ATTR_LOCKED_ON, attrs->FindByMemberId(1)->GetDisplay());
        EXPECT_EQ(ATTR_ON, attrs->FindByMemberId(1)->GetTransmit());
        EXPECT_EQ(ATTR_ON, attrs->FindByMemberId(1)->GetReceive());

        // A new record in an empty table: the defaults.
        ASSERT_EQ(RC_OK, t->NewRecord());
        ASSERT_EQ(1, t->GetRecordCount());
        CRecord* first = t->GetAt(0);
        EXPECT_EQ(1u, first->GetKey());
        // Reads the members by id as plain numbers, so this works for bytes, words, quantities and
        // amounts alike. In all three tables the key starts at 1.
        for (size_t k = 0; k < c.defaults.size(); ++k)
            EXPECT_EQ(c.defaults[k], first->AsMemberRecord()->Number(static_cast<uint16_t>(k))) << "member " << k;
        t->RemoveAll(1);
    }
}

TEST_F(KeysHoursPromosTest, FullTablesRefuseARecordAndANewKeyFillsTheFirstGap)
{
    for (const TableCase& c : Tables()) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CListedTable> t = Make(c.type);
        // An ASSERT that fails inside the helper leaves just the helper. This wrapper ends the
        // test as well, so the checks below do not run on a half-filled table.
        ASSERT_NO_FATAL_FAILURE(FillWithKeys(*t, c.maxRecords));
        // Full (the 561st key, the 5th happy hour, the 256th promotion).
        EXPECT_EQ(RC_OK, t->NewRecord());
        // NewRecord answers RC_OK even when the table is full, so the unchanged count is what
        // proves the refusal.
        EXPECT_EQ(c.maxRecords, t->GetRecordCount());
        ASSERT_EQ(1, t->RemoveByKey(3, 1));
        ASSERT_EQ(RC_OK, t->NewRecord());
        EXPECT_EQ(c.maxRecords, t->GetRecordCount());
        // With the happy hours, keys 1, 2 and 4 remain after the removal. The highest key is in
        // use, so the new record must take 3.
        EXPECT_NE(nullptr, t->FindByKey(3));
        t->RemoveAll(1);
    }
}

// The base fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class KeysHoursPromosMemberTest : public KeysHoursPromosTest, public ::testing::WithParamInterface<MemberCase> {};

TEST_P(KeysHoursPromosMemberTest, SetMemberConvertsUnchecked)
{
    const MemberCase& c = GetParam();
    std::unique_ptr<CListedTable> t = Make(c.type);
    CRecord* r = nullptr;
    ASSERT_EQ(1, t->CreateRecords(1, &r));
    EXPECT_EQ(c.expected, SetValue(*r, c.id, c.value));
    EXPECT_EQ(c.after, MemberText(*r, c.id));
    // The record was not inserted into the table, so the test still owns it.
    delete r;
}

INSTANTIATE_TEST_SUITE_P(Members, KeysHoursPromosMemberTest, ::testing::Values(
    // No member checks a range: the register validation does.
    MemberCase{TT_DIRECT_KEY, DKE_ID, "0", RC_OK, "0"},
    MemberCase{TT_DIRECT_KEY, DKE_ID, "561", RC_OK, "561"},
    MemberCase{TT_DIRECT_KEY, DKE_SET_TYPE, "7", RC_OK, "7"},
    MemberCase{TT_DIRECT_KEY, DKE_RECORD, "4294967295", RC_OK, "4294967295"},
    MemberCase{TT_DIRECT_KEY, 3, "1", RC_NO_ATTRIBUTE, "<none>"},
    MemberCase{TT_HAPPY_HOUR, HHR_ID, "5", RC_OK, "5"},
    MemberCase{TT_HAPPY_HOUR, HHR_START, "236", RC_OK, "236"},
    MemberCase{TT_HAPPY_HOUR, HHR_ACTIVITY, "1", RC_OK, "1"},
    MemberCase{TT_HAPPY_HOUR, 11, "1", RC_NO_ATTRIBUTE, "<none>"},
    MemberCase{TT_PROMO, PRM_ID, "0", RC_OK, "0"},
    MemberCase{TT_PROMO, PRM_TYPE, "255", RC_OK, "255"},
    MemberCase{TT_PROMO, PRM_QUALIFYING, "3", RC_OK, "3.0000"},
    MemberCase{TT_PROMO, PRM_VALUE, "12.3456", RC_OK, "12.35"},   // an amount's text form: two decimals
    MemberCase{TT_PROMO, 5, "1", RC_NO_ATTRIBUTE, "<none>"}));

TEST_F(KeysHoursPromosTest, TheRegisterValidationNamesTheFailingMember)
{
    // The happy-hour cases show several rules. 235 to 235 fails because start must be below end.
    // 86 to 100 and 127 to 200 are in order and still fail at the start, so order is not the whole
    // check. 80 to 236 gets past the start and fails at the end. Key 5 is reported although its
    // times are in order, because the table has four keys.
    struct Case {
        int type;
        std::vector<Member> set;
        int failing;   // kRecordValid or the member
    } cases[] = {
        {TT_DIRECT_KEY, {{DKE_ID, 0}}, DKE_ID},
        {TT_DIRECT_KEY, {{DKE_ID, 561}}, DKE_ID},
        {TT_DIRECT_KEY, {{DKE_ID, 560}, {DKE_SET_TYPE, 3}}, kRecordValid},
        {TT_DIRECT_KEY, {{DKE_SET_TYPE, 4}}, DKE_SET_TYPE},
        {TT_DIRECT_KEY, {{DKE_SET_TYPE, 255}}, DKE_SET_TYPE},
        {TT_PROMO, {{PRM_ID, 0}}, PRM_ID},
        {TT_PROMO, {{PRM_ID, 255}, {PRM_TYPE, 255}}, kRecordValid},
        // Happy hours: a new one (0 to 0) is not valid until start < end.
        {TT_HAPPY_HOUR, {}, HHR_START},
        {TT_HAPPY_HOUR, {{HHR_START, 235}, {HHR_END, 235}}, HHR_START},
        {TT_HAPPY_HOUR, {{HHR_START, 86}, {HHR_END, 100}}, HHR_START},
        {TT_HAPPY_HOUR, {{HHR_START, 80}, {HHR_END, 236}}, HHR_END},
        {TT_HAPPY_HOUR, {{HHR_START, 83}, {HHR_END, 235}}, kRecordValid},
        {TT_HAPPY_HOUR, {{HHR_START, 127}, {HHR_END, 200}}, HHR_START},
        {TT_HAPPY_HOUR, {{HHR_ID, 5}, {HHR_START, 1}, {HHR_END, 2}}, HHR_ID},
    };
    for (const Case& c : cases) {
        // The label is the type and the last value set, or -1 for a case that sets nothing, since
        // back() on an empty vector is undefined.
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.set.empty() ? -1 : c.set.back().value));
        std::unique_ptr<CListedTable> t = Make(c.type);
        CRecord* r = nullptr;
        ASSERT_EQ(1, t->CreateRecords(1, &r));
        for (const Member& m : c.set)
            r->AsMemberRecord()->SetNumber(m.id, m.value);
        // The validation sees the record through this callback alone and asks for members by id.
        // The lambda holds the bare pointer, so it must not be called after the delete below.
        const MemberReader read = [r](uint16_t id, MemberValue& out) { return r->GetMember(id, &out) == RC_OK; };
        EXPECT_EQ(c.failing, ValidateRecordOfType(c.type, read));
        delete r;
    }
}

TEST_F(KeysHoursPromosTest, OneRecordDataFileHasItsGoldenBytesAndLoadsBackEqual)
{
    for (const TableCase& c : Tables()) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CListedTable> t = Make(c.type);
        ASSERT_TRUE(t->InsertSortedQuiet(Sample(*t, c), 0));
        const std::string path = std::string("one.") + c.ext;
        ASSERT_EQ(RC_OK, t->SaveFileAs(path, 0));

        // The expected file is built by hand: three 4-byte numbers, six bytes for each member (id,
        // type, length), a 4-byte 1 for this one-record table, then the record image. A direct key
        // file has 12 + 3 * 6 + 4 + 7 = 41 bytes.
        std::string expected;
        Put(expected, 368, 4);
        Put(expected, static_cast<uint64_t>(c.type), 4);
        Put(expected, c.types.size(), 4);
        for (size_t k = 0; k < c.types.size(); ++k) {
            Put(expected, k, 2);
            Put(expected, c.types[k], 2);
            Put(expected, c.members->Find(static_cast<uint16_t>(k))->length, 2);
        }
        Put(expected, 1, 4);
        expected.append(c.sampleBytes.begin(), c.sampleBytes.end());
        EXPECT_EQ(expected, ReadAll(path));
        testfiles::ExpectFileCarriesMembers(ReadAll(path), *t);

        std::unique_ptr<CListedTable> back = Make(c.type);
        ASSERT_EQ(RC_OK, back->OpenFile(path));
        ASSERT_EQ(1, back->GetRecordCount());
        // Comparing the whole image also covers the members the sample left at their defaults.
        EXPECT_EQ(0, std::memcmp(t->GetAt(0)->AsMemberRecord()->Image(), back->GetAt(0)->AsMemberRecord()->Image(),
                                 c.imageSize));
        t->RemoveAll(1);
        back->RemoveAll(1);
    }
}

TEST_F(KeysHoursPromosTest, CsvExportWritesEveryMember)
{
    for (const TableCase& c : Tables()) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CListedTable> t = Make(c.type);
        ASSERT_TRUE(t->InsertSortedQuiet(Sample(*t, c), 0));
        t->ShowEditor();
        m_ui.fileName = std::string("out.csv");
        m_ui.rangeOk = true;
        m_ui.rangeFirst = 1;
        // The sample's key is the highest its table allows (560, 4 or 255), so the export must
        // include the upper end of the range.
        m_ui.rangeLast = static_cast<uint32_t>(c.maxRecords);
        ASSERT_EQ(RC_OK, t->ExportRangeCsvCmd(false));
        EXPECT_EQ(c.sampleCsv, ReadAll("out.csv"));
        t->RemoveAll(1);
    }
}

TEST_F(KeysHoursPromosTest, CsvImportIsRefused)
{
    // The file exists and holds a line, so the refusal cannot come from a missing or empty file.
    WriteAll("in.csv", "1;0;1\r\n");
    m_ui.fileName = "in.csv";
    for (const TableCase& c : Tables()) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CListedTable> t = Make(c.type);
        EXPECT_EQ(RC_NOT_SUPPORTED, t->ImportCsv(true));
        EXPECT_EQ(0, t->GetRecordCount());
    }
}

}  // namespace
