// The roads of the customer texts, descriptive texts and link texts as the
// user walks them: the program's services, its main window, the New dialog,
// the tables' own dialogs and the register device over portavo.dll, all
// real; the register is the simulator behind COM<CASMIRA_E2E_PORT>, whose
// contents the tests read back from its dump file (CASMIRA_TEXTS_DUMP).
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
#include "resources/CasmiraRes.h"
#include "resources/CustText.h"
#include "resources/DescText.h"
#include "resources/LinkText.h"
#include "resources/NewTable.h"
#include "resources/SharedDialogs.h"
#include "tests/e2e/TableRoadE2e.h"
#include "tests/records/win/GuiTest.h"

CWinApp g_testApp("Casmira");

namespace {

using e2e::RoadCase;
using e2e::Typed;

const RoadCase kRoads[] = {
    {TT_DESC_TEXT, IDD_DESC_TEXT, ID_RECV_DESCR_TEXT, 13, "texts.dtx",
     {{{IDC_DTX_TEXT, "FRESH BREAD"}}, {{IDC_DTX_TEXT, ""}}, {{IDC_DTX_TEXT, "ABCDEFGHIJKLMNOPQRSTUVWX"}}},
     {IDC_DTX_ID, "0"}, "Please enter an integer between 1 and 65535.",
     {"record 0=1 1=\"FRESH BREAD\"", "record 0=2", "record 0=3 1=\"ABCDEFGHIJKLMNOPQRSTUVWX\""}, 0, 0},
    {TT_LINK_TEXT, IDD_LINK_TEXT, ID_RECV_LINK_TEXT, 14, "links.ltx",
     {{{IDC_LTX_MASTER, "100"}, {IDC_LTX_LINKED1, "200"}, {IDC_LTX_LINKED1 + 5, "65535"}},
      {{IDC_LTX_MASTER, "999999"}},
      {{IDC_LTX_LINKED1 + 2, "7"}}},
     {IDC_LTX_LINKED1 + 1, "70000"}, "Please enter an integer between 0 and 65535.",
     {"record 0=1 1=100 2=200 7=65535", "record 0=2 1=999999", "record 0=3 1=1 4=7"}, 0, 0},
    {TT_CUST_TEXT, IDD_CUST_TEXT, ID_RECV_CUSTOMER_TEXT, 17, "texts.ctx",
     {{{IDC_CTX_TEXT1, "WELCOME"}, {IDC_CTX_TEXT1 + 4, "GOOD BYE"}},
      {{IDC_CTX_TEXT1 + 1, ""}},
      {{IDC_CTX_ID, "999999999"}}},
     {IDC_CTX_ID, "1000000000"}, "Please enter an integer between 1 and 999999999.",
     {"record 0=1 1=\"WELCOME\" 2=\"CUSTTEXT\" 3=\"CUSTTEXT\" 4=\"CUSTTEXT\" 5=\"GOOD BYE\"",
      "record 0=2 1=\"CUSTTEXT\" 3=\"CUSTTEXT\" 4=\"CUSTTEXT\" 5=\"CUSTTEXT\"",
      "record 0=999999999 1=\"CUSTTEXT\" 2=\"CUSTTEXT\" 3=\"CUSTTEXT\" 4=\"CUSTTEXT\" 5=\"CUSTTEXT\""},
     4 + 5 * 24, 24},   // text 6 stays in the file
};

class TextTablesRoad : public e2e::TableRoadTest {
protected:
    TextTablesRoad() : TableRoadTest("casmira-texts-e2e", "CASMIRA_TEXTS_DUMP") {}

    void Walk(const RoadCase& c)
    {
        // Made in the dialog, saved, closed, opened by content: every byte
        // kept.
        std::vector<std::string> typed;
        std::vector<uint32_t> keys;
        ASSERT_NO_FATAL_FAILURE(TypeAndSave(c, typed, false, &keys));

        // Transmitted: the register holds them.
        ASSERT_TRUE(EcrCommand(ID_TOOL_TRANSMIT));
        EXPECT_EQ(c.dump, RegisterRecords(c.setId));
        Command(ID_FILE_CLOSE);

        // Received back: the same records, but for what never travels.
        std::vector<std::string> sent = typed;
        for (std::string& image : sent)
            image.replace(c.homeAt, c.homeLength, c.homeLength, '\0');
        ASSERT_TRUE(EcrCommand(c.receive));
        ASSERT_NE(nullptr, Table());
        EXPECT_EQ(c.type, Table()->GetType());
        EXPECT_EQ(sent, Images());
        EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
        Command(ID_FILE_CLOSE);

        // A range: only the middle record.
        Range(std::to_string(keys[1]), std::to_string(keys[1]));
        ASSERT_TRUE(EcrCommand(c.receive));
        ASSERT_NE(nullptr, Table());
        EXPECT_EQ(std::vector<std::string>{sent[1]}, Images());

        // The middle record deleted in the register: the others stay.
        ASSERT_TRUE(EcrCommand(ID_RECORD_ECRDEL_RANGE));
        EXPECT_EQ((std::vector<std::string>{c.dump[0], c.dump[2]}), RegisterRecords(c.setId));
        EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
        Range("", "");
        Command(ID_FILE_CLOSE);
    }
};

TEST_F(TextTablesRoad, DescriptiveTexts) { Walk(kRoads[0]); }
TEST_F(TextTablesRoad, LinkTexts) { Walk(kRoads[1]); }
TEST_F(TextTablesRoad, CustomerTexts) { Walk(kRoads[2]); }

}  // namespace
