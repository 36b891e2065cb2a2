// The functional texts' dialog on a real window: where each text is shown
// and how long it may be, the pages a store writes, the read-only cashier
// name, a whole member 30 kept by a Close; and the pictures of its pages.
#include "params/FuncText/FuncTextSet.h"
#include "params/FuncText/win/FuncTextDlg.h"
#include "records/Language.h"
#include "resources/ParamFuncText.h"
#include "tests/params/win/SetDialogFixture.h"

#include <string>

using guitest::Text;

namespace {

// One edit control: the index of its page, its id there, the record member it shows, and the text
// of the label in front of it.
struct EditCase {
    int page;
    int control;
    uint16_t member;
    const char* label;
};

const EditCase kEdits[] = {
    {0, IDC_FTX_CASHIER_NAME, FTX_CASHIER_NAME, "name of cashier:"},
    {0, IDC_FTX_CASH, FTX_CASH, "cash:"},
    {0, IDC_FTX_CHEQUE, FTX_CHEQUE, "cheque:"},
    {0, IDC_FTX_CREDIT_CARD, FTX_CREDIT_CARD, "credit card:"},
    {0, IDC_FTX_CHANGE, FTX_CHANGE, "change:"},
    {0, IDC_FTX_PAY_AWAY, FTX_PAY_AWAY, "pay away:"},
    {0, IDC_FTX_DUE, FTX_DUE, "due:"},
    {0, IDC_FTX_TOTAL, FTX_TOTAL, "total:"},
    {0, IDC_FTX_SUBTOTAL, FTX_SUBTOTAL, "subtotal:"},
    {0, IDC_FTX_RECEIPT_VOIDANCE, FTX_RECEIPT_VOIDANCE, "receipt voidance:"},   // 1157
    {0, IDC_FTX_SUBTOTAL_VOID, FTX_SUBTOTAL_VOID, "subtotal void:"},            // 1158
    {0, IDC_FTX_VOID, FTX_VOID, "void:"},
    {0, IDC_FTX_REFUND, FTX_REFUND, "refund:"},
    {0, IDC_FTX_RECEIVED_ON_ACCOUNT, FTX_RECEIVED_ON_ACCOUNT, "received on account:"},
    {0, IDC_FTX_PAID_OUT, FTX_PAID_OUT, "paid out:"},   // 1061
    {1, IDC_FTX_CORRECTION_MODE, FTX_CORRECTION_MODE, "correction mode:"},
    {1, IDC_FTX_SOLD_PACK, FTX_SOLD_PACK, "sold returnable pack:"},
    {1, IDC_FTX_BOUGHT_PACK, FTX_BOUGHT_PACK, "buy.out returnable pack:"},
    {1, IDC_FTX_PACK_ABBREVIATION, FTX_PACK_ABBREVIATION, "rtn. pack  abbreviation:"},
    {1, IDC_FTX_INVOICE, FTX_INVOICE, "invoice:"},
    {1, IDC_FTX_INVALID_RECEIPT, FTX_INVALID_RECEIPT, "invalid receipt:"},
    {1, IDC_FTX_DUPLICATE_RECEIPT, FTX_DUPLICATE_RECEIPT, "duplicate receipt:"},
    {1, IDC_FTX_PRINTING_INTERRUPTED, FTX_PRINTING_INTERRUPTED, "printing interrupted:"},
    {1, IDC_FTX_SALE_INTERRUPTED, FTX_SALE_INTERRUPTED, "sale interrupted:"},
    {1, IDC_FTX_REPORT_INTERRUPTED, FTX_REPORT_INTERRUPTED, "report interrupted:"},
    {2, IDC_FTX_VIP_DISCOUNT, FTX_VIP_DISCOUNT, "VIP.discount:"},
    {2, IDC_FTX_CUSTOMER_CREDIT, FTX_CUSTOMER_CREDIT, "customer credit:"},
    {2, IDC_FTX_NAME_1, FTX_NAME_1, "Line 1:"},
    {2, IDC_FTX_NAME_2, FTX_NAME_2, "Line 2:"},
    {2, IDC_FTX_ENTER_NAME_1, FTX_ENTER_NAME_1, "Line 1:"},
    {2, IDC_FTX_ENTER_NAME_2, FTX_ENTER_NAME_2, "Line 2:"},
    {2, IDC_FTX_ADDRESS_1, FTX_ADDRESS_1, "Line 1:"},
    {2, IDC_FTX_ADDRESS_2, FTX_ADDRESS_2, "Line 2:"},
    {2, IDC_FTX_ADDRESS_3, FTX_ADDRESS_3, "Line 3:"},
    {2, IDC_FTX_ENTER_ADDRESS_1, FTX_ENTER_ADDRESS_1, "Line 1:"},
    {2, IDC_FTX_ENTER_ADDRESS_2, FTX_ENTER_ADDRESS_2, "Line 2:"},
    {2, IDC_FTX_ENTER_ADDRESS_3, FTX_ENTER_ADDRESS_3, "Line 3:"},
    {2, IDC_FTX_VAT_NUMBER, FTX_VAT_NUMBER, "Vat number:"},
    {2, IDC_FTX_ENTER_VAT_NUMBER, FTX_ENTER_VAT_NUMBER, "Demand for entering Vat number:"},
    {3, IDC_FTX_BILL, FTX_BILL, "Bill:"},
    {3, IDC_FTX_NEW_BILL, FTX_NEW_BILL, "New bill:"},
    {3, IDC_FTX_ENTER_BILL_NUMBER, FTX_ENTER_BILL_NUMBER, "Enter bill number:"},
    {3, IDC_FTX_SUSPENDED_BILLS, FTX_SUSPENDED_BILLS, "Suspended bills:"},
    {3, IDC_FTX_PUT_OFF_BILL, FTX_PUT_OFF_BILL, "Put off bill:"},
    {3, IDC_FTX_CANCEL_BILL, FTX_CANCEL_BILL, "Cancel bill:"},
    {3, IDC_FTX_GIVE_OVER_BILL, FTX_GIVE_OVER_BILL, "Give over bill:"},
    {3, IDC_FTX_DOCUMENT_NUMBER, FTX_DOCUMENT_NUMBER, "Document number:"},
    {3, IDC_FTX_ENTER_DOCUMENT_NUMBER, FTX_ENTER_DOCUMENT_NUMBER, "Enter document num.:"},
    {3, IDC_FTX_DOCUMENT_NUMBER_SHORT, FTX_DOCUMENT_NUMBER_SHORT, "Doc.Number:"},
    {3, IDC_FTX_NEW_SUBTOTAL, FTX_NEW_SUBTOTAL, "New subtotal:"},
    {3, IDC_FTX_OLD_SUBTOTAL, FTX_OLD_SUBTOTAL, "Old subtotal:"},
    {3, IDC_FTX_TABLE_NUMBER, FTX_TABLE_NUMBER, "Table number:"},
    {3, IDC_FTX_TABLES, FTX_TABLES, "Tables:"},
};

class FuncTextDlgTest : public SetDialogTest {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test's body from running, so the tests may use
        // m_tabbed without checking it.
        Open(TT_FUNC_TEXT, &RegisterFuncTextModule);
        m_tabbed = dynamic_cast<CFuncTextDlg*>(m_dlg);
        ASSERT_NE(nullptr, m_tabbed);
    }
    HWND Tabs() { return Item(IDC_FTX_TABS); }
    // A page's window exists whether or not the page is shown, so the tests can read and change
    // the edits of hidden pages through it.
    HWND Page(int index) { return m_tabbed->GetPage(index)->PageDialog().m_hWnd; }
    HWND Edit(int page, int control) { return GetDlgItem(Page(page), control); }
    // A click on the tab, as the user changes pages.
    void SwitchTo(int index)
    {
        // Passes a fatal failure of the click on to this helper, so that the active page is not
        // compared after a click that never happened.
        ASSERT_NO_FATAL_FAILURE(setdialogtest::ClickTab(Tabs(), index));
        ASSERT_EQ(index, m_tabbed->GetActivePage());
    }

    CFuncTextDlg* m_tabbed = nullptr;
    setdialogtest::LanguageScope m_language{0};
};

TEST_F(FuncTextDlgTest, FourTabsOverCloseWithCancelHidden)
{
    // Only the start of the caption is compared, as more text may follow it.
    EXPECT_EQ("Texts", Text(m_dlg->m_hWnd).substr(0, 5));
    ASSERT_EQ(4, m_tabbed->GetPageCount());
    const char* tabs[] = {"Texts 1", "Texts 2", "Customer texts", "Texts 4"};
    const UINT templates[] = {IDD_FTX_TEXTS1, IDD_FTX_TEXTS2, IDD_FTX_TEXTS3, IDD_FTX_TEXTS4};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(tabs[i], m_tabbed->GetTabCtrl().GetItemText(i).str());
        EXPECT_EQ(templates[i], m_tabbed->GetPage(i)->PageDialog().GetTemplateId());
        ASSERT_NE(nullptr, Page(i));
        // The pages are children of the tab control, not of the dialog, so their place below is
        // measured from the tab control's corner.
        EXPECT_EQ(Tabs(), GetParent(Page(i)));
        RECT r;
        GetWindowRect(Page(i), &r);
        // GetWindowRect gives screen coordinates. A null source window means the screen, and the
        // count of 2 converts the rectangle as its two corner points.
        MapWindowPoints(nullptr, Tabs(), reinterpret_cast<POINT*>(&r), 2);
        EXPECT_EQ(3, r.left) << i;
        EXPECT_EQ(22, r.top) << i;
        // IsWindowVisible answers a BOOL, where any nonzero value means yes, so it is made a bool
        // before it is compared with one.
        EXPECT_EQ(i == 0, IsWindowVisible(Page(i)) != FALSE) << i;
    }
    EXPECT_TRUE(IsWindowVisible(Item(IDOK)));
    EXPECT_EQ("Close", Text(Item(IDOK)));
    EXPECT_FALSE(IsWindowVisible(Item(IDCANCEL)));
}

// Every edit on its page shows its member, stops typing at the member's
// length and follows its label.
TEST_F(FuncTextDlgTest, EveryEditShowsItsMemberUnderItsLabel)
{
    // Every member is filled to its full length, so a page that cuts a text is found out. The
    // letter follows the member's number: 0 gives A, 1 gives B, and 26 starts again at A, so
    // neighbours differ.
    for (uint16_t m = 0; m < kFuncTextCount; ++m)
        Record().SetText(m, std::string(kFuncTextLengths[m], static_cast<char>('A' + m % 26)));
    Show();
    // Marks the members met in the table; the loop at the end uses it to find members for which no
    // row was written.
    bool seen[kFuncTextCount] = {};
    for (const EditCase& c : kEdits) {
        SCOPED_TRACE(c.control);
        HWND edit = Edit(c.page, c.control);
        ASSERT_NE(nullptr, edit);
        EXPECT_FALSE(seen[c.member]) << "member " << c.member << " twice";
        seen[c.member] = true;
        EXPECT_EQ(Record().Text(c.member), Text(edit));
        // The limit is read from the control itself. A limit below the member's length would stop
        // the user too early, and one above it would let in text that the member cannot hold.
        EXPECT_EQ(kFuncTextLengths[c.member], SendMessageA(edit, EM_GETLIMITTEXT, 0, 0));
        // The label is the window just before the edit in the dialog's window order, which comes
        // from the template. Moving a control in the template can therefore break this check even
        // if the page looks the same.
        EXPECT_EQ(c.label, Text(GetWindow(edit, GW_HWNDPREV)));
    }
    for (uint16_t m = 0; m < kFuncTextCount; ++m)
        EXPECT_TRUE(seen[m]) << "member " << m << " shown nowhere";
}

TEST_F(FuncTextDlgTest, TheCashierNameCannotBeEdited)
{
    Record().SetText(FTX_CASHIER_NAME, "ANNA");
    Show();
    HWND name = Edit(0, IDC_FTX_CASHIER_NAME);
    EXPECT_TRUE(GetWindowLongA(name, GWL_STYLE) & ES_READONLY);
    // The change is tried by typing because SetWindowText would replace the text of a read-only
    // edit as well and so prove nothing.
    guitest::Retype(name, "EVE");
    EXPECT_EQ("ANNA", Text(name));
    Close();
    EXPECT_EQ("ANNA", Record().Text(FTX_CASHIER_NAME));
}

TEST_F(FuncTextDlgTest, TypedTextsSurviveSwitchingAwayAndBack)
{
    guitest::MessageBoxes boxes;
    guitest::Retype(Edit(0, IDC_FTX_CASH), "MONEY");
    guitest::Retype(Edit(0, IDC_FTX_PAID_OUT), "PAID OUT");
    // Leaving a page stores it, without any Close; the two record checks that follow depend on
    // this click alone.
    SwitchTo(3);
    EXPECT_EQ("MONEY", Record().Text(FTX_CASH));
    EXPECT_EQ("PAID OUT", Record().Text(FTX_PAID_OUT));
    EXPECT_TRUE(IsWindowVisible(Page(3)));
    EXPECT_FALSE(IsWindowVisible(Page(0)));
    // Without this change the edit would read MONEY whether it was loaded again or had just kept
    // its old text.
    Record().SetText(FTX_CASH, "FROM THE RECORD");   // the page shows the record again
    SwitchTo(0);
    EXPECT_EQ("FROM THE RECORD", Text(Edit(0, IDC_FTX_CASH)));
    // This text was not changed in the record, so it returns as it was stored when the page was
    // left.
    EXPECT_EQ("PAID OUT", Text(Edit(0, IDC_FTX_PAID_OUT)));
    EXPECT_TRUE(boxes.boxes.empty());
}

// Close writes the shown page only: what a hidden page holds is not
// written; what was typed on a page before leaving it was stored then.
TEST_F(FuncTextDlgTest, CloseOnCustomerTextsStoresOnlyThatPage)
{
    guitest::MessageBoxes boxes;
    guitest::Retype(Edit(0, IDC_FTX_TOTAL), "SUM");
    SwitchTo(2);
    EXPECT_EQ("SUM", Record().Text(FTX_TOTAL));
    // Both texts are put in while their pages are hidden. Set before the switch, the one on page 0
    // would have been stored on leaving that page.
    SetWindowTextA(Edit(0, IDC_FTX_TOTAL), "HIDDEN");
    SetWindowTextA(Edit(3, IDC_FTX_TABLES), "HIDDEN TOO");
    guitest::Retype(Edit(2, IDC_FTX_NAME_2), "Second line");
    guitest::Retype(Edit(2, IDC_FTX_ENTER_VAT_NUMBER), "Your VAT number");
    Close();
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ("Second line", Record().Text(FTX_NAME_2));
    EXPECT_EQ("Your VAT number", Record().Text(FTX_ENTER_VAT_NUMBER));
    EXPECT_EQ("SUM", Record().Text(FTX_TOTAL));
    // Page 3 was never shown in this test, so the member still has the text of a new table.
    EXPECT_EQ("Tables", Record().Text(FTX_TABLES));
}

// Member 30 holds 20 characters and its edit takes them all: a received
// text of 20 is shown whole and a Close stores it back unchanged.
TEST_F(FuncTextDlgTest, ALongSuspendedBillsTextIsKeptWhole)
{
    // Exactly 20 characters, the full length of the member: 9 and 5 and 4 letters with two spaces.
    const std::string received = "SUSPENDED BILLS LIST";
    Record().SetText(FTX_SUSPENDED_BILLS, received);
    Show();
    guitest::MessageBoxes boxes;
    SwitchTo(3);
    HWND edit = Edit(3, IDC_FTX_SUSPENDED_BILLS);
    EXPECT_EQ(received, Text(edit));
    // Another edit of the same page is changed, then the page is left and shown again. The long
    // text thus goes through a store and a load before Close stores it once more.
    guitest::Retype(Edit(3, IDC_FTX_BILL), "Bill no.");
    SwitchTo(0);
    SwitchTo(3);
    EXPECT_EQ("Bill no.", Record().Text(FTX_BILL));
    Close();
    // The text after the arrows is evaluated only if the check fails, that is when there is a box,
    // so front() is not called on an empty list.
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
    EXPECT_EQ(received, Record().Text(FTX_SUSPENDED_BILLS));
    // The edit is still usable after Close. Of the 22 characters typed the last two are dropped,
    // which leaves the received text.
    guitest::Retype(edit, received + "XY");
    EXPECT_EQ(received, Text(edit)) << "typing stops at 20";
}

TEST_F(FuncTextDlgTest, PicturesOfThePages)
{
    const char* names[] = {"func-texts-1-set-dialog.bmp", "func-texts-2-set-dialog.bmp",
                           "func-texts-customer-set-dialog.bmp", "func-texts-4-set-dialog.bmp"};
    for (int i = 0; i < 4; ++i) {
        // Page 0 is already shown when the dialog opens and needs no click.
        if (i)
            SwitchTo(i);
        Picture(names[i]);
    }
}

} // namespace
