// The journal tables against the simulated register: a text journal whose
// line counter runs over 65535 on the way comes in whole and shows every
// line once; a binary one shows none; the clear request empties the
// register's journal.
#include "TablesOverSim.h"

#include "tables/Journal/JournalLines.h"
#include "tables/Journal/JournalTables.h"

namespace {

class JournalOverSimTest : public simtest::TablesOverSimTest {
protected:
    void RegisterTables() override { ASSERT_TRUE(RegisterJournalTables(nullptr)); }
    sim::Contents& Contents() { return stack->contents; }
    std::unique_ptr<CEditedTable> MakeTable(int type)
    {
        return std::unique_ptr<CEditedTable>(GetTableCreator(type)(type, *FindTableTypeInfo(type)));
    }
};

TEST_F(JournalOverSimTest, TextJournalAcrossTheCounterWrap)
{
    std::string err;
    // 48 lines a block; the counter passes 65535 in the third block.
    ASSERT_TRUE(sim::LoadContents("journal 1 width 29 start 65400\njgenerate 1 200\n", Contents(), &err)) << err;
    auto table = MakeTable(TT_JOURNAL_TEXT);
    ASSERT_EQ(RC_OK, device->Receive(table.get(), true, 0, 0, false));
    auto* journal = dynamic_cast<CJournalTable*>(table.get());
    ASSERT_NE(nullptr, journal);
    EXPECT_EQ(2 + 4, journal->GetRecordCount()) << "directory, request, four further blocks";
    const CJournalLines lines = ShownJournalLines(journal->GetAt(0));
    ASSERT_EQ(200u, lines.Count());
    for (size_t i = 0; i < lines.Count(); ++i)
        ASSERT_EQ(Contents().journal[1].lines[i], lines.Text(i)) << i;

    auto clear = MakeTable(TT_JOURNAL_INFO_TEXT);
    ASSERT_EQ(RC_OK, device->Transmit(clear.get()));
    EXPECT_EQ(0, dynamic_cast<CJournalInfoTable*>(clear.get())->GetRequest()->Result());
    EXPECT_TRUE(Contents().journal[1].lines.empty());
}

TEST_F(JournalOverSimTest, BinaryJournalShowsNoLine)
{
    std::string err;
    ASSERT_TRUE(sim::LoadContents("journal 0 width 29\njgenerate 0 60\n", Contents(), &err)) << err;
    auto table = MakeTable(TT_JOURNAL_BINARY);
    ASSERT_EQ(RC_OK, device->Receive(table.get(), true, 0, 0, false));
    EXPECT_EQ(3, table->GetRecordCount()) << "directory, request, one further block";
    EXPECT_EQ(0u, ShownJournalLines(table->GetAt(0)).Count());
}

} // namespace
