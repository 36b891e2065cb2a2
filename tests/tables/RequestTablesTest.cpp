// The register function requests: report execution and set clock. Their
// members, the argument bytes the register gets as the registered rows
// take them from the record, and the request limits (the clock texts:
// tests/records/ClockTextTest.cpp).
#include "tables/Requests/RequestTables.h"

#include "comm/EcrModel.h"
#include "comm/RecordValidation.h"
#include "records/FieldDesc.h"
#include "records/TableFactory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// ASSERT in SetUp is fatal, so a failed registration ends the test before its body runs; the
// bodies can look up types and rows without registering anything themselves.
class RequestTables : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(RegisterRequestTables({})); }
};

ResultCode SetNum(CRecord& r, uint16_t id, uint32_t v, MemberType type = MT_DWORD, uint16_t len = 4)
{
    CMemberValueBuf value;
    Bytes b;
    // The low byte comes first: 0x3001 with len 2 becomes 01 30. Bytes of v beyond len are
    // dropped, and len must not exceed 4, because shifting a 32-bit value by 32 bits or more is
    // undefined.
    for (uint16_t i = 0; i < len; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    FillMemberValue(value, type, len, b.data(), b.size());
    return r.SetMember(id, &value);
}

// The length passed on is that of the text, without a terminator, so a text that is too short or
// too long reaches SetMember as it is. ClockTextsTakeExactlySixCharacters relies on this to see
// such texts refused.
ResultCode SetText(CRecord& r, uint16_t id, const std::string& text)
{
    CMemberValueBuf value;
    FillMemberValue(value, MT_TEXT, static_cast<uint16_t>(text.size()), text.data(), text.size());
    return r.SetMember(id, &value);
}

// A failed read gives an empty vector, so a comparison with expected bytes fails without a further
// check; a caller that needs the reason passes rc. The bytes are copied out because the buffer is
// local.
Bytes Get(CRecord& r, uint16_t id, ResultCode* rc = nullptr)
{
    CMemberValueBuf value;
    ResultCode c = r.GetMember(id, &value);
    if (rc)
        *rc = c;
    return c == RC_OK ? Bytes(value.data, value.data + value.length) : Bytes();
}

// The argument bytes as the registered argument rows of the type take them
// from the record: each row's member, at the row's length, in row order.
Bytes Arguments(int type, CRecord& r)
{
    // The type must be registered, since desc is dereferenced below for the kind and the row
    // count.
    const TableTypeDesc* desc = FindTableTypeDesc(type);
    const EcrAttrRow* rows = nullptr;
    int count = 0;
    // false selects the argument rows, true the result rows. EXPECT is used because ASSERT returns
    // without a value and cannot stand in a function that returns Bytes.
    EXPECT_TRUE(FindTableEcrRows(type, desc->ecr.kind, false, &rows, &count));
    EXPECT_EQ(desc->ecr.rows, count);
    Bytes out;
    for (int i = 0; i < count; ++i) {
        // The braces copy the field into a temporary: the rows are packed, and the macros take
        // their arguments by reference. Row i must carry field i, so that the bytes in out follow
        // the field order.
        EXPECT_EQ(i, int{rows[i].fieldId});
        Bytes m = Get(r, rows[i].memberId);
        // A member of another length would shift the bytes of all rows after it; checking here
        // names the field at which that starts.
        EXPECT_EQ(size_t{rows[i].length}, m.size()) << "field " << i;
        out.insert(out.end(), m.begin(), m.end());
    }
    return out;
}

// The lambda holds the record by reference, so the record must outlive the reader. The tests build
// the reader inside the call that uses it.
MemberReader ReaderOf(CRecord& r)
{
    return [&r](uint16_t id, MemberValue& out) { return r.GetMember(id, &out) == RC_OK; };
}

} // namespace

TEST_F(RequestTables, MemberTablesLayOutTheirImages)
{
    EXPECT_TRUE(kReportExecMembers.CheckLayout());
    EXPECT_TRUE(kSetClockMembers.CheckLayout());
    EXPECT_EQ(kReportExecImageBytes, kReportExecMembers.ImageSize());
    EXPECT_EQ(kSetClockImageBytes, kSetClockMembers.ImageSize());
}

TEST_F(RequestTables, EveryRequestTypeMakesItsTableWithOneRecord)
{
    const struct {
        int type;
        const char* path;
        int fields;
    } cases[] = {
        {201, "", 7}, {202, "", 7}, {203, "", 7}, {204, "", 7}, {205, "", 7},
        {206, "", 7}, {207, "", 7}, {208, "", 7}, {209, "", 7}, {211, "", 7},
        {219, "*noname*.sdt", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // A successful call leaves the new table as the current one, which is where the checks
        // below take it from.
        ASSERT_EQ(0, CreateTable(static_cast<uint32_t>(c.type)));
        CEditedTable* table = GetCurrentTable();
        ASSERT_NE(nullptr, table);
        EXPECT_EQ(c.type, table->GetType());
        EXPECT_EQ(1, table->GetRecordCount());
        EXPECT_EQ(c.path, table->GetPathName());
        EXPECT_EQ(c.fields, table->GetFieldCount());
        // This checks both directions: the cast must succeed for 219 and fail for the report
        // types.
        EXPECT_EQ(c.type == 219, dynamic_cast<CSetClockTable*>(table) != nullptr);
        // The table is closed in each round, so that the next CreateTable does not start with this
        // one still current.
        CloseCurrentTable();
    }
}

TEST_F(RequestTables, ReportExecDefaultsAndMembers)
{
    CReportExecTable table(TT_EXEC_PLU);
    CReportExecRecord* r = table.GetRequest();
    ASSERT_NE(nullptr, r);
    const struct {
        uint16_t id;
        Bytes def;
    } defaults[] = {
        {RE_PERIOD, {0}}, {RE_PRINT, {0}}, {RE_REPORT, {0}}, {RE_MODE, {0}},
        {RE_FIRST_ID, {1, 0, 0, 0}}, {RE_LAST_ID, {0, 0, 0, 0}}, {RE_RESULT, {0, 0}},
        {RE_ZERO_BYTE, {0}}, {RE_ZERO_DWORD, {0, 0, 0, 0}},
    };
    // The vectors compare by size as well as content, so this also fixes the member lengths: one
    // byte for RE_PERIOD, two for RE_RESULT, four for the IDs.
    for (const auto& d : defaults)
        EXPECT_EQ(d.def, Get(*r, d.id)) << "member " << d.id;

    // Set and read back every kept member.
    EXPECT_EQ(RC_OK, SetNum(*r, RE_PERIOD, 1, MT_BYTE, 1));
    EXPECT_EQ(RC_OK, SetNum(*r, RE_PRINT, 2, MT_BYTE, 1));
    EXPECT_EQ(RC_OK, SetNum(*r, RE_REPORT, 1, MT_BYTE, 1));
    EXPECT_EQ(RC_OK, SetNum(*r, RE_MODE, 1, MT_BYTE, 1));
    // Four different bytes, so that a wrong byte order would show up in FirstId() below.
    EXPECT_EQ(RC_OK, SetNum(*r, RE_FIRST_ID, 0x01020304));
    EXPECT_EQ(RC_OK, SetNum(*r, RE_LAST_ID, 999999999));
    EXPECT_EQ(RC_OK, SetNum(*r, RE_RESULT, 0x3001, MT_WORD, 2));
    EXPECT_EQ(1, r->Period());
    EXPECT_EQ(2, r->Printing());
    EXPECT_EQ(1, r->Report());
    EXPECT_EQ(1, r->Mode());
    EXPECT_EQ(0x01020304u, r->FirstId());
    EXPECT_EQ(999999999u, r->LastId());
    EXPECT_EQ(0x3001, r->Result());

    // Members 7 and 8 take any value and stay 0; other ids are unknown.
    EXPECT_EQ(RC_OK, SetNum(*r, RE_ZERO_BYTE, 0xAB, MT_BYTE, 1));
    EXPECT_EQ(RC_OK, SetNum(*r, RE_ZERO_DWORD, 0xDEADBEEF));
    EXPECT_EQ(Bytes{0}, Get(*r, RE_ZERO_BYTE));
    EXPECT_EQ(Bytes(4, 0), Get(*r, RE_ZERO_DWORD));
    ResultCode rc = RC_OK;
    // The empty vector would not tell an unknown member from another failure, so the result code
    // is fetched too.
    Get(*r, 9, &rc);
    EXPECT_EQ(RC_NO_ATTRIBUTE, rc);
    EXPECT_EQ(RC_NO_ATTRIBUTE, SetNum(*r, 9, 1));
}

TEST_F(RequestTables, ReportArgumentsAsTheRegisterGetsThem)
{
    // 201: period, printing, report, a zero byte, first and last record ID.
    CReportExecTable plu(TT_EXEC_PLU);
    CReportExecRecord* r = plu.GetRequest();
    SetNum(*r, RE_PERIOD, 0, MT_BYTE, 1);
    SetNum(*r, RE_PRINT, 1, MT_BYTE, 1);
    SetNum(*r, RE_REPORT, 1, MT_BYTE, 1);
    SetNum(*r, RE_MODE, 1, MT_BYTE, 1);   // not an argument of 201
    SetNum(*r, RE_FIRST_ID, 5);
    SetNum(*r, RE_LAST_ID, 999999);
    // The fourth byte is RE_ZERO_BYTE, so the mode set to 1 above must not show there. 999999 is
    // 0x0F423F and goes out low byte first as 3F 42 0F 00.
    EXPECT_EQ((Bytes{0, 1, 1, 0, 5, 0, 0, 0, 0x3F, 0x42, 0x0F, 0}), Arguments(TT_EXEC_PLU, *r));

    // 211: period, printing, report, mode and two zero u32 values, whatever
    // the record ids hold.
    CReportExecTable fin(TT_EXEC_FINANCIAL);
    CReportExecRecord* f = fin.GetRequest();
    SetNum(*f, RE_PRINT, 2, MT_BYTE, 1);
    SetNum(*f, RE_REPORT, 1, MT_BYTE, 1);
    SetNum(*f, RE_MODE, 1, MT_BYTE, 1);
    SetNum(*f, RE_FIRST_ID, 7);
    SetNum(*f, RE_LAST_ID, 9);
    // Here the fourth byte is the mode, 1. The last eight bytes come from RE_ZERO_DWORD, taken
    // twice, so the IDs 7 and 9 do not appear; the period was not set and keeps its default 0.
    EXPECT_EQ((Bytes{0, 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}), Arguments(TT_EXEC_FINANCIAL, *f));
}

TEST_F(RequestTables, ResultRowsStoreIntoTheResultMember)
{
    const struct {
        int type;
        uint16_t member;
    } cases[] = {{TT_EXEC_PLU, RE_RESULT}, {TT_EXEC_PLU_STOCK, RE_RESULT}, {TT_EXEC_FINANCIAL, RE_RESULT},
                 {TT_SET_CLOCK, SC_RESULT}};
    for (const auto& c : cases) {
        const EcrAttrRow* rows = nullptr;
        int count = 0;
        // With true the lookup gives the rows for what the register answers, here a single
        // two-byte word, in contrast to the rows read by Arguments().
        ASSERT_TRUE(FindTableEcrRows(c.type, kEcrKindFunction, true, &rows, &count)) << c.type;
        ASSERT_EQ(1, count);
        EXPECT_EQ(0, int{rows[0].fieldId});
        EXPECT_EQ(c.member, uint16_t{rows[0].memberId});
        EXPECT_EQ(MT_WORD, int{rows[0].type});
        EXPECT_EQ(2, int{rows[0].length});
        EXPECT_EQ(1u, uint32_t{rows[0].use});
    }
}

TEST_F(RequestTables, ClockArgumentsAsTheRegisterGetsThem)
{
    CSetClockTable table;
    CSetClockRecord* r = table.GetRequest();
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(kClockDoNotPrint, r->PrintMode());
    EXPECT_EQ(0, r->Result());
    ASSERT_EQ(0, r->SetDate("170326"));
    ASSERT_EQ(0, r->SetTime("235959"));
    EXPECT_EQ(RC_OK, SetNum(*r, SC_ARG4, 4, MT_BYTE, 1));
    // Date and time go out as six characters each with no terminator between them, then one byte
    // for the print mode and one for SC_ARG4. The 3 is the default checked above as
    // kClockDoNotPrint, since the test does not set that member.
    EXPECT_EQ((Bytes{'1', '7', '0', '3', '2', '6', '2', '3', '5', '9', '5', '9', 3, 4}),
              Arguments(TT_SET_CLOCK, *r));
}

TEST_F(RequestTables, ClockRecordTakesTheLocalTimeItIsGiven)
{
    CSetClockTable table;
    CSetClockRecord* r = table.GetRequest();
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0, so this is 3 February 2024. Every field but the
    // year has one digit, which makes missing zero padding visible.
    t.tm_year = 2024 - 1900;
    t.tm_mon = 1;
    t.tm_mday = 3;
    t.tm_hour = 7;
    t.tm_min = 5;
    t.tm_sec = 9;
    r->SetClock(t);
    // The order is day, month, two-digit year: 3, 1 + 1 and 2024 give "030224".
    EXPECT_EQ("030224", r->Date());
    EXPECT_EQ("070509", r->Time());
}

TEST_F(RequestTables, NewClockRecordHoldsSixDigitTexts)
{
    CSetClockTable table;
    CSetClockRecord* r = table.GetRequest();
    // Only length and digits are checked, so the test does not depend on which date and time the
    // new record starts with.
    for (const std::string& text : {r->Date(), r->Time()}) {
        ASSERT_EQ(6u, text.size()) << text;
        EXPECT_EQ(std::string::npos, text.find_first_not_of("0123456789")) << text;
    }
}

TEST_F(RequestTables, ClockTextsTakeExactlySixCharacters)
{
    CSetClockTable table;
    CSetClockRecord* r = table.GetRequest();
    // The starting texts differ from all texts tried below, so a refused text that was stored
    // anyway would be noticed.
    ASSERT_EQ(0, r->SetDate("010138"));
    ASSERT_EQ(0, r->SetTime("120000"));
    const struct {
        const char* text;
        int result;
    } cases[] = {{"31122", 1}, {"3112251", 1}, {"", 1}, {"311225", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The texts are read again in each round, as they are what a refusal must leave in place.
        const std::string dateBefore = r->Date(), timeBefore = r->Time();
        EXPECT_EQ(c.result, r->SetDate(c.text));
        EXPECT_EQ(c.result, r->SetTime(c.text));
        // The same text goes through SetMember too, and both ways must agree: 0 when taken, 1 when
        // refused. "311225" is taken as a time as well, although its hour would be 31, so these
        // setters look at the length and not at the range.
        EXPECT_EQ(c.result, SetText(*r, SC_DATE, c.text));
        EXPECT_EQ(c.result, SetText(*r, SC_TIME, c.text));
        EXPECT_EQ(c.result ? dateBefore : std::string(c.text), r->Date());
        EXPECT_EQ(c.result ? timeBefore : std::string(c.text), r->Time());
    }
    // The member value is the six characters, NUL-free.
    EXPECT_EQ((Bytes{'3', '1', '1', '2', '2', '5'}), Get(*r, SC_DATE));
}

TEST_F(RequestTables, RegisterModelBuildsTheFunctionMemberLists)
{
    const struct {
        int type;
        bool result;
        int id;
        std::vector<uint16_t> members;
    } cases[] = {
        {TT_EXEC_PLU, false, 1, {RE_PERIOD, RE_PRINT, RE_REPORT, RE_ZERO_BYTE, RE_FIRST_ID, RE_LAST_ID}},
        {TT_EXEC_HOURLY, false, 8, {RE_PERIOD, RE_PRINT, RE_REPORT, RE_ZERO_BYTE, RE_FIRST_ID, RE_LAST_ID}},
        {TT_EXEC_PLU_STOCK, true, 9, {RE_RESULT}},
        {TT_EXEC_FINANCIAL, false, 11, {RE_PERIOD, RE_PRINT, RE_REPORT, RE_MODE, RE_ZERO_DWORD, RE_ZERO_DWORD}},
        {TT_EXEC_FINANCIAL, true, 11, {RE_RESULT}},
        {TT_SET_CLOCK, false, 35, {SC_DATE, SC_TIME, SC_PRINT_MODE, SC_ARG4}},
        {TT_SET_CLOCK, true, 35, {SC_RESULT}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << (c.result ? " result" : " arguments"));
        CFieldAttrList list;
        // Both start at -1, a value no case expects, so a call that returns true without filling
        // them in is caught.
        int kind = -1, id = -1;
        ASSERT_TRUE(BuildEcrMemberList(list, c.type, 0, c.result, &kind, &id));
        EXPECT_EQ(kEcrKindFunction, kind);
        EXPECT_EQ(c.id, id);
        std::vector<uint16_t> members;
        for (int i = 0; i < list.GetCount(); ++i)
            members.push_back(list.GetAt(i)->GetMemberId());
        // The comparison covers order and repeats: the arguments of the financial report must list
        // RE_ZERO_DWORD twice, once for each of its last two fields.
        EXPECT_EQ(c.members, members);
    }
}

TEST_F(RequestTables, ClockRequestSurvivesItsFile)
{
    const std::string path = testing::TempDir() + "clock-request.sdt";
    {
        // The first table ends with this scope, after its file is saved; the date, time and
        // SC_ARG4 checked below must then have come through the file into a second table.
        CSetClockTable table;
        ASSERT_EQ(0, table.GetRequest()->SetDate("290224"));
        ASSERT_EQ(0, table.GetRequest()->SetTime("101112"));
        table.GetRequest()->SetNumber(SC_ARG4, 7);
        ASSERT_EQ(RC_OK, table.SaveFileAs(path, 0));
    }
    CSetClockTable table;
    ASSERT_EQ(RC_OK, table.OpenFile(path));
    ASSERT_EQ(1, table.GetRecordCount());
    CSetClockRecord* r = table.GetRequest();
    EXPECT_EQ("290224", r->Date());
    EXPECT_EQ("101112", r->Time());
    EXPECT_EQ(kClockDoNotPrint, r->PrintMode());
    EXPECT_EQ(7, r->Number(SC_ARG4));
    std::remove(path.c_str());
}

TEST_F(RequestTables, RequestLimitsOfEachType)
{
    const struct {
        int type;
        uint32_t maximum;
        uint8_t digits;
    } limits[] = {
        {201, 999999, 6}, {202, 64, 2},  {203, 255, 3}, {204, 99, 2},      {205, 255, 3},
        {206, 99, 2},     {207, 999999999, 9}, {208, 24, 2}, {209, 999999, 6},
    };
    for (const auto& l : limits) {
        SCOPED_TRACE(l.type);
        // The digits are the decimal width of the maximum: 64 needs 2, 255 needs 3 and 999999999
        // needs 9.
        EXPECT_EQ(l.maximum, GetReportExecMaximum(l.type));
        EXPECT_EQ(l.digits, GetReportExecDigits(l.type));

        CReportExecTable table(l.type);
        CReportExecRecord* r = table.GetRequest();
        // The ranges are built from the maximum of the type; for 202 the fourth one is 1..65. The
        // fixed IDs 4 and 5 lie below the smallest maximum, 24, so those cases fail for their
        // order or their zero and not for the limit.
        const struct {
            uint32_t first, last;
            int expected;
        } ranges[] = {
            {0, 0, kRecordValid},                 // all records
            {1, l.maximum, kRecordValid},
            {l.maximum, l.maximum, kRecordValid},
            {1, l.maximum + 1, RE_LAST_ID},
            {0, 5, RE_LAST_ID},
            {5, 4, RE_LAST_ID},
            {5, 0, RE_LAST_ID},
        };
        for (const auto& g : ranges) {
            SetNum(*r, RE_FIRST_ID, g.first);
            SetNum(*r, RE_LAST_ID, g.last);
            // The answer is kRecordValid or the ID of the member at fault. A bad range is reported
            // on RE_LAST_ID even when, as in 0..5, the first ID is the odd one: 0 is accepted only
            // together with a last ID of 0.
            EXPECT_EQ(g.expected, ValidateRecordOfType(l.type, ReaderOf(*r))) << g.first << ".." << g.last;
        }
    }
    // The financial report has no range and is always acceptable.
    CReportExecTable fin(TT_EXEC_FINANCIAL);
    // 9..1 is reversed and would be refused with RE_LAST_ID for the types in the table above.
    SetNum(*fin.GetRequest(), RE_FIRST_ID, 9);
    SetNum(*fin.GetRequest(), RE_LAST_ID, 1);
    EXPECT_EQ(kRecordValid, ValidateRecordOfType(TT_EXEC_FINANCIAL, ReaderOf(*fin.GetRequest())));
}

TEST_F(RequestTables, LimitEdgesFromTheRules)
{
    const struct {
        int type;
        uint32_t first, last;
        int expected;
    } cases[] = {
        {202, 1, 65, RE_LAST_ID},
        {202, 0, 0, kRecordValid},
        {202, 0, 5, RE_LAST_ID},
        {204, 1, 100, RE_LAST_ID},
        {201, 1, 999999, kRecordValid},
        {207, 1, 999999999, kRecordValid},
    };
    // Each case gets a new record, so no ID is carried over from the case before. 65 and 100 are
    // one above the maxima of 202 and 204, while 999999 and 999999999 are exactly at theirs.
    for (const auto& c : cases) {
        CReportExecTable table(c.type);
        CReportExecRecord* r = table.GetRequest();
        SetNum(*r, RE_FIRST_ID, c.first);
        SetNum(*r, RE_LAST_ID, c.last);
        EXPECT_EQ(c.expected, ValidateRecordOfType(c.type, ReaderOf(*r)))
            << c.type << ": " << c.first << ".." << c.last;
    }
}
