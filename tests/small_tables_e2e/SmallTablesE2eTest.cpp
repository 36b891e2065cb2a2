// The roads of the linked PLUs, additional texts and sale units as the user
// walks them: the program's services, its main window, the New dialog, the
// tables' own dialogs and the register device over portavo.dll, all real;
// the register is the simulator behind COM<CASMIRA_E2E_PORT>, whose
// contents the tests read back from its dump file (CASMIRA_SMALL_DUMP).
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/win/CasmiraDlg.h"
#include "records/ListedTable.h"
#include "records/MemberTable.h"
#include "records/TableFactory.h"
#include "records/Translation.h"
#include "resources/AddText.h"
#include "resources/CasmiraRes.h"
#include "resources/LinkPlu.h"
#include "resources/NewTable.h"
#include "resources/SaleUnit.h"
#include "resources/SharedDialogs.h"
#include "tests/e2e/TableRoadE2e.h"
#include "tests/records/win/GuiTest.h"

CWinApp g_testApp("Casmira");

namespace {

using e2e::RoadCase;
using e2e::Typed;

const RoadCase kRoads[] = {
    {TT_LINK_PLU, IDD_LINK_PLU, ID_RECV_LINK_PLU, 10, "links.lpl",
     {{{IDC_LPL_MASTER, "100"}, {IDC_LPL_LINKED1, "200"}, {IDC_LPL_LINKED1 + 5, "999999"}},
      {{IDC_LPL_MASTER, "300"}}},
     {IDC_LPL_MASTER, "0"}, "Bad attribute value!\r\nMaster PLU",
     {"record 0=1 1=100 2=200 7=999999", "record 0=2 1=300"}},
    {TT_ADD_TEXT, IDD_ADD_TEXT, ID_RECV_ADD_TEXT, 16, "texts.atx",
     {{{IDC_ATX_TEXT, "WELCOME"}}, {{IDC_ATX_TEXT, "THANK YOU"}}},
     {IDC_ATX_ID, "300"}, "Please enter an integer between 0 and 255.",
     {"record 0=1 1=\"WELCOME\"", "record 0=2 1=\"THANK YOU\""}},
    {TT_SALE_UNIT, IDD_SALE_UNIT, ID_RECV_SALE_UNIT, 12, "units.uni",
     {{{IDC_UNI_TEXT, "kg"}}, {{IDC_UNI_TEXT, "pcs"}}},
     {IDC_UNI_ID, "16"}, "Bad attribute value!\r\nRecord ID",
     {"record 0=1 1=\"kg\"", "record 0=2 1=\"pcs\""}},
};

class SmallTablesRoad : public e2e::TableRoadTest {
protected:
    SmallTablesRoad() : TableRoadTest("casmira-small-e2e", "CASMIRA_SMALL_DUMP") {}

    void Walk(const RoadCase& c)
    {
        // Made in the dialog, saved, closed, opened by content.
        std::vector<std::string> typed;
        ASSERT_NO_FATAL_FAILURE(TypeAndSave(c, typed));

        // Transmitted: the register holds them.
        ASSERT_TRUE(EcrCommand(ID_TOOL_TRANSMIT));
        EXPECT_EQ(c.dump, RegisterRecords(c.setId));
        Command(ID_FILE_CLOSE);

        // Received back: the same records.
        ASSERT_TRUE(EcrCommand(c.receive));
        ASSERT_NE(nullptr, Table());
        EXPECT_EQ(c.type, Table()->GetType());
        EXPECT_EQ(typed, Images());
        EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
        Command(ID_FILE_CLOSE);
    }
};

TEST_F(SmallTablesRoad, LinkedPlus) { Walk(kRoads[0]); }
TEST_F(SmallTablesRoad, AdditionalTexts) { Walk(kRoads[1]); }
TEST_F(SmallTablesRoad, SaleUnits) { Walk(kRoads[2]); }

}  // namespace
