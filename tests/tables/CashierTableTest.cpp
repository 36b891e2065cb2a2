// The cashier table's portable parts: its member table and register rows,
// new records and their default passwords, renumbering, SetMember, the
// data file, the refused import and the transfer log of a failed transmit.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "comm/EcrDevice.h"
#include "comm/EcrRK4.h"
#include "comm/SerialPort.h"
#include "framework/TextUtil.h"
#include "records/FieldDesc.h"
#include "records/LogFile.h"
#include "records/MemberValue.h"
#include "records/TableFactory.h"
#include "records/TableSeams.h"
#include "resources/SharedIds.h"
#include "tables/Cashier/CashierTable.h"
#include "tests/comm/FakeEcrLink.h"
#include "tests/comm/OnePort.h"
#include "tests/records/FileMembers.h"
#include "tests/records/TestFiles.h"
#include "tests/records/TestTable.h"
#include "TablesTestKit.h"

namespace fs = std::filesystem;

namespace {

using tablestest::SetValue;
using tablestest::MemberText;
using tablestest::Make;

// Registers the cashier tables and installs a fake UI and a log launcher for each test. The
// launcher reads a log at the moment it is shown and keeps its text in m_logs, so a test can count
// the logs and search them afterwards.
class CashierTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(RegisterCashierTables(nullptr));
        SetRecordUi(&m_ui);
        m_oldLauncher = SetLogLauncher([this](const std::string& name) {
            std::ifstream in(name);
            std::stringstream text;
            text << in.rdbuf();
            m_logs.push_back(text.str());
        });
    }
    // The launcher captures this and the UI is a member of the fixture, so both must be taken out
    // before the fixture is destroyed, or the globals would point to a dead object.
    void TearDown() override
    {
        SetLogLauncher(m_oldLauncher);
        SetRecordUi(nullptr);
    }

    testtable::CFakeUi m_ui;
    tablestest::ScratchDir m_scratch{"casmira_cashier_"};
    std::vector<std::string> m_logs;
    LogLauncher m_oldLauncher;
};

TEST_F(CashierTableTest, LayoutAndFactsOfBothTypes)
{
    EXPECT_TRUE(kCashierMembers.CheckLayout());
    // The image is the sum of the members: 1 byte of number, 20 of name, two passwords of 4, 28
    // permissions of 1 (members 4 to 31) and 56 counters of 8 (members 32 to 87), that is 29 + 28
    // + 448 = 505.
    EXPECT_EQ(505, kCashierMembers.ImageSize());
    const std::vector<FieldDefRow> rows = kCashierMembers.DescriptorRows();
    ASSERT_EQ(88u, rows.size());
    // The running sum of the lengths is the offset the next member must have, so the members lie
    // in id order with no gap: the name starts at 1, after the one-byte number.
    uint16_t bytes = 0;
    for (uint16_t id = 0; id < 88; ++id) {
        SCOPED_TRACE(id);
        const FieldDefRow row = rows[id];
        EXPECT_EQ(id, uint16_t{row.id});
        // Captions follow the member ids, from 3500 for the number to 3587 for member 87, so a
        // member inserted in the middle would shift the caption of each one after it.
        EXPECT_EQ(3500u + id, uint32_t{row.caption});
        EXPECT_EQ(1u, uint32_t{row.use});
        EXPECT_EQ(bytes, kCashierMembers.Find(id)->offset);
        bytes = static_cast<uint16_t>(bytes + row.length);
    }
    EXPECT_EQ(505, bytes);
    // The members' types: a sample of each kind, the two drawer counters
    // of each run being numbers.
    const struct {
        uint16_t id;
        MemberType type;
        uint16_t length;
    } kinds[] = {{CSH_ID, MT_BYTE, 1},         {CSH_TEXT, MT_TEXT, 20},        {CSH_PASSWORD1, MT_DWORD, 4},
                 {CSH_PASSWORD2, MT_DWORD, 4}, {CSH_OPEN_BILL, MT_BYTE, 1},    {31, MT_BYTE, 1},
                 {32, MT_QUANTITY, 8},         {33, MT_AMOUNT, 8},             {57, MT_AMOUNT, 8},
                 {58, MT_QUANTITY, 8},         {59, MT_QUANTITY, 8},           {60, MT_QUANTITY, 8},
                 {61, MT_AMOUNT, 8},           {86, MT_QUANTITY, 8},           {87, MT_QUANTITY, 8}};
    // Counters are not typed by a simple alternation: 58, 59 and 60 are three quantities in a row
    // before amount 61, and the run ends with quantities 86 and 87.
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.id);
        EXPECT_EQ(k.type, kCashierMembers.Find(k.id)->type);
        EXPECT_EQ(k.length, kCashierMembers.Find(k.id)->length);
    }

    const struct {
        int type;
        const char* path;
        const char* ext;
    } types[] = {{TT_CASHIER, "*noname*.csh", "csh"}, {TT_CASHIER_REPORT, "*noname*.csr", "csr"}};
    for (const auto& c : types) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CListedTable> t = Make(c.type);
        ASSERT_NE(nullptr, t);
        EXPECT_EQ(c.path, t->GetPathName());
        EXPECT_EQ(c.ext, t->GetDefaultExt());
        EXPECT_EQ(255u, t->GetMaxRecords());
        // The expected flag comes from the type number itself: a type of 100 or more counts as a
        // report here.
        EXPECT_EQ(c.type >= 100, t->IsReport() != 0);
        EXPECT_EQ(0, t->IsImportAllowed());
        EXPECT_EQ(&kCashierMembers, t->GetMemberTable());
        EXPECT_EQ(RC_NOT_SUPPORTED, t->ConvertCurrency(true));
        // Import is refused whatever the file holds.
        testfiles::WriteAll("in.csv", "1;\"A\";1;1\r\n");
        // The file exists, has a line in it and is the one the UI offers, so the refusal cannot
        // come from a missing file or a cancelled choice. Both values of the flag must refuse and
        // leave the table empty.
        m_ui.fileName = "in.csv";
        EXPECT_EQ(RC_NOT_SUPPORTED, t->ImportCsv(true));
        EXPECT_EQ(RC_NOT_SUPPORTED, t->ImportCsv(false));
        EXPECT_EQ(0, t->GetRecordCount());
    }
}

// Register field -> member: the member column of each row; unused fields
// are rows of use 0.
TEST_F(CashierTableTest, RegisterFieldsCarryTheirMembers)
{
    const EcrAttrRow* rows = nullptr;
    int count = 0;
    // Both values of the flag must give the very same array, which is compared by address and not
    // by content.
    for (bool result : {false, true}) {
        ASSERT_TRUE(FindTableEcrRows(TT_CASHIER, 0, result, &rows, &count));
        EXPECT_EQ(kCashierEcrRows, rows);
        EXPECT_EQ(97, count);
    }
    // A row's index equals its field id. The cases below depend on this when they use the field
    // number as an index into the array.
    for (int i = 0; i < 97; ++i)
        EXPECT_EQ(i, int{kCashierEcrRows[i].fieldId});
    // Members fall behind fields as unused rows appear. Field 8 is member 8; after unused field 9,
    // field 10 is member 9; after the unused rows that follow field 32, field 42 is member 33,
    // nine behind, and the distance stays nine up to field 96 and member 87.
    const struct {
        uint16_t field;
        int member;   // -1: unused
        MemberType type;
    } cases[] = {
        {0, CSH_ID, MT_BYTE},       {1, CSH_TEXT, MT_TEXT},     {2, CSH_PASSWORD1, MT_DWORD},
        {3, CSH_PASSWORD2, MT_DWORD}, {4, 4, MT_BYTE},          {8, 8, MT_BYTE},
        {9, -1, MT_BYTE},           {10, 9, MT_BYTE},           {29, 28, MT_BYTE},
        {31, CSH_CHANGE_PRICE, MT_BYTE}, {32, 31, MT_BYTE},     {33, -1, MT_BYTE},
        {40, -1, MT_BYTE},          {41, -1, MT_QUANTITY},      {42, 33, MT_AMOUNT},
        {43, 34, MT_QUANTITY},      {67, 58, MT_QUANTITY},      {68, 59, MT_QUANTITY},
        {69, -1, MT_QUANTITY},      {70, 61, MT_AMOUNT},        {95, 86, MT_QUANTITY},
        {96, 87, MT_QUANTITY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const EcrAttrRow row = kCashierEcrRows[c.field];
        EXPECT_EQ(c.member >= 0 ? 1u : 0u, uint32_t{row.use});
        if (c.member >= 0) {
            EXPECT_EQ(c.member, int{row.memberId});
            EXPECT_EQ(+kCashierMembers.Find(row.memberId)->length, +row.length);
        }
        // The type is checked for unused rows as well, while the length is checked just for used
        // ones, because an unused row has no member to compare it with.
        EXPECT_EQ(+c.type, +row.type);
    }
}

// The member lists of both modes: number, name and passwords shown and
// exchanged, permissions exchanged but never listed, counters the report's;
// the two customer-serving counters are never exchanged.
TEST_F(CashierTableTest, MemberListsOfBothModes)
{
    CFieldAttrList normal, report;
    normal.BuildFromEcrAttributes(TT_CASHIER, 0, kCashierEcrRowCount, kCashierEcrRows);
    report.BuildFromEcrAttributes(TT_CASHIER_REPORT, 1, kCashierEcrRowCount, kCashierEcrRows);
    // The 88 members less the two customer counters, whose rows have use 0, leave 86 in either
    // mode.
    EXPECT_EQ(86, normal.GetCount());
    EXPECT_EQ(86, report.GetCount());
    for (uint16_t id : {CSH_DAILY_CUSTOMERS, CSH_MONTHLY_CUSTOMERS}) {
        EXPECT_EQ(nullptr, normal.FindByMemberId(id)) << id;
        EXPECT_EQ(nullptr, report.FindByMemberId(id)) << id;
    }
    for (uint16_t id = 0; id <= CSH_LAST_COUNTER; ++id) {
        if (id == CSH_DAILY_CUSTOMERS || id == CSH_MONTHLY_CUSTOMERS)
            continue;
        SCOPED_TRACE(id);
        const auto* n = normal.FindByMemberId(id);
        const auto* r = report.FindByMemberId(id);
        ASSERT_NE(nullptr, n);
        ASSERT_NE(nullptr, r);
        // Splits the members into four groups: the number, the name and passwords, the
        // permissions, and the counters. The number also satisfies shown, so the expressions below
        // must test key first; whatever meets none of the three is a permission.
        const bool key = id == CSH_ID, shown = id <= CSH_PASSWORD2, counter = id >= CSH_DAILY_CUSTOMERS;
        // In the programming table the number cannot be switched off and the counters cannot be
        // switched on. The name, passwords and permissions are on but not locked.
        EXPECT_EQ(key ? ATTR_LOCKED_ON : counter ? ATTR_LOCKED_OFF : ATTR_ON, n->GetTransmit());
        EXPECT_EQ(key ? ATTR_LOCKED_ON : counter ? ATTR_LOCKED_OFF : ATTR_ON, n->GetReceive());
        EXPECT_EQ(shown ? ATTR_LOCKED_ON : ATTR_LOCKED_OFF, n->GetDisplay());
        // The report receives the number and the counters, locked on; the
        // permissions not at all.
        EXPECT_EQ(key || counter ? ATTR_LOCKED_ON : shown ? ATTR_ON : ATTR_OFF, r->GetReceive());
    }
}

TEST_F(CashierTableTest, NewCashiersGetTheDefaultPasswordsOfTheirOwnNumbers)
{
    std::unique_ptr<CListedTable> t = Make(TT_CASHIER);
    ASSERT_EQ(RC_OK, t->NewRecord());
    ASSERT_EQ(RC_OK, t->NewRecord());
    ASSERT_EQ(2, t->GetRecordCount());
    for (uint32_t n : {1u, 2u}) {
        SCOPED_TRACE(n);
        CRecord* r = t->PeekByKey(n);
        ASSERT_NE(nullptr, r);
        EXPECT_EQ("CASHIER" + std::to_string(n), MemberText(*r, CSH_TEXT));
        CMemberRecord* m = r->AsMemberRecord();
        // The expected values come from the same functions that define the defaults, so this ties
        // the record to its number without fixing the passwords themselves. The comparison of
        // cashiers 1 and 2 after the loop is what would catch functions that ignore the number.
        EXPECT_EQ(CashierDefaultPassword1(n), m->Number(CSH_PASSWORD1));
        EXPECT_EQ(CashierDefaultPassword2(n), m->Number(CSH_PASSWORD2));
        // A new cashier starts with every permission and counter at zero.
        for (uint16_t id = CSH_FIRST_PERMISSION; id <= CSH_LAST_COUNTER; ++id)
            EXPECT_EQ(0, m->Number(id)) << id;
    }
    EXPECT_NE(t->PeekByKey(1)->AsMemberRecord()->Number(CSH_PASSWORD1),
              t->PeekByKey(2)->AsMemberRecord()->Number(CSH_PASSWORD1));
    // A record made before it is numbered has the defaults of number 1.
    CRecord* fresh = nullptr;
    // This record is never inserted in the table, so RemoveAll does not reach it and the test
    // deletes it itself.
    ASSERT_EQ(1, t->CreateRecords(1, &fresh));
    EXPECT_EQ(CashierDefaultPassword1(1), fresh->AsMemberRecord()->Number(CSH_PASSWORD1));
    EXPECT_EQ(CashierDefaultPassword2(1), fresh->AsMemberRecord()->Number(CSH_PASSWORD2));
    delete fresh;
    t->RemoveAll(1);
}

TEST_F(CashierTableTest, DefaultPasswordsAreInTheirRangesAndDistinctForEveryNumber)
{
    // Sets drop duplicates, so 255 entries at the end mean that no two numbers share a password of
    // the same kind.
    std::set<uint32_t> first, second;
    CTableRecord* r = CTableRecord::Create(nullptr, kCashierMembers);
    ASSERT_NE(nullptr, r);
    for (uint32_t n = 1; n <= 255; ++n) {
        SCOPED_TRACE(n);
        // One record is renumbered through the whole range; each SetKey must derive both passwords
        // afresh, or the sets would stay smaller than 255.
        ASSERT_EQ(RC_OK, r->SetKey(n));
        EXPECT_EQ(n, r->GetKey());
        const int64_t p1 = r->Number(CSH_PASSWORD1), p2 = r->Number(CSH_PASSWORD2);
        // Zero is not allowed as a default; the first password has at most six digits and the
        // second at most nine.
        EXPECT_GE(p1, 1);
        EXPECT_LE(p1, 999999);
        EXPECT_GE(p2, 1);
        EXPECT_LE(p2, 999999999);
        first.insert(static_cast<uint32_t>(p1));
        second.insert(static_cast<uint32_t>(p2));
    }
    EXPECT_EQ(255u, first.size());
    EXPECT_EQ(255u, second.size());
    delete r;
}

// Numbering through SetKey derives the passwords; the number member set
// as a value (a file, the dialog, a received record) keeps them.
TEST_F(CashierTableTest, RenumberingThroughTheMemberKeepsThePasswords)
{
    CTableRecord* r = CTableRecord::Create(nullptr, kCashierMembers);
    ASSERT_NE(nullptr, r);
    ASSERT_EQ(RC_OK, r->SetKey(3));
    EXPECT_EQ(CashierDefaultPassword1(3), r->Number(CSH_PASSWORD1));
    // One password is now set by hand and the other is still derived from 3, so the renumbering
    // below is checked against both kinds.
    ASSERT_EQ(RC_OK, SetValue(*r, CSH_PASSWORD2, "424242"));
    ASSERT_EQ(RC_OK, SetValue(*r, CSH_ID, "7"));
    EXPECT_EQ(7u, r->GetKey());
    EXPECT_EQ(CashierDefaultPassword1(3), r->Number(CSH_PASSWORD1));
    EXPECT_EQ(424242, r->Number(CSH_PASSWORD2));
    // The second way to write the number member, as a value and not as text, must leave the
    // passwords alone too.
    r->SetNumber(CSH_ID, 9);
    EXPECT_EQ(9u, r->GetKey());
    EXPECT_EQ(CashierDefaultPassword1(3), r->Number(CSH_PASSWORD1));
    // The framework's numbering gives number 7's defaults.
    ASSERT_EQ(RC_OK, r->SetKey(7));
    // SetKey replaces both passwords, the 424242 set by hand included. Code that fills a record
    // must therefore call SetKey before it sets passwords, not after.
    EXPECT_EQ(CashierDefaultPassword1(7), r->Number(CSH_PASSWORD1));
    EXPECT_EQ(CashierDefaultPassword2(7), r->Number(CSH_PASSWORD2));
    delete r;
}

TEST_F(CashierTableTest, SetMemberConvertsUncheckedAndCutsTheName)
{
    const std::string t25 = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    // SetMember applies no range: number 0 and a seven-digit first password are stored as given,
    // although the defaults stay within six digits. 4000000000 is above the signed 32-bit maximum
    // of 2147483647, so the password must be read as unsigned. Amounts read back with two decimals
    // and quantities with four. Id 88 is one past the last member and gives RC_NO_ATTRIBUTE.
    const struct {
        uint16_t id;
        std::string value;
        ResultCode expected;
        std::string stored;
    } cases[] = {
        {CSH_ID, "0", RC_OK, "0"},
        {CSH_ID, "255", RC_OK, "255"},
        {CSH_TEXT, t25, RC_OK, t25.substr(0, 20)},
        {CSH_PASSWORD1, "1234567", RC_OK, "1234567"},
        {CSH_PASSWORD2, "0", RC_OK, "0"},
        {CSH_PASSWORD2, "4000000000", RC_OK, "4000000000"},
        {CSH_OPEN_BILL, "1", RC_OK, "1"},
        {CSH_CLOSE_BILL, "7", RC_OK, "7"},
        {CSH_LAST_PERMISSION, "1", RC_OK, "1"},
        {33, "-1234.5", RC_OK, "-1234.50"},
        {CSH_LAST_COUNTER, "12", RC_OK, "12.0000"},
        {88, "1", RC_NO_ATTRIBUTE, "<none>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.value);
        CTableRecord* r = CTableRecord::Create(nullptr, kCashierMembers);
        ASSERT_NE(nullptr, r);
        EXPECT_EQ(c.expected, SetValue(*r, c.id, c.value));
        EXPECT_EQ(c.stored, MemberText(*r, c.id));
        delete r;
    }
}

// The passwords are register data: the data file keeps them in clear like
// every member, 505 bytes of values a record, and loads them back.
TEST_F(CashierTableTest, DataFileKeepsEveryMemberAndLoadsBackEqual)
{
    std::unique_ptr<CListedTable> t = Make(TT_CASHIER);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(RC_OK, t->NewRecord());
    // The pointer stays in use after records 1 and 3 are removed; record 2 must remain in the
    // table until the images have been compared.
    CMemberRecord* r = t->PeekByKey(2)->AsMemberRecord();
    // Exactly 20 characters, the full length of the member, so a lost last character would show.
    r->SetText(CSH_TEXT, "Twenty characters!!!");
    r->SetNumber(CSH_PASSWORD1, 987654);
    r->SetNumber(CSH_PASSWORD2, 123456789);
    for (uint16_t id = CSH_FIRST_PERMISSION; id <= CSH_LAST_PERMISSION; ++id)
        r->SetNumber(id, id % 3);
    // Odd members are negative and each magnitude is different: member 32 gets 32000096 and member
    // 33 gets -33000099. Exchanged counters or a lost sign would show in the comparison.
    for (uint16_t id = CSH_DAILY_CUSTOMERS; id <= CSH_LAST_COUNTER; ++id)
        r->SetNumber(id, (id % 2 ? -1 : 1) * int64_t{1000003} * id);
    ASSERT_EQ(RC_OK, t->SaveFileAs("three.csh", 0));
    t->RemoveByKey(1, 1);
    t->RemoveByKey(3, 1);
    ASSERT_EQ(RC_OK, t->SaveFileAs("one.csh", 0));
    // Subtracting the two sizes cancels whatever the file holds besides its records, leaving the
    // two removed records: 2 * 505 = 1010 bytes.
    EXPECT_EQ(2u * 505, fs::file_size("three.csh") - fs::file_size("one.csh"));
    const std::string bytes = testfiles::ReadAll("one.csh");
    testfiles::ExpectFileCarriesMembers(bytes, *t);
    const char password2[] = {'\x15', '\xCD', '\x5B', '\x07'};   // 123456789, little-endian
    // The array has no terminating zero, so the length 4 must be given.
    EXPECT_NE(std::string::npos, bytes.find(std::string(password2, 4)));

    std::unique_ptr<CListedTable> back = Make(TT_CASHIER);
    ASSERT_EQ(RC_OK, back->OpenFile("one.csh"));
    ASSERT_EQ(1, back->GetRecordCount());
    CMemberRecord* b = back->GetAt(0)->AsMemberRecord();
    EXPECT_EQ(0, std::memcmp(r->Image(), b->Image(), 505));
    EXPECT_EQ(987654, b->Number(CSH_PASSWORD1));
    t->RemoveAll(1);
    back->RemoveAll(1);
}

// The CSV export: number, name and the passwords in clear (they are
// register data), then the permissions in the programming table or the
// counters in the report.
TEST_F(CashierTableTest, CsvExportOfBothTypes)
{
    // Counter 87 is set to 70000 below and exported as 7.0000, as quantities are held in
    // ten-thousandths. With its separator and the line end it makes the 6 + 3 = 9 characters cut
    // from the end of the line.
    const std::string last87 = "7.0000";
    const struct {
        int type;
        int mode;
    } cases[] = {{TT_CASHIER, 0}, {TT_CASHIER_REPORT, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        CFieldAttrList attrs;
        attrs.BuildFromEcrAttributes(c.type, c.mode, kCashierEcrRowCount, kCashierEcrRows);
        std::unique_ptr<CListedTable> t = Make(c.type);
        // The table is given the address of a local list, so the list is declared before the table
        // and detached again before either goes away.
        t->SetFieldAttrList(&attrs);
        CRecord* r = nullptr;
        ASSERT_EQ(1, t->CreateRecords(1, &r));
        // The key is set before the defaults are filled in, so that the name and passwords come
        // out as those of cashier 7.
        r->SetKey(7);
        t->InitNewRecord(r);
        r->AsMemberRecord()->SetNumber(33, 125000);
        r->AsMemberRecord()->SetNumber(CSH_LAST_COUNTER, 70000);
        ASSERT_TRUE(t->InsertSortedQuiet(r, 0));
        t->ShowEditor();
        m_ui.fileName = "out.csv";
        m_ui.rangeOk = true;
        m_ui.rangeFirst = 1;
        m_ui.rangeLast = 255;
        ASSERT_EQ(RC_OK, t->ExportRangeCsvCmd(false));
        std::string expected = "7;\"CASHIER7\";" + std::to_string(CashierDefaultPassword1(7)) + ";" +
                               std::to_string(CashierDefaultPassword2(7));
        const std::string line = testfiles::ReadAll("out.csv");
        if (c.mode == 0) {
            // The permissions are exported although the member list never displays them. The whole
            // file is compared, so it must hold this one line and no header.
            for (uint16_t id = CSH_FIRST_PERMISSION; id <= CSH_LAST_PERMISSION; ++id)
                expected += ";0";
            EXPECT_EQ(expected + "\r\n", line);
        } else {
            // The counters follow, amounts with two decimals.
            EXPECT_EQ(expected + ";", line.substr(0, expected.size() + 1));
            // Amounts are held in ten-thousandths as well: 125000 is 12.50. The separators on both
            // sides keep a longer number such as 112.50 from matching.
            EXPECT_NE(std::string::npos, line.find(";12.50;")) << line;
            // Members 32 and 60 are never exchanged: the last counters keep
            // their own columns and the line ends with member 87.
            EXPECT_EQ(";" + last87 + "\r\n", line.substr(line.size() - last87.size() - 3)) << line;
        }
        t->SetFieldAttrList(nullptr);
        t->RemoveAll(1);
    }
}

// Supplies the two texts the expected log line is made of: the operation and the message for
// status 12297. Other ids give an empty string.
CString LogStrings(unsigned id)
{
    switch (id) {
    case IDS_ECR_TRANSMIT_RECORDS: return CString("Transmitting records...");
    case 12297: return CString("\"Cannot change set item data\"");
    default: return CString();
    }
}

std::unique_ptr<IEcrProgress> MakeProgress() { return std::make_unique<CRecordingProgress>(); }

// A record the register refuses is logged by its number, never by the
// values it carries: no password reaches the log.
TEST_F(CashierTableTest, AFailedTransmitLogsTheNumberAndNoPassword)
{
    UseOneSerialPort(3);
    CFakeEcrLink link;
    SetEcrLink(&link);
    const EcrProgressFactory oldFactory = SetEcrProgressFactory(&MakeProgress);
    const StringSourceFn oldStrings = SetStringSource(&LogStrings);
    {
        // The device lives in an inner block and is destroyed before the link is detached and the
        // port list cleared.
        auto device = std::make_unique<CEcrRK4>();
        device->SetComPort(3);
        std::unique_ptr<CListedTable> t = Make(TT_CASHIER);
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(RC_OK, t->NewRecord());
        CMemberRecord* r = t->PeekByKey(2)->AsMemberRecord();
        r->SetNumber(CSH_PASSWORD1, 654321);
        r->SetNumber(CSH_PASSWORD2, 876543219);
        for (int i = 0; i < 3; ++i)
            t->GetAt(i)->SetMark(1);
        device->GetRecordMemberList(TT_CASHIER, false);
        CFakeEcrLink::Answer ok, refused;
        refused.status = 12297;
        // Answers are used in order, so the first record is accepted and the second, cashier 2, is
        // refused. Three saved blocks show that the transmit goes on to the third record after the
        // refusal.
        link.script["SaveChanges"] = {ok, refused};
        // A refused record does not change the result of the transmit; the log is where it shows.
        EXPECT_EQ(RC_OK, device->Transmit(t.get()));
        EXPECT_EQ(3u, link.savedBlocks.size());
        ASSERT_EQ(1u, m_logs.size());
        const std::string& log = m_logs[0];
        EXPECT_NE(std::string::npos, log.find("Transmitting records... (ID = 2) : \"Cannot change set item data\""))
            << log;
        for (int64_t secret : {int64_t{654321}, int64_t{876543219}, r->Number(CSH_PASSWORD1)})
            EXPECT_EQ(std::string::npos, log.find(std::to_string(secret))) << log;
        t->RemoveAll(1);
        device.reset();
    }
    GetEcrDeviceList().Clear();
    // The string source and the progress factory are global, so the previous ones are put back for
    // the tests that follow.
    SetStringSource(oldStrings);
    SetEcrProgressFactory(oldFactory);
    SetEcrLink(nullptr);
    GetSerialPortList().Clear();
}

}  // namespace
