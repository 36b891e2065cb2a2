// The direct keys, happy hours and promotions against the simulator: the
// register's sets as the tables' rows give them, and a transmit that the
// receive brings back byte for byte, whole and as a key range.

#include "TablesOverSim.h"
#include "tables/DirectKey/DirectKeyTable.h"
#include "tables/HappyHour/HappyHourTable.h"
#include "tables/Promo/PromoTable.h"

using namespace simtest;

namespace {

struct SetCase {
    int type;
    uint32_t setId;
};
const SetCase kSets[] = {{TT_DIRECT_KEY, 15}, {TT_HAPPY_HOUR, 22}, {TT_PROMO, 11}};

class KeysHoursPromosOverSimTest : public TablesOverSimTest {
protected:
    void RegisterTables() override
    {
        ASSERT_TRUE(RegisterDirectKeyTables(nullptr));
        ASSERT_TRUE(RegisterHappyHourTables(nullptr));
        ASSERT_TRUE(RegisterPromoTables(nullptr));
    }
};

TEST_F(KeysHoursPromosOverSimTest, TheRegisterSetsAreTheTablesRows)
{
    for (const SetCase& c : kSets) {
        SCOPED_TRACE(c.type);
        ASSERT_NO_FATAL_FAILURE(ExpectSetIsTheRows(c.type, c.setId));
    }
}

// Valid records with every member away from its default.
void Fill(int type, CMemberRecord* m, uint32_t key)
{
    if (type == TT_DIRECT_KEY) {
        m->SetNumber(DKE_SET_TYPE, key % 4);
        m->SetNumber(DKE_RECORD, 4000000000u + key);
    } else if (type == TT_HAPPY_HOUR) {
        m->SetNumber(HHR_START, 10 * key + 3);
        m->SetNumber(HHR_END, 235);
        m->SetNumber(HHR_MONDAY + key, 1);
        m->SetNumber(HHR_ACTIVITY, 1);
    } else {
        m->SetNumber(PRM_TYPE, key % 2);
        m->SetNumber(PRM_QUALIFYING, 30000 * key);
        m->SetNumber(PRM_QUANTITY, 10000);
        m->SetNumber(PRM_VALUE, 123456 + key);   // four decimals
    }
}

TEST_F(KeysHoursPromosOverSimTest, TransmitThenReceiveBackGivesTheSameRecords)
{
    for (const SetCase& c : kSets) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CListedTable> sent = Make(c.type);
        for (uint32_t key : {1u, 2u, 4u}) {
            ASSERT_NO_FATAL_FAILURE(AddMarkedRecord(*sent, key, [&](CMemberRecord* m) { Fill(c.type, m, key); }));
        }
        device->GetRecordMemberList(c.type, false);
        ASSERT_EQ(RC_OK, device->Transmit(sent.get()));
        EXPECT_EQ(3u, stack->contents.sets[c.setId].records.size());

        std::unique_ptr<CListedTable> back = Make(c.type);
        ASSERT_EQ(RC_OK, device->Receive(back.get(), true, 1, 65535, false));
        ASSERT_NO_FATAL_FAILURE(ExpectSameRecords(*sent, *back, 3));

        // A key range: 2 to 4 brings two of them.
        std::unique_ptr<CListedTable> part = Make(c.type);
        ASSERT_EQ(RC_OK, device->Receive(part.get(), false, 2, 4, false));
        ASSERT_EQ(2, part->GetRecordCount());
        EXPECT_EQ(2u, part->GetAt(0)->GetKey());
        EXPECT_EQ(4u, part->GetAt(1)->GetKey());
        EXPECT_EQ(0, logsShown);
        sent->RemoveAll(1);
        back->RemoveAll(1);
        part->RemoveAll(1);
    }
}

}  // namespace
