// The program with the Czech module beside it: loaded before the main
// window, the module's menus, texts and dialogs are what the user meets, no
// resource the program asks for is missing, a report request from the
// module's template reaches the register with the user's choice, and the
// module's tables are in force: the service-mode New list, the
// identification numbers sent, the financial report's added rows, the
// register menu's flag commands, Czech texts in the register's characters
// and the new sets' Czech defaults.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/win/CasmiraApp.h"
#include "params/FiscCore/FiscCoreSet.h"
#include "params/FuncText/FuncTextSet.h"
#include "params/IdNumbers/IdNumbersSet.h"
#include "params/TaxLevels/TaxLevelsSet.h"
#include "records/EditedTable.h"
#include "records/Language.h"
#include "records/MemberTable.h"
#include "records/Translation.h"
#include "resources/CasmiraRes.h"
#include "resources/FinReport.h"
#include "resources/NewTable.h"
#include "resources/ParamFiscCore.h"
#include "resources/ParamIdNumbers.h"
#include "resources/Plu.h"
#include "resources/Requests.h"
#include "resources/ServiceMode.h"
#include "tables/FinReport/FinReportTable.h"
#include "tests/e2e/ProgramE2e.h"
#include "tests/records/win/GuiTest.h"

namespace {

CWinApp g_testApp("Casmira");

std::wstring Wide(const char* s)
{
    int n = MultiByteToWideChar(CP_ACP, 0, s, -1, nullptr, 0);
    std::wstring w(static_cast<size_t>(n > 0 ? n - 1 : 0), L'\0');
    if (n > 1)
        MultiByteToWideChar(CP_ACP, 0, s, -1, w.data(), n);
    return w;
}

std::wstring Caption(HWND wnd)
{
    wchar_t text[128] = {};
    GetWindowTextW(wnd, text, 128);
    return text;
}

// The top-level texts of a menu without their '&' marks.
std::vector<std::wstring> TopTexts(HMENU menu)
{
    std::vector<std::wstring> texts;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        std::wstring t = text;
        t.erase(std::remove(t.begin(), t.end(), L'&'), t.end());
        texts.push_back(t);
    }
    return texts;
}

bool HasCommand(HMENU menu, UINT id) { return GetMenuState(menu, id, MF_BYCOMMAND) != UINT(-1); }

class CzechProgram : public e2e::ProgramTest {
protected:
    CzechProgram() : ProgramTest("casmira-czech", "CASMIRA_CZECH_DUMP") {}

    void SetUp() override
    {
        ASSERT_EQ(GetACP(), 1250u) << "run under LC_ALL=cs_CZ.UTF-8";
        ProgramTest::SetUp();
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        AfxSetResourceHandle(nullptr);
        BindTranslationExports(nullptr, nullptr, nullptr);
        g_nLanguage = 0;
    }
    // As the program starts: the module first, then the main window.
    void InstallTestServices() override
    {
        char full[MAX_PATH];
        DWORD n = GetFullPathNameA(CASMIRA_CZECH_DIR "/", sizeof full, full, nullptr);
        LoadTranslationModules(CString(full, static_cast<int>(n)));
        ASSERT_NE(g_hTranslationModule, nullptr);
        m_missingAtStart = AfxMissingResourceCount();
    }
    void OnDialog(CDialog* d) override
    {
        const int id = d->GetTemplateId();
        m_captions.push_back({id, Caption(d->m_hWnd)});
        if (id == IDD_SERVICE_PASSWORD) {
            SetWindowTextA(GetDlgItem(d->m_hWnd, IDC_SERVICE_PASSWORD), "203318");
            guitest::Click(*d, IDOK);
        } else if (id == IDD_NEW_TABLE) {
            HWND list = GetDlgItem(d->m_hWnd, IDC_NEW_LIST);
            int n = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
            m_newItems.clear();
            for (int i = 0; i < n; ++i) {
                char text[128] = {};
                LVITEMA item = {};
                item.iSubItem = 0;
                item.pszText = text;
                item.cchTextMax = sizeof text;
                SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
                m_newItems.push_back(Wide(text));
            }
            LVITEMA sel = {};
            sel.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            sel.state = LVIS_SELECTED | LVIS_FOCUSED;
            const int row = m_newType == -1 ? 0 : NewRow(m_newType);   // -1: the PLUs
            if (row < 0) {
                guitest::Click(*d, IDCANCEL);
                return;
            }
            SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sel));
            guitest::Click(*d, IDOK);
        } else if (id == IDD_REPORT_READ) {
            guitest::Click(*d, IDOK);
        } else if (id == IDD_PLU) {
            guitest::Click(*d, IDCANCEL);
        } else if (id == IDD_REPORT_EXEC) {
            m_printButtons = {GetDlgItem(d->m_hWnd, IDC_REQ_PRINT_2) != nullptr,
                              GetDlgItem(d->m_hWnd, IDC_REQ_PRINT_2_ALT) != nullptr};
            CheckRadioButton(d->m_hWnd, IDC_REQ_Z, IDC_REQ_X, IDC_REQ_X);
            CheckRadioButton(d->m_hWnd, IDC_REQ_PRINT_1, IDC_REQ_PRINT_2_ALT, IDC_REQ_PRINT_2_ALT);
            guitest::Click(*d, IDOK);
        }
    }
    // The New dialog's row of a set type: its place among the rows shown
    // (in service mode all, else the data tables'); -1 when not listed.
    int NewRow(int type) const
    {
        MenuItemList rows = GetMenuItems();
        int n = 0;
        for (size_t i = 0; rows && rows[i].kind != MENU_KIND_END; ++i) {
            if (rows[i].kind != MENU_KIND_DATA && !m_dlg->m_nServiceMode)
                continue;
            if (static_cast<int>(rows[i].type) == type)
                return n;
            ++n;
        }
        return -1;
    }
    void EnterServiceMode()
    {
        Command(ID_FILE_SERVICE_MODE);
        ASSERT_EQ(1, m_dlg->m_nServiceMode);
    }
    CEditedTable* Table() { return IsTableOpen() ? GetCurrentTable() : nullptr; }
    // The open table's one record when the table is of the type.
    CMemberRecord* Record(int type)
    {
        CEditedTable* table = Table();
        if (!table || static_cast<int>(table->GetType()) != type || table->GetRecordCount() != 1)
            return nullptr;
        return table->GetAt(0)->AsMemberRecord();
    }
    // File > New, the row of the type.
    CMemberRecord* New(int type)
    {
        m_newType = type;
        Command(ID_FILE_NEW);
        m_newType = -1;
        return Record(type);
    }
    // The register's parameters (texts in quotes, as the dump writes them)
    // and its write log.
    struct Register {
        std::map<uint32_t, std::string> params;
        std::vector<uint32_t> writes;
    };
    Register ReadRegister() const
    {
        Register reg;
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
                reg.params[id] = value;
            } else if (word == "wrote-param") {
                reg.writes.push_back(id);
            }
        }
        return reg;
    }
    // File > Transmit: the parameters it wrote.
    std::set<uint32_t> Transmit()
    {
        const size_t before = ReadRegister().writes.size();
        EXPECT_TRUE(EcrCommand(ID_TOOL_TRANSMIT));
        const std::vector<uint32_t> writes = ReadRegister().writes;
        if (writes.size() < before)
            return {};
        return {writes.begin() + static_cast<long>(before), writes.end()};
    }

    std::wstring CaptionOf(int id) const
    {
        for (const auto& c : m_captions)
            if (c.first == id)
                return c.second;
        return L"(not opened)";
    }

    unsigned m_missingAtStart = 0;
    std::vector<std::pair<int, std::wstring>> m_captions;
    std::vector<std::wstring> m_newItems;
    int m_newType = -1;   // the New dialog's choice: a type, -1 its first row, -2 none
    std::pair<bool, bool> m_printButtons{true, false};
};

// The "executed" lines of the register's contents, oldest first.
std::vector<std::string> Executed(const std::string& dump)
{
    std::ifstream f(dump);
    std::vector<std::string> lines;
    std::string line;
    const std::string key = "executed \"";
    while (std::getline(f, line))
        if (line.compare(0, key.size(), key) == 0 && line.size() > key.size())
            lines.push_back(line.substr(key.size(), line.size() - key.size() - 1));
    return lines;
}

}  // namespace

TEST_F(CzechProgram, MainWindowMenusNewListAndTableDialogsAreTheModules)
{
    HMENU menu = GetMenu(m_dlg->m_hWnd);
    ASSERT_NE(menu, nullptr);
    std::vector<std::wstring> top = TopTexts(menu);
    ASSERT_FALSE(top.empty());
    EXPECT_EQ(top.front(), L"Soubor");
    EXPECT_NE(std::find(top.begin(), top.end(), L"Žurnál"), top.end());
    EXPECT_TRUE(HasCommand(menu, 32929));
    EXPECT_FALSE(HasCommand(menu, 32962));
    EXPECT_FALSE(HasCommand(menu, 32963));
    EXPECT_EQ(Caption(m_dlg->m_hWnd), L"Quintaro pro Norva-900RK");

    // File > New: the module's list in Czech; its first row opens the PLUs.
    Command(ID_FILE_NEW);
    EXPECT_EQ(CaptionOf(IDD_NEW_TABLE), L"Nový...");
    ASSERT_FALSE(m_newItems.empty());
    EXPECT_EQ(m_newItems.front(), L"Položky zboží");
    EXPECT_NE(std::find(m_newItems.begin(), m_newItems.end(), L"Šťastné hodiny"), m_newItems.end());
    ASSERT_TRUE(IsTableOpen());

    // The list tables' menu: Record second; its Insert opens the PLU dialog.
    top = TopTexts(GetMenu(m_dlg->m_hWnd));
    ASSERT_GE(top.size(), 2u);
    EXPECT_EQ(top[1], L"Záznam");
    Command(ID_RECORD_INSERT);
    EXPECT_NE(CaptionOf(IDD_PLU), L"(not opened)");
    EXPECT_EQ(AfxMissingResourceCount(), m_missingAtStart);
}

TEST_F(CzechProgram, ReportRequestSendsThePrintChoiceOfTheModulesButton)
{
    // The PLU report, X, "print the report" (the module's button 1083).
    ASSERT_TRUE(EcrCommand(ID_EXEC_PLU));
    EXPECT_EQ(CaptionOf(IDD_REPORT_EXEC), L"Provedení uzávěrky");
    EXPECT_FALSE(m_printButtons.first);
    EXPECT_TRUE(m_printButtons.second);
    std::vector<std::string> ran = Executed(DumpPath());
    ASSERT_FALSE(ran.empty());
    EXPECT_EQ(ran.back(), "report 1 period 0 print 1 X mode 0 first 0 last 0 result 0");
    EXPECT_EQ(AfxMissingResourceCount(), m_missingAtStart);
}

namespace {

std::wstring ModuleString(UINT id)
{
    wchar_t text[128] = {};
    LoadStringW(g_hTranslationModule, id, text, 128);
    return text;
}

}  // namespace

// The service-mode New list through the password dialog: the module's rows,
// the journal flags among them, the registration number not.
TEST_F(CzechProgram, ServiceNewListIsTheModules)
{
    ASSERT_NO_FATAL_FAILURE(EnterServiceMode());
    m_newType = -2;   // listed, then cancelled
    Command(ID_FILE_NEW);
    m_newType = -1;
    EXPECT_FALSE(IsTableOpen());
    EXPECT_EQ(28u, m_newItems.size());
    const std::wstring journalFlags = ModuleString(3018);
    const std::wstring registration = ModuleString(3029);
    ASSERT_FALSE(journalFlags.empty());
    EXPECT_NE(std::find(m_newItems.begin(), m_newItems.end(), journalFlags), m_newItems.end());
    EXPECT_EQ(std::find(m_newItems.begin(), m_newItems.end(), registration), m_newItems.end()) << "no set 221";
    EXPECT_EQ(NewRow(TT_ID_REREGISTER), -1);
    EXPECT_GE(NewRow(TT_JOURNAL_PARAM), 0);
}

// A new set of identification numbers, every number and position other than
// the register's, sends only numbers 4-9: the module leaves the rest to the
// register. The register's numbers are put back after, as the other roads
// on the shared register expect them.
TEST_F(CzechProgram, IdentificationNumbersSendOnlyNumbersFourToNine)
{
    ASSERT_NO_FATAL_FAILURE(EnterServiceMode());
    ASSERT_TRUE(EcrCommand(ID_RECV_ID_NUMBERS));
    CMemberRecord* held = Record(TT_ID_NUMBERS);
    ASSERT_NE(held, nullptr);
    std::vector<std::string> texts;
    std::vector<int64_t> positions;
    for (uint16_t k = 0; k < kIdNumbers; ++k) {
        texts.push_back(held->Text(IDN_TEXT_1 + k));
        positions.push_back(held->Number(IDN_POSITION_1 + k));
    }
    Command(ID_FILE_CLOSE);

    ASSERT_NE(New(TT_ID_NUMBERS), nullptr);
    auto* dlg = dynamic_cast<CDialog*>(Table()->GetEditor());
    ASSERT_NE(dlg, nullptr);
    const int positionLists[kIdNumbers] = {IDC_IDN_POS_1, IDC_IDN_POS_2, IDC_IDN_POS_3, IDC_IDN_POS_4, IDC_IDN_POS_5,
                                           IDC_IDN_POS_6, IDC_IDN_POS_7, IDC_IDN_POS_8, IDC_IDN_POS_9};
    for (int k = 0; k < kIdNumbers; ++k) {
        guitest::Retype(GetDlgItem(dlg->m_hWnd, IDC_IDN_TEXT_1 + k), "NEW NUMBER " + std::to_string(k + 1));
        const int position = positions[static_cast<size_t>(k)] == 2 ? 1 : 2;
        SendDlgItemMessageA(dlg->m_hWnd, positionLists[k], CB_SETCURSEL, static_cast<WPARAM>(position), 0);
    }
    EXPECT_EQ(Transmit(), (std::set<uint32_t>{204, 205, 206, 207, 208, 209}));
    Command(ID_FILE_CLOSE);

    ASSERT_TRUE(EcrCommand(ID_RECV_ID_NUMBERS));
    dlg = Table() ? dynamic_cast<CDialog*>(Table()->GetEditor()) : nullptr;
    ASSERT_NE(dlg, nullptr);
    for (int k = 3; k < kIdNumbers; ++k)
        guitest::Retype(GetDlgItem(dlg->m_hWnd, IDC_IDN_TEXT_1 + k), texts[static_cast<size_t>(k)]);
    Transmit();
    EXPECT_EQ(ReadRegister().params[204], "\"" + texts[3] + "\"");
    Command(ID_FILE_CLOSE);
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
}

// The financial report asked with the module: its 106 members, the three
// rows it adds filled from the register's answer.
TEST_F(CzechProgram, FinancialReportFillsTheModulesMembers)
{
    ASSERT_TRUE(EcrCommand(ID_REPORT_FINANCIAL));
    CMemberRecord* r = Record(TT_FIN_REPORT);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Table()->GetFieldCount(), kFinMemberCount);
    const struct {
        uint16_t member;
        int64_t value;
    } cases[] = {{3, 123450000}, {103, 4321000}, {104, 30000}, {105, 250000}};
    for (const auto& c : cases)
        EXPECT_EQ(r->Number(c.member), c.value) << "member " << c.member;
    Command(ID_FILE_CLOSE);
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
}

// The module's commands of the register menu receive their sets.
TEST_F(CzechProgram, JournalAndLogFlagCommandsReceiveTheirSets)
{
    ASSERT_NO_FATAL_FAILURE(EnterServiceMode());
    const struct {
        UINT command;
        int type;
    } cases[] = {{32961, TT_JOURNAL_PARAM}, {32960, TT_LOG_FLAGS}};
    for (const auto& c : cases) {
        ASSERT_TRUE(EcrCommand(c.command)) << c.command;
        EXPECT_NE(Record(c.type), nullptr) << c.command;
        Command(ID_FILE_CLOSE);
    }
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
}

// "KČ" typed as the master currency's text reaches the register in its own
// characters: K and 0x88.
TEST_F(CzechProgram, MasterCurrencyTextArrivesInTheRegistersCharacters)
{
    ASSERT_NO_FATAL_FAILURE(EnterServiceMode());
    ASSERT_TRUE(EcrCommand(ID_RECV_MASTER_CURRENCY));
    ASSERT_NE(Record(TT_MASTER_CURRENCY), nullptr);
    auto* dlg = dynamic_cast<CDialog*>(Table()->GetEditor());
    ASSERT_NE(dlg, nullptr);
    ASSERT_EQ(dlg->GetTemplateId(), IDD_FCP_MASTER_CURRENCY);
    guitest::Retype(GetDlgItem(dlg->m_hWnd, IDC_FCP_CURRENCY_TEXT), "K\xC8");
    Transmit();
    EXPECT_EQ(ReadRegister().params[11], "\"K\\x88\"");
    Command(ID_FILE_CLOSE);
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
}

// New sets made with the module have the Czech defaults.
TEST_F(CzechProgram, NewSetsHaveTheCzechDefaults)
{
    ASSERT_NO_FATAL_FAILURE(EnterServiceMode());
    for (int type : {TT_FISC_CORE, TT_MASTER_CURRENCY}) {
        CMemberRecord* r = New(type);
        ASSERT_NE(r, nullptr) << type;
        EXPECT_EQ(r->Text(FCP_CURRENCY_TEXT), "K\xC8") << type;
        EXPECT_EQ(r->Text(FCP_SEC_CURRENCY_TEXT), "EUR") << type;
        Command(ID_FILE_CLOSE);
    }

    CMemberRecord* r = New(TT_FUNC_TEXT);
    ASSERT_NE(r, nullptr);
    const char* const* texts = FuncTextDefaults(2);
    for (uint16_t m = 0; m < kFuncTextCount; ++m)
        EXPECT_EQ(r->Text(m), texts[m] ? texts[m] : "") << "functional text " << m;
    EXPECT_EQ(r->Text(FTX_CASH), "HOTOVOST");
    Command(ID_FILE_CLOSE);

    r = New(TT_TAX);
    ASSERT_NE(r, nullptr);
    const int64_t rates[kTaxLevels] = {0, 1000, 2300, 10000, 10000, 10000, 10000};
    for (int level = 0; level < kTaxLevels; ++level)
        EXPECT_EQ(r->Number(TaxRate(level)), rates[level]) << "tax level " << level;
    Command(ID_FILE_CLOSE);

    r = New(TT_ID_NUMBERS);
    ASSERT_NE(r, nullptr);
    const char* numbers[kIdNumbers] = {"DKP", "DI\xC8", "S\xC8", "", "", "", "", "", ""};
    for (uint16_t k = 0; k < kIdNumbers; ++k) {
        EXPECT_EQ(r->Text(IDN_TEXT_1 + k), numbers[k]) << "identification number " << k + 1;
        EXPECT_EQ(r->Number(IDN_POSITION_1 + k), k < 3 ? 1 : 0) << "identification number " << k + 1;
    }
    Command(ID_FILE_CLOSE);
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
}
