// The customers, the report-only tables and the financial report, portable
// parts: layouts and data-file headers, new records, the unchecked setters
// (texts given without a NUL, under the sanitizers), the register rows, the
// currency recalculation, the financial report's result map, its viewer
// texts and its export.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "records/MemberValue.h"
#include "records/TableFactory.h"
#include "records/TableSeams.h"
#include "tables/Customer/CustomerTable.h"
#include "tables/FinReport/FinReportTable.h"
#include "records/Translation.h"
#include "tables/Reports/ReportTables.h"
#include "tests/records/FileMembers.h"
#include "tests/records/TestFiles.h"
#include "tests/records/TestTable.h"
#include "TablesTestKit.h"

namespace {

using tablestest::MemberText;
using tablestest::SetValue;

using testfiles::ReadAll;

// A value of exactly these bytes (no NUL after them): the text form is sent
// as its bytes.
ResultCode SetBytes(CRecord& r, uint16_t id, const std::string& bytes) { return SetValue(r, id, bytes); }

class CustomerReportsTest : public ::testing::Test {
protected:
    // Fatal assertions are used because the tests then create tables by type number; gtest skips a
    // test's body when SetUp fails fatally, so a failed registration is reported once here and not
    // as many odd errors later.
    void SetUp() override
    {
        ASSERT_TRUE(RegisterCustomerTables(nullptr));
        ASSERT_TRUE(RegisterReportTables());
        ASSERT_TRUE(RegisterFinReportTables(nullptr, nullptr));
    }

    // RecalculateConvertsTheCreditsOnly steers the currency rate question through this object:
    // rateOk false stands for a cancelled question, and rateAnswer is the rate with four implied
    // decimals.
    testtable::CFakeUi m_ui;
    // A member, so it is built before SetUp and destroyed after the test body; it spans every save
    // and reload the tests do under bare file names such as "fin.rpt".
    tablestest::ScratchDir m_scratch{"casmira_custreports_"};
};

// What one table type must look like. The rows are read by two tests: the layout test checks every
// column, and the maximum test takes the type and maxRecords to fill a table to its limit.
struct LayoutCase {
    const char* name;
    int type;
    const CMemberTable* members;
    // Compared twice, with the descriptor rows of the member table and with the field count of a
    // table made from the type, so the two cannot drift apart.
    int described;          // members with a descriptor, in file order
    // The sum of the lengths in the descriptor rows; a member without a descriptor, such as
    // CST_HIDDEN, adds nothing to it.
    uint16_t fileBytes;     // of values per record
    uint16_t lastMember;    // the last member a file carries
    uint32_t maxRecords;
    // Without the dot. A table that has no file yet answers "*noname*." followed by this, for
    // example "*noname*.cst".
    const char* ext;
    bool report;
};

// The customer report shares the customers' member table, so its layout numbers must be the same;
// only the type, the extension and the report flag tell the two apart. A change to
// kCustomerMembers therefore has to be entered in both rows.
const LayoutCase kLayouts[] = {
    {"customers", TT_CUSTOMER, &kCustomerMembers, 10, 64, CST_TEXT, 999999999, "cst", false},
    {"customer report", TT_CUSTOMER_REPORT, &kCustomerMembers, 10, 64, CST_TEXT, 999999999, "ctr", true},
    {"tables report", TT_TABLE_REPORT, &kTableReportMembers, 5, 33, SOLD_MONTHLY_VALUE, 99, "tbr", true},
    {"cashier payments", TT_CASHIER_PAY_REPORT, &kCashierPayMembers, 14, 99, CPR_LAST, 25599, "cpr", true},
    {"hour report", TT_HOUR_REPORT, &kHourReportMembers, 5, 33, SOLD_MONTHLY_VALUE, 24, "hrr", true},
    {"Z report times", TT_ZREPORT_TIME, &kZReportTimeMembers, 6, 26, RTR_MONTHLY_TIME, 9, "rtr", true},
};

TEST_F(CustomerReportsTest, LayoutsMaximaAndFileHeaders)
{
    // SCOPED_TRACE puts the table's name into any failure message, since all the types pass
    // through the same lines.
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.members->CheckLayout());
        std::vector<FieldDefRow> rows = c.members->DescriptorRows();
        // Fatal on a mismatch, which also makes sure that rows is not empty before rows.back() is
        // read below.
        ASSERT_EQ(static_cast<size_t>(c.described), rows.size());
        uint32_t bytes = 0;
        for (const FieldDefRow& row : rows)
            bytes += row.length;
        EXPECT_EQ(c.fileBytes, bytes);
        EXPECT_EQ(c.lastMember, uint16_t{rows.back().id});

        std::unique_ptr<CListedTable> t = tablestest::Make(c.type);
        // Fatal, because every check after it dereferences the table.
        ASSERT_NE(nullptr, t);
        EXPECT_EQ(std::string("*noname*.") + c.ext, t->GetPathName());
        EXPECT_EQ(c.maxRecords, t->GetMaxRecords());
        EXPECT_EQ(c.report, t->IsReport() != 0);
        // The refusal is expected of every type in the list, the customers included.
        EXPECT_EQ(RC_NOT_SUPPORTED, t->ImportCsv(false));
        EXPECT_EQ(c.described, t->GetFieldCount());

        // A new record is number 1; a saved file describes the members in
        // row order and carries each as GetMember gives it.
        ASSERT_EQ(RC_OK, t->NewRecord());
        EXPECT_EQ(1u, t->GetAt(0)->GetKey());
        const std::string file = std::string("one.") + c.ext;
        ASSERT_EQ(RC_OK, t->SaveFileAs(file, 0));
        testfiles::ExpectFileCarriesMembers(ReadAll(file), *t);
    }
    // Member 4 of the customers has no descriptor: no file, list or
    // transfer carries it.
    std::unique_ptr<CListedTable> t = tablestest::Make(TT_CUSTOMER);
    EXPECT_EQ(nullptr, t->FindFieldDesc(CST_HIDDEN));
}

TEST_F(CustomerReportsTest, ReportTablesStopAtTheirMaxima)
{
    for (const LayoutCase& c : kLayouts) {
        // Only types that can be filled in reasonable time are tried: 99, 25599, 24 and 9 records.
        // Both customer types allow 999999999 and are left out.
        if (c.maxRecords > 25599 || c.type == TT_CUSTOMER_REPORT)
            continue;
        SCOPED_TRACE(c.name);
        std::unique_ptr<CListedTable> t = tablestest::Make(c.type);
        tablestest::FillWithKeys(*t, static_cast<int>(c.maxRecords));
        CRecord* more = nullptr;
        // The extra record is created apart from the table and gets the first key past the
        // maximum, for example 25 for the hour report with its 24 records.
        ASSERT_EQ(1, t->CreateRecords(1, &more));
        more->SetKey(c.maxRecords + 1);
        // The refusal must come back as a result and leave the table as it was, which the record
        // count then confirms.
        EXPECT_FALSE(t->InsertSortedQuiet(more, 0));
        EXPECT_EQ(static_cast<int>(c.maxRecords), t->GetRecordCount());
        // A refused record still belongs to the test, so it has to be deleted here. The EXPECT
        // checks above do not stop the test, so if the insertion did succeed, the table holds the
        // record and deleting it would free it twice; hence the condition looks at the count and
        // the key again.
        if (t->GetRecordCount() == static_cast<int>(c.maxRecords) && !t->PeekByKey(c.maxRecords + 1))
            delete more;
    }
}

struct MemberCase {
    const CMemberTable* members;
    uint16_t id;
    std::string value;
    bool bytesOnly;         // the value's bytes as they are, no NUL after them
    ResultCode expected;
    std::string stored;     // GetMember's answer afterwards (text form)
};

// Every setter converts without checks; texts are read to their own length
// and cut at the member's (the register sends a full six-character text
// with no NUL after it).
TEST_F(CustomerReportsTest, SettersConvertAndTextsStopAtTheirLength)
{
    // Thirty characters, longer than the 24 of the customer's text, so the stored text must end at
    // X.
    const std::string t30 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";
    // The numbers show how each kind of member converts. A one-byte member keeps the low byte: 300
    // is 256 + 44 and gives 44, 258 gives 2. Quantities answer with four decimals ("-3" becomes
    // "-3.0000") and amounts with two ("7.5" becomes "7.50"). Dates and times are cut at six
    // characters, so "31122026" becomes "311220", while a shorter "17122" stays five long and is
    // not padded.
    const MemberCase cases[] = {
        {&kCustomerMembers, CST_ID, "999999999", false, RC_OK, "999999999"},
        {&kCustomerMembers, CST_DISCOUNT, "101", false, RC_OK, "101"},   // only the dialog refuses it
        {&kCustomerMembers, CST_DISCOUNT, "300", false, RC_OK, "44"},    // the low byte
        {&kCustomerMembers, CST_HIDDEN, "1", false, RC_NO_ATTRIBUTE, "<none>"},
        {&kCustomerMembers, CST_CREDIT_VALUE, "-12.34", false, RC_OK, "-12.34"},
        {&kCustomerMembers, CST_TEXT, t30, false, RC_OK, t30.substr(0, 24)},
        {&kCustomerMembers, 11, "1", false, RC_NO_ATTRIBUTE, "<none>"},
        {&kZReportTimeMembers, RTR_DAILY_DATE, "17122", true, RC_OK, "17122"},
        {&kZReportTimeMembers, RTR_DAILY_TIME, "235959", true, RC_OK, "235959"},
        {&kZReportTimeMembers, RTR_MONTHLY_DATE, "31122026", true, RC_OK, "311220"},
        {&kZReportTimeMembers, RTR_SET, "258", false, RC_OK, "2"},
        {&kCashierPayMembers, CPR_ID, "25599", false, RC_OK, "25599"},
        {&kCashierPayMembers, CPR_DAILY_FIRST, "-3", false, RC_OK, "-3.0000"},
        {&kCashierPayMembers, CPR_LAST, "7.5", false, RC_OK, "7.50"},
        {&kHourReportMembers, SOLD_DAILY_QTY, "12", false, RC_OK, "12.0000"},
        {&kHourReportMembers, 5, "1", false, RC_NO_ATTRIBUTE, "<none>"},
        {&kFinReportMembers, FIN_LAST_DATE, "17122", true, RC_OK, "17122"},
        {&kFinReportMembers, FIN_LAST_DATE, "171226", true, RC_OK, "171226"},
        {&kFinReportMembers, FIN_LAST_TIME, "12345678", true, RC_OK, "123456"},
        {&kFinReportMembers, FIN_MODE, "1", false, RC_OK, "1"},
        {&kFinReportMembers, FIN_NEGATIVE_TURNOVER, "5", false, RC_OK, "5.00"},
        {&kFinReportMembers, FIN_LAST + 1, "5", false, RC_NO_ATTRIBUTE, "<none>"},
    };
    for (const MemberCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.value);
        // A fresh record for each case, so that no stored value can carry over from the one
        // before. The test owns it and deletes it at the end of the round.
        CTableRecord* r = CTableRecord::Create(nullptr, *c.members);
        ASSERT_NE(nullptr, r);
        EXPECT_EQ(c.expected, c.bytesOnly ? SetBytes(*r, c.id, c.value) : SetValue(*r, c.id, c.value));
        EXPECT_EQ(c.stored, MemberText(*r, c.id));
        delete r;
    }
    // A six-character text member answers exactly six bytes.
    CTableRecord* r = CTableRecord::Create(nullptr, kFinReportMembers);
    ASSERT_EQ(RC_OK, SetBytes(*r, FIN_LAST_DATE, "171226"));
    CMemberValueBuf v;
    ASSERT_EQ(RC_OK, r->GetMember(FIN_LAST_DATE, &v));
    EXPECT_EQ(6, v.length);
    // Built from the pointer and the length, because a full text has no room for a NUL and reading
    // up to one could run past the value.
    EXPECT_EQ("171226", std::string(reinterpret_cast<const char*>(v.data), v.length));
    delete r;
}

// The rows the register exchanges are indexed by field number, and each must also state that
// number as its fieldId. A row with use 0 keeps its place in the array, so the fields after it do
// not shift.
TEST_F(CustomerReportsTest, CustomersRowsNameSecondAndNewNames)
{
    struct FieldCase {
        uint16_t field;
        int member;   // -1: never exchanged
    };
    const FieldCase cases[] = {{0, CST_ID}, {1, CST_TEXT}, {2, CST_DISCOUNT}, {5, -1}, {6, CST_PRINT_CREDIT},
                               {7, -1},     {8, -1},       {9, CST_CREDIT_LIMIT}, {10, CST_CREDIT_VALUE},
                               {12, CST_DAILY_VALUE}};
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.field);
        const EcrAttrRow row = kCustomerEcrRows[c.field];
        // EXPECT_EQ takes its arguments by reference, so the fields of the row are first copied
        // into plain variables.
        const uint16_t field = row.fieldId, member = row.memberId;
        const uint32_t use = row.use;
        EXPECT_EQ(c.field, field);
        EXPECT_EQ(c.member >= 0 ? 1u : 0u, use);
        // The member is compared only for rows in use; -1 is a mark of this test and not a value
        // the 16-bit memberId could equal.
        if (c.member >= 0)
            EXPECT_EQ(c.member, member);
    }
    std::unique_ptr<CListedTable> t = tablestest::Make(TT_CUSTOMER);
    ASSERT_EQ(RC_OK, t->NewRecord());
    CMemberRecord* r = t->GetAt(0)->AsMemberRecord();
    EXPECT_EQ("CUSTOMER1", r->Text(CST_TEXT));
    EXPECT_EQ(0, r->Number(CST_DISCOUNT));
    EXPECT_EQ(0, r->Number(CST_CREDIT_LIMIT));
}

// Numbers are kept with four implied decimals, and the rate divides: at 2.0000 a limit of 1000000
// becomes 500000. The daily totals and CST_HIDDEN are given values too, so that a conversion
// reaching too far would show.
TEST_F(CustomerReportsTest, RecalculateConvertsTheCreditsOnly)
{
    std::unique_ptr<CListedTable> t = tablestest::Make(TT_CUSTOMER);
    ASSERT_EQ(RC_OK, t->NewRecord());
    CMemberRecord* r = t->GetAt(0)->AsMemberRecord();
    r->SetNumber(CST_CREDIT_LIMIT, 1000000);   // 100.0000
    r->SetNumber(CST_CREDIT_VALUE, -123400);   // -12.3400
    r->SetNumber(CST_DAILY_VALUE, 500000);
    r->SetNumber(CST_DAILY_QTY, 30000);
    r->SetNumber(CST_HIDDEN, 7);
    // With true the call succeeds without changing the credit limit, as the check further down
    // shows.
    EXPECT_EQ(RC_OK, t->ConvertCurrency(true));
    // First the question is cancelled, then it is answered with a rate of 0. Each has its own
    // result code, and neither may touch the record.
    m_ui.rateOk = false;
    EXPECT_EQ(RC_CANCELLED, t->ConvertCurrency(false));
    m_ui.rateOk = true;
    m_ui.rateAnswer = 0;
    EXPECT_EQ(RC_NOT_SUPPORTED, t->ConvertCurrency(false));
    // Still the starting value after three calls, so the single halving below can only come from
    // the last one.
    EXPECT_EQ(1000000, r->Number(CST_CREDIT_LIMIT));
    m_ui.rateAnswer = 20000;   // 2.0000: everything halves
    EXPECT_EQ(RC_OK, t->ConvertCurrency(false));
    EXPECT_EQ(500000, r->Number(CST_CREDIT_LIMIT));
    int64_t value = -123400;   // rounded as every recalculation rounds
    // The expected amount comes from the table's own ConvertValue, so this check follows the
    // shared rounding rule and does not fix a second copy of it.
    ASSERT_TRUE(t->ConvertValue(&value, 20000));
    EXPECT_EQ(value, r->Number(CST_CREDIT_VALUE));
    EXPECT_EQ(500000, r->Number(CST_DAILY_VALUE));
    EXPECT_EQ(30000, r->Number(CST_DAILY_QTY));
    EXPECT_EQ(7, r->Number(CST_HIDDEN));
}

TEST_F(CustomerReportsTest, ReportRowsCarryTheirAttributes)
{
    struct RowCase {
        int type;
        int count;
        // The index into the rows. In the report tables it is also the member number, unlike in
        // the customers, where field 1 is CST_TEXT and some fields have no member.
        uint16_t field;
        int8_t transmit, report;
    };
    const RowCase cases[] = {
        {TT_TABLE_REPORT, 5, 0, 3, 3},       {TT_TABLE_REPORT, 5, 1, 2, 3},   {TT_TABLE_REPORT, 5, 4, 2, 3},
        {TT_CASHIER_PAY_REPORT, 14, 1, 1, 1}, {TT_CASHIER_PAY_REPORT, 14, 13, 2, 3},
        {TT_HOUR_REPORT, 5, 2, 2, 3},         {TT_ZREPORT_TIME, 6, 5, 2, 3},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.field));
        const EcrAttrRow* rows = nullptr;
        int count = 0;
        ASSERT_TRUE(FindTableEcrRows(c.type, 0, false, &rows, &count));
        // Fatal, as rows is indexed by c.field next and a shorter array would be read past its
        // end.
        ASSERT_EQ(c.count, count);
        // The type's description states the row count as well; it must agree with the array that
        // is found.
        ASSERT_EQ(FindTableTypeDesc(c.type)->ecr.rows, count);
        const EcrAttrRow row = rows[c.field];
        const uint16_t field = row.fieldId, member = row.memberId, length = row.length;
        const int8_t transmit = row.transmit, report = row.report;
        EXPECT_EQ(c.field, field);
        EXPECT_EQ(c.field, member);
        EXPECT_EQ(c.transmit, transmit);
        EXPECT_EQ(c.report, report);
        // The hour report is measured against the members of the tables report: both have five
        // members, 33 bytes in all, and end with SOLD_MONTHLY_VALUE.
        CMemberTable const* members = c.type == TT_CASHIER_PAY_REPORT ? &kCashierPayMembers
                                      : c.type == TT_ZREPORT_TIME     ? &kZReportTimeMembers
                                                                      : &kTableReportMembers;
        EXPECT_EQ(members->Find(member)->length, length);
    }
}

// ---------------------------------------------------------------- financial report

TEST_F(CustomerReportsTest, FinancialReportLayoutAndFile)
{
    // Made directly and not by type number. The table has its one record from the start, so no
    // NewRecord is needed before GetOne.
    CFinReportTable t;
    EXPECT_TRUE(kFinReportMembers.CheckLayout());
    EXPECT_EQ(kFinBuiltInCount, t.GetFieldCount());
    uint32_t bytes = 0;
    for (int i = 0; i < t.GetFieldCount(); ++i)
        bytes += t.GetFieldDesc(i)->GetLength();
    EXPECT_EQ(774u, bytes);
    ASSERT_EQ(1, t.GetRecordCount());
    CMemberRecord* r = t.GetOne();
    EXPECT_EQ(0, r->Number(FIN_TYPE));
    EXPECT_EQ(0, r->Number(FIN_MODE));
    // Captions: none for the request and result members; levels 1-6 skip
    // the "(N)" captions; the counts are whole numbers (extra 100).
    struct DescCase {
        uint16_t id;
        const char* caption;
        uint32_t extra;
    };
    const DescCase descs[] = {{FIN_RESULT, "", 0},       {3, "GT1", 0},     {12, "TAXABLE 1", 0},
                              {17, "TAXABLE 6", 0},      {18, "NETTO (N)", 0}, {24, "NETTO 6", 0},
                              {31, "VAT 6", 0},          {32, "Total SUM", 0}, {34, "Number of done or finished sales", 100},
                              {47, "Value of refund receipts - abs", 0}, {48, "Number of refund receipts", 100},
                              {89, "last report date", 0}, {102, "Value of credit PO in second currency", 0}};
    for (const DescCase& c : descs) {
        SCOPED_TRACE(c.id);
        const CFieldDesc* d = t.FindFieldDesc(c.id);
        ASSERT_NE(nullptr, d);
        EXPECT_EQ(c.extra, d->GetExtra());
        (void)c.caption;   // the texts come from the resource module (none natively)
    }
    // The member exists in the record, and its setter works, but the built-in descriptors do not
    // reach it; only the translation module's rows describe it.
    EXPECT_EQ(nullptr, t.FindFieldDesc(FIN_NEGATIVE_TURNOVER));
    r->SetNumber(3, 123450000);
    ASSERT_EQ(RC_OK, SetBytes(*r, FIN_LAST_DATE, "171226"));
    ASSERT_EQ(RC_OK, t.SaveFileAs("fin.rpt", 0));
    testfiles::ExpectFileCarriesMembers(ReadAll("fin.rpt"), t);
    // A second table does the loading, so the values checked below can only have come from the
    // file.
    CFinReportTable back;
    ASSERT_EQ(RC_OK, back.OpenFile("fin.rpt"));
    ASSERT_EQ(1, back.GetRecordCount());
    EXPECT_EQ(123450000, back.GetOne()->Number(3));
    EXPECT_EQ("171226", back.GetOne()->Text(FIN_LAST_DATE));
}

// The translation module's rows: all 106 members.
bool CASMIRA_STDCALL AllFinMembers(int type, uint16_t* count, FieldDefRow** rows)
{
    // Static, because the caller receives a pointer into this vector and reads it after the
    // function has returned. The next call for the financial report fills it anew, which ends the
    // validity of a pointer handed out before.
    static std::vector<FieldDefRow> all;
    // For any other type the answer is false and the two outputs are left untouched.
    if (type != TT_FIN_REPORT)
        return false;
    all = kFinReportMembers.DescriptorRows();
    *count = static_cast<uint16_t>(all.size());
    *rows = all.data();
    return true;
}

// With the translation module the table describes 106 members and its file
// carries them; without it the same file loads (members 103-105 included)
// and is saved again with the 103 built-in ones.
TEST_F(CustomerReportsTest, AFileOf106MembersLoadsWithoutTheModuleAndSavesAs103)
{
    // Has to come before the table is made: the field count is checked straight after construction
    // and must already be that of the module.
    BindTranslationExports(&AllFinMembers, nullptr, nullptr);
    {
        CFinReportTable t;
        EXPECT_EQ(kFinMemberCount, t.GetFieldCount());
        t.GetOne()->SetNumber(FIN_NEGATIVE_TURNOVER, 50000);
        t.GetOne()->SetNumber(FIN_GT1, 70000);
        ASSERT_EQ(RC_OK, t.SaveFileAs("all.rpt", 0));
        testfiles::ExpectFileCarriesMembers(ReadAll("all.rpt"), t);
    }
    // The binding is global, so it is removed before the second table is made; that table then
    // falls back to the built-in descriptors. The block above has already destroyed the first
    // table, which was described by the module's rows.
    BindTranslationExports(nullptr, nullptr, nullptr);
    CFinReportTable back;
    ASSERT_EQ(kFinBuiltInCount, back.GetFieldCount());
    ASSERT_EQ(RC_OK, back.OpenFile("all.rpt"));
    ASSERT_EQ(1, back.GetRecordCount());
    // The value is kept in the record although this table has no descriptor for the member.
    EXPECT_EQ(50000, back.GetOne()->Number(FIN_NEGATIVE_TURNOVER));
    EXPECT_EQ(70000, back.GetOne()->Number(FIN_GT1));
    ASSERT_EQ(RC_OK, back.SaveFileAs("built-in.rpt", 0));
    testfiles::ExpectFileCarriesMembers(ReadAll("built-in.rpt"), back);
    // Opening the larger file must not widen the table's own description; otherwise the save above
    // would have written the additional members again.
    EXPECT_EQ(kFinBuiltInCount, back.GetFieldCount());
}

// The result fields do not follow the member numbers, so a received value is stored through this
// map. An error in it would put a correct amount under the wrong member without any failure code.
TEST_F(CustomerReportsTest, FinancialResultFieldsMapToMembers)
{
    struct MapCase {
        int field;
        int member;
    };
    // The cases sit at the ends of the runs, where the offset between field and member changes:
    // fields 1 and 61 are members 3 and 63, fields 62 and 65 jump to 91 and 94, and fields 66 and
    // 74 return to 64 and 72. Fields such as 75 and 76 carry no member.
    const MapCase cases[] = {{0, FIN_RESULT}, {1, 3},   {61, 63},  {62, 91},  {65, 94},  {66, 64},
                             {74, 72},        {75, -1}, {76, -1},  {77, 73},  {84, 80},  {85, 95},
                             {88, 98},        {89, 81}, {96, 88},  {97, 99},  {100, 102}, {101, FIN_LAST_DATE},
                             {102, FIN_LAST_TIME}, {103, -1}, {105, -1}};
    int count = 0;
    const EcrAttrRow* rows = GetFinReportRows(true, &count);
    ASSERT_EQ(kFinResultRowCount, count);
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(c.member, FinReportMemberOfField(c.field));
        const EcrAttrRow row = rows[c.field];
        const uint32_t use = row.use;
        const uint16_t member = row.memberId, type = row.type, length = row.length;
        EXPECT_EQ(c.member >= 0 ? 1u : 0u, use);
        if (c.member >= 0) {
            EXPECT_EQ(c.member, member);
            EXPECT_EQ(kFinReportMembers.Find(member)->type, type);
            EXPECT_EQ(kFinReportMembers.Find(member)->length, length);
        } else {
            // A field without a member still has a length, so its eight bytes count in the result
            // although nothing is stored from them.
            EXPECT_EQ(8, length);
        }
    }
    // Every member 2-102 is carried by exactly one field.
    std::vector<int> carried(kFinMemberCount, 0);
    // Counts how often each member is the target. A count of 0 would mean a member that is never
    // filled, a count of 2 one that a later field overwrites.
    for (int k = 0; k < kFinResultRowCount; ++k)
        if (FinReportMemberOfField(k) >= 0)
            ++carried[static_cast<size_t>(FinReportMemberOfField(k))];
    for (int m = FIN_RESULT; m <= FIN_LAST_BUILT_IN; ++m)
        EXPECT_EQ(1, carried[static_cast<size_t>(m)]) << m;
    int requestCount = 0;
    GetFinReportRows(false, &requestCount);
    EXPECT_EQ(2, requestCount);
}

// The stored number alone does not decide its text; the member does. 120000 is shown as "12" for a
// count and as "12.00" for an amount, and -123456 is rounded to "-12.35".
TEST_F(CustomerReportsTest, ViewerTextsAndExportLines)
{
    CFinReportTable t;
    // Captions for the test (natively no resource module gives texts).
    for (int i = 0; i < t.GetFieldCount(); ++i) {
        CFieldDesc* d = t.GetFieldDesc(i);
        // The caption is built from the member number, so each line can be traced back to its
        // member, for example "m34" for FIN_SALES_COUNT.
        d->SetCaption(d->GetId() > FIN_RESULT ? "m" + std::to_string(d->GetId()) : std::string());
    }
    CMemberRecord* r = t.GetOne();
    r->SetNumber(FIN_SALES_COUNT, 120000);        // quantity 12
    r->SetNumber(36, 120000);                     // amount 12
    r->SetNumber(3, -123456);                     // -12.3456
    // A plain number without implied decimals, so 7 is shown as "7".
    r->SetNumber(FIN_DAILY_REPORTS, 7);
    ASSERT_EQ(RC_OK, SetBytes(*r, FIN_LAST_TIME, "235959"));
    const std::vector<FinReportLine> lines = FinReportLines(t, *r);
    ASSERT_EQ(100u, lines.size());   // members 3-102; none for 0, 1, 2
    struct LineCase {
        // The lines follow the order of the result fields, not of the member numbers. Member 91 is
        // field 62 and stands at index 61; the last report date is field 101 but stands at index
        // 98, because fields 75 and 76 have no member and give no line.
        size_t index;
        const char* caption;
        const char* value;
    };
    // Numbers that were not set show as "0", while the date, a text that was not set, gives an
    // empty value and still keeps its line.
    const LineCase cases[] = {
        {0, "m3", "-12.35"},  {3, "m6", "7"},      {31, "m34", "12"},   {33, "m36", "12.00"},
        {59, "m62", "0"},     {61, "m91", "0"},    {65, "m64", "0"},    {98, "m89", ""},
        {99, "m90", "235959"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(c.caption, lines[c.index].caption);
        EXPECT_EQ(c.value, lines[c.index].value);
    }
    // The rows stop at the first member the table does not describe.
    const std::vector<uint16_t> members = {3, 34, FIN_NEGATIVE_TURNOVER, 36};
    // Member 36 is described and has a value, but it comes after the undescribed one and so gives
    // no line; two lines remain.
    const std::vector<FinReportLine> cut = FinReportLines(t, *r, &members);
    ASSERT_EQ(2u, cut.size());
    EXPECT_EQ("12", cut[1].value);
    // The export: the values alone, one line each, nothing after the last.
    EXPECT_EQ("-12.35\r\n12\r\n", FinReportExportText(cut));
    // An empty list gives an empty text, without even a line break.
    EXPECT_EQ("", FinReportExportText({}));
}

}  // namespace
