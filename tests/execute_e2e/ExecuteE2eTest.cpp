// The Execute menu end to end: the main window's report and clock commands,
// their request dialogs driven with window messages, the register device over
// portavo.dll and the simulated register the harness serves on
// COM<CASMIRA_E2E_PORT>. What the register ran is read back from the
// simulator's contents file (CASMIRA_E2E_DUMP) and its counters
// (CASMIRA_E2E_STATS).
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/win/CasmiraDlg.h"
#include "app/win/EcrFrameDevices.h"
#include "app/win/FrameSeams.h"
#include "comm/EcrDevice.h"
#include "comm/EcrLink.h"
#include "comm/Profile.h"
#include "comm/SerialPort.h"
#include "comm/win/EcrWin.h"
#include "comm/win/PortavoLink.h"
#include "comm/win/ProgressDlg.h"
#include "framework/win/Afx.h"
#include "records/ErrorText.h"
#include "records/TableFactory.h"
#include "records/TableTypes.h"
#include "records/win/RecordUiWin.h"
#include "resources/CasmiraRes.h"
#include "resources/Requests.h"
#include "resources/SharedIds.h"
#include "tables/Plu/win/PluDlg.h"
#include "tables/Requests/win/RequestDialogs.h"
#include "tests/records/win/GuiTest.h"

CWinApp g_testApp("Casmira");

namespace {

using guitest::Text;

int Port()
{
    const char* p = std::getenv("CASMIRA_E2E_PORT");
    return p ? std::atoi(p) : 0;
}

std::string ReadFile(const char* variable)
{
    const char* path = std::getenv(variable);
    if (!path)
        return "";
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The "executed" lines of the simulator's contents file: one per function
// the register ran, oldest first.
std::vector<std::string> Executed()
{
    std::vector<std::string> lines;
    std::istringstream in(ReadFile("CASMIRA_E2E_DUMP"));
    std::string line;
    const std::string key = "executed \"";
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) == 0 && line.size() > key.size())
            lines.push_back(line.substr(key.size(), line.size() - key.size() - 1));
    }
    return lines;
}

// The register's clock as the contents file holds it ("" when never set).
std::string Clock()
{
    std::istringstream in(ReadFile("CASMIRA_E2E_DUMP"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, 6, "clock ") == 0)
            return line.substr(6);
    }
    return "";
}

// How often the register took a link command (the simulator's counters).
int CommandCount(int command)
{
    std::istringstream in(ReadFile("CASMIRA_E2E_STATS"));
    std::string word;
    int code = 0, count = 0;
    while (in >> word) {
        if (word == "command" && in >> code >> count && code == command)
            return count;
    }
    return 0;
}

// The simulator writes its files just after it answered: waits (boundedly)
// until done says the file is there.
void WaitFor(const std::function<bool()>& done)
{
    for (int i = 0; i < 500 && !done(); ++i)
        Sleep(10);
}

// The lines the register ran since it had run `before` of them.
std::vector<std::string> RunSince(size_t before, size_t expected)
{
    WaitFor([&] { return Executed().size() >= before + expected; });
    std::vector<std::string> all = Executed();
    if (all.size() < before)
        return {};
    return std::vector<std::string>(all.begin() + static_cast<long>(before), all.end());
}

constexpr int kExecuteFunction = 1002;

// Checks one button of a radio group, as a click would.
void Choose(CDialog* d, int first, int last, int id) { CheckRadioButton(d->m_hWnd, first, last, id); }
HWND Item(CDialog* d, int id) { return GetDlgItem(d->m_hWnd, id); }

bool IsRequestDialog(CDialog* d)
{
    const unsigned id = d->GetTemplateId();
    return id == IDD_REPORT_EXEC || id == IDD_REPORT_EXEC_DAILY || id == IDD_SET_CLOCK;
}

// The real probe, asked only about this suite's port: opening the ports of
// suites running beside this one could refuse their own opening.
class COwnPortProbe : public IPortProbe {
public:
    bool IsPortPresent(uint32_t n) override
    {
        return n == static_cast<uint32_t>(Port()) && m_real.IsPortPresent(n);
    }

private:
    CComPortProbe m_real;
};

// The program as it starts: its services, one register on the served port
// in the profile, the main window. Run() gives a menu command to the main
// window with `user` driving the request dialog that opens.
class ExecuteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guitest::InitControls();
        SetCasmiraProfile(&m_profile);
        SetPortProbe(&m_probe);
        InstallPortavoLink();
        InstallProgressWindowFactory();
        InstallEcrSeams();
        InstallRecordUiWin();
        ASSERT_TRUE(RegisterRequestsModule());
        const std::string port = std::to_string(Port());
        m_profile.WriteString("Serial Port", "Count", "1");
        m_profile.WriteString("Serial Port", "PORT1", port + ";9600;0;");
        m_profile.WriteString("Ecr device", "Count", "1");
        m_profile.WriteString("Ecr device", "ECR1", "102;2;" + port + ";Till");
        GetSerialPortList().Clear();
        GetEcrDeviceList().Clear();
        SetFrameDevices(&m_devices);
        ASSERT_TRUE(m_dlg.Create());
        ASSERT_NE(nullptr, GetCurrentEcr());
    }
    void TearDown() override
    {
        if (IsTableOpen())
            CloseCurrentTable();
        if (m_dlg.GetSafeHwnd())
            m_dlg.DestroyWindow();
        SetFrameDevices(nullptr);
        GetEcrDeviceList().Clear();
        GetSerialPortList().Clear();
        SetEcrLink(nullptr);
        SetPortProbe(nullptr);
        SetCasmiraProfile(nullptr);
    }

    // The menu command; `user` answers the request dialog (none: no dialog
    // may open). Questions get `answer`, other boxes OK; the boxes the
    // program showed are in m_boxes.
    void Run(unsigned command, const std::function<void(CDialog*)>& user, int answer = IDCANCEL)
    {
        m_boxes.clear();
        m_dialogs = 0;
        MessageBoxHook oldBoxes = AfxSetMessageBoxHook([&](HWND, const char* text, const char* caption, UINT type) {
            m_boxes.push_back({text ? text : "", caption ? caption : "", type});
            return (type & MB_TYPEMASK) == MB_OK ? IDOK : answer;
        });
        {
            // The user acts once the dialog is up, from a timer of its
            // modal loop.
            guitest::InitHook hook([&](CDialog* d) {
                if (!IsRequestDialog(d))
                    return;
                ++m_dialogs;
                Pending() = {d, &user};
                SetTimer(d->m_hWnd, kUserTimer, 10, &ExecuteTest::OnUserTimer);
            });
            m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
        }
        AfxSetMessageBoxHook(std::move(oldBoxes));
        Pending() = {};
        EXPECT_EQ(user ? 1 : 0, m_dialogs);
        if (!user)
            return;
        // The request table lives only while its function runs.
        EXPECT_EQ(0, IsTableOpen());
        EXPECT_EQ(nullptr, GetCurrentTable());
    }

    struct PendingUser {
        CDialog* dialog = nullptr;
        const std::function<void(CDialog*)>* user = nullptr;
    };
    static PendingUser& Pending()
    {
        static PendingUser pending;
        return pending;
    }
    static constexpr UINT_PTR kUserTimer = 0x5EC;
    static void CALLBACK OnUserTimer(HWND wnd, UINT, UINT_PTR id, DWORD)
    {
        KillTimer(wnd, id);
        PendingUser p = Pending();
        if (!p.dialog || p.dialog->m_hWnd != wnd)
            return;
        EXPECT_TRUE(IsWindowVisible(wnd));
        (*p.user)(p.dialog);
        // A user that left the dialog open would leave the command waiting
        // (an ended dialog is hidden until its modal loop destroys it).
        if (IsWindow(wnd) && IsWindowVisible(wnd)) {
            ADD_FAILURE() << "the request dialog is still open";
            guitest::Click(*p.dialog, IDCANCEL);
        }
    }

    void ExpectSuccessBox()
    {
        ASSERT_EQ(1u, m_boxes.size());
        EXPECT_EQ(std::string(AfxLoadString(IDS_OPERATION_OK).GetString()), m_boxes[0].text);
        EXPECT_EQ("Operation executed successfully.", m_boxes[0].text);
        EXPECT_NE(0u, m_boxes[0].type & MB_ICONINFORMATION);
    }

    CMemoryProfile m_profile;
    COwnPortProbe m_probe;
    CEcrFrameDevices m_devices;
    CCasmiraDlg m_dlg;
    std::vector<guitest::MessageBoxes::Box> m_boxes;
    int m_dialogs = 0;
};

class ExecuteReports : public ExecuteTest {};
class ExecuteForced : public ExecuteTest {};

void PressOk(CDialog* d) { guitest::Click(*d, IDOK); }

// ---- reports the register runs ----

struct ReportCase {
    const char* name;
    unsigned command;
    std::function<void(CDialog*)> user;
    const char* ran;   // the register's line for the run
};

TEST_F(ExecuteReports, ReportsRunWithTheChosenArguments)
{
    const ReportCase cases[] = {
        {"X report of PLUs, printed", ID_EXEC_PLU,
         [](CDialog* d) {
             EXPECT_EQ(IDD_REPORT_EXEC, static_cast<int>(d->GetTemplateId()));
             Choose(d, IDC_REQ_Z, IDC_REQ_X, IDC_REQ_X);
             Choose(d, IDC_REQ_PRINT_1, IDC_REQ_PRINT_2, IDC_REQ_PRINT_2);
             PressOk(d);
         },
         "report 1 period 0 print 1 X mode 0 first 0 last 0 result 0"},
        {"Z report of departments 1-10", ID_EXEC_DPT,
         [](CDialog* d) {
             guitest::Type(Item(d, IDC_REQ_FIRST_ID), "1");
             guitest::Type(Item(d, IDC_REQ_LAST_ID), "10");
             PressOk(d);
         },
         "report 2 period 0 print 0 Z mode 0 first 1 last 10 result 0"},
        {"monthly hourly report", ID_EXEC_HOURLY,
         [](CDialog* d) {
             Choose(d, IDC_REQ_DAILY, IDC_REQ_MONTHLY, IDC_REQ_MONTHLY);
             guitest::Type(Item(d, IDC_REQ_FIRST_ID), "3");
             guitest::Type(Item(d, IDC_REQ_LAST_ID), "24");
             PressOk(d);
         },
         "report 8 period 1 print 0 Z mode 0 first 3 last 24 result 0"},
        {"PLU stock report without Z", ID_EXEC_PLU_STOCK,
         [](CDialog* d) {
             EXPECT_FALSE(IsWindowVisible(Item(d, IDC_REQ_Z)));
             EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(d->m_hWnd, IDC_REQ_X));
             PressOk(d);
         },
         "report 9 period 0 print 0 X mode 0 first 0 last 0 result 0"},
        {"financial report, X in mode T to the receipt tape", ID_EXEC_FINANCIAL,
         [](CDialog* d) {
             EXPECT_EQ(IDD_REPORT_EXEC_DAILY, static_cast<int>(d->GetTemplateId()));
             Choose(d, IDC_REQ_Z, IDC_REQ_X, IDC_REQ_X);
             Choose(d, IDC_REQ_MODE_R, IDC_REQ_MODE_T, IDC_REQ_MODE_T);
             Choose(d, IDC_REQ_PRINT_1, IDC_REQ_PRINT_3, IDC_REQ_PRINT_2);
             PressOk(d);
         },
         "report 11 period 0 print 1 X mode 1 first 0 last 0 result 0"},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = Executed().size();
        Run(c.command, c.user);
        ExpectSuccessBox();
        EXPECT_EQ(std::vector<std::string>{c.ran}, RunSince(before, 1));
    }
}

// The payment report takes two digits: 100 cannot be typed, a range with
// first above last is refused in the dialog, and what runs is the range
// the user mended.
TEST_F(ExecuteReports, PaymentReportRefusesLast100AndRunsTheMendedRange)
{
    const size_t before = Executed().size();
    std::vector<std::string> refusals;
    Run(ID_EXEC_PAYMENT, [&](CDialog* d) {
        guitest::Type(Item(d, IDC_REQ_LAST_ID), "100");
        EXPECT_EQ("10", Text(Item(d, IDC_REQ_LAST_ID)));
        guitest::Type(Item(d, IDC_REQ_FIRST_ID), "50");
        {
            guitest::MessageBoxes inner;
            PressOk(d);
            for (const auto& box : inner.boxes)
                refusals.push_back(box.text);
        }
        EXPECT_TRUE(IsWindow(d->m_hWnd));
        guitest::Retype(Item(d, IDC_REQ_FIRST_ID), "2");
        PressOk(d);
    });
    ASSERT_EQ(1u, refusals.size());
    EXPECT_NE(std::string::npos, refusals[0].find("Last record ID")) << refusals[0];
    ExpectSuccessBox();
    EXPECT_EQ(std::vector<std::string>{"report 4 period 0 print 0 Z mode 0 first 2 last 10 result 0"},
              RunSince(before, 1));
}

// Cancel shows nothing and the register runs nothing: the X report after
// it is the only run, and the only function execution the register took.
TEST_F(ExecuteReports, CancelInEveryDialogSendsNothing)
{
    // Every function this register took so far ran: the counters have
    // caught up once they count as many executions as it ran.
    const size_t before = Executed().size();
    WaitFor([&] { return CommandCount(kExecuteFunction) >= static_cast<int>(before); });
    const int executions = CommandCount(kExecuteFunction);
    for (unsigned command : {ID_EXEC_PLU, ID_EXEC_FINANCIAL, ID_TIME_SET}) {
        SCOPED_TRACE(command);
        Run(command, [](CDialog* d) {
            if (Item(d, IDC_REQ_X))
                Choose(d, IDC_REQ_Z, IDC_REQ_X, IDC_REQ_X);
            guitest::Click(*d, IDCANCEL);
        });
        EXPECT_TRUE(m_boxes.empty());
    }
    Run(ID_EXEC_CASHIER, PressOk);
    ExpectSuccessBox();
    EXPECT_EQ(std::vector<std::string>{"report 5 period 0 print 0 Z mode 0 first 0 last 0 result 0"},
              RunSince(before, 1));
    WaitFor([&] { return CommandCount(kExecuteFunction) > executions; });
    EXPECT_EQ(executions + 1, CommandCount(kExecuteFunction));
}

TEST_F(ExecuteReports, ClockIsSetToTheChosenDateAndTime)
{
    const size_t before = Executed().size();
    Run(ID_TIME_SET, [](CDialog* d) {
        EXPECT_EQ(IDD_SET_CLOCK, static_cast<int>(d->GetTemplateId()));
        // 31 December 2037, 07:05:09 (year, month, weekday, day, hour,
        // minute, second, milliseconds).
        SYSTEMTIME chosen = {2037, 12, 4, 31, 7, 5, 9, 0};
        for (int picker : {IDC_CLOCK_DATE, IDC_CLOCK_TIME})
            SendMessageA(Item(d, picker), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&chosen));
        PressOk(d);
    });
    ExpectSuccessBox();
    EXPECT_EQ(std::vector<std::string>{"clock 311237 070509 print 3 result 0"}, RunSince(before, 1));
    EXPECT_EQ("311237 070509", Clock());
}

// A table in the main window is closed first: Cancel at its save question
// keeps it and runs nothing; No closes it and the report runs.
TEST_F(ExecuteReports, OpenTableIsClosedBeforeTheReport)
{
    ASSERT_TRUE(RegisterPluModule());
    ASSERT_EQ(0, CreateTable(TT_PLU));
    CEditedTable* plu = GetCurrentTable();
    const size_t before = Executed().size();

    Run(ID_EXEC_PLU, nullptr, IDCANCEL);
    ASSERT_EQ(1u, m_boxes.size());
    EXPECT_EQ(static_cast<UINT>(MB_YESNOCANCEL), m_boxes[0].type & MB_TYPEMASK);
    EXPECT_EQ(plu, GetCurrentTable());

    Run(ID_EXEC_PLU, PressOk, IDNO);
    ASSERT_EQ(2u, m_boxes.size());
    EXPECT_EQ(static_cast<UINT>(MB_YESNOCANCEL), m_boxes[0].type & MB_TYPEMASK);
    EXPECT_EQ("Operation executed successfully.", m_boxes[1].text);
    EXPECT_EQ(std::vector<std::string>{"report 1 period 0 print 0 Z mode 0 first 0 last 0 result 0"},
              RunSince(before, 1));
}

// ---- the register refuses ----

// The simulator of this suite answers every PLU report with result 12290:
// the main window shows the register's code as an error.
TEST_F(ExecuteForced, RefusedReportShowsTheRegistersCode)
{
    Run(ID_EXEC_PLU, PressOk);
    ASSERT_EQ(1u, m_boxes.size());
    EXPECT_EQ(std::string(GetErrorText(12290).GetString()), m_boxes[0].text);
    EXPECT_EQ(std::string(AfxLoadString(IDS_ERROR_CAPTION).GetString()), m_boxes[0].caption);
    EXPECT_NE(0u, m_boxes[0].type & MB_ICONERROR);

    // Another function of the same register still runs.
    Run(ID_EXEC_DPT, PressOk);
    ExpectSuccessBox();
}

} // namespace
