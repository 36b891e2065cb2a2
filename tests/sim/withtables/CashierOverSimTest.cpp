// The cashiers against the simulator: the register's set as the table's
// rows give it, a transmit that the receive brings back byte for byte, and
// the sale report of a register that has counted.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "HostStack.h"
#include "withcomm/EngineLink.h"
#include "comm/EcrDevice.h"
#include "comm/EcrLink.h"
#include "comm/EcrRK4.h"
#include "comm/SerialPort.h"
#include "records/LogFile.h"
#include "records/TableFactory.h"
#include "sim/Contents.h"
#include "tables/Cashier/CashierTable.h"
#include "tests/comm/OnePort.h"
#include "tests/records/TestTable.h"

using namespace simtest;

namespace {

constexpr uint32_t kCashierSet = 4;

class CashierOverSimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseOneSerialPort(4);
        ASSERT_TRUE(RegisterCashierTables(nullptr));
        oldLauncher = SetLogLauncher([this](const std::string& name) {
            ++logsShown;
            std::remove(name.c_str());
        });
        stack = std::make_unique<HostStack>();
        link = std::make_unique<EngineLink>(stack->host);
        SetEcrLink(link.get());
        device = std::make_unique<CEcrRK4>();
        device->SetComPort(4);
    }
    void TearDown() override
    {
        device.reset();
        GetEcrDeviceList().Clear();
        SetEcrLink(nullptr);
        SetLogLauncher(oldLauncher);
        GetSerialPortList().Clear();
    }
    static std::unique_ptr<CListedTable> Make(int type)
    {
        return std::unique_ptr<CListedTable>(
            dynamic_cast<CListedTable*>(GetTableCreator(type)(type, *FindTableTypeInfo(type))));
    }

    testtable::CFakeUi ui;
    std::unique_ptr<HostStack> stack;
    std::unique_ptr<EngineLink> link;
    std::unique_ptr<CEcrRK4> device;
    LogLauncher oldLauncher;
    int logsShown = 0;
};

// Every used row is a field of the register's set with its type and length
// (the drawer counters, fields 68 and 96, being numbers); unused rows are
// no field of it.
TEST_F(CashierOverSimTest, TheRegisterSetIsTheTablesUsedRows)
{
    const std::vector<sim::FieldDef> fields = sim::BuiltInFields(kCashierSet);
    size_t next = 0;
    for (int i = 0; i < kCashierEcrRowCount; ++i) {
        const EcrAttrRow row = kCashierEcrRows[i];
        SCOPED_TRACE(row.fieldId);
        if (!row.use)
            continue;
        ASSERT_LT(next, fields.size());
        const sim::FieldDef& f = fields[next++];
        EXPECT_EQ(+row.fieldId, +f.id);
        EXPECT_EQ(+row.type, +f.type);
        EXPECT_EQ(+row.length, +f.length);
    }
    EXPECT_EQ(fields.size(), next);
}

TEST_F(CashierOverSimTest, TransmitThenReceiveBackGivesTheSameCashiers)
{
    std::unique_ptr<CListedTable> sent = Make(TT_CASHIER);
    for (uint32_t key : {1u, 7u, 255u}) {
        CRecord* r = nullptr;
        ASSERT_EQ(1, sent->CreateRecords(1, &r));
        r->SetKey(key);
        sent->InitNewRecord(r);
        CMemberRecord* m = r->AsMemberRecord();
        for (uint16_t id = CSH_FIRST_PERMISSION; id <= CSH_LAST_PERMISSION; ++id)
            m->SetNumber(id, (id + key) % 2);
        m->SetNumber(CSH_CLOSE_BILL, 2);
        r->SetMark(1);
        ASSERT_TRUE(sent->InsertSortedQuiet(r, 0));
    }
    device->GetRecordMemberList(TT_CASHIER, false);
    ASSERT_EQ(RC_OK, device->Transmit(sent.get()));
    ASSERT_EQ(3u, stack->contents.sets[kCashierSet].records.size());
    // The register holds the passwords as sent.
    EXPECT_EQ(sim::LE(CashierDefaultPassword2(7), 4), stack->contents.sets[kCashierSet].records[7].at(3));

    std::unique_ptr<CListedTable> back = Make(TT_CASHIER);
    ASSERT_EQ(RC_OK, device->Receive(back.get(), true, 1, 255, false));
    ASSERT_EQ(3, back->GetRecordCount());
    for (int i = 0; i < 3; ++i) {
        CMemberRecord* a = sent->GetAt(i)->AsMemberRecord();
        CMemberRecord* b = back->GetAt(i)->AsMemberRecord();
        EXPECT_EQ(0, std::memcmp(a->Image(), b->Image(), kCashierImageSize)) << "record " << a->GetKey();
    }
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
