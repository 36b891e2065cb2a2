// The roads of the direct keys, happy hours and promotions as the user walks
// them: the program's services, its main window, the New dialog, the
// tables' own dialogs and the register device over portavo.dll, all real;
// the register is the simulator behind COM<CASMIRA_E2E_PORT>, whose
// contents the tests read back from its dump file (CASMIRA_KEYS_DUMP).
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
#include "resources/DirectKey.h"
#include "resources/HappyHour.h"
#include "resources/NewTable.h"
#include "resources/Promo.h"
#include "resources/SharedDialogs.h"
#include "tests/e2e/TableRoadE2e.h"
#include "tests/records/win/GuiTest.h"

CWinApp g_testApp("Casmira");

namespace {

using e2e::RoadCase;
using e2e::Typed;

const RoadCase kRoads[] = {
    {TT_DIRECT_KEY, IDD_DIRECT_KEY, ID_RECV_DIRECT_KEY, 15, "keys.dke",
     {{{IDC_DKE_RECORD, "100"}},
      {{IDC_DKE_RECORD, "5"}, {IDC_DKE_PAYMENT, nullptr}},
      {{IDC_DKE_RECORD, "4000000000"}, {IDC_DKE_ADD_TEXT, nullptr}}},
     {IDC_DKE_ID, "561"}, "Please enter an integer between 1 and 560.",
     {"record 0=1 2=100", "record 0=2 1=1 2=5", "record 0=3 1=3 2=4000000000"}},
    {TT_HAPPY_HOUR, IDD_HAPPY_HOUR, ID_RECV_HAPPY_HOUR, 22, "hours.hhr",
     {{{IDC_HHR_START, "8:3"}, {IDC_HHR_END, "12:0"}, {IDC_HHR_MONDAY, nullptr}},
      {{IDC_HHR_START, "12:3"}, {IDC_HHR_END, "23:5"}, {IDC_HHR_ACTIVITY, nullptr}, {IDC_HHR_SUNDAY, nullptr}},
      {{IDC_HHR_START, "0:0"}, {IDC_HHR_END, "1:0"}}},
     {IDC_HHR_START, "12:7"}, "Bad attribute value!\r\nStart time",
     {"record 0=1 1=83 2=120 3=1", "record 0=2 1=123 2=235 9=1 10=1", "record 0=3 2=10"}},
    {TT_PROMO, IDD_PROMO, ID_RECV_PROMOTION, 11, "promotions.prm",
     {{{IDC_PRM_QUALIFYING, "3"}, {IDC_PRM_QUANTITY, "1"}, {IDC_PRM_VALUE, "12.5"}, {IDC_PRM_BY_VALUE, nullptr}},
      {{IDC_PRM_VALUE, "10"}},
      {{IDC_PRM_QUALIFYING, "2.5"}, {IDC_PRM_QUANTITY, "0.5"}}},
     {IDC_PRM_VALUE, "abc"}, "Bad attribute value!\r\nValue",
     {"record 0=1 1=1 2=30000 3=10000 4=125000", "record 0=2 4=100000", "record 0=3 2=25000 3=5000"}},
};

class KeysHoursPromosRoad : public e2e::TableRoadTest {
protected:
    KeysHoursPromosRoad() : TableRoadTest("casmira-keys-e2e", "CASMIRA_KEYS_DUMP") {}

    // No text: the button is checked (the only one of the radio buttons
    // 1075-1078).
    void Type(HWND dlg, const Typed& t) override
    {
        if (t.text) {
            guitest::Retype(GetDlgItem(dlg, t.control), t.text);
            return;
        }
        if (t.control >= 1075 && t.control <= 1078)
            for (int id = 1075; id <= 1078; ++id)
                SendMessageA(GetDlgItem(dlg, id), BM_SETCHECK, BST_UNCHECKED, 0);
        SendMessageA(GetDlgItem(dlg, t.control), BM_SETCHECK, BST_CHECKED, 0);
    }

    void Walk(const RoadCase& c)
    {
        // Made in the dialog, saved, closed, opened by content.
        std::vector<std::string> typed;
        ASSERT_NO_FATAL_FAILURE(TypeAndSave(c, typed, true));

        // Transmitted: the register holds them.
        Range("", "");
        ASSERT_TRUE(EcrCommand(ID_TOOL_TRANSMIT));
        ASSERT_EQ(c.dump, RegisterRecords(c.setId));
        Command(ID_FILE_CLOSE);

        // Received back: the same records; a key range: two of them.
        ASSERT_TRUE(EcrCommand(c.receive));
        ASSERT_NE(nullptr, Table());
        EXPECT_EQ(c.type, Table()->GetType());
        EXPECT_EQ(typed, Images());
        Command(ID_FILE_CLOSE);
        Range("2", "3");
        ASSERT_TRUE(EcrCommand(c.receive));
        ASSERT_NE(nullptr, Table());
        EXPECT_EQ((std::vector<uint32_t>{2, 3}), TableKeys());
        EXPECT_EQ(std::vector<std::string>(typed.begin() + 1, typed.end()), Images());

        // Record 2 deleted in the register; the table keeps it.
        Range("2", "2");
        ASSERT_TRUE(EcrCommand(ID_RECORD_ECRDEL_RANGE));
        EXPECT_EQ((std::vector<std::string>{c.dump[0], c.dump[2]}), RegisterRecords(c.setId));
        EXPECT_EQ((std::vector<uint32_t>{2, 3}), TableKeys());
        EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
        Range("", "");
        Command(ID_FILE_CLOSE);
    }
};

TEST_F(KeysHoursPromosRoad, DirectKeys) { Walk(kRoads[0]); }
TEST_F(KeysHoursPromosRoad, HappyHours) { Walk(kRoads[1]); }
TEST_F(KeysHoursPromosRoad, Promotions) { Walk(kRoads[2]); }

}  // namespace
