// The parameter sets as the user walks them: the program's services, its
// main window and its register device over portavo.dll, the service-mode
// password and "New..." dialogs, the sets' own dialogs, their files and the
// parameter road, all real; the register is the simulator behind
// COM<CASMIRA_E2E_PORT>, seeded from register.txt, whose parameters and
// write log the tests read back from its dump file (CASMIRA_PARAMS_DUMP).
// Message boxes and file dialogs are answered through the framework's hooks.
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

#include "app/win/CasmiraDlg.h"
#include "records/EditedTable.h"
#include "records/MemberTable.h"
#include "records/TableFactory.h"
#include "records/TableTypes.h"
#include "resources/CasmiraRes.h"
#include "resources/NewTable.h"
#include "resources/ServiceMode.h"
#include "tests/e2e/ParamRoadE2e.h"
#include "tests/records/win/GuiTest.h"

CWinApp g_testApp("Casmira");

namespace {

// ---- the register as the simulator wrote it ----

using e2e::ReadRegisterFile;
using e2e::RegisterState;

// A register parameter and the member it carries.
struct ParamRow {
    uint32_t param;
    uint16_t member;
    bool text;
};

// The register's value of the row's parameter: one never set holds zeros
// (but the memory ranges, which register.txt sets one and all).
std::string Held(const RegisterState& state, const ParamRow& row)
{
    auto it = state.params.find(row.param);
    if (it != state.params.end())
        return it->second;
    return row.text ? "\"\"" : "0";
}

// The row's member in the form of the dump.
std::string MemberText(CMemberRecord& record, const ParamRow& row)
{
    return row.text ? "\"" + record.Text(row.member) + "\"" : std::to_string(record.Number(row.member));
}

std::vector<ParamRow> Span(uint32_t firstParam, uint16_t firstMember, int count)
{
    std::vector<ParamRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({firstParam + static_cast<uint32_t>(i), static_cast<uint16_t>(firstMember + i), false});
    return rows;
}

// Which register parameter carries which member, set by set.
const std::vector<ParamRow> kServiceRows = Span(1450, 0, 26);   // members 26-29 have none
const std::vector<ParamRow> kLogFlagRows = Span(1600, 0, 20);
const std::vector<ParamRow> kMemRangeRows = Span(1250, 0, 40);
const std::vector<ParamRow> kProgModeRows = [] {
    std::vector<ParamRow> rows = {{351, 0, false}, {401, 1, true}, {402, 2, true}};
    for (const ParamRow& r : Span(1400, 3, 9))
        rows.push_back(r);
    rows.insert(rows.end(), {{1409, 12, true}, {1410, 13, false}, {1411, 14, false},
                             {1662, 15, true}, {1663, 16, true}, {458, 17, false}});
    return rows;
}();

constexpr uint32_t kApplicationMode = 1450;   // read from the register, never sent

// The dialogs' controls the tests drive.
enum : int {
    // Service mode parameters (245).
    kSmpAppModeList = 1059,        // member 0
    kSmpDateCheck = 1094,          // member 1
    kSmpDrawerList = 1058,         // member 5
    kSmpKeyStep = 1045,            // member 19
    kSmpZReportList = 1074,        // member 26, files only
    kSmpJournalCheck = 1053,       // member 29, files only
    // Program mode parameters (232).
    kPmpName = 1047,               // member 12
    kPmpCustomerCheck = 1095,      // member 4
    kPmpMultipleCheck = 1101,      // member 9
    kPmpPaperList = 1310,          // member 17
    // LOG flags (248).
    kLflWhereList = 1057,          // member 0
    kLflCashierCheck = 1111,       // member 1
    kLflBillCheck = 1137,          // member 2
    kLflCommCheck = 1099,          // member 19
    // Memory ranges (244): pair k's set ID and range.
    kMemPair0Id = 1045,
    kMemPair0Range = 1046,
    kMemPair19Id = 1085,
    kMemPair19Range = 1086,
};

// The seeded memory ranges (register.txt): pair k set ID 30 + k and range
// 1000 + 11k, pair 19 set ID 77 and range 4242. Member 2k is the set ID,
// 2k + 1 the range.
int64_t SeededMemRange(uint16_t member)
{
    const int pair = member / 2;
    if (pair == 19)
        return member % 2 ? 4242 : 77;
    return member % 2 ? 1000 + 11 * pair : 30 + pair;
}

class ParamsE2e : public e2e::ParamRoadTest {
protected:
    ParamsE2e() : ParamRoadTest("casmira-params-e2e", "CASMIRA_PARAMS_DUMP") {}
    // The program started again: not in service mode.
    void RestartProgram()
    {
        g_testApp.m_pMainWnd = nullptr;
        StopProgram();
        StartProgram();
        g_testApp.m_pMainWnd = m_dlg.get();
    }

    // File > Service mode with the default access code.
    void EnterServiceMode()
    {
        m_code = "203318";
        Command(ID_FILE_SERVICE_MODE);
        ASSERT_EQ(1, m_dlg->m_nServiceMode);
    }
    // Button 1 "Close": the dialog stores its record and the main window is
    // asked to close the table ("Save changes?" No) once messages flow.
    void PressClose(CDialog* dlg) { guitest::Click(*dlg, IDOK); }

    std::vector<std::string> MemberTexts(int type, const std::vector<ParamRow>& rows)
    {
        std::vector<std::string> texts;
        CMemberRecord* record = Record(type);
        for (const ParamRow& row : rows)
            texts.push_back(record ? MemberText(*record, row) : "");
        return texts;
    }
    // Every row's member equals the register's parameter.
    void ExpectTableIsRegister(int type, const std::vector<ParamRow>& rows)
    {
        CMemberRecord* record = Record(type);
        ASSERT_NE(nullptr, record);
        const RegisterState reg = ReadRegister();
        for (const ParamRow& row : rows)
            EXPECT_EQ(Held(reg, row), MemberText(*record, row)) << "parameter " << row.param;
    }
    // The rows whose member the register holds otherwise; those a transmit
    // would send (the application mode never).
    std::set<uint32_t> Differing(int type, const std::vector<ParamRow>& rows)
    {
        std::set<uint32_t> ids;
        CMemberRecord* record = Record(type);
        const RegisterState reg = ReadRegister();
        for (const ParamRow& row : rows)
            if (record && row.param != kApplicationMode && Held(reg, row) != MemberText(*record, row))
                ids.insert(row.param);
        return ids;
    }
    static std::set<uint32_t> AsSet(const std::vector<uint32_t>& ids) { return {ids.begin(), ids.end()}; }
    bool Wrote(uint32_t param) { return e2e::Has(ReadRegister().writes, param); }

    static bool Checked(CDialog* d, int id) { return IsDlgButtonChecked(d->m_hWnd, id) == BST_CHECKED; }
    // The user's changes in the dialog's controls.
    static void Check(CDialog* d, int id, bool on) { CheckDlgButton(d->m_hWnd, id, on ? BST_CHECKED : BST_UNCHECKED); }
    static void Select(CDialog* d, int id, int item)
    {
        SendDlgItemMessageA(d->m_hWnd, id, CB_SETCURSEL, static_cast<WPARAM>(item), 0);
    }
    static void Retype(CDialog* d, int id, const std::string& text) { guitest::Retype(GetDlgItem(d->m_hWnd, id), text); }
    static LRESULT Selection(CDialog* d, int id) { return SendDlgItemMessageA(d->m_hWnd, id, CB_GETCURSEL, 0, 0); }
    static std::string ItemText(CDialog* d, int id) { return guitest::Text(GetDlgItem(d->m_hWnd, id)); }
};

class ServiceParams : public ParamsE2e {};
class ProgramParams : public ParamsE2e {};

// ---- service mode parameters ----

TEST_F(ServiceParams, ServiceSetEditedSavedAndReopenedOnlyInServiceMode)
{
    EnterServiceMode();
    NewTable("Service mode parameters", TT_SERVICE_MODE);
    CDialog* dlg = Editor(245);
    ASSERT_NE(nullptr, dlg);
    // A new set: "Basic Shopping" in a disabled list, the drawer opened by
    // its key, direct key step 52.
    EXPECT_EQ(0, Selection(dlg, kSmpAppModeList));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dlg->m_hWnd, kSmpAppModeList)));
    EXPECT_EQ(1, Selection(dlg, kSmpDrawerList));
    EXPECT_EQ("52", ItemText(dlg, kSmpKeyStep));
    EXPECT_TRUE(Checked(dlg, kSmpDateCheck));

    Check(dlg, kSmpDateCheck, false);
    Select(dlg, kSmpDrawerList, 3);
    Retype(dlg, kSmpKeyStep, "123");
    Select(dlg, kSmpZReportList, 2);   // kept in files only
    Check(dlg, kSmpJournalCheck, true);
    Save(Path("service.smp"));
    Command(ID_FILE_CLOSE);
    EXPECT_FALSE(IsTableOpen());

    Open(Path("service.smp"));
    CMemberRecord* record = Record(TT_SERVICE_MODE);
    ASSERT_NE(nullptr, record);
    const struct {
        uint16_t member;
        int64_t value;
    } cases[] = {{1, 0}, {5, 3}, {19, 123}, {26, 2}, {29, 1}, {2, 1}, {21, 990}};
    for (const auto& c : cases)
        EXPECT_EQ(c.value, record->Number(c.member)) << "member " << c.member;
    dlg = Editor(245);
    ASSERT_NE(nullptr, dlg);
    EXPECT_FALSE(Checked(dlg, kSmpDateCheck));
    EXPECT_EQ(3, Selection(dlg, kSmpDrawerList));
    EXPECT_EQ("123", ItemText(dlg, kSmpKeyStep));
    EXPECT_EQ(2, Selection(dlg, kSmpZReportList));
    EXPECT_TRUE(Checked(dlg, kSmpJournalCheck));
    Command(ID_FILE_CLOSE);
    ExpectNoErrors();

    // Started again, the program is not in service mode: the "New..."
    // dialog lists no service set and the file is refused.
    RestartProgram();
    m_newChoice = "";
    Command(ID_FILE_NEW);
    EXPECT_NE(m_newRows.end(), std::find(m_newRows.begin(), m_newRows.end(), "Program mode parameters"));
    for (const char* service : {"Service mode parameters", "Memory range"})
        EXPECT_EQ(m_newRows.end(), std::find(m_newRows.begin(), m_newRows.end(), service)) << service;
    Open(Path("service.smp"));
    EXPECT_FALSE(IsTableOpen());
    EXPECT_EQ(std::vector<std::string>{"Bad file ID!"}, m_boxes);
}

// The register's values arrive (the application mode, which no transmit
// writes, as seeded); what the user changes then is all a transmit writes.
TEST_F(ServiceParams, ReceivedSetSendsOnlyWhatTheUserChanged)
{
    EnterServiceMode();
    EXPECT_TRUE(EcrCommand(ID_RECV_SERVICE_PARAMS));
    CMemberRecord* record = Record(TT_SERVICE_MODE);
    ASSERT_NE(nullptr, record);
    ExpectTableIsRegister(TT_SERVICE_MODE, kServiceRows);
    EXPECT_EQ(2, record->Number(0));   // "Overlapping"
    for (uint16_t member = 26; member <= 29; ++member)
        EXPECT_EQ(0, record->Number(member)) << "member " << member;
    if (!Wrote(1469) && !Wrote(1471)) {
        EXPECT_EQ(321, record->Number(19));
        EXPECT_EQ(500, record->Number(21));
    }
    CDialog* dlg = Editor(245);
    ASSERT_NE(nullptr, dlg);
    EXPECT_EQ(2, Selection(dlg, kSmpAppModeList));
    EXPECT_EQ(std::to_string(record->Number(19)), ItemText(dlg, kSmpKeyStep));

    Check(dlg, kSmpDateCheck, !Checked(dlg, kSmpDateCheck));
    Select(dlg, kSmpDrawerList, Selection(dlg, kSmpDrawerList) == 0 ? 2 : 0);
    Retype(dlg, kSmpKeyStep, record->Number(19) == 75 ? "76" : "75");
    Select(dlg, kSmpZReportList, 1);   // members 26-29 have no parameter
    Check(dlg, kSmpJournalCheck, true);
    EXPECT_EQ((std::set<uint32_t>{1451, 1455, 1469}), AsSet(Transmit()));
    ExpectTableIsRegister(TT_SERVICE_MODE, kServiceRows);
    EXPECT_EQ(1, record->Number(26));
    EXPECT_EQ(1, record->Number(29));
    ExpectNoErrors();
}

// A new set's application mode ("Basic Shopping") is not the register's
// ("Overlapping"), yet parameter 1450 is never written; every other
// parameter that differs is, once.
TEST_F(ServiceParams, NewSetTransmitNeverWritesTheApplicationMode)
{
    EnterServiceMode();
    NewTable("Service mode parameters", TT_SERVICE_MODE);
    const std::set<uint32_t> expected = Differing(TT_SERVICE_MODE, kServiceRows);
    EXPECT_FALSE(expected.empty());
    const std::vector<uint32_t> writes = Transmit();
    EXPECT_EQ(expected.size(), writes.size());
    EXPECT_EQ(expected, AsSet(writes));
    for (uint32_t id : writes)
        EXPECT_TRUE(id >= 1451 && id <= 1475) << id;
    EXPECT_FALSE(Wrote(kApplicationMode));
    CMemberRecord* record = Record(TT_SERVICE_MODE);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(0, record->Number(0));
    const RegisterState reg = ReadRegister();
    EXPECT_EQ("2", Held(reg, kServiceRows[0]));
    for (size_t i = 1; i < kServiceRows.size(); ++i)
        EXPECT_EQ(MemberText(*record, kServiceRows[i]), Held(reg, kServiceRows[i])) << kServiceRows[i].param;
    ExpectNoErrors();
}

// ---- memory ranges ----

TEST_F(ServiceParams, MemoryRangesAreReceivedButNeverSent)
{
    EnterServiceMode();
    NewTable("Memory range", TT_MEM_RANGES);
    EXPECT_TRUE(Transmit().empty());
    ExpectNoErrors();
    Command(ID_FILE_CLOSE);

    EXPECT_TRUE(EcrCommand(ID_RECV_MEMORY_RANGES));
    CMemberRecord* record = Record(TT_MEM_RANGES);
    ASSERT_NE(nullptr, record);
    for (uint16_t member = 0; member < 40; ++member)
        EXPECT_EQ(SeededMemRange(member), record->Number(member)) << "member " << member;
    ExpectTableIsRegister(TT_MEM_RANGES, kMemRangeRows);

    // The dialog shows the pairs read-only; its Close writes them back
    // unchanged.
    CDialog* dlg = Editor(244);
    ASSERT_NE(nullptr, dlg);
    EXPECT_EQ("30", ItemText(dlg, kMemPair0Id));
    EXPECT_EQ("1000", ItemText(dlg, kMemPair0Range));
    EXPECT_EQ("77", ItemText(dlg, kMemPair19Id));
    EXPECT_EQ("4242", ItemText(dlg, kMemPair19Range));
    EXPECT_NE(0, GetWindowLongA(GetDlgItem(dlg->m_hWnd, kMemPair19Range), GWL_STYLE) & ES_READONLY);
    PressClose(dlg);
    for (uint16_t member = 0; member < 40; ++member)
        EXPECT_EQ(SeededMemRange(member), record->Number(member)) << "member " << member;
    guitest::Pump();
    EXPECT_FALSE(IsTableOpen());
    ExpectNoErrors();
}

// ---- LOG flags ----

// No "New..." row offers the LOG flags: the file is made here by the
// program's own save, from a set whose "store LOG info" (3) no list item
// shows.
TEST_F(ServiceParams, LogFlagsFromAFileReceivedEditedAndTransmitted)
{
    EnterServiceMode();
    ASSERT_EQ(0, CreateTable(TT_LOG_FLAGS));
    CMemberRecord* record = Record(TT_LOG_FLAGS);
    ASSERT_NE(nullptr, record);
    record->SetNumber(0, 3);
    record->SetNumber(1, 1);
    record->SetNumber(19, 1);
    Save(Path("flags.lfl"));
    Command(ID_FILE_CLOSE);

    Open(Path("flags.lfl"));
    const std::vector<std::string> fromFile = MemberTexts(TT_LOG_FLAGS, kLogFlagRows);
    std::vector<std::string> expected(20, "0");
    expected[0] = "3";
    expected[1] = expected[19] = "1";
    EXPECT_EQ(expected, fromFile);
    CDialog* dlg = Editor(248);
    ASSERT_NE(nullptr, dlg);
    EXPECT_EQ(CB_ERR, Selection(dlg, kLflWhereList));
    EXPECT_TRUE(Checked(dlg, kLflCashierCheck));
    EXPECT_FALSE(Checked(dlg, kLflBillCheck));
    EXPECT_TRUE(Checked(dlg, kLflCommCheck));
    PressClose(dlg);
    EXPECT_EQ(fromFile, MemberTexts(TT_LOG_FLAGS, kLogFlagRows));   // 3 stays 3
    guitest::Pump();
    EXPECT_FALSE(IsTableOpen());

    // Receive on the open set, as the Receive command runs it.
    Open(Path("flags.lfl"));
    EXPECT_TRUE(EcrCommand(ID_RECORD_RECEIVE));
    record = Record(TT_LOG_FLAGS);
    ASSERT_NE(nullptr, record);
    ExpectTableIsRegister(TT_LOG_FLAGS, kLogFlagRows);
    if (!Wrote(1600)) {
        EXPECT_EQ(2, record->Number(0));   // "store in text journal"
        EXPECT_EQ(1, record->Number(5));
        EXPECT_EQ(0, record->Number(1));
    }
    dlg = Editor(248);
    ASSERT_NE(nullptr, dlg);
    EXPECT_EQ(record->Number(0), Selection(dlg, kLflWhereList));

    const int where = record->Number(0) == 1 ? 2 : 1;
    Select(dlg, kLflWhereList, where);
    Check(dlg, kLflBillCheck, !Checked(dlg, kLflBillCheck));
    Check(dlg, kLflCommCheck, !Checked(dlg, kLflCommCheck));
    EXPECT_EQ((std::set<uint32_t>{1600, 1602, 1619}), AsSet(Transmit()));
    EXPECT_EQ(std::to_string(where), ReadRegister().params[1600]);
    ExpectTableIsRegister(TT_LOG_FLAGS, kLogFlagRows);
    ExpectNoErrors();
}

// ---- program mode parameters ----

TEST_F(ProgramParams, SystemFlagsReceivedInNormalMode)
{
    EXPECT_TRUE(EcrCommand(ID_RECV_SYSTEM_FLAGS));
    CMemberRecord* record = Record(TT_PROG_MODE);
    ASSERT_NE(nullptr, record);
    ExpectTableIsRegister(TT_PROG_MODE, kProgModeRows);
    // As seeded, unless a transmit of this suite came first.
    const struct {
        ParamRow row;
        const char* seeded;
    } cases[] = {{{351, 0, false}, "7"},
                 {{401, 1, true}, "\"010203\""},
                 {{402, 2, true}, "\"040506\""},
                 {{1409, 12, true}, "\"REGISTER SEVEN\""},
                 {{1411, 14, false}, "45"},
                 {{1662, 15, true}, "\"HELLO\""},
                 {{1663, 16, true}, "\"SEEDED PROMO TWO\""},
                 {{458, 17, false}, "2"}};
    for (const auto& c : cases) {
        if (!Wrote(c.row.param)) {
            EXPECT_EQ(c.seeded, MemberText(*record, c.row)) << "parameter " << c.row.param;
        }
    }
    // A paper type the register holds is chosen in the dialog's list.
    CDialog* dlg = Editor(232);
    ASSERT_NE(nullptr, dlg);
    HWND paper = GetDlgItem(dlg->m_hWnd, kPmpPaperList);
    ASSERT_GT(record->Number(17), 0);
    EXPECT_TRUE(IsWindowEnabled(paper));
    EXPECT_EQ(record->Number(17) - 1, SendMessageA(paper, CB_GETCURSEL, 0, 0));
    EXPECT_EQ(record->Text(12), ItemText(dlg, kPmpName));
    ExpectNoErrors();
}

TEST_F(ProgramParams, SystemFlagsEditedSavedReopenedAndTransmitted)
{
    NewTable("Program mode parameters", TT_PROG_MODE);
    for (const char* service : {"Service mode parameters", "Memory range"})
        EXPECT_EQ(m_newRows.end(), std::find(m_newRows.begin(), m_newRows.end(), service)) << service;
    // Closed without a change, the dialog keeps every member, the date and
    // time digits too; no paper type shows an empty, disabled list, and the
    // member stays 0.
    const std::vector<std::string> made = MemberTexts(TT_PROG_MODE, kProgModeRows);
    CDialog* dlg = Editor(232);
    ASSERT_NE(nullptr, dlg);
    HWND paper = GetDlgItem(dlg->m_hWnd, kPmpPaperList);
    EXPECT_FALSE(IsWindowEnabled(paper));
    EXPECT_EQ(CB_ERR, SendMessageA(paper, CB_GETCURSEL, 0, 0));
    EXPECT_EQ("", guitest::Text(paper));
    PressClose(dlg);
    EXPECT_EQ(made, MemberTexts(TT_PROG_MODE, kProgModeRows));
    guitest::Pump();
    EXPECT_FALSE(IsTableOpen());

    NewTable("Program mode parameters", TT_PROG_MODE);
    dlg = Editor(232);
    ASSERT_NE(nullptr, dlg);
    SetWindowTextA(GetDlgItem(dlg->m_hWnd, kPmpName), "MY SHOP");
    Check(dlg, kPmpCustomerCheck, true);
    Check(dlg, kPmpMultipleCheck, false);
    Save(Path("flags.pmp"));
    const std::vector<std::string> saved = MemberTexts(TT_PROG_MODE, kProgModeRows);
    Command(ID_FILE_CLOSE);

    Open(Path("flags.pmp"));
    CMemberRecord* record = Record(TT_PROG_MODE);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(saved, MemberTexts(TT_PROG_MODE, kProgModeRows));
    EXPECT_EQ("MY SHOP", record->Text(12));
    EXPECT_EQ(1, record->Number(4));
    EXPECT_EQ(0, record->Number(9));
    dlg = Editor(232);
    ASSERT_NE(nullptr, dlg);
    EXPECT_EQ("MY SHOP", ItemText(dlg, kPmpName));

    // The name and the customer number check the user changed, the
    // document number check the register holds otherwise; not the
    // multiple quantity check, now off as in the register.
    const std::set<uint32_t> expected = Differing(TT_PROG_MODE, kProgModeRows);
    for (uint32_t id : {1409u, 1401u, 1400u})
        EXPECT_EQ(1u, expected.count(id)) << id;
    EXPECT_EQ(0u, expected.count(1406));
    const std::vector<uint32_t> writes = Transmit();
    EXPECT_EQ(expected.size(), writes.size());
    EXPECT_EQ(expected, AsSet(writes));
    EXPECT_EQ("\"MY SHOP\"", ReadRegister().params[1409]);
    ExpectTableIsRegister(TT_PROG_MODE, kProgModeRows);
    EXPECT_EQ(saved, MemberTexts(TT_PROG_MODE, kProgModeRows));   // the digits are kept
    ExpectNoErrors();
}

}  // namespace
