// The main window's view of the current table is the table factory's
// current table: one current table for the whole program.
#include <gtest/gtest.h>

#include "app/win/FrameSeams.h"
#include "records/TableFactory.h"

namespace {

// A table without records of its own.
class CPlainTable : public CEditedTable {
public:
    using CEditedTable::CEditedTable;
    // Answers that no record was made, so the table stays empty and a record count of 0 is
    // certain.
    int CreateRecords(uint32_t, CRecord**) override { return 0; }
};

// The maker the factory calls for the registered type. The limit comes from the factory's type
// information, which is where the 64 checked below originates.
CEditedTable* MakePlainTable(int type, const TableTypeInfo& info)
{
    auto* table = new CPlainTable(type);
    table->SetMaxRecords(info.maxRecords);
    return table;
}

class FrameSeamsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetFrameTable(nullptr);
        ASSERT_TRUE(RegisterTableClass(kType, &MakePlainTable));
    }
    void TearDown() override
    {
        // Closed before the class is unregistered, so no table outlives its maker.
        CloseCurrentTable();
        RegisterTableClass(kType, nullptr);
    }
    static constexpr int kType = 1;   // DPTs: a list table of 64 records at most
};

TEST_F(FrameSeamsTest, DefaultViewFollowsTheFactorysCurrentTable)
{
    // Fetched before any table exists and used to the end: the view must ask the factory on each
    // call and keep no table.
    IFrameTable& frame = GetFrameTable();
    EXPECT_FALSE(frame.GetState().open);
    EXPECT_EQ(frame.GetTableWindow(), nullptr);

    ASSERT_EQ(CreateTable(kType), 0);
    CEditedTable* table = GetCurrentTable();
    // Only compared, never used as a window.
    HWND window = reinterpret_cast<HWND>(static_cast<intptr_t>(0x1234));
    table->SetTableWindow(window);
    FrameTableState state = frame.GetState();
    EXPECT_TRUE(state.open);
    EXPECT_EQ(state.type, kType);
    EXPECT_EQ(state.recordCount, 0);
    EXPECT_EQ(state.maxRecords, 64);
    EXPECT_EQ(frame.GetTableWindow(), window);
    EXPECT_EQ(frame.GetEditor(), nullptr);   // no editor made
    // Taken back before closing, so the table does not close with a handle that is no window.
    table->SetTableWindow(nullptr);

    CloseCurrentTable();
    EXPECT_FALSE(frame.GetState().open);
}

TEST_F(FrameSeamsTest, AnInstalledViewAnswersUntilNullRestoresTheDefault)
{
    class CFixed : public IFrameTable {
    public:
        FrameTableState GetState() override
        {
            FrameTableState s;
            s.open = true;
            s.type = 150;
            return s;
        }
        HWND GetTableWindow() override { return nullptr; }
        CWnd* GetEditor() override { return nullptr; }
    } fixed;
    SetFrameTable(&fixed);
    EXPECT_EQ(GetFrameTable().GetState().type, 150);
    // The installed view is a local object, so it must be out before the test returns.
    SetFrameTable(nullptr);
    EXPECT_FALSE(GetFrameTable().GetState().open);
}

}  // namespace
