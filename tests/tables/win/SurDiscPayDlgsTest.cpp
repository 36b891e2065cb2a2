// The surcharge/discount and payment dialogs on real windows: loading and
// storing through their rows, the value/percentual ranges, the scales typed
// as text, the values the dialog or the register validation refuses,
// browsing that changes nothing; and their pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comm/RecordValidation.h"
#include "records/EditedTable.h"
#include "records/RecordStore.h"
#include "records/win/RecordDlg.h"
#include "resources/Pay.h"
#include "resources/SharedDialogs.h"
#include "resources/SurDisc.h"
#include "tables/Pay/PayTable.h"
#include "tables/Pay/win/PayDlg.h"
#include "tables/SurDisc/SurDiscTable.h"
#include "tables/SurDisc/win/SurDiscDlg.h"
#include "tests/records/TestTable.h"
#include "tests/records/win/GuiTest.h"
#include "tests/tables/win/DialogFixture.h"

using guitest::Text;

namespace {

// One table with three records, the register's rules and a dialog.
class SurDiscPayDlgsTest : public dlgtest::DialogFixture {
protected:
    // Builds the fixture in a fixed order: the table first, then its attributes, then records 1 to
    // 3, then the dialog that shows them, and last the register's rules. A fatal failure in the
    // records or the dialog ends Open early, so the rules are installed only over a dialog that
    // opened.
    void Open(CListedTable* table, const EcrAttrRow* rows, int rowCount, int templateId,
              IRecordEditor* (*create)(void*, int))
    {
        guitest::InitControls();
        // The fixture owns the table from here on; callers pass a new one and never delete it.
        m_table.reset(table);
        SetAttributes(table->GetType(), rows, rowCount);
        ASSERT_NO_FATAL_FAILURE(NewRecords(3));
        ASSERT_NO_FATAL_FAILURE(OpenDialog(create, templateId));
        InstallRegisterRules();
    }
    void OpenSurDisc()
    {
        Open(new CSurDiscTable(TT_SUR_DISC), kSurDiscEcrRows, kSurDiscEcrRowCount, IDD_SUR_DISC,
             &CreateSurDiscEditor);
    }
    void OpenPay() { Open(new CPayTable(TT_PAY), kPayEcrRows, kPayEcrRowCount, IDD_PAY, &CreatePayEditor); }
    // A radio button clicked as the user does: checked in its group, then
    // the parent told.
    void ClickRadio(int first, int last, int id)
    {
        // CheckRadioButton clears the buttons from first to last and checks id, so the ids of a
        // group must be consecutive. It changes the marks only; the click that follows is what
        // lets the dialog react, for example by switching its ranges.
        CheckRadioButton(m_dlg->m_hWnd, first, last, id);
        guitest::Click(*m_dlg, id);
    }
    // Copies the record's raw bytes into a string. The explicit length keeps zero bytes from
    // ending the copy early, and the copy does not change when the record does. The record must
    // exist, as the pointer is not checked.
    std::string Image(uint32_t key)
    {
        return std::string(reinterpret_cast<const char*>(Rec(key)->Image()), m_table->GetMemberTable()->ImageSize());
    }
    // Shows one record under a neutral caption and saves the window as a bitmap. The window is
    // hidden afterwards so that the next picture starts from a hidden dialog.
    void Picture(uint32_t key, const char* name)
    {
        m_dlg->ShowRecord(m_table->PeekByKey(key));
        m_dlg->SetCaption(std::string("*noname*.") + m_table->GetDefaultExt(), true);
        SavePicture(name);
        m_dlg->ShowWindow(SW_HIDE);
    }
};

// One full round trip: what a new record shows, then each kind of control changed, then the values
// found in the store under the new number.
TEST_F(SurDiscPayDlgsTest, SurDiscLoadsAndStoresEveryControl)
{
    OpenSurDisc();
    m_dlg->ShowRecord(m_table->PeekByKey(2));
    // The comma expression sets the caption first and then reads the window title, all within one
    // argument.
    EXPECT_EQ("Surcharge / Discount [x]", (m_dlg->SetCaption("x", true), Text(m_dlg->m_hWnd)));
    EXPECT_EQ("2", Text(Item(IDC_SUR_DISC_ID)));
    EXPECT_EQ("AD2", Text(Item(IDC_SUR_DISC_NAME)));
    EXPECT_EQ("1", Text(Item(IDC_SUR_DISC_LIMIT)));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(m_dlg->m_hWnd, IDC_SUR_DISC_SURCHARGE));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(m_dlg->m_hWnd, IDC_SUR_DISC_PERCENTUAL));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(m_dlg->m_hWnd, IDC_SUR_DISC_SINGLE_ITEM));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(m_dlg->m_hWnd, IDC_SUR_DISC_SUBTOTAL));

    // A discount by value of 3.75 with limit 5, under a new number.
    guitest::Retype(Item(IDC_SUR_DISC_NAME), "Staff");
    // The two radio groups are set before the value and limit are typed, because the chosen
    // application decides which numbers those edits accept.
    ClickRadio(IDC_SUR_DISC_SURCHARGE, IDC_SUR_DISC_DISCOUNT, IDC_SUR_DISC_DISCOUNT);
    ClickRadio(IDC_SUR_DISC_BY_VALUE, IDC_SUR_DISC_PERCENTUAL, IDC_SUR_DISC_BY_VALUE);
    guitest::Retype(Item(IDC_SUR_DISC_VALUE), "3.75");
    guitest::Retype(Item(IDC_SUR_DISC_LIMIT), "5");
    // No click follows here, so the store has to read the box's state itself. The single-item box
    // is left alone and must still be stored as 1.
    CheckDlgButton(m_dlg->m_hWnd, IDC_SUR_DISC_SUBTOTAL, BST_UNCHECKED);
    // Typing another number moves the record: after OK nothing is left under 2 and the same record
    // is found under 200.
    guitest::Retype(Item(IDC_SUR_DISC_ID), "200");
    // Declared before the click so that a message box raised by OK is collected; an empty list
    // then proves that nothing was refused.
    guitest::MessageBoxes boxes;
    guitest::Click(*m_dlg, IDOK);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(nullptr, Rec(2));
    ASSERT_NE(nullptr, Rec(200));
    // Amounts are held in ten-thousandths, so the typed 3.75 is stored as 37500. The limit is a
    // plain number. Kind 1 is the discount and type 0 is by value.
    const struct {
        uint16_t member;
        int64_t value;
    } stored[] = {{SD_VALUE, 37500}, {SD_LIMIT, 5}, {SD_KIND, 1}, {SD_TYPE, 0}, {SD_SINGLE_ITEM, 1}, {SD_SUBTOTAL, 0}};
    for (const auto& s : stored)
        EXPECT_EQ(s.value, Rec(200)->Number(s.member)) << s.member;
    EXPECT_EQ("Staff", Rec(200)->Text(SD_TEXT));
}

// The application chosen sets the ranges: a percentage up to 100.00 with a
// limit up to 100, or an amount with a limit up to 11.
TEST_F(SurDiscPayDlgsTest, SurDiscApplicationSetsTheRanges)
{
    OpenSurDisc();
    // The record is changed before it is shown, since the controls are filled by ShowRecord.
    // 125000 ten-thousandths read as 12.50, and the limit of 100 is the highest a percentage
    // takes.
    Rec(1)->SetNumber(SD_VALUE, 125000);
    Rec(1)->SetNumber(SD_LIMIT, 100);
    m_dlg->ShowRecord(m_table->PeekByKey(1));
    EXPECT_EQ("12.50", Text(Item(IDC_SUR_DISC_VALUE)));
    EXPECT_EQ("100", Text(Item(IDC_SUR_DISC_LIMIT)));
    // By value: a limit of 100 is past 11 and shows empty; 11 is taken.
    ClickRadio(IDC_SUR_DISC_BY_VALUE, IDC_SUR_DISC_PERCENTUAL, IDC_SUR_DISC_BY_VALUE);
    EXPECT_EQ("", Text(Item(IDC_SUR_DISC_LIMIT)));
    // Only the number that does not fit the new range is emptied: 12.50 is valid both as a
    // percentage and as an amount, so it stays.
    EXPECT_EQ("12.50", Text(Item(IDC_SUR_DISC_VALUE)));
    guitest::Retype(Item(IDC_SUR_DISC_LIMIT), "11");
    EXPECT_EQ("11", Text(Item(IDC_SUR_DISC_LIMIT)));
    // An amount past 100.00 is no percentage.
    guitest::Retype(Item(IDC_SUR_DISC_VALUE), "150");
    // Switching back tests the other direction: 150 is above 100.00 and is emptied, while the
    // limit of 11 also fits the wider range up to 100.
    ClickRadio(IDC_SUR_DISC_BY_VALUE, IDC_SUR_DISC_PERCENTUAL, IDC_SUR_DISC_PERCENTUAL);
    EXPECT_EQ("", Text(Item(IDC_SUR_DISC_VALUE)));
    EXPECT_EQ("11", Text(Item(IDC_SUR_DISC_LIMIT)));
    // A record by value loads with its own ranges.
    Rec(2)->SetNumber(SD_TYPE, 0);
    Rec(2)->SetNumber(SD_VALUE, 37500);
    Rec(2)->SetNumber(SD_LIMIT, 11);
    m_dlg->ShowRecord(m_table->PeekByKey(2));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(m_dlg->m_hWnd, IDC_SUR_DISC_BY_VALUE));
    EXPECT_EQ("3.75", Text(Item(IDC_SUR_DISC_VALUE)));
    EXPECT_EQ("11", Text(Item(IDC_SUR_DISC_LIMIT)));
}

// Browsing shows each record and stores it unchanged: a fourth decimal the
// value edit cannot show, a limit its application's range cannot hold.
TEST_F(SurDiscPayDlgsTest, SurDiscBrowsingKeepsTheRecords)
{
    OpenSurDisc();
    Rec(1)->SetNumber(SD_VALUE, 123456);   // 12.3456 %
    Rec(2)->SetNumber(SD_TYPE, 0);
    Rec(2)->SetNumber(SD_LIMIT, 50);       // above 11 by value
    Rec(3)->SetNumber(SD_DAILY_VALUE, -987654321);
    // The images are taken after the records are prepared and before the dialog shows any of them,
    // so a later difference can only come from browsing.
    const std::string before[] = {Image(1), Image(2), Image(3)};
    guitest::MessageBoxes boxes;
    m_dlg->ShowRecord(m_table->PeekByKey(1));
    // The display cuts the extra decimals and does not round: 12.3456 would round to 12.35.
    // Storing this text back would turn 123456 into 123400, so an untouched edit must not
    // overwrite the member.
    EXPECT_EQ("12.34", Text(Item(IDC_SUR_DISC_VALUE)));
    // Starting at record 1, the clicks show 2, 3, 1, 3 and 2, and OK then stores 2. Each of the
    // three records is therefore left twice.
    for (int nav : {IDC_NAV_NEXT, IDC_NAV_NEXT, IDC_NAV_FIRST, IDC_NAV_LAST, IDC_NAV_PREVIOUS, IDOK})
        guitest::Click(*m_dlg, nav);
    EXPECT_TRUE(boxes.boxes.empty());
    // Comparing whole images also covers members that have no control checked here, such as the
    // negative daily value.
    for (uint32_t k = 1; k <= 3; ++k)
        EXPECT_EQ(before[k - 1], Image(k)) << k;
}

// The register refuses what the dialog lets through; a name longer than
// its field the dialog refuses itself.
TEST_F(SurDiscPayDlgsTest, SurDiscRefusals)
{
    OpenSurDisc();
    guitest::MessageBoxes boxes;
    m_dlg->ShowRecord(m_table->PeekByKey(3));
    // SetWindowTextA is not held to the edit's typing limit, so these 25 letters reach the check
    // made when the dialog stores.
    SetWindowTextA(Item(IDC_SUR_DISC_NAME), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    guitest::Click(*m_dlg, IDOK);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("AD3", Rec(3)->Text(SD_TEXT));
    // After a refusal the dialog stays open with the input, and the record keeps its old name.
    EXPECT_TRUE(m_dlg->IsWindowVisible());
}

TEST_F(SurDiscPayDlgsTest, PayLoadsAndStoresEveryControl)
{
    OpenPay();
    Rec(2)->SetNumber(PAY_RATE, 251234);
    Rec(2)->SetNumber(PAY_VIEWING_SCALE, 2);
    // Writes straight into the record's image at the member's offset. No control touched in this
    // test sets this byte, so it shows whether a store keeps what the dialog does not handle.
    Rec(2)->Image()[kPayMembers.Find(PAY_RESERVED)->offset] = 7;
    m_dlg->ShowRecord(m_table->PeekByKey(2));
    EXPECT_EQ("Payment [x]", (m_dlg->SetCaption("x", true), Text(m_dlg->m_hWnd)));
    EXPECT_EQ("2", Text(Item(IDC_PAY_ID)));
    EXPECT_EQ("PAY2", Text(Item(IDC_PAY_NAME)));
    EXPECT_EQ("EUR", Text(Item(IDC_PAY_CURRENCY)));
    EXPECT_EQ("25.1234", Text(Item(IDC_PAY_RATE)));
    // The scales are combo boxes: Edit reaches the text part inside one, while Item returns the
    // combo itself, which is what CB_GETCOUNT needs.
    EXPECT_EQ("0", Text(Edit(IDC_PAY_ROUNDING_SCALE)));
    EXPECT_EQ("2", Text(Edit(IDC_PAY_VIEWING_SCALE)));
    EXPECT_EQ(4, SendMessageA(Item(IDC_PAY_VIEWING_SCALE), CB_GETCOUNT, 0, 0));
    EXPECT_EQ(BST_CHECKED, IsDlgButtonChecked(m_dlg->m_hWnd, IDC_PAY_CASH));

    guitest::Retype(Item(IDC_PAY_NAME), "Card");
    guitest::Retype(Item(IDC_PAY_CURRENCY), "CZK");
    guitest::Retype(Item(IDC_PAY_RATE), "12.5");
    guitest::Retype(Item(IDC_PAY_COEFFICIENT), "3");
    guitest::Retype(Edit(IDC_PAY_ROUNDING_SCALE), "3");
    guitest::Retype(Edit(IDC_PAY_VIEWING_SCALE), "");   // no number: 1
    CheckDlgButton(m_dlg->m_hWnd, IDC_PAY_DRAWER, BST_CHECKED);
    CheckDlgButton(m_dlg->m_hWnd, IDC_PAY_TERMINAL, BST_CHECKED);
    ClickRadio(IDC_PAY_ROUND_STANDARD, IDC_PAY_ROUND_QUARTER, IDC_PAY_ROUND_QUARTER);
    ClickRadio(IDC_PAY_CASH, IDC_PAY_CUSTOMER_CREDIT, IDC_PAY_CREDIT);
    ClickRadio(IDC_PAY_MASTER, IDC_PAY_OTHER, IDC_PAY_OTHER);
    ClickRadio(IDC_PAY_PAID_OPTIONAL, IDC_PAY_PAID_MANDATORY, IDC_PAY_PAID_MANDATORY);
    ClickRadio(IDC_PAY_BEHIND_PRICE, IDC_PAY_BEFORE_PRICE, IDC_PAY_BEFORE_PRICE);
    // 99 is the highest payment number the dialog takes; PayRefusals tries 100.
    guitest::Retype(Item(IDC_PAY_ID), "99");
    guitest::MessageBoxes boxes;
    guitest::Click(*m_dlg, IDOK);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(nullptr, Rec(2));
    ASSERT_NE(nullptr, Rec(99));
    // The rate is in ten-thousandths, so 12.5 becomes 125000. Radio groups are stored as numbers:
    // quarter rounding is 3, credit is 2, other currency is 2, and mandatory entry and before
    // price are both 1. The description number was not touched and stays 0.
    const struct {
        uint16_t member;
        int64_t value;
    } stored[] = {
        {PAY_RATE, 125000}, {PAY_COEFFICIENT, 3}, {PAY_ROUNDING_SCALE, 3}, {PAY_VIEWING_SCALE, 1},
        {PAY_DRAWER, 1}, {PAY_DESC_NUMBER, 0}, {PAY_TERMINAL, 1}, {PAY_ROUNDING_TYPE, 3}, {PAY_TYPE, 2},
        {PAY_CURRENCY_TYPE, 2}, {PAY_PAID_ENTRY, 1}, {PAY_CURRENCY_POS, 1},
    };
    for (const auto& s : stored)
        EXPECT_EQ(s.value, Rec(99)->Number(s.member)) << s.member;
    EXPECT_EQ("Card", Rec(99)->Text(PAY_TEXT));
    EXPECT_EQ("CZK", Rec(99)->Text(PAY_CURRENCY));
    // The byte without a member stays with the record.
    EXPECT_EQ(7, Rec(99)->Image()[kPayMembers.Find(PAY_RESERVED)->offset]);

    // A rate typed with four decimals is kept as typed.
    m_dlg->ShowRecord(m_table->PeekByKey(99));
    guitest::Retype(Item(IDC_PAY_RATE), "25.1234");
    guitest::Click(*m_dlg, IDOK);
    EXPECT_EQ(251234, Rec(99)->Number(PAY_RATE));
}

TEST_F(SurDiscPayDlgsTest, PayRefusals)
{
    OpenPay();
    // The control to type into, the text typed, and the exact message expected.
    struct Refusal {
        int control;
        const char* typed;
        const char* box;
    };
    // Two stages refuse input. 300 does not fit a byte and stops at 0 to 255, while 100 fits and
    // fails the narrower 1 to 99. The scales 7 and 4 pass the dialog as integers and are refused
    // by the register's rules, whose message names the attribute.
    const Refusal cases[] = {
        {IDC_PAY_ID, "100", "Please enter an integer between 1 and 99."},
        {IDC_PAY_ID, "300", "Please enter an integer between 0 and 255."},
        {IDC_PAY_ROUNDING_SCALE, "7", "Bad attribute value!\r\nRounding scale"},
        {IDC_PAY_VIEWING_SCALE, "4", "Bad attribute value!\r\nViewing scale"},
    };
    for (const Refusal& r : cases) {
        SCOPED_TRACE(r.typed);
        // A new collector for each case, so that exactly one box is counted per refusal.
        guitest::MessageBoxes boxes;
        m_dlg->ShowRecord(m_table->PeekByKey(3));
        // The name is changed as well, so a partial store would show: if one field is refused,
        // none may be written, and the record must still read PAY3.
        guitest::Retype(Item(IDC_PAY_NAME), "Changed");
        guitest::Retype(Edit(r.control), r.typed);
        guitest::Click(*m_dlg, IDOK);
        ASSERT_EQ(1u, boxes.boxes.size());
        EXPECT_EQ(r.box, boxes.boxes[0].text);
        EXPECT_TRUE(m_dlg->IsWindowVisible());
        EXPECT_EQ("PAY3", Rec(3)->Text(PAY_TEXT));
        EXPECT_EQ(0, Rec(3)->Number(PAY_ROUNDING_SCALE));
        EXPECT_EQ(nullptr, Rec(100));
    }
    // A currency text longer than three characters (past the typing limit).
    guitest::MessageBoxes boxes;
    // Showing the record again drops the refused scale and name, leaving the currency as the only
    // bad input.
    m_dlg->ShowRecord(m_table->PeekByKey(3));
    SetWindowTextA(Item(IDC_PAY_CURRENCY), "EURO");
    guitest::Click(*m_dlg, IDOK);
    ASSERT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ("EUR", Rec(3)->Text(PAY_CURRENCY));
}

// Browsing stores every record unchanged: a rate, coefficient or scale the
// controls cannot hold keeps its value.
TEST_F(SurDiscPayDlgsTest, PayBrowsingKeepsTheRecords)
{
    OpenPay();
    Rec(1)->SetNumber(PAY_RATE, 123456);
    // In ten-thousandths this is 10,000,000,000.0000, ten times the highest rate the edit can
    // hold.
    Rec(2)->SetNumber(PAY_RATE, 100000000000000);   // past 1,000,000,000.0000
    Rec(2)->SetNumber(PAY_COEFFICIENT, 12);
    Rec(3)->SetNumber(PAY_VIEWING_SCALE, 3);
    Rec(3)->SetNumber(PAY_LAST_COUNTER, -5);
    const std::string before[] = {Image(1), Image(2), Image(3)};
    guitest::MessageBoxes boxes;
    m_dlg->ShowRecord(m_table->PeekByKey(1));
    EXPECT_EQ("12.3456", Text(Item(IDC_PAY_RATE)));
    guitest::Click(*m_dlg, IDC_NAV_NEXT);
    // Members that do not fit are shown as empty edits. The store must tell such an edit from one
    // the user cleared, or browsing would replace the rate and the coefficient.
    EXPECT_EQ("", Text(Item(IDC_PAY_COEFFICIENT)));
    EXPECT_EQ("", Text(Item(IDC_PAY_RATE)));
    // From record 2 the clicks show 3, 1, 2 and 3, and OK stores 3. With the first step, each
    // record is left twice.
    for (int nav : {IDC_NAV_NEXT, IDC_NAV_FIRST, IDC_NAV_NEXT, IDC_NAV_LAST, IDOK})
        guitest::Click(*m_dlg, nav);
    EXPECT_TRUE(boxes.boxes.empty());
    for (uint32_t k = 1; k <= 3; ++k)
        EXPECT_EQ(before[k - 1], Image(k)) << k;
}

TEST_F(SurDiscPayDlgsTest, Pictures)
{
    OpenSurDisc();
    Rec(2)->SetNumber(SD_TYPE, 0);
    Rec(2)->SetNumber(SD_KIND, 1);
    Rec(2)->SetNumber(SD_VALUE, 37500);
    Picture(1, "surdisc-percentual-dialog.bmp");
    Picture(2, "surdisc-value-dialog.bmp");
    // Closes the first dialog and its table by hand so that the fixture can be opened again within
    // the same test. The framework calls TearDown once more at the end.
    TearDown();
    OpenPay();
    Rec(1)->SetNumber(PAY_RATE, 251234);
    Picture(1, "pay-dialog.bmp");
}

}  // namespace
