// The customers, the report-only sale reports and the financial report
// against the simulator: the register's sets as the tables' rows give them,
// customers sent and received back byte for byte, each report received from
// a seeded register (and refused to be sent back), and the financial report
// asked for in training mode and filled from the answer.

#include "TablesOverSim.h"
#include "tables/Customer/CustomerTable.h"
#include "tables/FinReport/FinReportTable.h"
#include "tables/Reports/ReportTables.h"

using namespace simtest;

namespace {

// The request dialog as the user answers it: training mode, OK.
int AskTraining(int, CRecord* record)
{
    // The answer is passed as a typed value: a buffer is filled with one byte of type MT_BYTE,
    // then stored in the record's mode member.
    CMemberValueBuf v;
    const uint8_t training = 1;
    FillMemberValue(v, MT_BYTE, 1, &training, 1);
    record->SetMember(FIN_MODE, &v);
    // 1 stands for OK and lets the read go on; Cancel below returns 2.
    return 1;
}
// Leaves the record untouched; the return value alone makes the receive end with RC_CANCELLED.
int Cancel(int, CRecord*) { return 2; }

class CustomerReportsOverSimTest : public TablesOverSimTest {
protected:
    void RegisterTables() override
    {
        ASSERT_TRUE(RegisterCustomerTables(nullptr));
        ASSERT_TRUE(RegisterReportTables());
        // AskTraining becomes the request dialog of the financial report, so the read runs without
        // a user. The last test replaces it with Cancel.
        ASSERT_TRUE(RegisterFinReportTables(nullptr, &AskTraining));
    }
};

// Pairs a table type of the program with the number of the simulator's record set that holds its
// records.
struct ReportCase {
    int type;
    uint32_t setId;
};
const ReportCase kReports[] = {
    {TT_TABLE_REPORT, 5}, {TT_CASHIER_PAY_REPORT, 24}, {TT_HOUR_REPORT, 25}, {TT_ZREPORT_TIME, 27}};

TEST_F(CustomerReportsOverSimTest, TheRegisterSetsAreTheTablesRows)
{
    // The helper's own ASSERT would only leave the helper; this wrapper ends the test as well.
    // Customers are compared by their used rows, the reports below by their full rows.
    ASSERT_NO_FATAL_FAILURE(ExpectSetIsTheUsedRows(TT_CUSTOMER, 6));
    for (const ReportCase& c : kReports) {
        SCOPED_TRACE(c.type);
        ASSERT_NO_FATAL_FAILURE(ExpectSetIsTheRows(c.type, c.setId));
    }
}

TEST_F(CustomerReportsOverSimTest, CustomersSentComeBackTheSame)
{
    std::unique_ptr<CListedTable> sent = Make(TT_CUSTOMER);
    // The keys include a nine-digit one, to show that large customer numbers survive the link.
    for (uint32_t key : {1u, 77u, 999999999u}) {
        ASSERT_NO_FATAL_FAILURE(AddMarkedRecord(*sent, key, [&](CMemberRecord* m) {
            // The remainder keeps the discount within 0-100: keys 1, 77 and 999999999 give 1, 77
            // and 9.
            m->SetNumber(CST_DISCOUNT, key % 101);
            m->SetNumber(CST_OTHER_DISCOUNT, 1);
            m->SetNumber(CST_CREDIT_LIMIT, 123456);
            // A negative amount checks that the sign survives both directions.
            m->SetNumber(CST_CREDIT_VALUE, -123400);
        }));
    }
    // Prepares the device's member list for this table type before the transmit that uses it.
    device->GetRecordMemberList(TT_CUSTOMER, false);
    ASSERT_EQ(RC_OK, device->Transmit(sent.get()));
    ASSERT_EQ(3u, stack->contents.sets[6].records.size());
    // On the link the name is field 1.
    EXPECT_EQ(std::string("CUSTOMER77"),
              std::string(reinterpret_cast<const char*>(stack->contents.sets[6].records[77][1].data()), 10));

    std::unique_ptr<CListedTable> back = Make(TT_CUSTOMER);
    ASSERT_EQ(RC_OK, device->Receive(back.get(), true, 1, kCustomerMax, false));
    ASSERT_NO_FATAL_FAILURE(ExpectSameRecords(*sent, *back, 3));
    EXPECT_EQ(0, logsShown);
    sent->RemoveAll(1);
    back->RemoveAll(1);
}

TEST_F(CustomerReportsOverSimTest, EachReportIsReceivedAndNeverSent)
{
    for (const ReportCase& c : kReports) {
        SCOPED_TRACE(c.type);
        sim::RecordSet& set = stack->contents.sets[c.setId];
        for (uint32_t key : {1u, 3u}) {
            sim::Record r = set.Blank();
            // The key is encoded in the length the set declares for its first field, which lets
            // one loop serve all four reports.
            r[0] = sim::LE(key, set.fields[0].length);
            if (c.type == TT_ZREPORT_TIME) {
                r[2] = sim::Bytes{'1', '7', '1', '2', '2', '6'};
                // The value is the key plus one, so the record with key 3 must show 4 below and
                // cannot be mistaken for its key.
                r[1] = sim::LE(key + 1, 1);
            } else {
                // The amount sits in field 3 for the cashier payments and in field 2 for the
                // others. Key 3 gives 120000 * 3 = 360000, the number expected below.
                r[c.type == TT_CASHIER_PAY_REPORT ? 3 : 2] = sim::LE(120000 * key, 8);
            }
            set.records[key] = r;
        }
        std::unique_ptr<CListedTable> back = Make(c.type);
        ASSERT_EQ(RC_OK, device->Receive(back.get(), true, 1, 65535, false));
        ASSERT_EQ(2, back->GetRecordCount());
        // Records were planted under keys 1 and 3, so index 1 must be the one with key 3.
        CMemberRecord* second = back->GetAt(1)->AsMemberRecord();
        EXPECT_EQ(3u, second->GetKey());
        if (c.type == TT_ZREPORT_TIME) {
            EXPECT_EQ("171226", second->Text(RTR_DAILY_DATE));
            EXPECT_EQ(4, second->Number(RTR_SET));
        } else {
            EXPECT_EQ(360000, second->Number(c.type == TT_CASHIER_PAY_REPORT ? 3 : 2));
        }
        // Marks the full key range first, so the refusal is not simply the result of having
        // nothing to send.
        back->MarkRange(0, 0xFFFFFFFFu, 1);
        EXPECT_EQ(RC_NOT_SUPPORTED, back->Transmit(0));
        back->RemoveAll(1);
    }
}

TEST_F(CustomerReportsOverSimTest, TheFinancialReportIsAskedInTrainingModeAndFilled)
{
    // The report values are planted by field number. Counts carry four decimals, so 120000 means
    // 12, while field 75 has no member and must be dropped without disturbing its neighbours.
    stack->contents.finReport[1] = sim::LinkVal{0, sim::LE(123450000, 8)};     // GT1
    stack->contents.finReport[32] = sim::LinkVal{1, sim::LE(120000, 8)};       // sales: 12
    stack->contents.finReport[62] = sim::LinkVal{1, sim::LE(30000, 8)};        // credit payments: 3
    stack->contents.finReport[75] = sim::LinkVal{0, sim::LE(990000, 8)};       // no member
    stack->contents.finReport[101] = sim::LinkVal{6, sim::Bytes{'1', '7', '1', '2', '2', '6'}};
    CFinReportTable t;
    ASSERT_EQ(RC_OK, device->Receive(&t, true, 0, 0, false));
    // back() on an empty vector is undefined, so the log is checked first.
    ASSERT_FALSE(stack->contents.executed.empty());
    // Mode 1 in the executed request is the value AskTraining stored, which proves the dialog's
    // answer reached the register.
    EXPECT_EQ("financial report type 0 mode 1", stack->contents.executed.back());
    CFinReportRecord* r = t.GetOne();
    EXPECT_EQ(1, r->Number(FIN_MODE));
    EXPECT_EQ(0, r->Number(FIN_RESULT));
    EXPECT_EQ(123450000, r->Number(FIN_GT1));
    EXPECT_EQ(120000, r->Number(FIN_SALES_COUNT));
    EXPECT_EQ(30000, r->Number(FIN_CREDIT_PAY_COUNT));
    EXPECT_EQ("171226", r->Text(FIN_LAST_DATE));
    for (uint16_t id = 64; id <= 88; ++id)
        EXPECT_EQ(0, r->Number(id)) << id;   // field 75 went nowhere
    // Cancel in the request dialog ends the read with nothing run.
    SetTableRequestDialog(TT_FIN_REPORT, &Cancel);
    // Remembers how many requests have run so far; an equal count after the cancelled read shows
    // that nothing was sent.
    const size_t ran = stack->contents.executed.size();
    CFinReportTable cancelled;
    EXPECT_EQ(RC_CANCELLED, device->Receive(&cancelled, true, 0, 0, false));
    EXPECT_EQ(ran, stack->contents.executed.size());
}

}  // namespace
