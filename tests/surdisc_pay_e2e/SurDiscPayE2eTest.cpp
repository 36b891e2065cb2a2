// The surcharge/discount and payment roads as the user walks them: the
// program's services, its main window, the New dialog, the tables' dialogs
// and the register device over portavo.dll, all real; the register is the
// simulator behind COM<CASMIRA_E2E_PORT>, whose contents the tests read back
// from its dump file (CASMIRA_SURDISC_PAY_DUMP).
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "records/TableFactory.h"
#include "resources/CasmiraRes.h"
#include "resources/NewTable.h"
#include "resources/Pay.h"
#include "resources/SharedDialogs.h"
#include "resources/SurDisc.h"
#include "tables/Pay/PayTable.h"
#include "tables/SurDisc/SurDiscTable.h"
#include "tests/e2e/TableRoadE2e.h"
#include "tests/records/win/GuiTest.h"

CWinApp g_testApp("Casmira");

namespace {

// A value typed (or a radio button clicked: text null) into the dialog.
using e2e::Typed;

struct Road {
    const char* name;
    const char* newItem;
    int type;
    int templateId;
    UINT receive;
    int setId;
    const char* ext;
    std::vector<Typed> typed;          // into each of two new records
    std::vector<Typed> refused;        // one at a time into the second
    std::vector<const char*> boxes;    // their refusals ("": the exchange's own)
    std::vector<const char*> held;     // what the register's record 2 holds
};

const Road kRoads[] = {
    {"surcharges", "Surcharge/Discount", TT_SUR_DISC, IDD_SUR_DISC, ID_RECV_SURCHARGE, 2, "add",
     {{IDC_SUR_DISC_BY_VALUE, nullptr}, {IDC_SUR_DISC_DISCOUNT, nullptr}, {IDC_SUR_DISC_VALUE, "3.75"},
      {IDC_SUR_DISC_LIMIT, "5"}},
     {{IDC_SUR_DISC_NAME, "ABCDEFGHIJKLMNOPQRSTUVWXY"}},
     {""},
     {" 1=\"AD2\"", " 2=5 3=1 ", " 9=37500"}},
    {"payments", "Payments", TT_PAY, IDD_PAY, ID_RECV_PAYMENT, 3, "pay",
     {{IDC_PAY_RATE, "25.1234"}, {IDC_PAY_COEFFICIENT, "2"}, {IDC_PAY_VIEWING_SCALE, "3"},
      {IDC_PAY_CREDIT, nullptr}},
     {{IDC_PAY_ID, "100"}, {IDC_PAY_ROUNDING_SCALE, "7"}},
     {"Please enter an integer between 1 and 99.", "Bad attribute value!\r\nRounding scale"},
     {" 1=\"PAY2\"", " 2=\"EUR\"", " 3=2 4=251234 ", " 6=3 ", " 11=2 "}},
};

class SurDiscPayRoad : public e2e::TableRoadTest {
protected:
    SurDiscPayRoad() : TableRoadTest("casmira-surdisc-pay-e2e", "CASMIRA_SURDISC_PAY_DUMP")
    {
        m_templateIds = {IDD_SUR_DISC, IDD_PAY};
    }

    void Enter(const Typed& t)
    {
        if (t.text) {
            if (t.control == 1046)
                SetWindowTextA(Field(t.control), t.text);   // past the typing limit
            else
                guitest::Retype(Field(t.control), t.text);
            return;
        }
        // A radio button: checked alone in its group, then clicked.
        HWND button = GetDlgItem(m_recordDlg->m_hWnd, t.control);
        for (HWND w = GetNextDlgGroupItem(m_recordDlg->m_hWnd, button, FALSE); w && w != button;
             w = GetNextDlgGroupItem(m_recordDlg->m_hWnd, w, FALSE))
            SendMessageA(w, BM_SETCHECK, BST_UNCHECKED, 0);
        SendMessageA(button, BM_SETCHECK, BST_CHECKED, 0);
        guitest::Click(*m_recordDlg, t.control);
    }
};

// The seeded register's keys and payments, before the road below empties
// their sets (the suite's tests run in this order on one simulator).
TEST_F(SurDiscPayRoad, SaleReportsComeReadOnlyWithTheCounters)
{
    ASSERT_TRUE(EcrCommand(ID_REPORT_SURCHARGE));
    ASSERT_NE(nullptr, Table());
    EXPECT_EQ(TT_SUR_DISC_REPORT, static_cast<int>(Table()->GetType()));
    EXPECT_NE(0, Table()->IsReport());
    ASSERT_EQ((std::vector<uint32_t>{5}), TableKeys());
    EXPECT_EQ("STAFF", Rec(5)->Text(SD_TEXT));
    const int64_t sold[] = {125000, 30000, 4500000, 60000, 9000000};
    for (uint16_t id = SD_VALUE; id <= SD_MONTHLY_VALUE; ++id)
        EXPECT_EQ(sold[id - SD_VALUE], Rec(5)->Number(id)) << id;
    Command(ID_RECORD_INSERT);   // a read-only table makes no record
    EXPECT_EQ((std::vector<uint32_t>{5}), TableKeys());
    Command(ID_FILE_CLOSE);

    ASSERT_TRUE(EcrCommand(ID_REPORT_PAYMENT));
    ASSERT_NE(nullptr, Table());
    EXPECT_EQ(TT_PAY_REPORT, static_cast<int>(Table()->GetType()));
    ASSERT_EQ((std::vector<uint32_t>{1}), TableKeys());
    EXPECT_EQ("CASH", Rec(1)->Text(PAY_TEXT));
    // The register's fields 23-25 and 34 are the members 21-23 and 32.
    EXPECT_EQ(120000, Rec(1)->Number(21));
    EXPECT_EQ(4560000, Rec(1)->Number(PAY_DAILY_PAYMENTS_VALUE));
    EXPECT_EQ(1000000, Rec(1)->Number(23));
    EXPECT_EQ(99990000, Rec(1)->Number(PAY_LAST_COUNTER));
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
    Command(ID_FILE_CLOSE);
}

TEST_F(SurDiscPayRoad, MadeInTheDialogSavedTransmittedAndReceivedBack)
{
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        m_newItem = road.newItem;
        m_boxes.clear();

        // The register emptied of the set.
        ASSERT_NO_FATAL_FAILURE(NewWithEmptySet(road.type, road.setId));

        // Two records typed in the dialog.
        m_recordDlg = nullptr;
        for (int i = 0; i < 2; ++i) {
            Command(ID_RECORD_INSERT);
            ASSERT_NE(nullptr, m_recordDlg);
            for (const Typed& t : road.typed)
                Enter(t);
            guitest::Click(*m_recordDlg, IDOK);
        }
        ASSERT_EQ((std::vector<uint32_t>{1, 2}), TableKeys());
        EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];

        // Values refused keep the dialog on the old record.
        const std::vector<std::string> typed = Images();
        for (size_t i = 0; i < road.refused.size(); ++i) {
            Command(ID_RECORD_EDIT);
            Enter(road.refused[i]);
            guitest::Click(*m_recordDlg, IDOK);
            ASSERT_EQ(1u, m_boxes.size());
            if (*road.boxes[i]) {
                EXPECT_EQ(road.boxes[i], m_boxes[0]);
            }
            guitest::Click(*m_recordDlg, IDCANCEL);
            m_boxes.clear();
        }
        EXPECT_EQ(typed, Images());

        // Saved, closed, opened by its content.
        ASSERT_NO_FATAL_FAILURE(SaveCloseOpen((std::string("typed.") + road.ext).c_str(), road.type));
        EXPECT_EQ(typed, Images());

        // Transmitted: the register holds what was typed.
        ASSERT_TRUE(EcrCommand(ID_TOOL_TRANSMIT));
        auto held = RegisterSet(road.setId, " ");
        ASSERT_EQ(2u, held.size());
        for (const char* part : road.held)
            EXPECT_NE(std::string::npos, held[2].find(part)) << held[2] << " lacks " << part;
        Command(ID_FILE_CLOSE);

        // Received back: equal to what was sent.
        ASSERT_TRUE(EcrCommand(road.receive));
        ASSERT_NE(nullptr, Table());
        EXPECT_EQ(road.type, static_cast<int>(Table()->GetType()));
        EXPECT_EQ(typed, Images());
        EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
        Command(ID_FILE_CLOSE);
    }
}

}  // namespace
