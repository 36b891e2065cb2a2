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
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/win/CasmiraDlg.h"
#include "params/FiscCore/FiscCoreSet.h"
#include "params/FiscCore/win/FiscCoreDlg.h"
#include "params/ProgMode/ProgModeSet.h"
#include "records/EditedTable.h"
#include "records/MemberTable.h"
#include "records/TableFactory.h"
#include "resources/CasmiraRes.h"
#include "resources/NewTable.h"
#include "resources/ParamFiscCore.h"
#include "resources/ServiceMode.h"
#include "tests/e2e/ProgramE2e.h"
#include "tests/records/win/GuiTest.h"

CWinApp g_testApp("Casmira");

namespace {

// The register's parameters as the dump writes them (a number, or a text
// in quotes) and its write log, oldest first.
struct RegisterState {
    std::map<uint32_t, std::string> params;
    std::vector<uint32_t> writes;
};

class FiscCoreRoad : public e2e::ProgramTest {
protected:
    FiscCoreRoad() : ProgramTest("casmira-fisccore-e2e", "CASMIRA_FISCCORE_DUMP") {}
    void SetUp() override
    {
        ProgramTest::SetUp();
        g_testApp.m_pMainWnd = m_dlg.get();
    }
    void TearDown() override
    {
        g_testApp.m_pMainWnd = nullptr;
        ProgramTest::TearDown();
    }
    // The password dialog gets the access code, the "New..." dialog the
    // row named m_newChoice.
    void OnDialog(CDialog* d) override
    {
        if (d->GetTemplateId() == IDD_SERVICE_PASSWORD) {
            SetWindowTextA(GetDlgItem(d->m_hWnd, IDC_SERVICE_PASSWORD), "203318");
            guitest::Click(*d, IDOK);
        } else if (d->GetTemplateId() == IDD_NEW_TABLE) {
            HWND list = GetDlgItem(d->m_hWnd, IDC_NEW_LIST);
            const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
            m_newRows.clear();
            for (int i = 0; i < count; ++i) {
                char text[128] = "";
                LVITEMA item = {};
                item.pszText = text;
                item.cchTextMax = sizeof text;
                SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
                m_newRows += std::string(text) + "; ";
                if (m_newChoice == text) {
                    item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
                    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
                    guitest::Click(*d, IDOK);
                    return;
                }
            }
            guitest::Click(*d, IDCANCEL);
        }
    }

    RegisterState ReadRegister() const
    {
        RegisterState state;
        std::ifstream f(DumpPath());
        std::string line;
        while (std::getline(f, line)) {
            std::istringstream in(line);
            std::string word, type, length, value;
            uint32_t id = 0;
            in >> word >> id;
            if (word == "param") {
                in >> type >> length;
                std::getline(in >> std::ws, value);
                state.params[id] = value;
            } else if (word == "wrote-param") {
                state.writes.push_back(id);
            }
        }
        return state;
    }
    void NewTable(const char* row, int type)
    {
        m_newChoice = row;
        Command(ID_FILE_NEW);
        ASSERT_NE(nullptr, Record(type)) << "the rows: " << m_newRows;
    }
    void Save(const std::string& path)
    {
        m_file = path;
        DeleteFileA(path.c_str());
        Command(ID_FILE_SAVE);
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(path.c_str()));
    }
    void Open(const std::string& path)
    {
        m_file = path;
        Command(ID_FILE_OPEN);
    }
    CMemberRecord* Record(int type)
    {
        CEditedTable* table = IsTableOpen() ? GetCurrentTable() : nullptr;
        if (!table || static_cast<int>(table->GetType()) != type || table->GetRecordCount() != 1)
            return nullptr;
        return table->GetAt(0)->AsMemberRecord();
    }
    CDialog* Editor(UINT id)
    {
        CEditedTable* table = IsTableOpen() ? GetCurrentTable() : nullptr;
        auto* dlg = table ? dynamic_cast<CDialog*>(table->GetEditor()) : nullptr;
        if (!dlg || dlg->GetTemplateId() != id || !dlg->GetSafeHwnd() || !IsWindowVisible(dlg->m_hWnd))
            return nullptr;
        return dlg;
    }
    // File > Transmit: the parameters it wrote.
    std::vector<uint32_t> Transmit()
    {
        const size_t before = ReadRegister().writes.size();
        EXPECT_TRUE(EcrCommand(ID_TOOL_TRANSMIT));
        const std::vector<uint32_t> writes = ReadRegister().writes;
        return writes.size() < before ? std::vector<uint32_t>()
                                      : std::vector<uint32_t>(writes.begin() + static_cast<long>(before), writes.end());
    }
    void ExpectNoErrors()
    {
        EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
        EXPECT_TRUE(m_logs.empty()) << m_logs[0];
    }

    std::string m_newChoice;
    std::string m_newRows;   // the rows the "New..." dialog listed
};

HWND PageItem(CDialog* dlg, int page, int id)
{
    auto* core = dynamic_cast<CFiscCoreDlg*>(dlg);
    return core ? GetDlgItem(core->GetPage(page)->PageDialog().m_hWnd, id) : nullptr;
}

// A click on the tab, as the user changes pages.
void SwitchTo(CDialog* dlg, int page)
{
    HWND tabs = GetDlgItem(dlg->m_hWnd, IDC_FCP_TABS);
    RECT r = {};
    ASSERT_TRUE(SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(&r)));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(tabs, WM_LBUTTONUP, 0, at);
    ASSERT_EQ(page, dynamic_cast<CFiscCoreDlg*>(dlg)->GetActivePage());
}

std::string ReadAll(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream text;
    text << f.rdbuf();
    return text.str();
}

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
    SendMessageA(PageItem(dlg, 1, IDC_FCP_NEGATIVE_SALE), CB_SETCURSEL, 2, 0);
    SwitchTo(dlg, 3);
    guitest::Retype(PageItem(dlg, 3, IDC_FCP_LIMIT_QUANTITY), "123.456");
    // A password the record holds (typed for the register) reaches no file.
    Record(TT_FISC_CORE)->SetText(FCP_PASSWORD, kPassword);
    Save(Path("core.fcp"));
    EXPECT_EQ(std::string::npos, ReadAll(Path("core.fcp")).find(kPassword));
    EXPECT_EQ(25000, Record(TT_FISC_CORE)->Number(FCP_EXCHANGE_RATE));
    Command(ID_FILE_CLOSE);
    ASSERT_FALSE(IsTableOpen());

    Open(Path("core.fcp"));
    CMemberRecord* record = Record(TT_FISC_CORE);
    ASSERT_NE(nullptr, record) << "the file's header makes the fiscal core again";
    EXPECT_EQ(25000, record->Number(FCP_EXCHANGE_RATE));
    EXPECT_EQ("USD", record->Text(FCP_SEC_CURRENCY_TEXT));
    EXPECT_EQ(2, record->Number(FCP_NEGATIVE_SALE));
    EXPECT_EQ(1234560, record->Number(FCP_LIMIT_QUANTITY));
    EXPECT_EQ("", record->Text(FCP_PASSWORD));
    dlg = Editor(IDD_FCP);
    ASSERT_NE(nullptr, dlg);
    EXPECT_EQ("2.5000", guitest::Text(PageItem(dlg, 0, IDC_FCP_EXCHANGE_RATE)));
    EXPECT_EQ(2, SendMessageA(PageItem(dlg, 1, IDC_FCP_NEGATIVE_SALE), CB_GETCURSEL, 0, 0));
    EXPECT_EQ("123.456", guitest::Text(PageItem(dlg, 3, IDC_FCP_LIMIT_QUANTITY)));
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
    EXPECT_EQ(25000, record->Number(FCP_EXCHANGE_RATE));
    EXPECT_EQ("USD", record->Text(FCP_SEC_CURRENCY_TEXT));
    EXPECT_EQ(2, record->Number(FCP_NEGATIVE_SALE));
    EXPECT_EQ(1234560, record->Number(FCP_LIMIT_QUANTITY));
    EXPECT_EQ("", record->Text(FCP_PASSWORD));
    EXPECT_EQ(3, record->Number(FCP_PAPER_TYPE));
    EXPECT_EQ(1, record->Number(FCP_CHARS_PER_LINE)) << "as seeded";
    dlg = Editor(IDD_FCP);
    ASSERT_NE(nullptr, dlg);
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
    EXPECT_FALSE(wrote.empty());
    for (uint32_t id : wrote)
        EXPECT_TRUE(id >= 1 && id <= 11) << "wrote " << id;
    const RegisterState reg = ReadRegister();
    EXPECT_EQ("3", reg.params.at(6));
    EXPECT_EQ("\"CZK\"", reg.params.at(11));
    Command(ID_FILE_CLOSE);

    ASSERT_TRUE(EcrCommand(ID_RECV_MASTER_CURRENCY));
    record = Record(TT_MASTER_CURRENCY);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(3, record->Number(FCP_TAX_ROUNDING));
    EXPECT_EQ("CZK", record->Text(FCP_CURRENCY_TEXT));
    EXPECT_EQ(2, record->Number(FCP_PRICE_DECIMALS)) << "as sent";
    CDialog* shown = Editor(IDD_FCP_MASTER_CURRENCY);
    ASSERT_NE(nullptr, shown);
    EXPECT_EQ("CZK", guitest::Text(GetDlgItem(shown->m_hWnd, IDC_FCP_CURRENCY_TEXT)));
    Command(ID_FILE_CLOSE);
    ExpectNoErrors();
}

} // namespace
