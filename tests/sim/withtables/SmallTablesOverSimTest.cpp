// The linked PLUs, additional texts and sale units against the simulator:
// the register's sets as the tables' rows give them, and a transmit that
// the receive brings back byte for byte.

#include "TablesOverSim.h"
#include "tables/AddText/AddTextTable.h"
#include "tables/LinkPlu/LinkPluTable.h"
#include "tables/SaleUnit/SaleUnitTable.h"

using namespace simtest;

namespace {

struct SetCase {
    int type;
    uint32_t setId;
};
const SetCase kSets[] = {{TT_LINK_PLU, 10}, {TT_SALE_UNIT, 12}, {TT_ADD_TEXT, 16}};

class SmallTablesOverSimTest : public TablesOverSimTest {
protected:
    void RegisterTables() override
    {
        ASSERT_TRUE(RegisterLinkPluTables(nullptr));
        ASSERT_TRUE(RegisterAddTextTables(nullptr));
        ASSERT_TRUE(RegisterSaleUnitTables(nullptr));
    }
};

TEST_F(SmallTablesOverSimTest, TheRegisterSetsAreTheTablesRows)
{
    for (const SetCase& c : kSets) {
        SCOPED_TRACE(c.type);
        ASSERT_NO_FATAL_FAILURE(ExpectSetIsTheRows(c.type, c.setId));
    }
}

TEST_F(SmallTablesOverSimTest, TransmitThenReceiveBackGivesTheSameRecords)
{
    for (const SetCase& c : kSets) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CListedTable> sent = Make(c.type);
        for (uint32_t key : {1u, 7u, 15u}) {
            ASSERT_NO_FATAL_FAILURE(AddMarkedRecord(*sent, key, [&](CMemberRecord* m) {
                if (c.type == TT_LINK_PLU) {
                    m->SetNumber(LPL_MASTER, 999980 + key);
                    m->SetNumber(LPL_LINKED1 + 5, 999999);
                    m->SetNumber(LPL_LINKED1 + 2, key);
                }
            }));
        }
        device->GetRecordMemberList(c.type, false);
        ASSERT_EQ(RC_OK, device->Transmit(sent.get()));
        EXPECT_EQ(3u, stack->contents.sets[c.setId].records.size());

        std::unique_ptr<CListedTable> back = Make(c.type);
        ASSERT_EQ(RC_OK, device->Receive(back.get(), true, 1, 65535, false));
        ASSERT_NO_FATAL_FAILURE(ExpectSameRecords(*sent, *back, 3));
        EXPECT_EQ(0, logsShown);
        sent->RemoveAll(1);
        back->RemoveAll(1);
    }
}

// The register holds a link whose master PLU the table refuses: the record
// comes with its master as the table's default, the rest as sent.
TEST_F(SmallTablesOverSimTest, AReceivedMasterOutOfRangeIsRefusedByTheMember)
{
    sim::RecordSet& set = stack->contents.sets[10];
    sim::Record r = set.Blank();
    r[0] = sim::LE(4, 2);
    r[1] = sim::LE(1000000, 4);
    r[2] = sim::LE(77, 4);
    set.records[4] = r;
    std::unique_ptr<CListedTable> back = Make(TT_LINK_PLU);
    device->GetRecordMemberList(TT_LINK_PLU, false);
    ASSERT_EQ(RC_OK, device->Receive(back.get(), true, 1, 65535, false));
    ASSERT_EQ(1, back->GetRecordCount());
    CMemberRecord* got = back->GetAt(0)->AsMemberRecord();
    EXPECT_EQ(4u, got->GetKey());
    EXPECT_EQ(1, got->Number(LPL_MASTER));
    EXPECT_EQ(77, got->Number(LPL_LINKED1));
    back->RemoveAll(1);
}

}  // namespace
