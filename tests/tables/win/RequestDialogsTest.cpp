// The request dialogs of the register functions on real windows, run the
// way the device runs them (RunEcrRequestDialog on the table's record) and
// driven with window messages.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>

#include "comm/EcrModel.h"
#include "comm/RecordValidation.h"
#include "framework/win/Afx.h"
#include "records/RecordStore.h"
#include "records/win/RecordUiWin.h"
#include "resources/Requests.h"
#include "tables/Requests/RequestTables.h"
#include "tables/Requests/win/RequestDialogs.h"
#include "tests/records/win/GuiTest.h"

namespace {

using guitest::Text;

// Runs the request dialogs and plays their user from inside the dialog's init hook. Run installs
// the hook and calls RunEcrRequestDialog, which returns once the dialog has closed; in between,
// the test's callback checks the controls, changes them and clicks OK or Cancel. Afterwards the
// test reads the request record to see what was stored. A callback therefore has to end by closing
// the dialog, or the call would not return. SetUp puts in the program's user interface, the module
// and a record validator, and TearDown takes the hook and the validator out again.
HWND Item(CDialog* d, int id) { return GetDlgItem(d->m_hWnd, id); }
// Reads the control's own style bit. IsWindowVisible would also ask the parent, which is not shown
// yet while the init hook runs, and would report every control as hidden.
bool Shown(CDialog* d, int id) { return (GetWindowLongPtrA(Item(d, id), GWL_STYLE) & WS_VISIBLE) != 0; }
bool Checked(CDialog* d, int id) { return IsDlgButtonChecked(d->m_hWnd, id) == BST_CHECKED; }

// Checks one button of a radio group (first..last), as a click would.
void Choose(CDialog* d, int first, int last, int id) { CheckRadioButton(d->m_hWnd, first, last, id); }

// The picture of the dialog as the user sees it (a test artefact, only when
// CASMIRA_SCREENSHOT_DIR names a folder).
void Photograph(CDialog* d, const char* name)
{
    // The hook runs before the dialog appears, so it has to be shown and painted here before the
    // bitmap is taken.
    ShowWindow(d->m_hWnd, SW_SHOW);
    UpdateWindow(d->m_hWnd);
    RedrawWindow(d->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    guitest::Pump();
    guitest::SaveWindowBitmap(d->m_hWnd, name);
}

class RequestDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guitest::InitControls();
        // Captions and boxes as the program's start-up sets them up.
        InstallRecordUiWin();
        ASSERT_TRUE(RegisterRequestsModule());
        // The register's acceptance rules, as the device applies them.
        m_oldValidator = SetRecordValidator([](CRecord* r) {
            auto* table = dynamic_cast<CEditedTable*>(r->GetOwner());
            // The rules are chosen by the type of the table that owns the record; a record whose
            // owner is no edited table is checked as type -1. The inner function reads the members
            // one by one and reports failure unless the record answers RC_OK.
            return ValidateRecordOfType(table ? table->GetType() : -1, [r](uint16_t id, MemberValue& out) {
                return r->GetMember(id, &out) == RC_OK;
            });
        });
    }
    void TearDown() override
    {
        CDialog::SetInitHook(nullptr);
        SetRecordValidator(std::move(m_oldValidator));
    }

    // Runs the type's request dialog on the record with drive as its user.
    int Run(int type, CRecord* record, std::function<void(CDialog*)> drive)
    {
        // Counts the dialogs that start. The hook would drive a second one just the same, so the
        // check for exactly 1 catches a request that opens none or more than one.
        int seen = 0;
        CDialog::SetInitHook([&](CDialog* d) {
            ++seen;
            drive(d);
        });
        int result = RunEcrRequestDialog(type, record);
        // The hook refers to seen and drive, which end with this call, so it must be gone before
        // Run returns.
        CDialog::SetInitHook(nullptr);
        EXPECT_EQ(1, seen);
        return result;
    }

    RecordValidatorFn m_oldValidator;
};

TEST_F(RequestDialogsTest, ReportFor201OffersDailyOnlyAndStoresTheChoices)
{
    CReportExecTable table(TT_EXEC_PLU);
    CReportExecRecord* r = table.GetRequest();
    int result = Run(TT_EXEC_PLU, r, [](CDialog* d) {
        // These checks fix the opening state for type 201: the daily, Z and first printing buttons
        // are chosen, and monthly exists in the template but is hidden.
        EXPECT_EQ(IDD_REPORT_EXEC, d->GetTemplateId());
        EXPECT_EQ("Report executing", Text(d->m_hWnd));
        EXPECT_TRUE(Shown(d, IDC_REQ_DAILY));
        EXPECT_FALSE(Shown(d, IDC_REQ_MONTHLY));
        EXPECT_TRUE(Shown(d, IDC_REQ_Z));
        EXPECT_TRUE(Shown(d, IDC_REQ_X));
        EXPECT_TRUE(Checked(d, IDC_REQ_DAILY));
        EXPECT_TRUE(Checked(d, IDC_REQ_Z));
        EXPECT_TRUE(Checked(d, IDC_REQ_PRINT_1));
        // Both fields open empty (all records).
        EXPECT_EQ("", Text(Item(d, IDC_REQ_FIRST_ID)));
        EXPECT_EQ("", Text(Item(d, IDC_REQ_LAST_ID)));
        Photograph(d, "report-executing-201.bmp");

        // Six digits at most: the seventh is refused.
        guitest::Type(Item(d, IDC_REQ_LAST_ID), "9999999");
        EXPECT_EQ("999999", Text(Item(d, IDC_REQ_LAST_ID)));
        guitest::Type(Item(d, IDC_REQ_FIRST_ID), "5");
        Choose(d, IDC_REQ_Z, IDC_REQ_X, IDC_REQ_X);
        Choose(d, IDC_REQ_PRINT_1, IDC_REQ_PRINT_2, IDC_REQ_PRINT_2);
        guitest::Click(*d, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    // A group is stored as the position of its chosen button, counted from 0: daily gives 0, X as
    // the second of Z and X gives 1, and the second printing button gives 1.
    EXPECT_EQ(0, r->Period());
    EXPECT_EQ(1, r->Printing());
    EXPECT_EQ(1, r->Report());
    EXPECT_EQ(5u, r->FirstId());
    EXPECT_EQ(999999u, r->LastId());
}

TEST_F(RequestDialogsTest, ReportFor209HidesZAndGoesOutAsX)
{
    CReportExecTable table(TT_EXEC_PLU_STOCK);
    CReportExecRecord* r = table.GetRequest();
    int result = Run(TT_EXEC_PLU_STOCK, r, [](CDialog* d) {
        EXPECT_FALSE(Shown(d, IDC_REQ_MONTHLY));
        EXPECT_FALSE(Shown(d, IDC_REQ_Z));
        EXPECT_TRUE(Shown(d, IDC_REQ_X));
        // With Z hidden, X must already be chosen, so that an OK without any other click stores
        // report 1 and not the 0 that stands for Z.
        EXPECT_TRUE(Checked(d, IDC_REQ_X));
        Photograph(d, "report-executing-209.bmp");
        guitest::Click(*d, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(1, r->Report());
    // Empty fields: all records.
    EXPECT_EQ(0u, r->FirstId());
    EXPECT_EQ(0u, r->LastId());
}

TEST_F(RequestDialogsTest, MonthlyIsOfferedByType)
{
    // Monthly is missing for 201, 207 and 209, while Z is missing for 209 alone. The numbers are
    // the table types themselves.
    const struct {
        int type;
        bool monthly;
    } cases[] = {{201, false}, {202, true}, {203, true}, {204, true}, {205, true},
                 {206, true},  {207, false}, {208, true}, {209, false}};
    for (const auto& c : cases) {
        CReportExecTable table(c.type);
        int result = Run(c.type, table.GetRequest(), [&](CDialog* d) {
            EXPECT_EQ(c.monthly, Shown(d, IDC_REQ_MONTHLY)) << c.type;
            EXPECT_EQ(c.type != 209, Shown(d, IDC_REQ_Z)) << c.type;
            // Where monthly is offered it is chosen and must be stored as period 1; elsewhere the
            // daily choice stays and gives 0.
            if (c.monthly)
                Choose(d, IDC_REQ_DAILY, IDC_REQ_MONTHLY, IDC_REQ_MONTHLY);
            guitest::Click(*d, IDOK);
        });
        EXPECT_EQ(IDOK, result);
        EXPECT_EQ(c.monthly ? 1 : 0, table.GetRequest()->Period()) << c.type;
    }
}

TEST_F(RequestDialogsTest, CustomerReportTakesNineDigitIds)
{
    CReportExecTable table(TT_EXEC_CUSTOMER);
    int result = Run(TT_EXEC_CUSTOMER, table.GetRequest(), [](CDialog* d) {
        // The first id is filled in as well, because a last id beside an empty first one is
        // refused, as the payment test shows. Nine digits must fit here, against six for the
        // report of type 201.
        guitest::Type(Item(d, IDC_REQ_FIRST_ID), "1");
        guitest::Type(Item(d, IDC_REQ_LAST_ID), "999999999");
        EXPECT_EQ("999999999", Text(Item(d, IDC_REQ_LAST_ID)));
        guitest::Click(*d, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(999999999u, table.GetRequest()->LastId());
}

TEST_F(RequestDialogsTest, PaymentReportRefusesABadRangeWithTheErrorBox)
{
    CReportExecTable table(TT_EXEC_PAY);
    CReportExecRecord* r = table.GetRequest();
    guitest::MessageBoxes boxes;
    // Holds the number of boxes just before the final OK. It is 2 then and still 2 after the run,
    // which proves that the accepted range raised no further box.
    int closedAfter = 0;
    int result = Run(TT_EXEC_PAY, r, [&](CDialog* d) {
        // Two digits for a maximum of 99: 100 cannot be typed.
        guitest::Type(Item(d, IDC_REQ_LAST_ID), "100");
        EXPECT_EQ("10", Text(Item(d, IDC_REQ_LAST_ID)));
        // First above last: the box, and the dialog stays open.
        guitest::Type(Item(d, IDC_REQ_FIRST_ID), "50");
        guitest::Click(*d, IDOK);
        EXPECT_TRUE(IsWindow(d->m_hWnd));
        EXPECT_EQ(1u, boxes.boxes.size());
        // Last alone, with first empty: refused too.
        guitest::Retype(Item(d, IDC_REQ_FIRST_ID), "");
        guitest::Click(*d, IDOK);
        EXPECT_EQ(2u, boxes.boxes.size());
        // With 1 to 10 the range is in order and OK closes the dialog; these are the ids expected
        // in the record.
        guitest::Retype(Item(d, IDC_REQ_FIRST_ID), "1");
        closedAfter = static_cast<int>(boxes.boxes.size());
        guitest::Click(*d, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(2, closedAfter);
    ASSERT_EQ(2u, boxes.boxes.size());
    for (const auto& box : boxes.boxes) {
        EXPECT_NE(std::string::npos, box.text.find("Last record ID")) << box.text;
        // The quotation marks belong to the caption itself.
        EXPECT_EQ("\"Error\"", box.caption);
    }
    EXPECT_EQ(1u, r->FirstId());
    EXPECT_EQ(10u, r->LastId());
}

TEST_F(RequestDialogsTest, FinancialReportStoresReportModeAndPrinting)
{
    CReportExecTable table(TT_EXEC_FINANCIAL);
    CReportExecRecord* r = table.GetRequest();
    int result = Run(TT_EXEC_FINANCIAL, r, [](CDialog* d) {
        // This report has its own template: daily is checked but disabled, and there is no monthly
        // control at all, where the other template merely hides it.
        EXPECT_EQ(IDD_REPORT_EXEC_DAILY, d->GetTemplateId());
        EXPECT_EQ("Report executing", Text(d->m_hWnd));
        EXPECT_TRUE(Checked(d, IDC_REQ_DAILY));
        EXPECT_FALSE(IsWindowEnabled(Item(d, IDC_REQ_DAILY)));
        EXPECT_EQ(nullptr, Item(d, IDC_REQ_MONTHLY));
        // Z, R and the first printing button are the first of their groups and must be chosen on
        // opening.
        for (int first : {IDC_REQ_Z, IDC_REQ_MODE_R, IDC_REQ_PRINT_1})
            EXPECT_TRUE(Checked(d, first)) << first;
        Photograph(d, "report-executing-daily.bmp");
        Choose(d, IDC_REQ_Z, IDC_REQ_X, IDC_REQ_X);
        Choose(d, IDC_REQ_MODE_R, IDC_REQ_MODE_T, IDC_REQ_MODE_T);
        Choose(d, IDC_REQ_PRINT_1, IDC_REQ_PRINT_3, IDC_REQ_PRINT_3);
        guitest::Click(*d, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(0, r->Period());
    // The third printing button is stored as 2, counted from 0.
    EXPECT_EQ(2, r->Printing());
    EXPECT_EQ(1, r->Report());
    EXPECT_EQ(1, r->Mode());
}

TEST_F(RequestDialogsTest, CancelLeavesTheRequestUnsent)
{
    const int types[] = {TT_EXEC_PLU, TT_EXEC_FINANCIAL, TT_SET_CLOCK};
    for (int type : types) {
        SCOPED_TRACE(type);
        // A report table is made on every pass. For the clock it gets the PLU type merely so that
        // it can be built, and the clock's own request is the one that is run.
        CReportExecTable report(type == TT_SET_CLOCK ? TT_EXEC_PLU : type);
        CSetClockTable clock;
        CRecord* r = type == TT_SET_CLOCK ? static_cast<CRecord*>(clock.GetRequest())
                                          : static_cast<CRecord*>(report.GetRequest());
        if (type == TT_SET_CLOCK) {
            // Gives the clock request a known date, so that the check after Cancel has something
            // to compare with.
            clock.GetRequest()->SetDate("010101");
        }
        int result = Run(type, r, [](CDialog* d) {
            // Both report templates have an X button and the clock has none. Choosing X first
            // matters: had Cancel stored the controls, the report would be 1 and not 0.
            if (GetDlgItem(d->m_hWnd, IDC_REQ_X))
                Choose(d, IDC_REQ_Z, IDC_REQ_X, IDC_REQ_X);
            guitest::Click(*d, IDCANCEL);
        });
        EXPECT_EQ(IDCANCEL, result);
        EXPECT_NE(IDOK, result);
        if (type == TT_SET_CLOCK)
            EXPECT_EQ("010101", clock.GetRequest()->Date());
        else
            EXPECT_EQ(0, report.GetRequest()->Report());
    }
}

SYSTEMTIME PickerTime(CDialog* d, int id)
{
    SYSTEMTIME st = {};
    // The picker fills the structure with both date and time. The tests read the date part from
    // one picker and the time part from the other.
    SendMessageA(Item(d, id), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
    return st;
}

TEST_F(RequestDialogsTest, SetClockLoadsTwoDigitYearsAndStoresThePickers)
{
    // The date is day, month and two year digits. The century turns between 38 and 39: 38 is read
    // as 2038 and 39 as 1939. With 00 the year is 2000, a leap year, so 29 February is a valid
    // date.
    const struct {
        const char* date;
        int year;
    } years[] = {{"010138", 2038}, {"010139", 1939}, {"290200", 2000}};
    for (const auto& y : years) {
        SCOPED_TRACE(y.date);
        CSetClockTable table;
        CSetClockRecord* r = table.GetRequest();
        ASSERT_EQ(0, r->SetDate(y.date));
        ASSERT_EQ(0, r->SetTime("070509"));
        int result = Run(TT_SET_CLOCK, r, [&](CDialog* d) {
            EXPECT_EQ(IDD_SET_CLOCK, d->GetTemplateId());
            EXPECT_EQ("Set date and time", Text(d->m_hWnd));
            const SYSTEMTIME date = PickerTime(d, IDC_CLOCK_DATE);
            EXPECT_EQ(y.year, date.wYear);
            // Rebuilds the day from the first two characters of the date, for example 10 * 2 + 9 =
            // 29 for "290200".
            EXPECT_EQ(y.date[1] - '0' + 10 * (y.date[0] - '0'), date.wDay);
            const SYSTEMTIME time = PickerTime(d, IDC_CLOCK_TIME);
            EXPECT_EQ(7, time.wHour);
            EXPECT_EQ(5, time.wMinute);
            EXPECT_EQ(9, time.wSecond);
            HWND combo = Item(d, IDC_CLOCK_PRINT_MODE);
            // The user cannot change the print mode: the list is disabled with the last of its
            // four entries chosen, and that index, 3, is what the record must hold after OK.
            EXPECT_FALSE(IsWindowEnabled(combo));
            EXPECT_EQ(4, SendMessageA(combo, CB_GETCOUNT, 0, 0));
            EXPECT_EQ(3, SendMessageA(combo, CB_GETCURSEL, 0, 0));
            char item[64] = "";
            SendMessageA(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(item));
            EXPECT_STREQ("left side only", item);
            guitest::Click(*d, IDOK);
        });
        EXPECT_EQ(IDOK, result);
        // Written back as it was loaded: the last two digits of the year.
        EXPECT_EQ(y.date, r->Date());
        EXPECT_EQ("070509", r->Time());
        EXPECT_EQ(3, r->PrintMode());
    }

    // A date and time the user chose.
    CSetClockTable table;
    CSetClockRecord* r = table.GetRequest();
    int result = Run(TT_SET_CLOCK, r, [](CDialog* d) {
        // Taken before the pickers are changed, so the picture shows the state in which the dialog
        // opens.
        Photograph(d, "set-date-and-time.bmp");
        SYSTEMTIME st = {};
        st.wYear = 2024;
        st.wMonth = 2;
        st.wDay = 3;
        st.wHour = 23;
        st.wMinute = 59;
        st.wSecond = 58;
        SendMessageA(Item(d, IDC_CLOCK_DATE), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
        // The same structure goes to both pickers; the record takes its date from the first and
        // its time from the second, giving 030224 and 235958.
        SendMessageA(Item(d, IDC_CLOCK_TIME), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
        guitest::Click(*d, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ("030224", r->Date());
    EXPECT_EQ("235958", r->Time());
}

// The date goes to the register with two year digits, which stand for
// 1939-2038 only: the picker offers no other year, so a date the user picks
// comes back as the year it was.
TEST_F(RequestDialogsTest, SetClockPickerHoldsTheYearsTheDigitsCarry)
{
    // A year past either end could not come back unchanged: 2039 would be written as 39 and read
    // as 1939. The picker must refuse it and keep 1 January 2024, which is then what OK stores.
    const struct {
        WORD year;
        const char* stored;   // the date after OK
    } cases[] = {
        {1939, "150639"}, {2038, "150638"}, {2000, "150600"},
        {2039, "010124"}, {2099, "010124"}, {1938, "010124"},   // refused: the date stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        CSetClockTable table;
        CSetClockRecord* r = table.GetRequest();
        ASSERT_EQ(0, r->SetDate("010124"));
        int result = Run(TT_SET_CLOCK, r, [&](CDialog* d) {
            SYSTEMTIME range[2] = {};
            // Expectations only: the dialog must close whatever they find.
            EXPECT_EQ(GDTR_MIN | GDTR_MAX,
                      SendMessageA(Item(d, IDC_CLOCK_DATE), DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)));
            EXPECT_EQ(1939, range[0].wYear);
            EXPECT_EQ(1, range[0].wMonth);
            EXPECT_EQ(1, range[0].wDay);
            EXPECT_EQ(2038, range[1].wYear);
            EXPECT_EQ(12, range[1].wMonth);
            EXPECT_EQ(31, range[1].wDay);
            // Starts from what the picker holds, so the fields not set below keep valid values.
            SYSTEMTIME st = PickerTime(d, IDC_CLOCK_DATE);
            st.wYear = c.year;
            // 15 June lies well inside any year, so it is the year alone that decides whether the
            // picker takes the date.
            st.wMonth = 6;
            st.wDay = 15;
            st.wDayOfWeek = 0;
            SendMessageA(Item(d, IDC_CLOCK_DATE), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
            // The picker is read back, since a refused date leaves its old value in place; either
            // way the year must lie within 1939 to 2038.
            const SYSTEMTIME shown = PickerTime(d, IDC_CLOCK_DATE);
            EXPECT_GE(shown.wYear, 1939);
            EXPECT_LE(shown.wYear, 2038);
            guitest::Click(*d, IDOK);
        });
        EXPECT_EQ(IDOK, result);
        EXPECT_EQ(c.stored, r->Date());
    }
}

} // namespace
