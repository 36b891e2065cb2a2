// The linked-PLU, additional-text and sale-unit dialogs on real windows:
// their templates, loading, storing, the refusals of the data exchange and
// of the register validation; and their pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comm/RecordValidation.h"
#include "records/ListedTable.h"
#include "records/RecordStore.h"
#include "records/TableFactory.h"
#include "records/win/RecordDlg.h"
#include "resources/AddText.h"
#include "resources/LinkPlu.h"
#include "resources/SaleUnit.h"
#include "resources/SharedDialogs.h"
#include "tables/AddText/AddTextTable.h"
#include "tables/AddText/win/AddTextDlg.h"
#include "tables/LinkPlu/LinkPluTable.h"
#include "tables/LinkPlu/win/LinkPluDlg.h"
#include "tables/SaleUnit/SaleUnitTable.h"
#include "tables/SaleUnit/win/SaleUnitDlg.h"
#include "tests/records/TestTable.h"
#include "tests/records/win/GuiTest.h"
#include "tests/tables/win/DialogFixture.h"

using guitest::Text;

namespace {

// Puts three small dialogs through the same steps, which works because they share control 1045 for
// the key and two of them share control 1046 for the text. Open takes a row of kDialogs, registers
// the modules and builds records 2, 5 and 9, but shows none of them, so a test calls ShowRecord
// before it touches a field. The loops call TearDown after each dialog to make room for the next.
// The refusal suite knows its dialog by type alone and looks up the row first.
struct DialogCase {
    int type;
    int templateId;
    const char* caption;
    const char* picture;
    int textLimit;   // of control 1046 (0: a number)
};

// The space after \xe9 ends the hex escape; a hex digit directly behind it would be read as part
// of the character. The caption is compared byte by byte with the window's text.
const DialogCase kDialogs[] = {
    {TT_LINK_PLU, IDD_LINK_PLU, "Linkovan\xe9 PLU", "link-plu-dialog.bmp", 0},
    {TT_ADD_TEXT, IDD_ADD_TEXT, "Additive text", "add-text-dialog.bmp", 20},
    {TT_SALE_UNIT, IDD_SALE_UNIT, "Sale unit", "sale-unit-dialog.bmp", 3},
};

// A table of one type with records 2, 5 and 9 and its dialog, made by the
// editor the module registers.
class SmallDlgTest : public dlgtest::DialogFixture {
protected:
    void Open(const DialogCase& c)
    {
        ASSERT_TRUE(RegisterLinkPluModule());
        ASSERT_TRUE(RegisterAddTextModule());
        ASSERT_TRUE(RegisterSaleUnitModule());
        m_type = c.type;
        // Linked PLUs get a master, because the validation refuses a master of 0; record 5 thus
        // shows 105. The other two types are left with the texts expected further down, such as
        // ADDTEXT5 and U5.
        OpenRegistered(c.type, c.templateId, {2u, 5u, 9u}, [&c](CMemberRecord* m, uint32_t key) {
            if (c.type == TT_LINK_PLU)
                m->SetNumber(LPL_MASTER, 100 + key);
        });
    }

    int m_type = 0;
};

TEST_F(SmallDlgTest, TemplatesLoadAndStore)
{
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.caption);
        Open(c);
        m_dlg->ShowRecord(Rec(5));
        EXPECT_EQ(c.caption, Text(m_dlg->m_hWnd));
        for (int id : {IDC_NAV_FIRST, IDC_NAV_PREVIOUS, IDC_NAV_NEXT, IDC_NAV_LAST, IDOK, IDCANCEL})
            EXPECT_NE(nullptr, Item(id)) << id;
        EXPECT_EQ("5", Text(Item(1045)));
        // Record 5 lies between 2 and 9: every way is open.
        for (int id : {IDC_NAV_FIRST, IDC_NAV_PREVIOUS, IDC_NAV_NEXT, IDC_NAV_LAST})
            EXPECT_TRUE(IsWindowEnabled(Item(id))) << id;
        if (c.type == TT_LINK_PLU) {
            EXPECT_EQ("105", Text(Item(IDC_LPL_MASTER)));
            // The link fields have consecutive control ids and the link members consecutive member
            // ids. The same offset therefore reaches the same link in both: + 5 is the sixth link
            // on the screen and in the record.
            for (int k = 0; k < kLinkPluLinks; ++k)
                EXPECT_EQ("0", Text(Item(IDC_LPL_LINKED1 + k)));
            guitest::Retype(Item(IDC_LPL_MASTER), "999999");
            guitest::Retype(Item(IDC_LPL_LINKED1 + 5), "4711");
        } else {
            EXPECT_EQ(c.type == TT_ADD_TEXT ? "ADDTEXT5" : "U5", Text(Item(1046)));
            // Typing stops at the text's length.
            guitest::Retype(Item(1046), "ABCDEFGHIJKLMNOPQRSTUVWXY");
            EXPECT_EQ(std::string("ABCDEFGHIJKLMNOPQRSTUVWXY").substr(0, static_cast<size_t>(c.textLimit)),
                      Text(Item(1046)));
        }
        // A new key re-keys the record.
        guitest::Retype(Item(1045), "7");
        Click(IDOK);
        EXPECT_EQ(nullptr, Rec(5));
        CMemberRecord* moved = Rec(7);
        ASSERT_NE(nullptr, moved);
        if (c.type == TT_LINK_PLU) {
            EXPECT_EQ(999999, moved->Number(LPL_MASTER));
            EXPECT_EQ(4711, moved->Number(LPL_LINKED1 + 5));
            EXPECT_EQ(0, moved->Number(LPL_LINKED1));
        } else {
            // Member 1 is the text in both of these tables. Twenty letters are enough here, since
            // the longer of the two limits is 20.
            EXPECT_EQ(std::string("ABCDEFGHIJKLMNOPQRST").substr(0, static_cast<size_t>(c.textLimit)),
                      moved->Text(1));
        }
        TearDown();
    }
}

TEST_F(SmallDlgTest, NavigationShowsTheNeighbours)
{
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.caption);
        Open(c);
        m_dlg->ShowRecord(Rec(5));
        // From 5 the next record is 9, and the first button then passes over 5 to reach 2, so a
        // button that moved by a single step would be noticed.
        Click(IDC_NAV_NEXT);
        EXPECT_EQ("9", Text(Item(1045)));
        Click(IDC_NAV_FIRST);
        EXPECT_EQ("2", Text(Item(1045)));
        TearDown();
    }
}

using dlgtest::RefusalCase;

class SmallDlgRefusalTest : public SmallDlgTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SmallDlgRefusalTest, RefusedInputKeepsTheDialogAndTheRecord)
{
    const RefusalCase& rc = GetParam();
    // A refusal case carries the table type but no row, so the row with the template and caption
    // is looked up here.
    for (const DialogCase& c : kDialogs)
        if (c.type == rc.type)
            Open(c);
    // Stops the test before the dialog is used if no row matched the type or Open ended early in
    // one of its own assertions.
    ASSERT_NE(nullptr, m_dlg);
    m_dlg->ShowRecord(Rec(5));
    ExpectRefused(5, rc.control, rc.typed, rc.box);
}

// Master PLUs 0 and 1000000 are refused, while the storing test gets 999999 through. Offset 3 is
// the fourth link, hence "Linked PLU 4" in the box. Additional texts meet two ranges in turn: 300
// fails 0 to 255, and 0 passes that one but fails 1 to 255.
INSTANTIATE_TEST_SUITE_P(Inputs, SmallDlgRefusalTest, ::testing::Values(
    // The field's range is wider than the register's: 16 passes the
    // exchange and the validation refuses it.
    RefusalCase{TT_SALE_UNIT, IDC_UNI_ID, "16", "Bad attribute value!\r\nRecord ID"},
    RefusalCase{TT_SALE_UNIT, IDC_UNI_ID, "17", "Please enter an integer between 1 and 16."},
    RefusalCase{TT_ADD_TEXT, IDC_ATX_ID, "300", "Please enter an integer between 0 and 255."},
    RefusalCase{TT_ADD_TEXT, IDC_ATX_ID, "0", "Please enter an integer between 1 and 255."},
    RefusalCase{TT_LINK_PLU, IDC_LPL_ID, "65536", "Please enter an integer between 1 and 65535."},
    RefusalCase{TT_LINK_PLU, IDC_LPL_MASTER, "0", "Bad attribute value!\r\nMaster PLU"},
    RefusalCase{TT_LINK_PLU, IDC_LPL_MASTER, "1000000", "Bad attribute value!\r\nMaster PLU"},
    RefusalCase{TT_LINK_PLU, IDC_LPL_LINKED1 + 3, "1000000", "Bad attribute value!\r\nLinked PLU 4"},
    RefusalCase{TT_LINK_PLU, IDC_LPL_LINKED1, "4294967296",
                "Please enter an integer between 0 and 4294967295."}));

TEST_F(SmallDlgTest, Pictures)
{
    for (const DialogCase& c : kDialogs) {
        SCOPED_TRACE(c.caption);
        Open(c);
        // Open shows no record by itself, so without this call the picture would not have record 5
        // in it.
        m_dlg->ShowRecord(Rec(5));
        m_dlg->SetCaption(std::string("*noname*.") + FindTableTypeInfo(c.type)->extension, true);
        SavePicture(c.picture);
        TearDown();
    }
}

}  // namespace
