// The customer-text, descriptive-text and link-text dialogs on real
// windows: their templates, loading, storing, the refusals of the data
// exchange and of the register validation; and their pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comm/RecordValidation.h"
#include "records/ListedTable.h"
#include "records/RecordStore.h"
#include "records/TableFactory.h"
#include "records/win/RecordDlg.h"
#include "resources/CustText.h"
#include "resources/DescText.h"
#include "resources/LinkText.h"
#include "resources/SharedDialogs.h"
#include "tables/CustText/CustTextTable.h"
#include "tables/CustText/win/CustTextDlg.h"
#include "tables/DescText/DescTextTable.h"
#include "tables/DescText/win/DescTextDlg.h"
#include "tables/LinkText/LinkTextTable.h"
#include "tables/LinkText/win/LinkTextDlg.h"
#include "tests/records/TestTable.h"
#include "tests/records/win/GuiTest.h"
#include "tests/tables/win/DialogFixture.h"

using guitest::Text;

namespace {

// What differs between the three dialogs; the tests loop over these cases and share the rest of
// their steps.
struct DialogCase {
    int type;
    int templateId;
    const char* caption;
    const char* picture;
    int textLimit;   // of control 1046 (0: a number)
};

const DialogCase kDialogs[] = {
    {TT_CUST_TEXT, IDD_CUST_TEXT, "Customer text", "cust-text-dialog.bmp", 24},
    {TT_DESC_TEXT, IDD_DESC_TEXT, "Descriptive text", "desc-text-dialog.bmp", 24},
    {TT_LINK_TEXT, IDD_LINK_TEXT, "Link text", "link-text-dialog.bmp", 0},
};

// A table of one type with records 2, 5 and 9 (customer texts with a text 6) and its dialog, made by the
// editor the module registers.
class TextDlgTest : public dlgtest::DialogFixture {
protected:
    // Opens the table and dialog of one case. Tests call it several times in one run, so
    // registering a module that is already registered must still return true.
    void Open(const DialogCase& c)
    {
        ASSERT_TRUE(RegisterCustTextModule());
        ASSERT_TRUE(RegisterDescTextModule());
        ASSERT_TRUE(RegisterLinkTextModule());
        m_type = c.type;
        // Fills in what the new records need. Link texts get master 100 + key, so record 5 has
        // 105; a master of 0 would be refused by the register's rules when stored. Customer texts
        // get a sixth text, which the dialog has no control for.
        OpenRegistered(c.type, c.templateId, {2u, 5u, 9u}, [&c](CMemberRecord* m, uint32_t key) {
            if (c.type == TT_LINK_TEXT)
                m->SetNumber(LTX_MASTER, 100 + key);
            else if (c.type == TT_CUST_TEXT)
                m->SetText(CTX_TEXT1 + 5, "Six of " + std::to_string(key));
        });
    }

    int m_type = 0;
};

TEST_F(TextDlgTest, TemplatesLoadAndStore)
{
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.caption);
        Open(c);
        // Record 5 has a neighbour on both sides, 2 and 9, which is why all four navigation
        // buttons must be enabled.
        m_dlg->ShowRecord(Rec(5));
        EXPECT_EQ(c.caption, Text(m_dlg->m_hWnd));
        for (int id : {IDC_NAV_FIRST, IDC_NAV_PREVIOUS, IDC_NAV_NEXT, IDC_NAV_LAST, IDOK, IDCANCEL})
            EXPECT_NE(nullptr, Item(id)) << id;
        // Control 1045 holds the record number in all three templates.
        EXPECT_EQ("5", Text(Item(1045)));
        for (int id : {IDC_NAV_FIRST, IDC_NAV_PREVIOUS, IDC_NAV_NEXT, IDC_NAV_LAST})
            EXPECT_TRUE(IsWindowEnabled(Item(id))) << id;
        // 30 characters, of which a text edit keeps the first 24, A to X.
        const std::string typed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123";
        const std::string kept = typed.substr(0, 24);
        if (c.type == TT_LINK_TEXT) {
            EXPECT_EQ("105", Text(Item(IDC_LTX_MASTER)));
            for (int k = 0; k < kLinkTextLinks; ++k)
                EXPECT_EQ("0", Text(Item(IDC_LTX_LINKED1 + k)));
            // The largest values accepted: 999999 for the master, as 1000000 is refused, and 65535
            // for a link, the top of its 16-bit member.
            guitest::Retype(Item(IDC_LTX_MASTER), "999999");
            guitest::Retype(Item(IDC_LTX_LINKED1 + 5), "65535");
            // The sixth link is the last one with a control.
            EXPECT_EQ(nullptr, Item(IDC_LTX_LINKED1 + 6));
        } else if (c.type == TT_CUST_TEXT) {
            for (int k = 0; k < 5; ++k)
                EXPECT_EQ("CUSTTEXT", Text(Item(IDC_CTX_TEXT1 + k))) << k;
            EXPECT_EQ(nullptr, Item(IDC_CTX_TEXT1 + 5));   // no control for text 6
            guitest::Retype(Item(IDC_CTX_TEXT1 + 4), typed.c_str());
            EXPECT_EQ(kept, Text(Item(IDC_CTX_TEXT1 + 4)));   // typing stops at 24
        } else {
            EXPECT_EQ("DESCTEXT5", Text(Item(IDC_DTX_TEXT)));
            guitest::Retype(Item(IDC_DTX_TEXT), typed.c_str());
            EXPECT_EQ(kept, Text(Item(IDC_DTX_TEXT)));
        }
        // A new key re-keys the record.
        guitest::Retype(Item(1045), "7");
        Click(IDOK);
        EXPECT_EQ(nullptr, Rec(5));
        // Looked up again after the store, since the record now lives under another key. The
        // assertion stops the test before a missing record is used.
        CMemberRecord* moved = Rec(7);
        ASSERT_NE(nullptr, moved);
        if (c.type == TT_LINK_TEXT) {
            EXPECT_EQ(999999, moved->Number(LTX_MASTER));
            EXPECT_EQ(65535, moved->Number(LTX_LINKED1 + 5));
            // A link that was not typed into keeps its 0.
            EXPECT_EQ(0, moved->Number(LTX_LINKED1));
        } else if (c.type == TT_CUST_TEXT) {
            EXPECT_EQ(kept, moved->Text(CTX_TEXT1 + 4));
            EXPECT_EQ("CUSTTEXT", moved->Text(CTX_TEXT1));
            EXPECT_EQ("Six of 5", moved->Text(CTX_TEXT1 + 5));   // text 6 survives the store
        } else {
            EXPECT_EQ(kept, moved->Text(DTX_TEXT));
        }
        // Each pass opens a new table and dialog, so the old ones are torn down here. After the
        // last pass the framework calls TearDown again, and it has to cope with a fixture already
        // emptied.
        TearDown();
    }
}

// Leaving a record with a navigation button stores its edits without OK, and the next record shown
// is the neighbour in key order.
TEST_F(TextDlgTest, NavigationStoresAndShowsTheNeighbours)
{
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.caption);
        Open(c);
        m_dlg->ShowRecord(Rec(5));
        // Control 1046 holds a number in the link dialog, so the first link is edited there
        // instead of typing a word.
        if (c.type == TT_LINK_TEXT)
            guitest::Retype(Item(IDC_LTX_LINKED1), "4464");
        else
            guitest::Retype(Item(1046), "Browsed");
        Click(IDC_NAV_NEXT);
        EXPECT_EQ("9", Text(Item(1045)));
        // In both text tables member 1 is the text that control 1046 edits, so one check serves
        // the two.
        if (c.type == TT_LINK_TEXT)
            EXPECT_EQ(4464, Rec(5)->Number(LTX_LINKED1));
        else
            EXPECT_EQ("Browsed", Rec(5)->Text(1));
        if (c.type == TT_CUST_TEXT)
            EXPECT_EQ("Six of 5", Rec(5)->Text(CTX_TEXT1 + 5));
        // From 9 this goes straight to 2, passing over 5.
        Click(IDC_NAV_FIRST);
        EXPECT_EQ("2", Text(Item(1045)));
        TearDown();
    }
}

using dlgtest::RefusalCase;

// Joins the dialog fixture with a test parameter, so that each refused input runs as a test of its
// own with a fresh dialog.
class TextDlgRefusalTest : public TextDlgTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TextDlgRefusalTest, RefusedInputKeepsTheDialogAndTheRecord)
{
    const RefusalCase& rc = GetParam();
    // Opens only the dialog whose type the parameter names. The assertion after the loop stops the
    // test if no case matched or the dialog did not open.
    for (const DialogCase& c : kDialogs)
        if (c.type == rc.type)
            Open(c);
    ASSERT_NE(nullptr, m_dlg);
    m_dlg->ShowRecord(Rec(5));
    // Record 5 is the one that must come through the refusal unchanged.
    ExpectRefused(5, rc.control, rc.typed, rc.box);
}

// The numbers lie just outside each range, such as 0 and 65536 for 1 to 65535. The master has two
// limits: 4294967296 is one more than 32 bits can hold and is refused by the dialog, while 0 and
// 1000000 are valid integers that only the register's rules refuse.
INSTANTIATE_TEST_SUITE_P(Inputs, TextDlgRefusalTest, ::testing::Values(
    RefusalCase{TT_CUST_TEXT, IDC_CTX_ID, "0", "Please enter an integer between 1 and 999999999."},
    RefusalCase{TT_CUST_TEXT, IDC_CTX_ID, "1000000000", "Please enter an integer between 1 and 999999999."},
    RefusalCase{TT_DESC_TEXT, IDC_DTX_ID, "0", "Please enter an integer between 1 and 65535."},
    RefusalCase{TT_DESC_TEXT, IDC_DTX_ID, "65536", "Please enter an integer between 1 and 65535."},
    RefusalCase{TT_LINK_TEXT, IDC_LTX_ID, "0", "Please enter an integer between 1 and 65535."},
    RefusalCase{TT_LINK_TEXT, IDC_LTX_ID, "65536", "Please enter an integer between 1 and 65535."},
    // A text number the u16 member cannot hold is refused, not cut to 4464.
    RefusalCase{TT_LINK_TEXT, IDC_LTX_LINKED1 + 2, "70000", "Please enter an integer between 0 and 65535."},
    RefusalCase{TT_LINK_TEXT, IDC_LTX_MASTER, "0", "Bad attribute value!\r\nMaster PLU"},
    RefusalCase{TT_LINK_TEXT, IDC_LTX_MASTER, "1000000", "Bad attribute value!\r\nMaster PLU"},
    RefusalCase{TT_LINK_TEXT, IDC_LTX_MASTER, "4294967296",
                "Please enter an integer between 0 and 4294967295."}));

TEST_F(TextDlgTest, Pictures)
{
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.caption);
        Open(c);
        m_dlg->ShowRecord(Rec(5));
        // The extension comes from the registered type, so the lookup relies on Open having
        // registered the modules first.
        m_dlg->SetCaption(std::string("*noname*.") + FindTableTypeInfo(c.type)->extension, true);
        SavePicture(c.picture);
        TearDown();
    }
}

}  // namespace
