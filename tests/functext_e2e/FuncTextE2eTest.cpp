// The functional texts as the user walks them: the program's services, its
// main window, the service-mode password and "New..." dialogs, the set's
// tabbed dialog and the register device over portavo.dll, all real; the
// register is the simulator behind COM<CASMIRA_E2E_PORT>, whose parameters
// and write log the test reads back from its dump file
// (CASMIRA_FUNCTEXT_DUMP). The register's cashier name and a suspended-bills
// text of all 20 characters are seeded for it (tests/e2e/data/tables-road.txt).
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "params/FuncText/FuncTextSet.h"
#include "params/win/TabbedRecordDlg.h"
#include "resources/ParamFuncText.h"
#include "tests/e2e/ParamRoadE2e.h"
#include "tests/records/win/GuiTest.h"

CWinApp g_testApp("Casmira");

namespace {

// The register parameter of each member.
uint32_t ParameterOf(uint16_t member)
{
    if (member <= 26)
        return 301u + member;
    if (member <= 38)
        return 1650u + (member - 27u);
    if (member <= 40)
        return 1664u + (member - 39u);
    return 1700u + (member - 41u);
}

using e2e::RegisterState;

class FuncTextRoad : public e2e::ParamTableRoadTest {
protected:
    FuncTextRoad() : ParamTableRoadTest("casmira-functext-e2e", "CASMIRA_FUNCTEXT_DUMP")
    {
        m_templateId = IDD_FTX;
        m_newItem = "Texts";
    }
    static std::string Held(const RegisterState& reg, uint16_t member)
    {
        auto it = reg.params.find(ParameterOf(member));
        return it != reg.params.end() ? it->second : "\"\"";
    }

    CMemberRecord* Texts() { return Record(TT_FUNC_TEXT); }
    std::vector<std::string> Quoted()
    {
        std::vector<std::string> texts;
        for (uint16_t m = 0; m < kFuncTextCount; ++m)
            texts.push_back(Texts() ? "\"" + Texts()->Text(m) + "\"" : "");
        return texts;
    }
    CTabbedRecordDlg* Dialog()
    {
        auto* dlg = Table() ? dynamic_cast<CTabbedRecordDlg*>(Table()->GetEditor()) : nullptr;
        return dlg && dlg->GetSafeHwnd() && IsWindowVisible(dlg->m_hWnd) ? dlg : nullptr;
    }
    HWND Edit(int page, int control)
    {
        return GetDlgItem(Dialog()->GetPage(page)->PageDialog().m_hWnd, control);
    }
    // A click on the tab, as the user changes pages.
    void SwitchTo(int index)
    {
        HWND tabs = GetDlgItem(Dialog()->m_hWnd, IDC_FTX_TABS);
        ASSERT_NO_FATAL_FAILURE(e2e::ClickTab(tabs, index));
        ASSERT_EQ(index, Dialog()->GetActivePage());
    }
};

// Received: every text the register's, the cashier name and a 20-character
// member 30 included; Close on "Customer texts" stores that page only and
// member 30 as it came.
TEST_F(FuncTextRoad, ReceivedTextsShownWholeAndCloseStoresTheShownPage)
{
    Command(ID_FILE_SERVICE_MODE);
    ASSERT_EQ(1, m_dlg->m_nServiceMode);
    ASSERT_TRUE(EcrCommand(ID_RECV_FUNC_TEXTS));
    ASSERT_NE(nullptr, Texts());
    const RegisterState reg = ReadRegister();
    for (uint16_t m = 0; m < kFuncTextCount; ++m)
        EXPECT_EQ(Held(reg, m), Quoted()[m]) << "member " << m;
    EXPECT_EQ("\"SIM CASHIER\"", Quoted()[FTX_CASHIER_NAME]);
    const std::string suspended = Texts()->Text(FTX_SUSPENDED_BILLS);
    ASSERT_NE(nullptr, Dialog());
    EXPECT_EQ("SIM CASHIER", guitest::Text(Edit(0, IDC_FTX_CASHIER_NAME)));

    SwitchTo(3);
    EXPECT_EQ(suspended, guitest::Text(Edit(3, IDC_FTX_SUSPENDED_BILLS)));
    SwitchTo(2);
    SetWindowTextA(Edit(0, IDC_FTX_TOTAL), "NOT STORED");   // on a hidden page
    guitest::Retype(Edit(2, IDC_FTX_NAME_2), "Customer line 2");
    const std::string total = Texts()->Text(FTX_TOTAL);
    guitest::Click(*Dialog(), IDOK);
    EXPECT_EQ("Customer line 2", Texts()->Text(FTX_NAME_2));
    EXPECT_EQ(total, Texts()->Text(FTX_TOTAL));
    EXPECT_EQ(suspended, Texts()->Text(FTX_SUSPENDED_BILLS));
    guitest::Pump();
    EXPECT_FALSE(IsTableOpen());
    ExpectNoErrors();
}

// A new set typed in, transmitted (never the cashier name, never the promo
// texts' 1662 and 1663) and received back into a new table.
TEST_F(FuncTextRoad, NewSetTypedTransmittedAndReceivedBack)
{
    Command(ID_FILE_SERVICE_MODE);
    ASSERT_EQ(1, m_dlg->m_nServiceMode);
    Command(ID_FILE_NEW);
    ASSERT_NE(nullptr, Texts());
    ASSERT_NE(nullptr, Dialog());
    EXPECT_EQ("CASH", guitest::Text(Edit(0, IDC_FTX_CASH)));

    HWND name = Edit(0, IDC_FTX_CASHIER_NAME);
    EXPECT_TRUE(GetWindowLongA(name, GWL_STYLE) & ES_READONLY);
    guitest::Retype(name, "TYPED NAME");
    EXPECT_EQ("", guitest::Text(name));
    guitest::Retype(Edit(0, IDC_FTX_CASH), "MONEY");
    SwitchTo(3);
    guitest::Retype(Edit(3, IDC_FTX_SUSPENDED_BILLS), "BILLS ON HOLD - 2026");
    guitest::Retype(Edit(3, IDC_FTX_TABLES), "TABLES");
    SwitchTo(0);
    EXPECT_EQ("MONEY", guitest::Text(Edit(0, IDC_FTX_CASH)));
    EXPECT_EQ("BILLS ON HOLD - 2026", Texts()->Text(FTX_SUSPENDED_BILLS));
    guitest::Retype(Edit(0, IDC_FTX_VOID), "CANCEL");   // stored by the transmit

    const size_t before = ReadRegister().writes.size();
    ASSERT_TRUE(EcrCommand(ID_TOOL_TRANSMIT));
    const std::vector<std::string> sent = Quoted();
    EXPECT_EQ("\"CANCEL\"", sent[FTX_VOID]);
    const RegisterState reg = ReadRegister();
    ASSERT_GE(reg.writes.size(), before);
    const std::vector<uint32_t> writes(reg.writes.begin() + static_cast<long>(before), reg.writes.end());
    EXPECT_FALSE(writes.empty());
    for (uint32_t id : {301u, 1662u, 1663u})
        EXPECT_EQ(writes.end(), std::find(writes.begin(), writes.end(), id)) << "wrote " << id;
    for (uint16_t m = 1; m < kFuncTextCount; ++m)
        EXPECT_EQ(sent[m], Held(reg, m)) << "member " << m;
    Command(ID_FILE_CLOSE);
    EXPECT_FALSE(IsTableOpen());

    ASSERT_TRUE(EcrCommand(ID_RECV_FUNC_TEXTS));
    ASSERT_NE(nullptr, Texts());
    const std::vector<std::string> back = Quoted();
    for (uint16_t m = 1; m < kFuncTextCount; ++m)
        EXPECT_EQ(sent[m], back[m]) << "member " << m;
    EXPECT_EQ(Held(ReadRegister(), FTX_CASHIER_NAME), back[FTX_CASHIER_NAME]);
    EXPECT_EQ("\"SIM CASHIER\"", back[FTX_CASHIER_NAME]);
    ExpectNoErrors();
}

}  // namespace
