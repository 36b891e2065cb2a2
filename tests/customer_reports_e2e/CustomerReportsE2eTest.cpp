// The roads of the customers, the report-only sale reports and the
// financial report as the user walks them: the program's services, its main
// window, the New dialog, the tables' own dialogs and the register device
// over portavo.dll, all real; the register is the simulator behind
// COM<CASMIRA_E2E_PORT>, seeded from tests/e2e/data/tables-road.txt, whose
// contents the tests read back from its dump file
// (CASMIRA_CUSTOMER_REPORTS_DUMP).
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/win/CasmiraDlg.h"
#include "records/ListedTable.h"
#include "records/MemberTable.h"
#include "resources/CasmiraRes.h"
#include "resources/Customer.h"
#include "resources/FinReport.h"
#include "resources/RecordList.h"
#include "resources/SharedDialogs.h"
#include "tables/Customer/CustomerTable.h"
#include "tables/FinReport/FinReportTable.h"
#include "tables/Reports/ReportTables.h"
#include "tests/e2e/TableRoadE2e.h"
#include "tests/records/win/GuiTest.h"

CWinApp g_testApp("Casmira");

namespace {

using e2e::RoadCase;

const RoadCase kCustomers = {
    TT_CUSTOMER, IDD_CUSTOMER, ID_RECV_CUSTOMER, 6, "customers.cst",
    {{{IDC_CST_NAME, "NOVAK"}, {IDC_CST_DISCOUNT, "15"}, {IDC_CST_CREDIT_LIMIT, "1500.25"},
      {IDC_CST_CREDIT_VALUE, "-12.34"}},
     {{IDC_CST_NAME, "SVOBODA"}, {IDC_CST_DISCOUNT, "100"}}},
    {0, ""}, "",
    {"record 0=1 1=\"NOVAK\" 2=15 9=15002500 10=-123400", "record 0=2 1=\"SVOBODA\" 2=100"}};

using e2e::CFileDialogTyper;

class CustomerReportsRoad : public e2e::TableRoadTest {
protected:
    CustomerReportsRoad() : TableRoadTest("casmira-custreports-e2e", "CASMIRA_CUSTOMER_REPORTS_DUMP")
    {
        m_templateIds = {IDD_FIN_REPORT};
    }
    void OnDialog(CDialog* d) override
    {
        if (d->GetTemplateId() == IDD_CONVERSION_RATE) {
            guitest::Retype(GetDlgItem(d->m_hWnd, IDC_RATE), "2");
            guitest::Click(*d, IDOK);
        } else if (d->GetTemplateId() == IDD_REPORT_READ) {
            ++m_requests;
            CheckRadioButton(d->m_hWnd, IDC_READ_REGISTRATION, IDC_READ_TRAINING, IDC_READ_TRAINING);
            guitest::Click(*d, IDOK);
        } else {
            TableRoadTest::OnDialog(d);
        }
    }
    std::string Dump() const { return e2e::ReadAll(DumpPath()); }

    int m_requests = 0;
};

// Customers made in the dialog, saved and opened, sent, received back,
// recalculated, and browsed without a change.
TEST_F(CustomerReportsRoad, Customers)
{
    // Made with New and Record > Insert: every value the dialog takes is in
    // its fields' ranges (a discount of 101 cannot be typed).
    m_newType = TT_CUSTOMER;
    m_templateId = IDD_CUSTOMER;
    m_recordDlg = nullptr;
    Command(ID_FILE_NEW);
    ASSERT_NE(nullptr, Table());
    ASSERT_EQ(TT_CUSTOMER, static_cast<int>(Table()->GetType()));
    for (size_t i = 0; i < kCustomers.records.size(); ++i) {
        Command(ID_RECORD_INSERT);
        ASSERT_NE(nullptr, m_recordDlg);
        for (const e2e::Typed& t : kCustomers.records[i])
            Type(m_recordDlg->m_hWnd, t);
        if (i == 0) {
            guitest::Retype(Item(IDC_CST_DISCOUNT), "101");
            EXPECT_EQ("10", guitest::Text(Item(IDC_CST_DISCOUNT)));
            guitest::Retype(Item(IDC_CST_DISCOUNT), "15");
        }
        guitest::Click(*m_recordDlg, IDOK);
        EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
    }
    ASSERT_EQ(2, Table()->GetRecordCount());
    const std::vector<std::string> typed = Images();
    ASSERT_NO_FATAL_FAILURE(SaveCloseOpen(kCustomers.file, TT_CUSTOMER));
    EXPECT_EQ(typed, Images());

    ASSERT_TRUE(EcrCommand(ID_TOOL_TRANSMIT));
    EXPECT_EQ(kCustomers.dump, RegisterRecords(6));
    Command(ID_FILE_CLOSE);

    ASSERT_TRUE(EcrCommand(ID_RECV_CUSTOMER));
    ASSERT_NE(nullptr, Table());
    EXPECT_EQ(TT_CUSTOMER, Table()->GetType());
    EXPECT_EQ(typed, Images());
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];

    // Recalculated at a rate of 2: the credits halve, a negative one
    // exactly as a positive one (-12.34 gives -6.17).
    Command(ID_RECORD_RECALCULATE);
    ASSERT_NE(nullptr, Rec(1));
    EXPECT_EQ(7501250, Rec(1)->Number(CST_CREDIT_LIMIT));
    EXPECT_EQ(-61700, Rec(1)->Number(CST_CREDIT_VALUE));

    // Browsed in the dialog: a fourth decimal and a credit beyond the
    // field's range stay as they are.
    Rec(1)->SetNumber(CST_CREDIT_LIMIT, 123456);
    Rec(2)->SetNumber(CST_CREDIT_VALUE, 9999999999999999);
    const std::vector<std::string> before = Images();
    m_recordDlg = nullptr;
    Command(ID_RECORD_EDIT);
    ASSERT_NE(nullptr, m_recordDlg);
    for (int nav : {IDC_NAV_NEXT, IDC_NAV_FIRST, IDC_NAV_LAST, IDC_NAV_PREVIOUS, IDOK})
        guitest::Click(*m_recordDlg, nav);
    EXPECT_EQ(before, Images());
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
    Command(ID_FILE_CLOSE);
}

struct ReportRoad {
    UINT command;
    int type;
    const char* file;
    std::vector<uint32_t> keys;
};

// Each sale report received from the seeded register, listed, saved and
// opened again; its transmit is refused.
TEST_F(CustomerReportsRoad, SaleReports)
{
    const ReportRoad roads[] = {
        {ID_REPORT_TABLES, TT_TABLE_REPORT, "tables.tbr", {1, 3}},
        {ID_REPORT_CASHIER_PAYMENT, TT_CASHIER_PAY_REPORT, "payments.cpr", {2, 300}},
        {ID_REPORT_HOURS, TT_HOUR_REPORT, "hours.hrr", {9, 10}},
        {ID_REPORT_TIMES, TT_ZREPORT_TIME, "times.rtr", {1}},
    };
    for (const ReportRoad& r : roads) {
        SCOPED_TRACE(r.file);
        ASSERT_TRUE(EcrCommand(r.command));
        ASSERT_NE(nullptr, Table());
        EXPECT_EQ(r.type, Table()->GetType());
        EXPECT_EQ(r.keys, TableKeys());
        ASSERT_NE(nullptr, RecordsWindow());
        if (r.type == TT_CASHIER_PAY_REPORT) {
            EXPECT_EQ(50000, Rec(2)->Number(3));
            SetWindowPos(RecordsWindow(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            guitest::Pump();
            guitest::SaveWindowBitmap(RecordsWindow(), "cashier-payments-records.bmp");
        }
        if (r.type == TT_ZREPORT_TIME)
            EXPECT_EQ("171226", Rec(1)->Text(RTR_DAILY_DATE));
        const std::vector<std::string> received = Images();
        ASSERT_NO_FATAL_FAILURE(SaveCloseOpen(r.file, r.type));
        EXPECT_EQ(received, Images());
        EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
        Command(ID_TOOL_TRANSMIT);
        ASSERT_EQ(1u, m_boxes.size());
        EXPECT_NE(std::string::npos, m_boxes[0].find("Operation not supproted!")) << m_boxes[0];
        m_boxes.clear();
        Command(ID_FILE_CLOSE);
    }
}

// The financial report asked in training mode, shown, saved, opened again
// and exported.
TEST_F(CustomerReportsRoad, FinancialReport)
{
    ASSERT_TRUE(EcrCommand(ID_REPORT_FINANCIAL));
    EXPECT_EQ(1, m_requests);
    EXPECT_NE(std::string::npos, Dump().find("executed \"financial report type 0 mode 1\"")) << Dump();
    ASSERT_NE(nullptr, Table());
    ASSERT_EQ(TT_FIN_REPORT, Table()->GetType());
    ASSERT_NE(nullptr, m_recordDlg);
    HWND list = GetDlgItem(m_recordDlg->m_hWnd, IDC_FIN_LIST);
    auto cell = [&list](int row, int col) { return e2e::ListCell(list, row, col); };
    auto expectShown = [&]() {
        ASSERT_EQ(100, static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)));
        EXPECT_EQ("GT1", cell(0, 0));
        EXPECT_EQ("12345.00", cell(0, 1));
        EXPECT_EQ("Number of done or finished sales", cell(31, 0));
        EXPECT_EQ("12", cell(31, 1));
        EXPECT_EQ("last report date", cell(98, 0));
        EXPECT_EQ("171226", cell(98, 1));
    };
    ASSERT_NO_FATAL_FAILURE(expectShown());

    // Opened again, the viewer shows the file's record.
    m_recordDlg = nullptr;
    ASSERT_NO_FATAL_FAILURE(SaveCloseOpen("report.rpt", TT_FIN_REPORT));
    ASSERT_NE(nullptr, m_recordDlg);
    list = GetDlgItem(m_recordDlg->m_hWnd, IDC_FIN_LIST);
    ASSERT_NO_FATAL_FAILURE(expectShown());

    const std::string csv = Path("report.csv");
    DeleteFileA(csv.c_str());
    {
        CFileDialogTyper typer(csv);
        Command(ID_FILE_EXPORT);
    }
    std::ifstream in(csv, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ("12345.00\r\n", text.substr(0, 10));
    EXPECT_EQ("171226\r\n000000\r\n", text.substr(text.size() > 16 ? text.size() - 16 : 0));
    EXPECT_TRUE(m_boxes.empty()) << m_boxes[0];
    Command(ID_FILE_CLOSE);
}

}  // namespace
