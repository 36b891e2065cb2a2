// The cashiers' roads as the user walks them: the program's services, its
// main window, the New dialog, the cashier dialog and the register device
// over portavo.dll, all real; the register is the simulator behind
// COM<CASMIRA_E2E_PORT>, whose contents the tests read back from its dump
// file (CASMIRA_CASHIER_DUMP). The register starts with one cashier that has
// counted (number 200); the road adds numbers 1 and 2.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/win/CasmiraDlg.h"
#include "records/ListedTable.h"
#include "records/MemberTable.h"
#include "records/TableFactory.h"
#include "records/Translation.h"
#include "resources/Cashier.h"
#include "resources/CasmiraRes.h"
#include "resources/NewTable.h"
#include "resources/SharedDialogs.h"
#include "tables/Cashier/CashierTable.h"
#include "tests/e2e/TableRoadE2e.h"
#include "tests/records/win/GuiTest.h"

CWinApp g_testApp("Casmira");

namespace {

constexpr int kCashierSet = 4;

class CashierRoad : public e2e::TableRoadTest {
protected:
    CashierRoad() : TableRoadTest("casmira-cashier-e2e", "CASMIRA_CASHIER_DUMP")
    {
        m_newType = TT_CASHIER;
        m_templateId = IDD_CASHIER;
    }

    std::string Image(uint32_t key)
    {
        CMemberRecord* r = Rec(key);
        return r ? std::string(reinterpret_cast<const char*>(r->Image()), kCashierImageSize) : std::string();
    }
    // The register's cashiers as the simulator wrote them: key -> line.
    std::map<uint32_t, std::string> RegisterCashiers() { return RegisterSet(kCashierSet); }
};

TEST_F(CashierRoad, SaleReportComesReadOnlyWithTheCounters)
{
    ASSERT_TRUE(EcrCommand(ID_REPORT_CASHIER));
    ASSERT_NE(nullptr, Table());
    EXPECT_EQ(TT_CASHIER_REPORT, static_cast<int>(Table()->GetType()));
    EXPECT_NE(0, Table()->IsReport());
    CMemberRecord* seeded = Rec(200);
    ASSERT_NE(nullptr, seeded);
    EXPECT_EQ("SEEDED CLERK", seeded->Text(CSH_TEXT));
    EXPECT_EQ(111111, seeded->Number(CSH_PASSWORD1));
    EXPECT_EQ(222222222, seeded->Number(CSH_PASSWORD2));
    EXPECT_EQ(150000, seeded->Number(33));    // daily value of customer serving
    EXPECT_EQ(30000, seeded->Number(59));     // daily openings of drawer 2
    EXPECT_EQ(2500000, seeded->Number(61));   // monthly value of customer serving
    EXPECT_EQ(70000, seeded->Number(CSH_LAST_COUNTER));
    EXPECT_EQ(0, seeded->Number(CSH_DAILY_CUSTOMERS));
    // A read-only table makes no new record.
    const int count = Table()->GetRecordCount();
    Command(ID_RECORD_INSERT);
    EXPECT_EQ(count, Table()->GetRecordCount());
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
}

TEST_F(CashierRoad, MadeInTheDialogSavedTransmittedAndReceivedBack)
{
    Command(ID_FILE_NEW);
    ASSERT_NE(nullptr, Table());
    ASSERT_EQ(TT_CASHIER, Table()->GetType());

    // Cashier 1: typed name and passwords, R mode, closes all bills.
    Command(ID_RECORD_INSERT);
    ASSERT_NE(nullptr, m_recordDlg);
    EXPECT_EQ("CASHIER1", guitest::Text(Item(IDC_CSH_NAME)));
    guitest::Retype(Item(IDC_CSH_NAME), "ANNA");
    guitest::Retype(Item(IDC_CSH_PASSWORD1), "123456");
    guitest::Retype(Item(IDC_CSH_PASSWORD2), "987654321");
    SendMessageA(Item(IDC_CSH_R_MODE), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(Item(IDC_CSH_CLOSE_NONE), BM_SETCHECK, BST_UNCHECKED, 0);
    SendMessageA(Item(IDC_CSH_CLOSE_ALL), BM_SETCHECK, BST_CHECKED, 0);
    guitest::Click(*m_recordDlg, IDOK);

    // Cashier 2: its number's passwords.
    Command(ID_RECORD_INSERT);
    EXPECT_EQ("2", guitest::Text(Item(IDC_CSH_ID)));
    guitest::Retype(Item(IDC_CSH_NAME), "BOB");
    guitest::Click(*m_recordDlg, IDOK);
    ASSERT_EQ(2, Table()->GetRecordCount());
    ASSERT_NE(nullptr, Rec(2));
    EXPECT_EQ(CashierDefaultPassword1(2), Rec(2)->Number(CSH_PASSWORD1));
    const std::string one = Image(1), two = Image(2);

    // Saved, closed, opened by content.
    ASSERT_NO_FATAL_FAILURE(SaveCloseOpen("cashiers.csh", TT_CASHIER));
    EXPECT_EQ(one, Image(1));
    EXPECT_EQ(two, Image(2));

    // Transmitted: the register holds them, passwords and permissions.
    ASSERT_TRUE(EcrCommand(ID_TOOL_TRANSMIT));
    std::map<uint32_t, std::string> held = RegisterCashiers();
    EXPECT_EQ("record 0=1 1=\"ANNA\" 2=123456 3=987654321 4=1 22=2", held[1]);
    EXPECT_EQ("record 0=2 1=\"BOB\" 2=" + std::to_string(CashierDefaultPassword1(2)) +
                  " 3=" + std::to_string(CashierDefaultPassword2(2)),
              held[2]);
    EXPECT_EQ(1u, held.count(200));
    Command(ID_FILE_CLOSE);

    // Received back: the same cashiers, and the register's own.
    ASSERT_TRUE(EcrCommand(ID_RECV_CASHIER));
    ASSERT_NE(nullptr, Table());
    EXPECT_EQ(TT_CASHIER, Table()->GetType());
    EXPECT_EQ(one, Image(1));
    EXPECT_EQ(two, Image(2));
    ASSERT_NE(nullptr, Rec(200));
    EXPECT_EQ(111111, Rec(200)->Number(CSH_PASSWORD1));
    EXPECT_EQ(0, Rec(200)->Number(33));   // the programming table takes no counters
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
    Command(ID_FILE_CLOSE);
}

}  // namespace
