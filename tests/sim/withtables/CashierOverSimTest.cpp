// The cashiers against the simulator: the register's set as the table's
// rows give it, a transmit that the receive brings back byte for byte, and
// the sale report of a register that has counted.

#include "TablesOverSim.h"
#include "tables/Cashier/CashierTable.h"

using namespace simtest;

namespace {

constexpr uint32_t kCashierSet = 4;

class CashierOverSimTest : public TablesOverSimTest {
protected:
    void RegisterTables() override
    {
        ASSERT_TRUE(RegisterCashierTables(nullptr));
    }
};

// Every used row is a field of the register's set with its type and length
// (the drawer counters, fields 68 and 96, being numbers); unused rows are
// no field of it.
TEST_F(CashierOverSimTest, TheRegisterSetIsTheTablesUsedRows)
{
    ExpectSetIsTheUsedRows(kCashierEcrRows, kCashierEcrRowCount, kCashierSet);
}

TEST_F(CashierOverSimTest, TransmitThenReceiveBackGivesTheSameCashiers)
{
    std::unique_ptr<CListedTable> sent = Make(TT_CASHIER);
    for (uint32_t key : {1u, 7u, 255u}) {
        ASSERT_NO_FATAL_FAILURE(AddMarkedRecord(*sent, key, [&](CMemberRecord* m) {
            for (uint16_t id = CSH_FIRST_PERMISSION; id <= CSH_LAST_PERMISSION; ++id)
                m->SetNumber(id, (id + key) % 2);
            m->SetNumber(CSH_CLOSE_BILL, 2);
        }));
    }
    device->GetRecordMemberList(TT_CASHIER, false);
    ASSERT_EQ(RC_OK, device->Transmit(sent.get()));
    ASSERT_EQ(3u, stack->contents.sets[kCashierSet].records.size());
    // The register holds the passwords as sent.
    EXPECT_EQ(sim::LE(CashierDefaultPassword2(7), 4), stack->contents.sets[kCashierSet].records[7].at(3));

    std::unique_ptr<CListedTable> back = Make(TT_CASHIER);
    ASSERT_EQ(RC_OK, device->Receive(back.get(), true, 1, 255, false));
    ASSERT_EQ(kCashierImageSize, sent->GetAt(0)->AsMemberRecord()->Members().ImageSize());
    ASSERT_NO_FATAL_FAILURE(ExpectSameRecords(*sent, *back, 3));
    EXPECT_EQ(0, logsShown);
    sent->RemoveAll(1);
    back->RemoveAll(1);
}

// A register that has counted: the report brings every exchanged counter,
// the drawer openings as numbers; the customer-serving counters are never
// asked for and stay 0.
TEST_F(CashierOverSimTest, TheSaleReportBringsTheCounters)
{
    sim::RecordSet& set = stack->contents.sets[kCashierSet];
    for (uint32_t k : {2u, 5u}) {
        sim::Record r = set.Blank();
        r[0] = sim::LE(k, 1);
        const std::string name = "CLERK " + std::to_string(k);
        r[1] = sim::Bytes(name.begin(), name.end());
        r[1].resize(20, 0);
        r[2] = sim::LE(111111 * k, 4);
        for (uint16_t f = 42; f <= 96; ++f)
            if (f != 69)
                r[f] = sim::LE(10000u * f + k, 8);
        set.records[k] = r;
    }
    std::unique_ptr<CListedTable> report = Make(TT_CASHIER_REPORT);
    device->GetRecordMemberList(TT_CASHIER_REPORT, false);
    ASSERT_EQ(RC_OK, device->Receive(report.get(), true, 1, 255, false));
    ASSERT_EQ(2, report->GetRecordCount());
    CMemberRecord* five = report->PeekByKey(5)->AsMemberRecord();
    ASSERT_NE(nullptr, five);
    EXPECT_EQ("CLERK 5", five->Text(CSH_TEXT));
    EXPECT_EQ(555555, five->Number(CSH_PASSWORD1));
    EXPECT_EQ(10000 * 42 + 5, five->Number(33));
    EXPECT_EQ(10000 * 68 + 5, five->Number(59));
    EXPECT_EQ(10000 * 70 + 5, five->Number(61));
    EXPECT_EQ(10000 * 96 + 5, five->Number(CSH_LAST_COUNTER));
    EXPECT_EQ(0, five->Number(CSH_DAILY_CUSTOMERS));
    EXPECT_EQ(0, five->Number(CSH_MONTHLY_CUSTOMERS));
    EXPECT_EQ(0, logsShown);
    report->RemoveAll(1);
}

}  // namespace
