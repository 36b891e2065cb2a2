// The customer dialog, the financial report's request dialog and its viewer
// on real windows: loading and storing through the rows, the credits in two
// decimals, the discount's range, browsing that changes nothing (values the
// fields cannot show included), the request's mode, the viewer's rows and
// its export; and their pictures.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "comm/EcrModel.h"
#include "records/CsvFile.h"
#include "records/win/RecordUiWin.h"
#include "resources/Customer.h"
#include "resources/FinReport.h"
#include "resources/SharedDialogs.h"
#include "tables/Customer/CustomerTable.h"
#include "tables/Customer/win/CustomerDlg.h"
#include "tables/FinReport/FinReportTable.h"
#include "tables/FinReport/win/FinReportDlg.h"
#include "tests/records/win/GuiTest.h"
#include "tests/tables/win/DialogFixture.h"

using guitest::Text;

namespace {

// Each test calls Open, shows a record with m_dlg->ShowRecord, works the controls and then
// compares what the table holds, read through Rec or Image. Records are examined only after a
// click that stores, since typing alone changes just the controls.
class CustomerDlgTest : public dlgtest::DialogFixture {
protected:
    // The module is registered first because OpenRegistered looks up the table creator, the
    // attribute rows and the editor by table type.
    void Open()
    {
        ASSERT_TRUE(RegisterCustomerModule());
        OpenRegistered(TT_CUSTOMER, IDD_CUSTOMER, {1, 2, 3}, [](CMemberRecord* m, uint32_t key) {
            // Gives 10, 20 and 30, so a wrong record on screen is noticed, and each stays below
            // the limit of 100.
            m->SetNumber(CST_DISCOUNT, key * 10);
            // Credits are held in ten-thousandths, 123456 / 10000 = 12.3456. The field cuts rather
            // than rounds, hence the 12.34 expected later and not 12.35.
            m->SetNumber(CST_CREDIT_LIMIT, 123456);        // 12.3456: a fourth decimal the field cannot show
            m->SetNumber(CST_CREDIT_VALUE, -123400);       // -12.34
            // No test types into this member, so it must still be 777 after a store.
            m->SetNumber(CST_DAILY_VALUE, 777);
        });
    }
    // A copy of the record's raw bytes, taken with an explicit length so that zero bytes do not
    // end it. Comparing two copies also catches changes in members that no control shows.
    std::string Image(uint32_t key)
    {
        return std::string(reinterpret_cast<const char*>(Rec(key)->Image()), kCustomerMembers.ImageSize());
    }
};

TEST_F(CustomerDlgTest, LoadsAndStoresEveryControl)
{
    Open();
    m_dlg->ShowRecord(m_table->PeekByKey(2));
    // The comma operator sets the caption before the title is read back, in one expression.
    EXPECT_EQ("Customer [x]", (m_dlg->SetCaption("x", true), Text(m_dlg->m_hWnd)));
    EXPECT_EQ("2", Text(Item(IDC_CST_ID)));
    // Open gives no name, so this one comes from the table's own set-up of a new record with key
    // 2.
    EXPECT_EQ("CUSTOMER2", Text(Item(IDC_CST_NAME)));
    EXPECT_EQ("20", Text(Item(IDC_CST_DISCOUNT)));
    EXPECT_EQ("12.34", Text(Item(IDC_CST_CREDIT_LIMIT)));
    EXPECT_EQ("-12.34", Text(Item(IDC_CST_CREDIT_VALUE)));
    EXPECT_FALSE(Checked(IDC_CST_CREDIT_PAYMENT));

    guitest::Retype(Item(IDC_CST_NAME), "Novak");
    guitest::Retype(Item(IDC_CST_DISCOUNT), "100");
    guitest::Retype(Item(IDC_CST_CREDIT_LIMIT), "1500.25");
    guitest::Retype(Item(IDC_CST_CREDIT_VALUE), "-0.5");
    Check(IDC_CST_CREDIT_PAYMENT, true);
    Check(IDC_CST_PRINT_CREDIT, true);
    // Declared before the click, so that a box raised while storing is recorded instead of missed.
    guitest::MessageBoxes boxes;
    Click(IDOK);
    EXPECT_TRUE(boxes.boxes.empty());
    // Looked up again after the store, which also shows that the record still sits under key 2.
    CMemberRecord* r = Rec(2);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ("Novak", r->Text(CST_TEXT));
    // The typed credits come back in ten-thousandths: 1500.25 is 15002500 and -0.5 is -5000. The
    // other discount and the daily value were not touched and keep 0 and 777.
    const struct {
        uint16_t member;
        int64_t value;
    } stored[] = {{CST_DISCOUNT, 100},         {CST_CREDIT_LIMIT, 15002500}, {CST_CREDIT_VALUE, -5000},
                  {CST_CREDIT_PAYMENT, 1},     {CST_OTHER_DISCOUNT, 0},      {CST_PRINT_CREDIT, 1},
                  {CST_DAILY_VALUE, 777}};
    for (const auto& s : stored)
        EXPECT_EQ(s.value, r->Number(s.member)) << s.member;
}

TEST_F(CustomerDlgTest, ADiscountAbove100IsRefused)
{
    Open();
    // Open gave this record 10, the very value the refused typing leaves behind. Starting from 55
    // makes the later 10 proof that the field was stored.
    Rec(1)->SetNumber(CST_DISCOUNT, 55);
    m_dlg->ShowRecord(m_table->PeekByKey(1));
    const std::string before = Image(1);
    // Typed, the last digit is refused by the field.
    guitest::Retype(Item(IDC_CST_DISCOUNT), "101");
    // The digits 1 and 0 are taken, and the second 1 would make 101, so it is dropped.
    EXPECT_EQ("10", Text(Item(IDC_CST_DISCOUNT)));
    // Record 1 is already the first one, so this stores it and leaves it on screen for the next
    // part.
    Click(IDC_NAV_FIRST);
    EXPECT_EQ(10, Rec(1)->Number(CST_DISCOUNT));
    // Set from outside the keyboard, the field brings it into its range:
    // 101 is never stored.
    guitest::MessageBoxes boxes;
    // Setting the window text bypasses the check made on each keystroke, so the range has to be
    // applied on the way to the record.
    SetWindowTextA(Item(IDC_CST_DISCOUNT), "101");
    Click(IDOK);
    EXPECT_EQ(100, Rec(1)->Number(CST_DISCOUNT));
    // Skips the first five bytes, within which the discount lies, and compares the rest. The
    // offset depends on the image's layout and must follow it if members move.
    EXPECT_EQ(before.substr(5), Image(1).substr(5));   // nothing but the discount moved
}

// Browsing stores the shown record each time: nothing the user did not
// change moves, a credit of 12.3456 and one beyond the field's range
// included.
TEST_F(CustomerDlgTest, BrowsingKeepsTheRecords)
{
    Open();
    // In ten-thousandths this is 999,999,999,999.9999, a thousand times the largest amount the
    // field shows. An empty field must not be stored as zero.
    Rec(3)->SetNumber(CST_CREDIT_LIMIT, 9999999999999999);   // beyond 999,999,999.99: shown empty
    // This is 12345.6789, which fits the field's range but has two decimals more than it shows.
    Rec(3)->SetNumber(CST_CREDIT_VALUE, 123456789);
    m_dlg->ShowRecord(m_table->PeekByKey(1));
    // Taken after the test's own changes and before the first click, so that a difference can only
    // come from browsing.
    const std::string images[] = {Image(1), Image(2), Image(3)};
    guitest::MessageBoxes boxes;
    // Starting at record 1, the clicks lead to 2, 3, 1, 3 and 2, and OK stores 2 once more. Each
    // of the three records is therefore left, and stored, twice.
    for (int nav : {IDC_NAV_NEXT, IDC_NAV_NEXT, IDC_NAV_FIRST, IDC_NAV_LAST, IDC_NAV_PREVIOUS, IDOK})
        Click(nav);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(images[0], Image(1));
    EXPECT_EQ(images[1], Image(2));
    EXPECT_EQ(images[2], Image(3));
    // Equal images would also result if the odd values had never been set, so two of them are
    // checked by number.
    EXPECT_EQ(123456, Rec(1)->Number(CST_CREDIT_LIMIT));
    EXPECT_EQ(9999999999999999, Rec(3)->Number(CST_CREDIT_LIMIT));
}

TEST_F(CustomerDlgTest, Picture)
{
    Open();
    Rec(2)->SetNumber(CST_CREDIT_PAYMENT, 1);
    m_dlg->ShowRecord(m_table->PeekByKey(2));
    m_dlg->SetCaption("*noname*.cst", true);
    SavePicture("customer-dialog.bmp");
}

// ---------------------------------------------------------------- financial report

HWND ItemOf(CDialog* d, int id) { return GetDlgItem(d->m_hWnd, id); }
// Reads the control's own style bit. IsWindowVisible would also answer false for a visible control
// whose dialog is not on screen yet, as can be the case inside the init hook.
bool Shown(CDialog* d, int id) { return (GetWindowLongPtrA(ItemOf(d, id), GWL_STYLE) & WS_VISIBLE) != 0; }
bool Enabled(CDialog* d, int id) { return IsWindowEnabled(ItemOf(d, id)) != FALSE; }
bool IsChecked(CDialog* d, int id) { return IsDlgButtonChecked(d->m_hWnd, id) == BST_CHECKED; }

// Forces the window and its children to paint before the bitmap is taken, since showing a window
// only queues its painting.
void Photograph(HWND w, const char* name)
{
    ShowWindow(w, SW_SHOW);
    UpdateWindow(w);
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    guitest::Pump();
    guitest::SaveWindowBitmap(w, name);
}

std::string Cell(HWND list, int row, int col) { return guitest::ListCell(list, row, col); }

// The request tests go through Run, which drives a modal dialog from its init hook. The viewer
// test makes its window through the table's editor factory and needs no hook.
class FinReportDlgsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guitest::InitControls();
        InstallRecordUiWin();
        ASSERT_TRUE(RegisterFinReportModule());
    }
    // The hook is shared by all dialogs and refers to locals of Run, so it is cleared here as well
    // in case a test ended early.
    void TearDown() override { CDialog::SetInitHook(nullptr); }

    // Runs the request dialog on record and returns the button that closed it. The call returns
    // only when the dialog ends, so drive must click OK or Cancel itself.
    int Run(CRecord* record, std::function<void(CDialog*)> drive)
    {
        int seen = 0;
        CDialog::SetInitHook([&](CDialog* d) {
            ++seen;
            drive(d);
        });
        const int result = RunEcrRequestDialog(TT_FIN_REPORT, record);
        CDialog::SetInitHook(nullptr);
        // Without this, a dialog that never opened would skip the expectations inside drive and
        // the test would still pass.
        EXPECT_EQ(1, seen);
        return result;
    }
};

TEST_F(FinReportDlgsTest, TheRequestOffersTheModeOnly)
{
    CFinReportTable t;
    CFinReportRecord* r = t.GetOne();
    const int result = Run(r, [](CDialog* d) {
        EXPECT_EQ(IDD_REPORT_READ, d->GetTemplateId());
        EXPECT_EQ("Report read", Text(d->m_hWnd));
        EXPECT_TRUE(Shown(d, IDC_READ_DAILY));
        // Daily is shown checked but cannot be changed, so the stored type stays 0 whatever the
        // user does.
        EXPECT_FALSE(Enabled(d, IDC_READ_DAILY));
        EXPECT_TRUE(IsChecked(d, IDC_READ_DAILY));
        EXPECT_FALSE(Shown(d, IDC_READ_MONTHLY));
        EXPECT_FALSE(Shown(d, IDC_READ_YEARLY));
        EXPECT_EQ("yerly", Text(ItemOf(d, IDC_READ_YEARLY)));
        EXPECT_TRUE(IsChecked(d, IDC_READ_REGISTRATION));
        EXPECT_TRUE(Enabled(d, IDC_READ_TRAINING));
        Photograph(d->m_hWnd, "report-read.bmp");
        // Checks training and clears the other buttons in the id range, as a user's click would.
        CheckRadioButton(d->m_hWnd, IDC_READ_REGISTRATION, IDC_READ_TRAINING, IDC_READ_TRAINING);
        guitest::Click(*d, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(0, r->Number(FIN_TYPE));
    // Registration is stored as 0 and training as 1.
    EXPECT_EQ(1, r->Number(FIN_MODE));
}

TEST_F(FinReportDlgsTest, CancelKeepsTheRequestAndNoChoiceStores255)
{
    CFinReportTable t;
    CFinReportRecord* r = t.GetOne();
    EXPECT_EQ(IDCANCEL, Run(r, [](CDialog* d) {
                  CheckRadioButton(d->m_hWnd, IDC_READ_REGISTRATION, IDC_READ_TRAINING, IDC_READ_TRAINING);
                  guitest::Click(*d, IDCANCEL);
              }));
    // Training was chosen and would have stored 1, but Cancel leaves the record's 0.
    EXPECT_EQ(0, r->Number(FIN_MODE));
    // A mode no button stands for: none is checked, and OK stores 255.
    r->SetNumber(FIN_MODE, 7);
    EXPECT_EQ(IDOK, Run(r, [](CDialog* d) {
                  EXPECT_FALSE(IsChecked(d, IDC_READ_REGISTRATION));
                  EXPECT_FALSE(IsChecked(d, IDC_READ_TRAINING));
                  guitest::Click(*d, IDOK);
              }));
    EXPECT_EQ(255, r->Number(FIN_MODE));
    EXPECT_EQ(0, r->Number(FIN_TYPE));
}

TEST_F(FinReportDlgsTest, TheViewerListsTheValuesAndExportsThem)
{
    CFinReportTable t;
    CFinReportRecord* r = t.GetOne();
    r->SetNumber(FIN_GT1, 123450000);          // 12345.00
    // Counts are scaled by 10000 like amounts, 120000 / 10000 = 12, but are shown without
    // decimals.
    r->SetNumber(FIN_SALES_COUNT, 120000);     // 12 sales
    r->SetNumber(36, 120000);                  // 12.00
    r->SetText(FIN_LAST_DATE, "171226");
    RECT rc = {0, 0, 10, 10};
    guitest::KeyWindow parent;
    ASSERT_TRUE(parent.CreateEx(0, "STATIC", "", WS_POPUP, rc, nullptr, 0));
    // The pointer owns the C++ object only, so the window is destroyed explicitly at the end of
    // the test.
    std::unique_ptr<CFinReportDlg> dlg(
        dynamic_cast<CFinReportDlg*>(GetTableEditor(TT_FIN_REPORT)(parent.m_hWnd, IDD_FIN_REPORT)));
    ASSERT_NE(nullptr, dlg);
    dlg->ShowRecord(r);
    HWND list = GetDlgItem(dlg->m_hWnd, IDC_FIN_LIST);
    // The mask demands these bits and lets the list carry further styles.
    EXPECT_EQ(0x121u, static_cast<unsigned>(SendMessageA(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0)) & 0x121u);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg->m_hWnd, IDOK)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dlg->m_hWnd, IDCANCEL)));
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    char head[64] = "";
    HDITEMA hi = {};
    hi.mask = HDI_TEXT;
    hi.pszText = head;
    hi.cchTextMax = sizeof head;
    SendMessageA(header, HDM_GETITEMA, 0, reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ("Meaning", std::string(head));
    SendMessageA(header, HDM_GETITEMA, 1, reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ("Value", std::string(head));
    // Members 3-102 in the result list's order; none for 0, 1 and 2.
    ASSERT_EQ(100, static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)));
    // A row is its member's number less 3, so member 36, set above, is row 33. Row 61 was never
    // set and shows 0, while an unset text shows nothing.
    const struct {
        int row;
        const char* caption;
        const char* value;
    } rows[] = {{0, "GT1", "12345.00"},
                {31, "Number of done or finished sales", "12"},
                {33, "Value of corrections", "12.00"},
                {61, "Number of credit payment in master currency", "0"},
                {98, "last report date", "171226"},
                {99, "last report time", ""}};
    for (const auto& c : rows) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(c.caption, Cell(list, c.row, 0));
        EXPECT_EQ(c.value, Cell(list, c.row, 1));
    }
    dlg->SetCaption("*noname*.rpt", true);
    Photograph(dlg->m_hWnd, "financial-report.bmp");

    // The export: the value column, one line per row.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "casmira-fin-export.csv";
    {
        // The inner block ends the writer's life before the file is read and removed.
        CCsvFile csv;
        ASSERT_TRUE(csv.OpenWrite(file.string()));
        EXPECT_EQ(RC_OK, dlg->ExportCsv(&csv));
        EXPECT_EQ(RC_OK, csv.Close());
    }
    EXPECT_EQ(RC_OK, dlg->ExportCsv(nullptr));
    // Binary mode keeps the CR LF pairs that are compared and counted below.
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(file);
    // Keeps text.size() - 10 from wrapping below zero. Both compared pieces are exactly 10 bytes
    // long.
    ASSERT_GE(text.size(), 10u);
    EXPECT_EQ("12345.00\r\n", text.substr(0, 10));
    EXPECT_EQ("171226\r\n\r\n", text.substr(text.size() - 10));   // the last row's value is empty
    size_t lines = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(100u, lines);
    // The dialog goes before the parent window it was made on.
    dlg->DestroyWindow();
    parent.DestroyWindow();
}

}  // namespace
