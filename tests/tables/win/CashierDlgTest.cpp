// The cashier dialog on a real window: its template, every check box and
// radio button paired with its member, renumbering that keeps the
// passwords, browsing that changes nothing, typed numbers held to the
// fields' ranges; and its picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comm/RecordValidation.h"
#include "records/EditedTable.h"
#include "records/RecordStore.h"
#include "records/win/RecordDlg.h"
#include "resources/Cashier.h"
#include "resources/SharedDialogs.h"
#include "tables/Cashier/CashierTable.h"
#include "tables/Cashier/win/CashierDlg.h"
#include "tests/records/TestTable.h"
#include "tests/records/win/GuiTest.h"
#include "tests/tables/win/DialogFixture.h"

using guitest::Text;

namespace {

// Each check box and the member it holds.
const struct {
    int control;
    uint16_t member;
} kChecks[] = {
    {IDC_CSH_R_MODE, 4},         {IDC_CSH_X_MODE, 5},       {IDC_CSH_Z_MODE, 6},      {IDC_CSH_P_MODE, 7},
    {IDC_CSH_T_MODE, 8},         {IDC_CSH_VOID, 9},         {IDC_CSH_SUBTOTAL_VOID, 10}, {IDC_CSH_REFUND, 11},
    {IDC_CSH_CORRECTION, 12},    {IDC_CSH_DISCOUNT, 13},    {IDC_CSH_SURCHARGE, 14},  {IDC_CSH_VIP, 15},
    {IDC_CSH_RA, 16},            {IDC_CSH_PO, 17},          {IDC_CSH_DRAWER1, 18},    {IDC_CSH_DRAWER2, 19},
    {IDC_CSH_OTHER_PRICE, 22},   {IDC_CSH_SECOND_PRICE, 23}, {IDC_CSH_MOVING_BILL, 24}, {IDC_CSH_MERGING, 25},
    {IDC_CSH_STOCK, 26},         {IDC_CSH_CREDIT, 27},      {IDC_CSH_DUPLICATE, 28},  {IDC_CSH_INVOICE, 29},
    {IDC_CSH_CHANGE_PRICE, 30},  {IDC_CSH_NEW_CUSTOMER, 31},
};

class CashierDlgTest : public dlgtest::DialogFixture {
protected:
    void SetUp() override
    {
        guitest::InitControls();
        ASSERT_TRUE(RegisterCashierTables(nullptr));
        m_table.reset(new CCashierTable(TT_CASHIER));
        SetAttributes(TT_CASHIER, kCashierEcrRows, kCashierEcrRowCount);
        ASSERT_NO_FATAL_FAILURE(NewRecords(3));
        ASSERT_NO_FATAL_FAILURE(OpenDialog(&CreateCashierEditor, IDD_CASHIER));
        InstallRegisterRules();
    }
    // A radio button chosen as a click on an automatic radio button does.
    void Choose(std::initializer_list<int> group, int id)
    {
        for (int b : group)
            Check(b, b == id);
    }
    std::string Image(uint32_t key)
    {
        return std::string(reinterpret_cast<const char*>(Rec(key)->Image()), kCashierImageSize);
    }
};

TEST_F(CashierDlgTest, TemplateAndLoad)
{
    Rec(2)->SetNumber(CSH_OPEN_BILL, 1);
    Rec(2)->SetNumber(CSH_CLOSE_BILL, 2);
    Rec(2)->SetNumber(CSH_SECOND_PRICE, 1);
    m_dlg->ShowRecord(m_table->PeekByKey(2));
    EXPECT_EQ("Cashier [x]", (m_dlg->SetCaption("x", true), Text(m_dlg->m_hWnd)));
    EXPECT_EQ("2", Text(Item(IDC_CSH_ID)));
    EXPECT_EQ("CASHIER2", Text(Item(IDC_CSH_NAME)));
    EXPECT_EQ(std::to_string(CashierDefaultPassword1(2)), Text(Item(IDC_CSH_PASSWORD1)));
    EXPECT_EQ(std::to_string(CashierDefaultPassword2(2)), Text(Item(IDC_CSH_PASSWORD2)));
    EXPECT_EQ("Allow DUPLICATEoperation", Text(Item(IDC_CSH_DUPLICATE)));
    EXPECT_EQ("Allow changes in PLU price", Text(Item(IDC_CSH_CHANGE_PRICE)));
    for (const auto& c : kChecks)
        EXPECT_EQ(c.member == CSH_SECOND_PRICE, Checked(c.control)) << c.control;
    EXPECT_FALSE(Checked(IDC_CSH_OPEN_OWN));
    EXPECT_TRUE(Checked(IDC_CSH_OPEN_ALL));
    EXPECT_FALSE(Checked(IDC_CSH_CLOSE_NONE));
    EXPECT_FALSE(Checked(IDC_CSH_CLOSE_OWN));
    EXPECT_TRUE(Checked(IDC_CSH_CLOSE_ALL));
    // The name takes 20 characters from the keyboard.
    guitest::Retype(Item(IDC_CSH_NAME), "ABCDEFGHIJKLMNOPQRSTUVWXY");
    EXPECT_EQ("ABCDEFGHIJKLMNOPQRST", Text(Item(IDC_CSH_NAME)));
}

// Ticking one box and confirming sets its member alone.
TEST_F(CashierDlgTest, EachCheckBoxSetsItsOwnMember)
{
    for (const auto& c : kChecks) {
        SCOPED_TRACE(c.control);
        m_dlg->ShowRecord(m_table->PeekByKey(1));
        Check(c.control, true);
        guitest::Click(*m_dlg, IDOK);
        ASSERT_NE(nullptr, Rec(1));
        for (uint16_t m = CSH_FIRST_PERMISSION; m <= CSH_LAST_PERMISSION; ++m)
            EXPECT_EQ(m == c.member ? 1 : 0, Rec(1)->Number(m)) << "member " << m;
        Rec(1)->SetNumber(c.member, 0);
    }
}

TEST_F(CashierDlgTest, RadioGroupsStoreTheirIndexes)
{
    const struct {
        int open, close;
        int64_t openValue, closeValue;
    } cases[] = {
        {IDC_CSH_OPEN_ALL, IDC_CSH_CLOSE_OWN, 1, 1},
        {IDC_CSH_OPEN_OWN, IDC_CSH_CLOSE_ALL, 0, 2},
        {IDC_CSH_OPEN_ALL, IDC_CSH_CLOSE_NONE, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.close);
        m_dlg->ShowRecord(m_table->PeekByKey(3));
        Choose({IDC_CSH_OPEN_OWN, IDC_CSH_OPEN_ALL}, c.open);
        Choose({IDC_CSH_CLOSE_NONE, IDC_CSH_CLOSE_OWN, IDC_CSH_CLOSE_ALL}, c.close);
        guitest::Click(*m_dlg, IDOK);
        EXPECT_EQ(c.openValue, Rec(3)->Number(CSH_OPEN_BILL));
        EXPECT_EQ(c.closeValue, Rec(3)->Number(CSH_CLOSE_BILL));
    }
}

// The number row stores the byte, never renumbering through SetKey: the
// cashier keeps its passwords under its new number; typed passwords and a
// name are stored as typed.
TEST_F(CashierDlgTest, RenumberingKeepsThePasswords)
{
    const int64_t p1 = Rec(3)->Number(CSH_PASSWORD1), p2 = Rec(3)->Number(CSH_PASSWORD2);
    ASSERT_EQ(CashierDefaultPassword1(3), p1);
    m_dlg->ShowRecord(m_table->PeekByKey(3));
    guitest::Retype(Item(IDC_CSH_ID), "7");
    guitest::Click(*m_dlg, IDOK);
    EXPECT_EQ(nullptr, Rec(3));
    ASSERT_NE(nullptr, Rec(7));
    EXPECT_EQ(p1, Rec(7)->Number(CSH_PASSWORD1));
    EXPECT_EQ(p2, Rec(7)->Number(CSH_PASSWORD2));
    EXPECT_EQ("CASHIER3", Rec(7)->Text(CSH_TEXT));

    m_dlg->ShowRecord(m_table->PeekByKey(7));
    guitest::Retype(Item(IDC_CSH_PASSWORD1), "999999");
    guitest::Retype(Item(IDC_CSH_PASSWORD2), "123456789");
    guitest::Retype(Item(IDC_CSH_NAME), "Anna");
    guitest::Click(*m_dlg, IDOK);
    EXPECT_EQ(999999, Rec(7)->Number(CSH_PASSWORD1));
    EXPECT_EQ(123456789, Rec(7)->Number(CSH_PASSWORD2));
    EXPECT_EQ("Anna", Rec(7)->Text(CSH_TEXT));
}

// Passwords the fields cannot hold (received from a register or a file) and
// counters the dialog never shows survive browsing and OK untouched.
TEST_F(CashierDlgTest, BrowsingWithoutEditingKeepsTheRecords)
{
    CMemberRecord* r = Rec(2);
    r->SetNumber(CSH_PASSWORD1, 1234567);
    r->SetNumber(CSH_PASSWORD2, 0);
    r->SetNumber(CSH_CLOSE_BILL, 7);   // no button stands for it
    r->SetNumber(40, -123456789);
    const std::string before = Image(2);
    m_dlg->ShowRecord(r);
    guitest::Click(*m_dlg, IDC_NAV_NEXT);
    guitest::Click(*m_dlg, IDC_NAV_FIRST);
    guitest::Click(*m_dlg, IDC_NAV_LAST);
    guitest::Click(*m_dlg, IDC_NAV_PREVIOUS);
    guitest::Click(*m_dlg, IDOK);
    EXPECT_EQ((std::vector<uint32_t>{3, 1, 3, 2}), m_keys->keys);
    EXPECT_EQ(before, Image(2));
}

// The number edits hold what is typed to their ranges: typing stops at
// their digits and a value below the minimum becomes the minimum when the
// field is left. A number 0 so becomes 1, which another cashier holds: the
// store asks to replace it, and No keeps both as they were.
TEST_F(CashierDlgTest, TypedNumbersAreHeldToTheFieldsRanges)
{
    const struct {
        int control;
        const char* typed;
        const char* shown;      // in the field once typed
        uint32_t key;           // where record 3 is stored afterwards
        uint16_t member;
        int64_t stored;         // its member there (-1: record 3 unchanged)
        size_t asked;           // replace questions
    } cases[] = {
        {IDC_CSH_ID, "256", "25", 25, CSH_ID, 25, 0},
        {IDC_CSH_ID, "0", "0", 3, CSH_ID, -1, 1},
        {IDC_CSH_PASSWORD1, "0", "0", 3, CSH_PASSWORD1, 1, 0},
        {IDC_CSH_PASSWORD1, "1234567", "123456", 3, CSH_PASSWORD1, 123456, 0},
        {IDC_CSH_PASSWORD2, "0", "0", 3, CSH_PASSWORD2, 1, 0},
        {IDC_CSH_PASSWORD2, "1234567890", "123456789", 3, CSH_PASSWORD2, 123456789, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.control) + " " + c.typed);
        m_table->RemoveAll(1);
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(RC_OK, m_table->NewRecord());
        const std::string one = Image(1), three = Image(3);
        m_ui.asked.clear();
        guitest::MessageBoxes boxes;
        m_dlg->ShowRecord(m_table->PeekByKey(3));
        guitest::Retype(Item(IDC_CSH_NAME), "Changed");
        guitest::Retype(Item(c.control), c.typed);
        EXPECT_EQ(c.shown, Text(Item(c.control)));
        guitest::Click(*m_dlg, IDOK);
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_EQ(c.asked, m_ui.asked.size());
        EXPECT_EQ(one, Image(1));
        EXPECT_EQ(3, m_table->GetRecordCount());
        ASSERT_NE(nullptr, Rec(c.key));
        if (c.stored < 0) {
            EXPECT_EQ(three, Image(3));
        } else {
            EXPECT_EQ("Changed", Rec(c.key)->Text(CSH_TEXT));
            EXPECT_EQ(c.stored, Rec(c.key)->Number(c.member));
        }
        m_dlg->ShowWindow(SW_HIDE);
    }
}

TEST_F(CashierDlgTest, Picture)
{
    m_dlg->ShowRecord(m_table->PeekByKey(1));
    m_dlg->SetCaption("*noname*.csh", true);
    SavePicture("cashier-dialog.bmp");
}

}  // namespace
