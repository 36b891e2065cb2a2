// The fiscal core parameters and the master currency settings as the user
// walks them: the program's services, its main window, the "New..." and
// service-mode password dialogs, the sets' own dialogs, their files and the
// parameter road over portavo.dll, all real; the register is the shared
// simulator behind COM<CASMIRA_E2E_PORT>, whose parameters and write log the
// tests read back from its dump file (CASMIRA_FISCCORE_DUMP).
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "params/FiscCore/FiscCoreSet.h"
#include "params/FiscCore/win/FiscCoreDlg.h"
#include "params/ProgMode/ProgModeSet.h"
#include "resources/ParamFiscCore.h"
#include "tests/e2e/ParamRoadE2e.h"
#include "tests/records/win/GuiTest.h"

// Drives two parameter sets through the same round: edit in the dialog, save, close, reopen,
// transmit, then close and receive from the register. Closing before each reopen or receive makes
// the later checks read the file or the register instead of values left in memory. The simulated
// register keeps its parameters between steps, so what one set transmits can be received by
// another. The two tests also split the parameter ids between them: the master currency may write
// only 1 to 11, the fiscal core only ids above 11.
CWinApp g_testApp("Casmira");

namespace {

using e2e::RegisterState;

class FiscCoreRoad : public e2e::ParamRoadTest {
protected:
    FiscCoreRoad() : ParamRoadTest("casmira-fisccore-e2e", "CASMIRA_FISCCORE_DUMP") {}
};

// Gives nullptr when the dialog is not the fiscal core's, since the cast then fails. The controls
// sit on child page dialogs, so GetDlgItem has to be asked of the page, not of the outer dialog.
HWND PageItem(CDialog* dlg, int page, int id)
{
    auto* core = dynamic_cast<CFiscCoreDlg*>(dlg);
    return core ? GetDlgItem(core->GetPage(page)->PageDialog().m_hWnd, id) : nullptr;
}

// A click on the tab, as the user changes pages.
void SwitchTo(CDialog* dlg, int page)
{
    // The click goes through the tab control, and the active page is then read from the dialog,
    // which shows that the dialog itself followed the click.
    ASSERT_NO_FATAL_FAILURE(e2e::ClickTab(GetDlgItem(dlg->m_hWnd, IDC_FCP_TABS), page));
    ASSERT_EQ(page, dynamic_cast<CFiscCoreDlg*>(dlg)->GetActivePage());
}

using e2e::ReadAll;

// Has to be a text that the saved file, the dump and the logs would not hold for another reason,
// because the test searches them for it.
constexpr const char* kPassword = "FISCALSECRET";

TEST_F(FiscCoreRoad, FiscalCoreFromNewToTheRegisterAndBack)
{
    Command(ID_FILE_SERVICE_MODE);   // the "New..." dialog lists the set in service mode
    ASSERT_EQ(1, m_dlg->m_nServiceMode);
    NewTable("Fiscal core flags", TT_FISC_CORE);
    CDialog* dlg = Editor(IDD_FCP);
    ASSERT_NE(nullptr, dlg);
    EXPECT_EQ("0.0900", guitest::Text(PageItem(dlg, 0, IDC_FCP_EXCHANGE_RATE)));
    guitest::Retype(PageItem(dlg, 0, IDC_FCP_EXCHANGE_RATE), "2.5000");
    guitest::Retype(PageItem(dlg, 0, IDC_FCP_SEC_CURRENCY_TEXT), "USD");
    SwitchTo(dlg, 1);
    // CB_SETCURSEL sends the parent no CBN_SELCHANGE, so the choice has to be picked up from the
    // control itself. Index 2 is also the number kept in the record.
    SendMessageA(PageItem(dlg, 1, IDC_FCP_NEGATIVE_SALE), CB_SETCURSEL, 2, 0);
    SwitchTo(dlg, 3);
    guitest::Retype(PageItem(dlg, 3, IDC_FCP_LIMIT_QUANTITY), "123.456");
    // A password the record holds (typed for the register) reaches no file.
    Record(TT_FISC_CORE)->SetText(FCP_PASSWORD, kPassword);
    Save(Path("core.fcp"));
    EXPECT_EQ(std::string::npos, ReadAll(Path("core.fcp")).find(kPassword));
    // The rate is kept as a whole number with four decimals: 2.5000 * 10000 = 25000.
    EXPECT_EQ(25000, Record(TT_FISC_CORE)->Number(FCP_EXCHANGE_RATE));
    Command(ID_FILE_CLOSE);
    ASSERT_FALSE(IsTableOpen());

    Open(Path("core.fcp"));
    // Fetched anew, because the record used before the close belonged to the closed table.
    CMemberRecord* record = Record(TT_FISC_CORE);
    ASSERT_NE(nullptr, record) << "the file's header makes the fiscal core again";
    EXPECT_EQ(25000, record->Number(FCP_EXCHANGE_RATE));
    EXPECT_EQ("USD", record->Text(FCP_SEC_CURRENCY_TEXT));
    EXPECT_EQ(2, record->Number(FCP_NEGATIVE_SALE));
    // Four decimals again: 123.456 * 10000 = 1234560.
    EXPECT_EQ(1234560, record->Number(FCP_LIMIT_QUANTITY));
    EXPECT_EQ("", record->Text(FCP_PASSWORD));
    dlg = Editor(IDD_FCP);
    ASSERT_NE(nullptr, dlg);
    EXPECT_EQ("2.5000", guitest::Text(PageItem(dlg, 0, IDC_FCP_EXCHANGE_RATE)));
    EXPECT_EQ(2, SendMessageA(PageItem(dlg, 1, IDC_FCP_NEGATIVE_SALE), CB_GETCURSEL, 0, 0));
    EXPECT_EQ("123.456", guitest::Text(PageItem(dlg, 3, IDC_FCP_LIMIT_QUANTITY)));
    // The reopened record has an empty password, so it is set again; without this the searches of
    // the dump and the logs would prove nothing about the transfer.
    record->SetText(FCP_PASSWORD, kPassword);   // no transfer carries it either

    const std::vector<uint32_t> wrote = Transmit();
    for (uint32_t id : {51u, 58u, 114u, 551u})
        EXPECT_NE(wrote.end(), std::find(wrote.begin(), wrote.end(), id)) << "sent " << id;
    for (uint32_t id : wrote) {
        EXPECT_FALSE(id >= 459 && id <= 462) << "the hardware is only read: " << id;
        EXPECT_GT(id, 11u) << "the master currency is not the fiscal core's: " << id;
    }
    const RegisterState reg = ReadRegister();
    EXPECT_EQ("25000", reg.params.at(51));
    // The register holds one decimal more than the record: 1234560 * 10 = 12345600. Receiving has
    // to divide it back to 1234560.
    EXPECT_EQ("12345600", reg.params.at(551)) << "ten times the kept limit";
    EXPECT_EQ(std::string::npos, ReadAll(DumpPath()).find(kPassword));
    Command(ID_FILE_CLOSE);

    // The paper type program mode sends comes back in the fiscal core.
    NewTable("Program mode parameters", TT_PROG_MODE);
    Record(TT_PROG_MODE)->SetNumber(PMP_PAPER_TYPE, 3);
    Transmit();
    Command(ID_FILE_CLOSE);
    ASSERT_TRUE(EcrCommand(ID_RECV_FISCAL_CORE));
    record = Record(TT_FISC_CORE);
    ASSERT_NE(nullptr, record);
    // These values also show that sending program mode left the fiscal core's parameters in the
    // register as they were.
    EXPECT_EQ(25000, record->Number(FCP_EXCHANGE_RATE));
    EXPECT_EQ("USD", record->Text(FCP_SEC_CURRENCY_TEXT));
    EXPECT_EQ(2, record->Number(FCP_NEGATIVE_SALE));
    EXPECT_EQ(1234560, record->Number(FCP_LIMIT_QUANTITY));
    EXPECT_EQ("", record->Text(FCP_PASSWORD));
    EXPECT_EQ(3, record->Number(FCP_PAPER_TYPE));
    EXPECT_EQ(1, record->Number(FCP_CHARS_PER_LINE)) << "as seeded";
    dlg = Editor(IDD_FCP);
    ASSERT_NE(nullptr, dlg);
    // This list starts at number 1, so paper type 3 is row 2, unlike the negative sale list, where
    // row and number are equal.
    EXPECT_EQ(2, SendMessageA(PageItem(dlg, 2, IDC_FCP_PAPER_TYPE), CB_GETCURSEL, 0, 0));
    Command(ID_FILE_CLOSE);
    ExpectNoErrors();
    for (const std::string& log : m_logs)
        EXPECT_EQ(std::string::npos, log.find(kPassword));
}

TEST_F(FiscCoreRoad, MasterCurrencyOnlyInServiceModeAndOnlyItsElevenParameters)
{
    Command(ID_FILE_SERVICE_MODE);
    ASSERT_EQ(1, m_dlg->m_nServiceMode);
    ASSERT_TRUE(EcrCommand(ID_RECV_MASTER_CURRENCY));
    ASSERT_NE(nullptr, Record(TT_MASTER_CURRENCY));
    EXPECT_EQ(3, Record(TT_MASTER_CURRENCY)->Number(FCP_PRICE_DECIMALS)) << "as seeded";
    Command(ID_FILE_CLOSE);

    NewTable("Man currency settings", TT_MASTER_CURRENCY);
    CDialog* dlg = Editor(IDD_FCP_MASTER_CURRENCY);
    ASSERT_NE(nullptr, dlg);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg->m_hWnd, IDC_FCP_PASSWORD)));
    SendDlgItemMessageA(dlg->m_hWnd, IDC_FCP_TAX_ROUNDING, CB_SETCURSEL, 3, 0);
    guitest::Retype(GetDlgItem(dlg->m_hWnd, IDC_FCP_CURRENCY_TEXT), "CZK");
    Save(Path("master.fcp"));
    Command(ID_FILE_CLOSE);
    Open(Path("master.fcp"));
    CMemberRecord* record = Record(TT_MASTER_CURRENCY);
    ASSERT_NE(nullptr, record) << "the file's header makes the master currency set again";
    EXPECT_EQ(3, record->Number(FCP_TAX_ROUNDING));
    EXPECT_EQ("CZK", record->Text(FCP_CURRENCY_TEXT));
    ASSERT_NE(nullptr, Editor(IDD_FCP_MASTER_CURRENCY));

    const std::vector<uint32_t> wrote = Transmit();
    // An empty list would pass the loop below without checking a single id.
    EXPECT_FALSE(wrote.empty());
    for (uint32_t id : wrote)
        EXPECT_TRUE(id >= 1 && id <= 11) << "wrote " << id;
    const RegisterState reg = ReadRegister();
    EXPECT_EQ("3", reg.params.at(6));
    // The dump keeps the quotes around a text parameter, while numbers stand bare.
    EXPECT_EQ("\"CZK\"", reg.params.at(11));
    Command(ID_FILE_CLOSE);

    ASSERT_TRUE(EcrCommand(ID_RECV_MASTER_CURRENCY));
    record = Record(TT_MASTER_CURRENCY);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(3, record->Number(FCP_TAX_ROUNDING));
    EXPECT_EQ("CZK", record->Text(FCP_CURRENCY_TEXT));
    // The register started with 3 and the test never edits this field, so the 2 comes from the new
    // set and shows that unedited fields are transmitted too.
    EXPECT_EQ(2, record->Number(FCP_PRICE_DECIMALS)) << "as sent";
    CDialog* shown = Editor(IDD_FCP_MASTER_CURRENCY);
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ("CZK", guitest::Text(GetDlgItem(shown->m_hWnd, IDC_FCP_CURRENCY_TEXT)));
    Command(ID_FILE_CLOSE);
    ExpectNoErrors();
}

} // namespace
