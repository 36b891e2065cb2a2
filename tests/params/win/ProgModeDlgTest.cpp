// The program mode parameters' dialog on a real window: the date and time
// pickers keep the stored digits unless the user changes them, the paper
// type list, the refused inputs and the text limits; and its picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "params/ProgMode/ProgModeSet.h"
#include "params/ProgMode/win/ProgModeDlg.h"
#include "params/win/PaperTypeCombo.h"
#include "records/TableTypes.h"
#include "resources/ParamProgMode.h"
#include "tests/records/win/GuiTest.h"

using guitest::Text;

namespace {

// Makes the table, a hidden owner window and the dialog itself instead of building on
// SetDialogTest. SetUp stops short of Open, so a test can fill the record first and see what the
// dialog makes of it when it opens.
class ProgModeDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        guitest::InitControls();
        // Has to come before Open, which looks up the editor's factory for TT_PROG_MODE. It runs
        // for each test, so it must also succeed when repeated in one process.
        ASSERT_TRUE(RegisterProgModeModule());
        m_table.reset(new CProgModeTable());
        RECT r = {0, 0, 10, 10};
        ASSERT_TRUE(m_owner.CreateEx(0, "STATIC", "", WS_POPUP, r, nullptr, 0));
        m_table->SetTableWindow(m_owner.m_hWnd);
        // The digits are day, month, year and hour, minute, second: 15 March 2026, 10:11:12.
        Rec()->SetDate("150326");
        Rec()->SetTime("101112");
    }
    void TearDown() override
    {
        // The dialog goes first, as it shows a record of the table and was made with m_owner as
        // its parent; the table and the owner follow. A test that ended before Open has no dialog,
        // hence the check.
        if (m_dlg)
            m_dlg->DestroyWindow();
        m_dlg.reset();
        m_table.reset();
        m_owner.DestroyWindow();
    }

    CProgModeRecord* Rec() { return static_cast<CProgModeRecord*>(m_table->GetFirst(true)); }

    // The editor as the program makes it: the set's factory with the
    // template of the type table, then the table's record shown.
    void Open()
    {
        const TableTypeDesc* desc = FindTableTypeDesc(TT_PROG_MODE);
        ASSERT_NE(nullptr, desc);
        EcrEditorFactory factory = GetTableEditor(TT_PROG_MODE);
        ASSERT_NE(nullptr, factory);
        // The cast relies on the factory registered for TT_PROG_MODE making a CProgModeDlg. The
        // unique_ptr owns the object beyond the life of its window: TearDown destroys the window
        // and then resets the pointer, so the class must not delete itself when the window goes.
        m_dlg.reset(static_cast<CProgModeDlg*>(factory(m_owner.m_hWnd, desc->editorTemplate)));
        ASSERT_NE(nullptr, m_dlg);
        m_dlg->ShowRecord(Rec());
    }
    // Close stores the record; the main window's close is not wired here.
    int Store() { return m_dlg->StoreRecord(); }

    HWND Item(int id) { return GetDlgItem(m_dlg->m_hWnd, id); }
    SYSTEMTIME Picker(int id)
    {
        SYSTEMTIME st = {};
        SendMessageA(Item(id), DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st));
        return st;
    }
    // Sets a picker and tells the dialog as the control does when the user
    // changes it.
    void Pick(int id, const SYSTEMTIME& st)
    {
        // The first message puts the value into the control, and the WM_NOTIFY below reports it to
        // the dialog. That one is sent and not posted, so the dialog has handled the change when
        // Pick returns.
        ASSERT_TRUE(SendMessageA(Item(id), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st)));
        NMDATETIMECHANGE change = {};
        change.nmhdr.hwndFrom = Item(id);
        change.nmhdr.idFrom = static_cast<UINT_PTR>(id);
        change.nmhdr.code = DTN_DATETIMECHANGE;
        change.dwFlags = GDT_VALID;
        change.st = st;
        SendMessageA(m_dlg->m_hWnd, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&change));
    }
    std::string ListItem(int id, int index)
    {
        // Starts empty, so an index the list does not have gives an empty text.
        char buf[128] = "";
        SendMessageA(Item(id), CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buf));
        return buf;
    }
    int Count(int id) { return static_cast<int>(SendMessageA(Item(id), CB_GETCOUNT, 0, 0)); }
    int Selected(int id) { return static_cast<int>(SendMessageA(Item(id), CB_GETCURSEL, 0, 0)); }

    std::unique_ptr<CProgModeTable> m_table;
    guitest::KeyWindow m_owner;
    std::unique_ptr<CProgModeDlg> m_dlg;
};

TEST_F(ProgModeDlgTest, ShowsTheRecordAndTakesAPicture)
{
    // Filled before Open, so the values have to arrive through the first ShowRecord.
    Rec()->SetNumber(PMP_ECR_NUMBER, 12);
    Rec()->SetText(PMP_NAME, "Shop 7");
    Rec()->SetNumber(PMP_PRINT_SUBTOTAL, 1);
    Rec()->SetNumber(PMP_IDLE_DISPLAY, 1);
    Rec()->SetNumber(PMP_PAPER_TYPE, 4);
    Open();
    EXPECT_EQ("Program mode parameters", Text(m_dlg->m_hWnd));
    EXPECT_EQ("Close", Text(Item(IDOK)));
    EXPECT_FALSE(IsWindowVisible(Item(IDCANCEL)));
    EXPECT_EQ("12", Text(Item(IDC_PMP_ECR_NUMBER)));
    EXPECT_EQ("Shop 7", Text(Item(IDC_PMP_NAME)));
    // The idle time of 20, the text WELCOME and the checked multiple quantity were not set above:
    // a new record starts with them.
    EXPECT_EQ("20", Text(Item(IDC_PMP_IDLE_TIME)));
    EXPECT_EQ("WELCOME", Text(Item(IDC_PMP_PROMO1)));
    EXPECT_EQ(BST_CHECKED, SendMessageA(Item(IDC_PMP_PRINT_SUBTOTAL), BM_GETCHECK, 0, 0));
    EXPECT_EQ(BST_CHECKED, SendMessageA(Item(IDC_PMP_MULTIPLE_QTY), BM_GETCHECK, 0, 0));
    EXPECT_EQ(BST_UNCHECKED, SendMessageA(Item(IDC_PMP_UNIT_PRICE), BM_GETCHECK, 0, 0));
    ASSERT_EQ(2, Count(IDC_PMP_IDLE_DISPLAY));
    EXPECT_EQ("promo text", ListItem(IDC_PMP_IDLE_DISPLAY, 0));
    EXPECT_EQ("time", ListItem(IDC_PMP_IDLE_DISPLAY, 1));
    EXPECT_EQ(1, Selected(IDC_PMP_IDLE_DISPLAY));
    // Paper numbers count from 1 and list items from 0, so number 4 is item 3.
    EXPECT_EQ(3, Selected(IDC_PMP_PAPER_TYPE));
    EXPECT_EQ("KT55F20 - REZPA (prefered)", ListItem(IDC_PMP_PAPER_TYPE, 3));

    const SYSTEMTIME date = Picker(IDC_PMP_DATE), time = Picker(IDC_PMP_TIME);
    EXPECT_EQ(15, date.wDay);
    EXPECT_EQ(3, date.wMonth);
    EXPECT_EQ(2026, date.wYear);
    EXPECT_EQ(10, time.wHour);
    EXPECT_EQ(11, time.wMinute);
    EXPECT_EQ(12, time.wSecond);

    // The date picker offers only the years the two date digits can carry.
    SYSTEMTIME range[2] = {};
    ASSERT_EQ(GDTR_MIN | GDTR_MAX, SendMessageA(Item(IDC_PMP_DATE), DTM_GETRANGE, 0, reinterpret_cast<LPARAM>(range)));
    // 1939 to 2038 are exactly a hundred years, so each pair of digits means one year: 39 to 99
    // lie in the 1900s and 00 to 38 in the 2000s. A wider range would let the user choose a year
    // that comes back as another one.
    EXPECT_EQ(1939, range[0].wYear);
    EXPECT_EQ(2038, range[1].wYear);

    // The spins: the ECR number 1-99, the idle time 0-255.
    struct Spin {
        int id, lo, hi;
    } spins[] = {{IDC_PMP_ECR_NUMBER_SPIN, 1, 99}, {IDC_PMP_IDLE_TIME_SPIN, 0, 255}};
    for (const Spin& s : spins) {
        // Preset to -1, which is no expected limit, so a spin that gives no answer fails the
        // checks.
        int lo = -1, hi = -1;
        SendMessageA(Item(s.id), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lo), reinterpret_cast<LPARAM>(&hi));
        EXPECT_EQ(s.lo, lo) << s.id;
        EXPECT_EQ(s.hi, hi) << s.id;
    }
    guitest::Pump();
    guitest::SaveWindowBitmap(m_dlg->m_hWnd, "program-mode-set-dialog.bmp");
}

// Closing without touching the pickers writes back the stored digits, real
// dates and times or not (the pickers show the PC's clock for the others).
TEST_F(ProgModeDlgTest, CloseWithoutChangesKeepsTheDateAndTimeDigits)
{
    // The first rows are real dates and times, among them both sides of the change of century (38
    // and 39) and 29 February of the leap year 2000. The later ones have at least one half that no
    // picker can show, so writing the pickers back would replace it.
    const struct {
        const char* date;
        const char* time;
    } cases[] = {
        {"150326", "101112"}, {"311299", "235959"}, {"010100", "000000"}, {"290200", "120000"},
        {"010139", "010203"}, {"010138", "010203"},
        {"991399", "101112"},   // no such month (or day)
        {"ab0101", "101112"},   // not digits
        {"300299", "101112"},   // 30 February
        {"290299", "101112"},   // 1999 was no leap year
        {"000126", "101112"},   // day 0
        {"150326", "246000"},   // no such hour
        {"150326", "106000"},   // no such minute
        {"150326", "1011x2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.time);
        // 0 means that the digits were taken. They must enter the record even when they are no
        // date, or the row would have nothing to keep.
        ASSERT_EQ(0, Rec()->SetDate(c.date));
        ASSERT_EQ(0, Rec()->SetTime(c.time));
        // The window is made for the first row only and used again for the others, so ShowRecord
        // must leave nothing of the row before, neither digits nor a noted change.
        if (!m_dlg)
            Open();
        else
            m_dlg->ShowRecord(Rec());
        ASSERT_TRUE(Store());
        EXPECT_EQ(c.date, Rec()->Date());
        EXPECT_EQ(c.time, Rec()->Time());
    }
}

TEST_F(ProgModeDlgTest, TwoDigitYearsShowInTheirCentury)
{
    // The border lies between 38, the last year shown as 20xx, and 39, the first shown as 19xx;
    // both stand in the table.
    const struct {
        const char* date;
        int year;
    } cases[] = {{"010100", 2000}, {"311238", 2038}, {"010139", 1939}, {"150698", 1998}, {"311299", 1999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        Rec()->SetDate(c.date);
        if (!m_dlg)
            Open();
        else
            m_dlg->ShowRecord(Rec());
        EXPECT_EQ(c.year, Picker(IDC_PMP_DATE).wYear);
    }
}

TEST_F(ProgModeDlgTest, ChangedPickersWriteTheirDateAndTime)
{
    // Neither value is a real date or time, so it is plain which one a store replaces: picking
    // only the date must turn 991399 into 040798 and leave ab0101 alone.
    Rec()->SetDate("991399");
    Rec()->SetTime("ab0101");
    Open();
    SYSTEMTIME st = {};
    st.wYear = 1998;
    st.wMonth = 7;
    st.wDay = 4;
    st.wHour = 8;
    st.wMinute = 9;
    st.wSecond = 5;
    Pick(IDC_PMP_DATE, st);
    ASSERT_TRUE(Store());
    EXPECT_EQ("040798", Rec()->Date());
    EXPECT_EQ("ab0101", Rec()->Time());   // the time picker was not touched

    // The same SYSTEMTIME serves both pickers, and each store uses only the part that belongs to
    // its picker. Single digits are filled up with a zero: 8:09:05 becomes 080905.
    Pick(IDC_PMP_TIME, st);
    ASSERT_TRUE(Store());
    EXPECT_EQ("080905", Rec()->Time());

    // 98 comes back as 1998 and goes out as 98 again.
    m_dlg->ShowRecord(Rec());
    EXPECT_EQ(1998, Picker(IDC_PMP_DATE).wYear);
    ASSERT_TRUE(Store());
    EXPECT_EQ("040798", Rec()->Date());
}

TEST_F(ProgModeDlgTest, PaperTypeList)
{
    // Four papers have names, and numbers 1 to 4 select item number - 1. Number 0 selects nothing
    // and disables the list. A number past 4 lengthens the list up to itself, so 6 makes six items
    // and selects index 5.
    struct Case {
        int value;
        int count;
        int selected;
        bool enabled;
        const char* selectedText;
    } cases[] = {
        {0, 4, CB_ERR, false, nullptr},
        {1, 4, 0, true, "TF50KS-E2C - normal"},
        {2, 4, 1, true, "PD160R-N - middle proof"},
        {3, 4, 2, true, "AFP235 - high proof"},
        {6, 6, 5, true, "Unknown type (6)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Rec()->SetNumber(PMP_PAPER_TYPE, c.value);
        if (!m_dlg)
            Open();
        else
            m_dlg->ShowRecord(Rec());
        EXPECT_EQ(c.count, Count(IDC_PMP_PAPER_TYPE));
        EXPECT_EQ(c.selected, Selected(IDC_PMP_PAPER_TYPE));
        EXPECT_EQ(c.enabled, IsWindowEnabled(Item(IDC_PMP_PAPER_TYPE)) != FALSE);
        if (c.selectedText)
            EXPECT_EQ(c.selectedText, ListItem(IDC_PMP_PAPER_TYPE, c.selected));
        else
            EXPECT_EQ("", Text(Item(IDC_PMP_PAPER_TYPE)));
        // The number is the index plus 1 in each row, even without a selection: CB_ERR is -1,
        // which gives 0.
        ASSERT_TRUE(Store());
        EXPECT_EQ(c.value, Rec()->Number(PMP_PAPER_TYPE));
    }
    // The dialog still shows the last row with number 6, so the item for 5 that was added on the
    // way is there to be read.
    EXPECT_EQ("Unknown type (5)", ListItem(IDC_PMP_PAPER_TYPE, 4));

    // A paper chosen in the list is stored as its number.
    SendMessageA(Item(IDC_PMP_PAPER_TYPE), CB_SETCURSEL, 2, 0);
    ASSERT_TRUE(Store());
    // Item 2 is the third paper. The list still had its six items from the last row, and the
    // choice replaces the stored 6.
    EXPECT_EQ(3, Rec()->Number(PMP_PAPER_TYPE));
}

TEST_F(ProgModeDlgTest, PaperTypeListWithoutNames)
{
    Open();
    CComboBox combo(Item(IDC_PMP_PAPER_TYPE));
    // Calls the filling function directly on the dialog's list, with no record in between. With
    // false as the last argument the items are bare numbers, also those past the four named
    // papers.
    FillPaperTypeCombo(combo, 6, false);
    ASSERT_EQ(6, combo.GetCount());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(std::to_string(i + 1), ListItem(IDC_PMP_PAPER_TYPE, i));
    EXPECT_EQ(5, combo.GetCurSel());
    // The same list is filled again, so each call has to clear the old items and set the enabled
    // state anew: 0 after 6 brings it from six items to four and disables it, and 2 afterwards
    // enables it again.
    FillPaperTypeCombo(combo, 0, false);
    EXPECT_EQ(4, combo.GetCount());
    EXPECT_EQ(CB_ERR, combo.GetCurSel());
    EXPECT_FALSE(IsWindowEnabled(combo.m_hWnd));
    FillPaperTypeCombo(combo, 2, false);
    EXPECT_EQ(1, combo.GetCurSel());
    EXPECT_TRUE(IsWindowEnabled(combo.m_hWnd));
}

TEST_F(ProgModeDlgTest, RefusedNumbersStoreNothing)
{
    // The numbers miss their range by one: 0 and 100 against 1 to 99, and 256 against 0 to 255.
    const struct {
        int id;
        const char* typed;
        const char* message;
    } cases[] = {
        {IDC_PMP_ECR_NUMBER, "0", "Please enter an integer between 1 and 99."},
        {IDC_PMP_ECR_NUMBER, "100", "Please enter an integer between 1 and 99."},
        {IDC_PMP_IDLE_TIME, "256", "Please enter an integer between 0 and 255."},
        // An emptied field names its own range too.
        {IDC_PMP_ECR_NUMBER, "", "Please enter an integer between 1 and 99."},
        {IDC_PMP_IDLE_TIME, "", "Please enter an integer between 0 and 255."},
    };
    Rec()->SetNumber(PMP_ECR_NUMBER, 5);
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Brings back the valid 5 and 20 from the record, so that only the field of this row is
        // wrong and exactly one message is due.
        m_dlg->ShowRecord(Rec());
        // The name and the check are good changes beside the bad number. They must stay out of the
        // record too, which shows that nothing is stored in part.
        guitest::Retype(Item(IDC_PMP_NAME), "Other");
        SendMessageA(Item(IDC_PMP_UNIT_PRICE), BM_SETCHECK, BST_CHECKED, 0);
        guitest::Retype(Item(c.id), c.typed);
        // Made anew in each pass, so the count of 1 below belongs to this row's store alone.
        guitest::MessageBoxes boxes;
        EXPECT_FALSE(Store());
        ASSERT_EQ(1u, boxes.boxes.size());
        EXPECT_EQ(c.message, boxes.boxes[0].text);
        EXPECT_EQ(5, Rec()->Number(PMP_ECR_NUMBER));
        EXPECT_EQ(20, Rec()->Number(PMP_IDLE_TIME));
        EXPECT_EQ("", Rec()->Text(PMP_NAME));
        EXPECT_EQ(0, Rec()->Number(PMP_UNIT_PRICE));
    }
    // The edges are taken.
    m_dlg->ShowRecord(Rec());
    // The same dialog has just refused five stores; with both fields in range it must store again,
    // up to the limits themselves.
    guitest::Retype(Item(IDC_PMP_ECR_NUMBER), "99");
    guitest::Retype(Item(IDC_PMP_IDLE_TIME), "0");
    ASSERT_TRUE(Store());
    EXPECT_EQ(99, Rec()->Number(PMP_ECR_NUMBER));
    EXPECT_EQ(0, Rec()->Number(PMP_IDLE_TIME));
}

// The counterpart to the refused numbers: 0 and 100 are turned away when typed but kept when they
// came with the record. The range check must therefore depend on whether the field differs from
// what was shown.
TEST_F(ProgModeDlgTest, AnEcrNumberOutsideItsRangeIsKeptWhileUnchanged)
{
    // A register or a file may hold any byte as the number.
    for (int number : {0, 100, 255}) {
        SCOPED_TRACE(number);
        Rec()->SetNumber(PMP_ECR_NUMBER, number);
        if (!m_dlg)
            Open();
        else
            m_dlg->ShowRecord(Rec());
        // A change in another field proves that the store really took place and was not skipped
        // because of the number.
        guitest::Retype(Item(IDC_PMP_NAME), "Shop " + std::to_string(number));
        guitest::MessageBoxes boxes;
        ASSERT_TRUE(Store());
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_EQ(number, Rec()->Number(PMP_ECR_NUMBER));
        EXPECT_EQ("Shop " + std::to_string(number), Rec()->Text(PMP_NAME));
    }
}

TEST_F(ProgModeDlgTest, TextsAreCutAtTheirLength)
{
    Open();
    // Longer than the longest of the three limits, 100, so each field has something to turn away.
    const std::string long120(120, 'x');
    const struct {
        int id;
        uint16_t member;
        size_t length;
    } cases[] = {{IDC_PMP_NAME, PMP_NAME, 20}, {IDC_PMP_PROMO1, PMP_PROMO1, 20}, {IDC_PMP_PROMO2, PMP_PROMO2, 100}};
    for (const auto& c : cases) {
        // Typed: the edit takes no more than the length.
        guitest::Retype(Item(c.id), long120);
        EXPECT_EQ(c.length, Text(Item(c.id)).size()) << c.id;
    }
    // Puts the full-length texts into the record, which the refused store further down must leave
    // as they are.
    ASSERT_TRUE(Store());
    for (const auto& c : cases)
        EXPECT_EQ(std::string(c.length, 'x'), Rec()->Text(c.member)) << c.id;

    // Set from outside the keyboard: the data exchange refuses it, nothing is stored.
    SetWindowTextA(Item(IDC_PMP_PROMO1), std::string(25, 'y').c_str());
    // The 25 characters stand in the field because its limit binds typing and not SetWindowText.
    // Here the store refuses a text that is too long, while the text logo's dialog cuts its lines.
    guitest::MessageBoxes boxes;
    EXPECT_FALSE(Store());
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("Please enter no more than 20 characters.", boxes.boxes[0].text);
    EXPECT_EQ(std::string(20, 'x'), Rec()->Text(PMP_PROMO1));
}

TEST_F(ProgModeDlgTest, ChecksAndDisplayChoiceAreStored)
{
    Open();
    // Some of these boxes are checked already in a new record, such as the multiple quantity;
    // setting them again makes the expected value 1 for the whole list.
    const int checks[] = {IDC_PMP_DOCUMENT_NUMBER, IDC_PMP_CUSTOMER_NUMBER, IDC_PMP_RA_AFTER_REPORT,
                          IDC_PMP_PO_BEFORE_REPORT, IDC_PMP_SUBTOTAL_KEY, IDC_PMP_PRINT_SUBTOTAL,
                          IDC_PMP_MULTIPLE_QTY, IDC_PMP_FRACTIONAL_QTY, IDC_PMP_UNIT_PRICE};
    for (int id : checks)
        SendMessageA(Item(id), BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(Item(IDC_PMP_IDLE_DISPLAY), CB_SETCURSEL, 1, 0);
    ASSERT_TRUE(Store());
    // Goes through the members by number and so relies on the flags lying next to each other. A
    // member put between them would have to read 1 as well.
    for (uint16_t m = PMP_DOCUMENT_NUMBER; m <= PMP_UNIT_PRICE; ++m)
        EXPECT_EQ(1, Rec()->Number(m)) << m;
    // The choice is stored as the index in the list: 1 is "time".
    EXPECT_EQ(1, Rec()->Number(PMP_IDLE_DISPLAY));
}

} // namespace
