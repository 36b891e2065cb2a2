// The customer, descriptive and link texts against the simulator: the
// register's sets as the tables' rows give them, a transmit that the
// receive brings back byte for byte, and customer text 6 that never travels.

#include "TablesOverSim.h"
#include "tables/CustText/CustTextTable.h"
#include "tables/DescText/DescTextTable.h"
#include "tables/LinkText/LinkTextTable.h"

using namespace simtest;

namespace {

// Pairs a table type with the number of the register's set that holds its records; the round trip
// looks the set up in the simulator's contents by that number.
struct SetCase {
    int type;
    uint32_t setId;
};
const SetCase kSets[] = {{TT_DESC_TEXT, 13}, {TT_LINK_TEXT, 14}, {TT_CUST_TEXT, 17}};

class TextTablesOverSimTest : public TablesOverSimTest {
protected:
    void RegisterTables() override
    {
        ASSERT_TRUE(RegisterCustTextTables(nullptr));
        ASSERT_TRUE(RegisterDescTextTables(nullptr));
        ASSERT_TRUE(RegisterLinkTextTables(nullptr));
    }
};

TEST_F(TextTablesOverSimTest, TheRegisterSetsAreTheTablesRows)
{
    for (const SetCase& c : kSets) {
        SCOPED_TRACE(c.type);
        ASSERT_NO_FATAL_FAILURE(ExpectSetIsTheRows(c.type, c.setId));
    }
}

TEST_F(TextTablesOverSimTest, TransmitThenReceiveBackGivesTheSameRecords)
{
    for (const SetCase& c : kSets) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<CListedTable> sent = Make(c.type);
        // Key 65535 is the upper end of the full receive below, and of the three keys just 7 lies
        // within 2 to 100, the range of the partial one.
        for (uint32_t key : {1u, 7u, 65535u}) {
            ASSERT_NO_FATAL_FAILURE(AddMarkedRecord(*sent, key, [&](CMemberRecord* m) {
                // Descriptive texts match neither branch, so they travel with their default
                // values.
                if (c.type == TT_LINK_TEXT) {
                    // The remainder keeps the master at 999998 or below whatever the key: 1 gives
                    // 999991, 7 gives 999997, and 65535, with remainder 6, gives 999996.
                    m->SetNumber(LTX_MASTER, 999990 + key % 9);
                    m->SetNumber(LTX_LINKED1 + 5, 65535);
                    m->SetNumber(LTX_LINKED1 + 2, key);
                } else if (c.type == TT_CUST_TEXT) {
                    m->SetText(CTX_TEXT1 + 4, "Line five of " + std::to_string(key));
                    m->SetText(CTX_TEXT1 + 5, "");   // text 6 stays home, so it is empty both sides
                }
            }));
        }
        device->GetRecordMemberList(c.type, false);
        ASSERT_EQ(RC_OK, device->Transmit(sent.get()));
        EXPECT_EQ(3u, stack->contents.sets[c.setId].records.size());

        std::unique_ptr<CListedTable> back = Make(c.type);
        ASSERT_EQ(RC_OK, device->Receive(back.get(), true, 1, 65535, false));
        // Whole images are compared, so members the fill never touched must come back equal too.
        ASSERT_NO_FATAL_FAILURE(ExpectSameRecords(*sent, *back, 3));
        // A range: only the records inside it.
        std::unique_ptr<CListedTable> part = Make(c.type);
        ASSERT_EQ(RC_OK, device->Receive(part.get(), false, 2, 100, false));
        ASSERT_EQ(1, part->GetRecordCount());
        EXPECT_EQ(7u, part->GetAt(0)->GetKey());
        // The counter runs over the whole test, so zero here also covers the sets already walked.
        EXPECT_EQ(0, logsShown);
        sent->RemoveAll(1);
        back->RemoveAll(1);
        part->RemoveAll(1);
    }
}

TEST_F(TextTablesOverSimTest, CustomerTextSixNeverTravels)
{
    std::unique_ptr<CListedTable> sent = Make(TT_CUST_TEXT);
    ASSERT_NO_FATAL_FAILURE(AddMarkedRecord(*sent, 3, [](CMemberRecord* m) {
        m->SetText(CTX_TEXT1 + 5, "Only in the file");
    }));
    device->GetRecordMemberList(TT_CUST_TEXT, false);
    ASSERT_EQ(RC_OK, device->Transmit(sent.get()));
    const sim::RecordSet& set = stack->contents.sets[17];
    ASSERT_EQ(1u, set.records.size());
    const sim::Record& held = set.records.begin()->second;
    // The record maps field ids to bytes. Id 6 must be absent altogether, not present with an
    // empty value.
    EXPECT_EQ(0u, held.count(6));
    EXPECT_EQ(6u, held.size());

    std::unique_ptr<CListedTable> back = Make(TT_CUST_TEXT);
    ASSERT_EQ(RC_OK, device->Receive(back.get(), true, 1, 999999999, false));
    ASSERT_EQ(1, back->GetRecordCount());
    CMemberRecord* b = back->GetAt(0)->AsMemberRecord();
    // The fill left text five alone, so this is the default the new record was given, carried to
    // the register and back.
    EXPECT_EQ("CUSTTEXT", b->Text(CTX_TEXT1 + 4));
    EXPECT_EQ("", b->Text(CTX_TEXT1 + 5));
    sent->RemoveAll(1);
    back->RemoveAll(1);
}

}  // namespace
