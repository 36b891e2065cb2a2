/*
 * Checks how the state of the open table (type, record count, limit, marks) decides the menu id,
 * the state of menu items, the toolbar and the single-record classification. The item functions
 * return a list of changes, which Index turns into a map so that Cmd and Rec can look up one entry
 * by command id or by position. An item missing from the list fails the test, so an expectation
 * also proves that the code under test set that item. The tests share no state; each builds its
 * own FrameTableState.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/FrameState.h"
#include "resources/CasmiraRes.h"

namespace {

// The resulting state of every changed item, keyed by place and id.
std::map<std::pair<int, unsigned>, ItemState> Index(const std::vector<MenuItemChange>& changes)
{
    std::map<std::pair<int, unsigned>, ItemState> m;
    // A later change to the same item overwrites an earlier one, so the tests see the state left
    // after the whole list. The place is part of the key because a position such as 3 could
    // otherwise collide with a command id.
    for (const MenuItemChange& c : changes)
        m[{static_cast<int>(c.place), c.idOrPos}] = c.state;
    return m;
}

ItemState Cmd(const std::map<std::pair<int, unsigned>, ItemState>& m, unsigned id)
{
    auto it = m.find({static_cast<int>(ItemPlace::Command), id});
    // EXPECT rather than ASSERT, because gtest's fatal assertions can't be used in a function that
    // returns a value. The next line must therefore handle the missing entry itself and not
    // dereference end().
    EXPECT_NE(it, m.end()) << "command " << id << " not set";
    return it == m.end() ? ItemState::Removed : it->second;
}

ItemState Rec(const std::map<std::pair<int, unsigned>, ItemState>& m, unsigned pos)
{
    auto it = m.find({static_cast<int>(ItemPlace::RecordPosition), pos});
    EXPECT_NE(it, m.end()) << "record position " << pos << " not set";
    return it == m.end() ? ItemState::Removed : it->second;
}

FrameTableState Table(int type, int records, int max, int marked)
{
    // Fields not set here, such as exportMarkedOffered and convertOffered, keep their defaults; a
    // test that needs them sets them afterwards.
    FrameTableState t;
    t.open = true;
    t.type = type;
    t.recordCount = records;
    t.maxRecords = max;
    t.markedCount = marked;
    return t;
}

}  // namespace

TEST(FrameState, MenuByState)
{
    struct Case { bool open; int type; bool service; int menu; };
    // Types 150 and 221 get the same menus as no open table, 152 normally and 265 in service mode.
    // The other open types here get 230 or 266.
    const Case cases[] = {
        {false, 0, false, 152}, {false, 0, true, 265},
        {true, 0, false, 230},  {true, 149, true, 266},
        {true, 105, false, 230},
        {true, 150, false, 152}, {true, 221, true, 265},
    };
    for (const Case& c : cases) {
        FrameTableState t;
        t.open = c.open;
        t.type = c.type;
        EXPECT_EQ(SelectMenuId(t, c.service), c.menu) << c.open << " " << c.type << " " << c.service;
    }
}

TEST(FrameState, FileItems)
{
    auto none = Index(FileItemStates(false, false));
    EXPECT_EQ(Cmd(none, ID_FILE_CLOSE), ItemState::Grayed);
    EXPECT_EQ(Cmd(none, ID_FILE_SAVE), ItemState::Grayed);
    EXPECT_EQ(Cmd(none, ID_FILE_SAVE_AS), ItemState::Grayed);
    // Service mode runs opposite to the file items: enabled when both arguments are false, grayed
    // when both are true.
    EXPECT_EQ(Cmd(none, ID_FILE_SERVICE_MODE), ItemState::Enabled);
    auto open = Index(FileItemStates(true, true));
    EXPECT_EQ(Cmd(open, ID_FILE_SAVE), ItemState::Enabled);
    EXPECT_EQ(Cmd(open, ID_FILE_SERVICE_MODE), ItemState::Grayed);
}

TEST(FrameState, NoTableGraysExportAndImport)
{
    auto m = Index(MenuSelectStates(FrameTableState()));
    EXPECT_EQ(Cmd(m, ID_FILE_EXPORT), ItemState::Grayed);
    EXPECT_EQ(Cmd(m, ID_FILE_IMPORT), ItemState::Grayed);
}

TEST(FrameState, FullPluTableGraysInsert)
{
    auto m = Index(MenuSelectStates(Table(0, 999999, 999999, 0)));
    EXPECT_EQ(Cmd(m, ID_RECORD_INSERT), ItemState::Grayed);
    EXPECT_EQ(Cmd(m, ID_RECORD_ECRDEL_ALL), ItemState::Enabled);
    // Type 1 has records and room for more, yet deleting all is grayed, so that item depends on
    // the type and not just on the count.
    auto dpt = Index(MenuSelectStates(Table(1, 5, 999999, 0)));
    EXPECT_EQ(Cmd(dpt, ID_RECORD_INSERT), ItemState::Enabled);
    EXPECT_EQ(Cmd(dpt, ID_RECORD_ECRDEL_ALL), ItemState::Grayed);
}

// The one-record tables (parameter sets, logos, requests) hold their
// maximum: Insert is grayed wherever a menu carries it.
TEST(FrameState, TableAtItsMaximumGraysInsert)
{
    // The limit is reached when records equal max: 63 of 64 leaves Insert enabled, 64 of 64 grays
    // it. A max of -1 needs its own check, since comparing 1 >= -1 would count the table as full.
    const struct {
        int type;
        int records;
        int max;
        ItemState insert;
    } cases[] = {
        {150, 1, 1, ItemState::Grayed},    // program mode parameters
        {160, 1, 1, ItemState::Grayed},    // service mode parameters
        {152, 1, 1, ItemState::Grayed},    // text logo
        {153, 1, 1, ItemState::Grayed},    // graphical logo
        {201, 1, 1, ItemState::Grayed},    // a report request
        {152, 0, 1, ItemState::Enabled},
        {213, 1, -1, ItemState::Enabled},  // no limit
        {1, 64, 64, ItemState::Grayed},
        {1, 63, 64, ItemState::Enabled},
    };
    for (const auto& c : cases) {
        auto m = Index(MenuSelectStates(Table(c.type, c.records, c.max, 0)));
        EXPECT_EQ(Cmd(m, ID_RECORD_INSERT), c.insert) << c.type << " " << c.records << " of " << c.max;
    }
}

TEST(FrameState, EmptyPluTableGraysTheRecordPopups)
{
    auto m = Index(MenuSelectStates(Table(0, 0, 999999, 0)));
    // These entries are popups, which are addressed by position instead of by command id.
    for (unsigned pos : {1u, 3u, 6u, 7u})
        EXPECT_EQ(Rec(m, pos), ItemState::Grayed) << pos;
    EXPECT_EQ(Cmd(m, ID_RECORD_EDIT), ItemState::Grayed);
    EXPECT_EQ(Cmd(m, ID_RECORD_ATTRIBUTES), ItemState::Enabled);
    // Removed must be reported as a change; an absent entry would return the same value from Cmd
    // but fail its lookup check.
    EXPECT_EQ(Cmd(m, ID_RECORD_RECALCULATE), ItemState::Removed);
}

TEST(FrameState, MarksDecideTheSelectedItems)
{
    FrameTableState t = Table(0, 10, 999999, 1);
    t.exportMarkedOffered = true;
    t.convertOffered = true;
    auto one = Index(MenuSelectStates(t));
    EXPECT_EQ(Cmd(one, ID_RECORD_EDIT), ItemState::Enabled);
    EXPECT_EQ(Cmd(one, ID_RECORD_DELETE_SELECTED), ItemState::Enabled);
    EXPECT_EQ(Cmd(one, ID_FILE_EXPORT_SELECTED), ItemState::Enabled);
    EXPECT_EQ(Cmd(one, ID_RECORD_RECALCULATE), ItemState::Enabled);
    // Only the mark count changes between the two calls. Edit needs exactly one marked record
    // here, while transmitting the selection still works with two.
    t.markedCount = 2;
    auto two = Index(MenuSelectStates(t));
    EXPECT_EQ(Cmd(two, ID_RECORD_EDIT), ItemState::Grayed);
    EXPECT_EQ(Cmd(two, ID_RECORD_TRANSMIT_SELECTED), ItemState::Enabled);
}

TEST(FrameState, ReportTableWithRecordsAndNoMarks)
{
    auto m = Index(MenuSelectStates(Table(105, 4, 999999, 0)));
    EXPECT_EQ(Rec(m, 3), ItemState::Enabled);
    EXPECT_EQ(Cmd(m, ID_RECORD_PRINT_SELECTED), ItemState::Grayed);
    // With 4 of 999999 records the limit plays no part; Insert is grayed because of the type.
    EXPECT_EQ(Cmd(m, ID_RECORD_INSERT), ItemState::Grayed);
    EXPECT_EQ(Cmd(m, ID_FILE_IMPORT), ItemState::Grayed);
    for (unsigned pos : {1u, 6u, 7u})
        EXPECT_EQ(Rec(m, pos), ItemState::Grayed) << pos;
}

TEST(FrameState, ToolBar)
{
    ToolBarState none = SelectToolBarState(FrameTableState());
    EXPECT_FALSE(none.saveEnabled);
    EXPECT_EQ(none.receiveTransmit, ButtonShow::Hide);
    for (int type : {150, 155, 161, 220, 221})
        EXPECT_EQ(SelectToolBarState(Table(type, 1, 1, 0)).receiveTransmit, ButtonShow::Show) << type;
    // 162 is the first number past the 150 to 161 range, so it catches an upper bound set one too
    // high.
    for (int type : {0, 105, 162, 212})
        EXPECT_EQ(SelectToolBarState(Table(type, 1, 1, 0)).receiveTransmit, ButtonShow::Leave) << type;
    // An open table with no records can still be saved.
    EXPECT_TRUE(SelectToolBarState(Table(0, 0, 1, 0)).saveEnabled);
}

// The single-record types are the register's parameter sets: 150 to 161,
// 220 and 221, and no other number.
TEST(FrameState, SingleRecordTypesAreTheParameterSets)
{
    // The sweep crosses every edge of the ranges, such as 149/150, 161/162, 219/220 and 221/222,
    // and includes a negative type.
    for (int type = -1; type <= 300; ++type) {
        bool expected = (type >= 150 && type <= 161) || type == 220 || type == 221;
        EXPECT_EQ(IsSingleRecordType(type), expected) << type;
    }
}
