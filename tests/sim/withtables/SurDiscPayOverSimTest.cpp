// The surcharge/discount keys and payments against the simulator: the
// register's sets as the tables' rows give them, a transmit that the
// receive brings back byte for byte, and the sale reports of a register
// whose keys and payments sold.

#include "TablesOverSim.h"
#include "tables/Pay/PayTable.h"
#include "tables/SurDisc/SurDiscTable.h"

using namespace simtest;

namespace {

struct SetCase {
    int type;
    int reportType;
    uint32_t setId;
};
const SetCase kSets[] = {{TT_SUR_DISC, TT_SUR_DISC_REPORT, 2}, {TT_PAY, TT_PAY_REPORT, 3}};

class SurDiscPayOverSimTest : public TablesOverSimTest {
protected:
    void RegisterTables() override
    {
        ASSERT_TRUE(RegisterSurDiscTables(nullptr));
        ASSERT_TRUE(RegisterPayTables(nullptr));
    }
};

// The register's fields are the used rows, in order, with their types and
// lengths; the unused rows name no field of the register.
TEST_F(SurDiscPayOverSimTest, TheRegisterSetsAreTheTablesUsedRows)
{
    for (const SetCase& c : kSets) {
        SCOPED_TRACE(c.type);
        ASSERT_NO_FATAL_FAILURE(ExpectSetIsTheUsedRows(c.type, c.setId));
    }
}

TEST_F(SurDiscPayOverSimTest, TransmitThenReceiveBackGivesTheSameRecords)
{
    for (const SetCase& c : kSets) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CListedTable> sent = Make(c.type);
        for (uint32_t key : {1u, 7u, 99u}) {
            ASSERT_NO_FATAL_FAILURE(AddMarkedRecord(*sent, key, [&](CMemberRecord* m) {
                if (c.type == TT_SUR_DISC) {
                    m->SetNumber(SD_KIND, 1);
                    m->SetNumber(SD_TYPE, key % 2);
                    m->SetNumber(SD_VALUE, 123456 * key);
                    m->SetNumber(SD_LIMIT, 11);
                } else {
                    m->SetText(PAY_CURRENCY, "CZK");
                    m->SetNumber(PAY_RATE, 251234 * key);
                    m->SetNumber(PAY_COEFFICIENT, 9);
                    m->SetNumber(PAY_VIEWING_SCALE, 3);
                    m->SetNumber(PAY_TYPE, 2);
                    m->SetNumber(PAY_CURRENCY_POS, 1);
                }
            }));
        }
        device->GetRecordMemberList(c.type, false);
        ASSERT_EQ(RC_OK, device->Transmit(sent.get()));
        EXPECT_EQ(3u, stack->contents.sets[c.setId].records.size());

        std::unique_ptr<CListedTable> back = Make(c.type);
        ASSERT_EQ(RC_OK, device->Receive(back.get(), true, 1, 255, false));
        ASSERT_NO_FATAL_FAILURE(ExpectSameRecords(*sent, *back, 3));
        EXPECT_EQ(0, logsShown);
        sent->RemoveAll(1);
        back->RemoveAll(1);
    }
}

// The sale reports bring the counters from the register's fields: the
// key's value from field 9 and its counters from 10-13, the payment's
// counters from 19-34 into members 17-32.
TEST_F(SurDiscPayOverSimTest, SaleReportsBringTheCounters)
{
    struct ReportCase {
        const SetCase* set;
        uint16_t field;
        uint16_t member;
        int64_t value;
    };
    const ReportCase cases[] = {
        {&kSets[0], 9, SD_VALUE, 50000},
        {&kSets[0], 10, SD_DAILY_QTY, 30000},
        {&kSets[0], 13, SD_MONTHLY_VALUE, -4500000},
        {&kSets[1], 19, 17, 20000},
        {&kSets[1], 24, PAY_DAILY_PAYMENTS_VALUE, 12345600},
        {&kSets[1], 32, PAY_MONTHLY_PAYMENTS_VALUE, 99990000},
        {&kSets[1], 34, PAY_LAST_COUNTER, 7},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.set->type) + " field " + std::to_string(c.field));
        sim::RecordSet& set = stack->contents.sets[c.set->setId];
        set.records.clear();
        sim::Record r = set.Blank();
        r[0] = sim::LE(5, 1);
        r[1] = sim::Bytes(20, ' ');
        r[c.field] = sim::LE(static_cast<uint64_t>(c.value), 8);
        set.records[5] = r;
        std::unique_ptr<CListedTable> report = Make(c.set->reportType);
        device->GetRecordMemberList(c.set->reportType, false);
        ASSERT_EQ(RC_OK, device->Receive(report.get(), true, 1, 255, false));
        ASSERT_EQ(1, report->GetRecordCount());
        CMemberRecord* got = report->GetAt(0)->AsMemberRecord();
        EXPECT_EQ(5u, got->GetKey());
        EXPECT_EQ(c.value, got->Number(c.member));
        report->RemoveAll(1);
    }
    EXPECT_EQ(0, logsShown);
}

}  // namespace
